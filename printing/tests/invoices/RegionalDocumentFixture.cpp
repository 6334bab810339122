/*
 * Sets up what the regional document tests print from: the account held in memory, the
 * organisation and client rows in the main database and, for tests that ask, repaired printers
 * with their works and goods. The account's tags 41 and 42 are the Ids of the two inserted rows,
 * so both halves describe the same parties. SetUp has to run before the helpers, and addRepairs
 * before addRepairGoods, whose rows point at the numbers the first one gives out.
 */
#include "RegionalDocumentFixture.h"

#include "foundation/Globals.h"
#include "printing/RegionalDocuments.h"

namespace doctest {

void RegionalDocumentTest::SetUp() {
  DocumentTest::SetUp();
  goldenDir = QStringLiteral(GOLDEN_DIR);
  workerName = QStringLiteral("Козлов К.К.");
  account.id = QStringLiteral("812");
  account.number = QStringLiteral("17");
  // Only a default: BelarusActTest replaces it with 20 in its own SetUp, after this one has run.
  account.pdv = QStringLiteral("0");
  account.client = QStringLiteral("Иванов И.И.");
  account.clientTag = QStringLiteral("42");
  account.organTag = QStringLiteral("41");
  account.worker = QStringLiteral("Сидорова");
  account.dover = QStringLiteral("44");
  account.goal = QStringLiteral("Для офиса");
  account.date = vb::Variant(vb::Date::fromParts(2025, 3, 7));
  account.actId = QStringLiteral("55");
  account.actDate = QStringLiteral("07.03.2025");
  account.actNumber = QStringLiteral("9");
  account.actWorker = QStringLiteral("Петров");
  vb::setAppTitle(QStringLiteral("Karvo"));
  RegisterRegionalDocuments();
  run({"INSERT INTO AccountOrg (Id, Name, OKPO, OKPO1, KPP, ORGN, SvidNumber, SvidPDV, SvidIssued, Adress, Phones, "
       "EMail, WWW, Bank, MFO, Account, Prefix, Director, GlBuh, Valuta, PriceNumber, PriceDate, Status) VALUES "
       "(41, 'ООО Тонер', '190000001', '30001', '7701', '1027700', 'СВ-12', 'ПДВ-7', 'ИФНС 5', 'г. Минск, ул. Лесная, 1', "
       "'222-33-44', 'toner@example.org', 'toner.example.org', 'Беларусбанк', '153001', '3012000000001', 'А', "
       "'Смирнов С.С.', 'Орлова О.О.', 'рублей', '12', '01.01.2025', 1)",
       "INSERT INTO Clients (ID, Name, NameFull, IndCode, Account, Bank, MFO, RespPerson, Phone, Adress, Contract) "
       "VALUES (42, 'Иванов', 'ЧУП Иванов и партнеры', '590000002', '3012111111111', 'Приорбанк', '153002', "
       "'Иванов И.И.', '111-22-33', 'г. Гомель, ул. Мира, 5', False)"});
}

void RegionalDocumentTest::addRepairs(int document, int count, const QString& serialOld) {
  run({"INSERT INTO AppTypes (Id, Name) VALUES (921, 'Принтер')", "INSERT INTO CartManuf (Id, Name) VALUES (922, 'HP')",
       "INSERT INTO AppModels (Id, Name, Type, Manuf) VALUES (923, 'LJ 1020', 921, 922)"});
  for (int i = 1; i <= count; ++i)
    run({QStringLiteral("INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (%1, %2, 908, "
                        "'принтера', 1, 500, 500)")
             .arg(600 + i)
             .arg(document),
         QStringLiteral("INSERT INTO AppCards (ID, Serial, SerialOld, Model) VALUES (%1, 'A%2', %3, 923)")
             .arg(700 + i)
             .arg(i, 3, 10, QLatin1Char('0'))
             .arg(serialOld.isEmpty() ? QStringLiteral("Null") : u'\'' + serialOld + u'\''),
         QStringLiteral("INSERT INTO AppRepair (Id, Cart, Id_actT) VALUES (%1, %2, %3)").arg(800 + i).arg(700 + i).arg(600 + i)});
}

// Needs at least three printers from addRepairs. The group's Category tells a work from a good;
// QTYout matters for the goods only, as the diagnostics are listed with 0 issued.
void RegionalDocumentTest::addRepairGoods() {
  run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (971, 'Услуги', 'Работа')",
       "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (972, 'Запчасти', 'Товар')",
       "INSERT INTO TovarsUnit (Id, Name) VALUES (975, 'шт')",
       "INSERT INTO Tovars (Id, Name, Id_unit, Id_main) VALUES (976, 'Диагностика', 975, 971)",
       "INSERT INTO Tovars (Id, Name, Id_unit, Id_main) VALUES (977, 'Ролик', 975, 972)",
       "INSERT INTO AppRepaireTovars (ID_main, Id_repair, Tovar, QTY, QTYout) VALUES (701, 801, 976, 1, 0)",
       "INSERT INTO AppRepaireTovars (ID_main, Id_repair, Tovar, QTY, QTYout) VALUES (701, 801, 977, 2, 2)",
       "INSERT INTO AppRepaireTovars (ID_main, Id_repair, Tovar, QTY, QTYout) VALUES (702, 802, 977, 1, 0)",
       "INSERT INTO AppRepaireTovars (ID_main, Id_repair, Tovar, QTY, QTYout) VALUES (703, 803, 976, 1, 0)"});
}

}  // namespace doctest
