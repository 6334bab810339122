/*
 * Fills the account, the clock and the main database with one fixed set of data, so that tests can
 * compare captions, barcodes and sheets letter by letter. SetUp runs before each test, so a test
 * changes only the fields it is about and then builds. The line makers return new vectors, which a
 * test assigns to account.lines; the account's own totals do not follow them.
 */
#include "AccountDocumentFixture.h"

#include "printing/AccountDocumentBuilders.h"

namespace documenttest {

// 900 + 180 + 100 = 1180, the account.sum of SetUp, so a total added from the lines equals the
// account's.
std::vector<Line> threeLines() {
  return {{QStringLiteral("Заправка"), QStringLiteral("Картридж HP 12A"), QStringLiteral("шт"), QStringLiteral("2"),
           QStringLiteral("450"), QStringLiteral("900")},
          {QString(), QStringLiteral("Тонер 100 г"), QStringLiteral("шт"), QStringLiteral("1"), QStringLiteral("180"),
           QStringLiteral("180")},
          {QStringLiteral("Ремонт"), QStringLiteral("Принтер Canon LBP-2900"), QStringLiteral("шт"), QStringLiteral("1"),
           QStringLiteral("100"), QStringLiteral("100")}};
}

// Names count from 1, like the printed row numbers.
std::vector<Line> manyLines(int n) {
  std::vector<Line> out;
  for (int i = 1; i <= n; ++i)
    out.push_back({QStringLiteral("Заправка"), QStringLiteral("Картридж №%1").arg(i), QStringLiteral("шт"),
                   QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")});
  return out;
}

void AccountDocumentTest::SetUp() {
  DocumentTest::SetUp();
  goldenDir = QStringLiteral(GOLDEN_DIR);
  workerName = QStringLiteral("Петров П.П.");
  clock.set(vb::Date::fromParts(2026, 3, 10, 9, 30, 0));
  account.id = QStringLiteral("812");
  account.number = QStringLiteral("15");
  account.date = vb::Variant(vb::Date::fromParts(2026, 3, 7));
  // 1180 less 1000 is 180, and 18 % contained in 1180 is 180 too: both ways to the VAT agree.
  account.sum = QStringLiteral("1180");
  account.sumWithoutVat = QStringLiteral("1000");
  account.pdv = QStringLiteral("18");
  account.client = QStringLiteral("Ромашка");
  account.clientTag = QStringLiteral("25");
  account.organTag = QStringLiteral("21");
  account.worker = QStringLiteral("Сидоров С.С.");
  account.dover = QStringLiteral("77");
  account.actId = QStringLiteral("4410");
  account.actDate = QStringLiteral("09.03.2026");
  account.actNumber = QStringLiteral("31");
  account.actWorker = QStringLiteral("Кузнецова Е.В.");
  account.lines = threeLines();
  // Ids 21 and 25 must equal organTag and clientTag.
  run({"INSERT INTO AccountOrg (Id, Name, OKPO, KPP, Phones, Adress, Bank, MFO, Account, AccountCorr, Prefix, Director, "
       "GlBuh, Valuta, SvidNumber, OKPO1, SvidPDV) VALUES (21, 'ООО Картридж-Сервис', '7701234567', '770101001', "
       "'+7 495 123-45-67', 'Москва, ул. Ленина, 1', 'ПАО Банк', '044525225', '40702810900000000001', "
       "'30101810400000000225', 'СЦ', 'Иванов И.И.', 'Петрова А.А.', 'руб', '123', '45678', '')",
       "INSERT INTO Clients (ID, Name, NameFull, NameBrief, Phone, Fax, Adress, IndCode, KPP, LS, RespPerson, Account, "
       "AccountCorr, Bank, MFO) VALUES (25, 'Ромашка', 'ООО «Ромашка»', 'Ромашка', '+7 495 765-43-21', '+7 495 765-43-22', "
       "'Москва, ул. Мира, 5', '7709876543', '770901001', '12/34', 'Смирнов А.Б.', '40702810000000000002', "
       "'30101810000000000111', 'АО Банк', '044525111')"});
  printing::RegisterAccountDocumentBuilders();
}

}  // namespace documenttest
