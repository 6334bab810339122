// Clients from the 1C catalogue file: the client codes, the groups and clients the
// catalogue gives, the clients that keep their documents, and files that are refused
// whole, each leaving the database as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "Cp1251.h"
#include "exchange/Import1C.h"
#include "foundation/Settings.h"

namespace {

// Lines of a catalogue file after its header.
QByteArray utf8File(const QStringList& lines) {
  return QByteArray("\xEF\xBB\xBF") + (QStringList{QStringLiteral("Код;Наименование;ЭтоГруппа")} + lines).join(u"\r\n").toUtf8() +
         "\r\n";
}

// Elements of a file that is expected to parse. A refusal fails the test but does not stop it,
// because gtest's ASSERT macros cannot be used in a function that returns a value; the caller then
// goes on with whatever elements came back.
std::vector<Counterparty> parsed(const QStringList& lines) {
  const Counterparties c = CatalogueFileSource::parse(utf8File(lines), QStringLiteral("test"));
  EXPECT_FALSE(c.refusal.refused()) << c.refusal.text.toStdString();
  return c.elements;
}

// The third field shows the accepted spellings of the group mark: 1 and Да for a group, 0, Нет and
// an empty field for a client. Nothing but the order ties a client to its group: codes 2 to 4
// follow Опт, 6 to 8 follow Розница. Quotes inside an unquoted name are expected to stay part of
// it.
const QStringList kTwoGroupsOfThree = {
    "000001;Опт;1", "000002;ООО «Ромашка»;0", "000003;ЧУП \"Свет\";0", "000004;ИП Петров;0",
    "000005;Розница;Да", "000006;Иванов И.И.;Нет", "000007;Сидоров;", "000008;Школа № 5;0"};

class Import1CTest : public testsupport::MainDatabaseTest {
 protected:
  // Returns the folder, not the file, because setting 41 holds a folder and the name inside it
  // comes from CatalogueFileSource. Each call overwrites the previous catalogue. The QFile closes
  // as the function returns, so the bytes are on disk before the command reads them.
  QString writeCatalogue(const QByteArray& bytes) {
    const QString dir = folder.filePath(QStringLiteral("1C"));
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(CatalogueFileSource::fileName()));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir;
  }
  // The command as the worker runs it: yes to the question and to the last folder.
  void runCommand(const QByteArray& bytes) {
    // The setting and both answers have to be in place before Comutator() is called, since it asks
    // its questions while it runs.
    SetPar(41, writeCatalogue(bytes));
    dialogs.answer(vb::vbYes).answer(vb::vbYes);
    Comutator();
  }
  // The left join keeps clients whose group does not exist and shows them with Null, as in "700|С
  // картой|Null"; an inner join would hide them. The order by ID makes the lists comparable.
  static QStringList clients() {
    return rows("SELECT Clients.ID, Clients.Name, ClientsGroupe.Name FROM Clients LEFT JOIN ClientsGroupe ON "
                "Clients.Id_main = ClientsGroupe.Id ORDER BY Clients.ID");
  }
};

// The expected ids show the rule. Digits stay, a letter gives the last digit of its Windows-1251
// code, while spaces, hyphens and slashes drop out; of the result the last nine digits count,
// which always fit an int32. АБ-12/3: А is 192 and Б is 193, so 2, 3 and 123 make 23123.
// К-0001234567890: К is 202, and the last nine digits of 20001234567890 are 234567890. A code
// without a single digit of its own, such as АБ, gives 0, not 23.
TEST(CodeFrom1C, CodesBecomeClientIds) {
  struct Case {
    const char* code;
    std::int32_t id;
  } cases[] = {
      {"000123", 123},    {"123", 123},           {"АБ-12/3", 23123}, {"---", 0}, {"/\\-", 0},
      {"АБ", 0},          {"123456789012", 456789012}, {"A-1", 51}, {"Ю1", 21},  {" 42 ", 42},
      {"ЁЖ1", 881},  // Ё is 168, Ж 198
      {"К-0001234567890", 234567890},
  };
  for (const Case& c : cases) EXPECT_EQ(ClientIdFrom1C(QString::fromUtf8(c.code)), c.id) << c.code;
  EXPECT_EQ(CodeFrom1C(QStringLiteral("АБ-12/3")), QStringLiteral("23123"));
  EXPECT_EQ(CodeFrom1C(QStringLiteral("---")), QStringLiteral("0"));
  // The question mark is 63 in the code page, so it gives 3, and the digit 1 follows.
  EXPECT_EQ(CodeFrom1C(QStringLiteral("中1")), QStringLiteral("31")) << "a character the code page lacks counts as ?";
}

// Byte 0x98 is the one value Windows-1251 leaves undefined, so decode must give nothing for it;
// the refusal test below relies on this to have a file with that byte turned away.
TEST(Cp1251, EveryByteButOneReadsAndWritesBack) {
  for (int b = 0; b < 256; ++b) {
    const auto text = cp1251::decode(QByteArray(1, char(b)));
    if (b == 0x98) {
      EXPECT_FALSE(text);
      continue;
    }
    // Has to be an ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(text) << b;
    EXPECT_EQ(cp1251::byteOf(text->at(0)), (unsigned char)b) << b;
  }
  // №, Ё and ё lie outside the unbroken run of letters from 0xC0 to 0xFF, so arithmetic on the
  // letter's position alone would get them wrong.
  EXPECT_EQ(cp1251::decode("\xCA\xEE\xE4 \xB9 \xA8\xB8"), QStringLiteral("Код № Ёё"));
}

TEST_F(Import1CTest, GroupsAndTheirClientsOrOneGroupOfEveryElement) {
  struct Case {
    // With one group, the catalogue's group lines become clients as well: the six clients and the
    // two groups give eight clients under Клиенты.
    bool oneGroup;
    int groups, clients;
    QStringList rows;
  } cases[] = {
      {false, 2, 6,
       {"2|ООО «Ромашка»|Опт", "3|ЧУП \"Свет\"|Опт", "4|ИП Петров|Опт", "6|Иванов И.И.|Розница", "7|Сидоров|Розница",
        "8|Школа № 5|Розница"}},
      {true, 1, 8,
       {"1|Опт|Клиенты", "2|ООО «Ромашка»|Клиенты", "3|ЧУП \"Свет\"|Клиенты", "4|ИП Петров|Клиенты",
        "5|Розница|Клиенты", "6|Иванов И.И.|Клиенты", "7|Сидоров|Клиенты", "8|Школа № 5|Клиенты"}},
  };
  for (const Case& c : cases) {
    // The second case loads the same codes, so it has to start from empty tables; otherwise the
    // rows of the first would mix into its result.
    run({"DELETE FROM Clients", "DELETE FROM ClientsGroupe"});
    const Result<ClientsFrom1C> r = LoadClients1C(parsed(kTwoGroupsOfThree), c.oneGroup);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.value.groups, c.groups);
    EXPECT_EQ(r.value.clients, c.clients);
    // No document names any client here, so none may be reported as kept.
    EXPECT_EQ(r.value.kept, 0);
    EXPECT_EQ(clients(), c.rows) << c.oneGroup;
    EXPECT_EQ(rows("SELECT Count(*) FROM ClientsGroupe"), QStringList{QString::number(c.groups)});
  }
}

TEST_F(Import1CTest, OneIdFromTwoCodesIsOneClientRenamedBySkippedCodesAddNothing) {
  run({"DELETE FROM Clients", "DELETE FROM ClientsGroupe"});
  // Of the six client lines three give a client. 000123 and 123 are both id 123 and the later name
  // wins; 555000000777 keeps its last nine digits, 000000777, and becomes 777. The code --- gives
  // id 0 and the line with code 9 has a blank name, so both are skipped.
  const Result<ClientsFrom1C> r =
      LoadClients1C(parsed({"1;Клиенты;1", "000123;Первое имя;0", "123;Второе имя;0", "---;Без кода;0",
                            "АБ-12/3;Буквы;0", "555000000777;Длинный;0", "9;   ;0"}),
                    false);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(clients(), (QStringList{"123|Второе имя|Клиенты", "777|Длинный|Клиенты", "23123|Буквы|Клиенты"}));
  // Counts the clients that result, not the lines written: the second line for id 123 adds
  // nothing.
  EXPECT_EQ(r.value.clients, 3);
}

TEST_F(Import1CTest, ClientsNamedByDocumentsKeepTheirIdsGroupsAndDocuments) {
  // Client 900 is named by one table at a time; 901 by none; 902 is also in 1C.
  const char* references[] = {
      "INSERT INTO CartCards (Id, Client) VALUES (1, 900)",   "INSERT INTO CartCardsTable (Id, Client) VALUES (1, 900)",
      "INSERT INTO AccountT (Id, Id_client) VALUES (1, 900)", "INSERT INTO AppCards (Id, Client) VALUES (1, 900)",
      "INSERT INTO AppRepair (Id, Client) VALUES (1, 900)",   "INSERT INTO VcartT (Id, Id_client) VALUES (1, 900)",
      "INSERT INTO tsk_Main (Id, Client) VALUES (1, 900)",    "INSERT INTO tsk_Main (Id, Client) VALUES (5, 0)|INSERT INTO tsk_Routes (Id, Id_main, Client) VALUES (1, 5, 900)",
      "INSERT INTO Discount (Id, Client, Sum, Percent) VALUES (1, 900, 1000, 5)",
  };
  // Each table that can name a client is tried alone, so leaving one of them out of the import's
  // check fails its own round instead of being covered by another reference.
  for (const char* reference : references) {
    // Everything is rebuilt for each round, as the previous import has already removed client 901
    // and group 51 and renamed 902.
    run({"DELETE FROM tsk_Routes", "DELETE FROM tsk_Main", "DELETE FROM AppRepair", "DELETE FROM AppCards",
         "DELETE FROM CartCardsTable", "DELETE FROM CartCards", "DELETE FROM AccountT", "DELETE FROM VcartT",
         "DELETE FROM Discount",
         "DELETE FROM Clients", "DELETE FROM ClientsGroupe",
         "INSERT INTO ClientsGroupe (Id, Name, WH) VALUES (50, 'Старые', 0)",
         "INSERT INTO ClientsGroupe (Id, Name, WH) VALUES (51, 'Удаляемые', 0)",
         "INSERT INTO ClientsGroupe (Id, Name, WH) VALUES (52, 'Опт', 3)",
         "INSERT INTO Clients (ID, Name, Id_main, Phone) VALUES (900, 'С документами', 50, '111')",
         "INSERT INTO Clients (ID, Name, Id_main, Phone) VALUES (901, 'Без документов', 51, '222')",
         "INSERT INTO Clients (ID, Name, Id_main, Phone) VALUES (902, 'Старое имя', 50, '333')"});
    // The route needs a task to belong to, so that entry holds two statements parted by a bar. The
    // table under test is the third word of the last one: "INSERT INTO tsk_Routes ..." gives
    // tsk_Routes.
    run(QString::fromUtf8(reference).split(u'|'));
    const QString table = QString::fromUtf8(reference).section(u'|', -1).section(u' ', 2, 2);
    const QStringList documents = rows("SELECT * FROM " + table);
    const Result<ClientsFrom1C> r = LoadClients1C(parsed({"1;Опт;1", "000902;Новое имя;0", "3;Новый;0"}), false);
    ASSERT_TRUE(r.done) << reference;
    // Only 900 counts as kept: 901 is deleted for want of documents, and 902 is in the catalogue,
    // so it is updated, not kept.
    EXPECT_EQ(r.value.kept, 1) << reference;
    // Client 902 takes the name and group from 1C but keeps its phone, so an existing row has to
    // be updated and not deleted and inserted anew. The new client 3 has no phone.
    EXPECT_EQ(rows("SELECT ID, Name, Id_main, Phone FROM Clients ORDER BY ID"),
              (QStringList{"3|Новый|52|Null", "900|С документами|50|111", "902|Новое имя|52|333"}))
        << reference;
    // Group 52 is found by its name Опт and reused with its Id; group 50 stays because client 900
    // is still in it.
    EXPECT_EQ(rows("SELECT Id, Name, WH FROM ClientsGroupe ORDER BY Id"), (QStringList{"50|Старые|0", "52|Опт|3"}))
        << "the group left empty goes; the one of the catalogue keeps its warehouse";
    EXPECT_EQ(rows("SELECT * FROM " + table), documents) << reference;
  }
}

TEST_F(Import1CTest, ImportingTwiceChangesNothingMoreAndTheSummarySaysWhatWasKept) {
  // Id_main 0 matches no group, so this client is listed with Null for its group. The card is what
  // keeps it through both imports.
  run({"INSERT INTO Clients (ID, Name, Id_main) VALUES (700, 'С картой', 0)",
       "INSERT INTO CartCards (Id, Client) VALUES (1, 700)"});
  const QByteArray file = utf8File(kTwoGroupsOfThree);
  runCommand(file);
  const QStringList once = clients();
  const QStringList groups = rows("SELECT Id, Name FROM ClientsGroupe ORDER BY Id");
  runCommand(file);
  EXPECT_EQ(clients(), once);
  EXPECT_EQ(rows("SELECT Id, Name FROM ClientsGroupe ORDER BY Id"), groups);
  // Six clients from the file and the kept client 700.
  EXPECT_EQ(once.size(), 7);
  EXPECT_TRUE(once.contains("700|С картой|Null"));
  const auto asked = dialogs.messages();
  // Three boxes for each run: the confirmation, the question of the last folder and the summary.
  // Indexes 0 to 2 belong to the first run and 3 to 5 to the second.
  ASSERT_EQ(asked.size(), 6u);
  EXPECT_EQ(asked[0].prompt, QStringLiteral("Подтверждаете загрузку клиентов c 1C?"));
  EXPECT_EQ(asked[0].title, QStringLiteral("Версия 1С 7.7"));
  EXPECT_EQ(asked[2].prompt, QStringLiteral("Переписано из 1С групп клиентов: 2 клиентов: 6\r\nОставлено клиентов, "
                                            "которых нет в 1С, но на которых есть документы: 1"));
  EXPECT_EQ(asked[5].prompt, asked[2].prompt);
  // One journal entry for each run; the asterisk is the wildcard of Access SQL.
  EXPECT_EQ(rows("SELECT DocType, TextG FROM Jrn WHERE TextG LIKE 'Загрузка клиентов*'").size(), 2);
}

TEST_F(Import1CTest, AFileThatCannotBeReadWhollyIsRefusedNamingTheLineAndChangesNothing) {
  // With this setting at "2" the boxes are titled 8.2; the test before, which does not set it,
  // sees 7.7.
  SetPar(100, QStringLiteral("2"));
  run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (5, 'Свои')",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (10, 'Свой', 5)"});
  // The same three column names as in utf8File, as Windows-1251 bytes.
  const QByteArray header = "\xCA\xEE\xE4;\xCD\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5;\xDD\xF2\xEE\xC3\xF0\xF3\xEF\xEF\xE0\r\n";
  struct Case {
    QByteArray bytes;
    const char* says;
  } cases[] = {
      {header + "1;\xCA\xEB\xE8\xE5\xED\xF2;0\r\n;\xC1\xE5\xE7 \xEA\xEE\xE4\xE0;0\r\n", "строка 3: нет кода"},
      {header + "1;A;0\r\n2;B;\xC4\xE0 \xED\xE5\xF2\r\n", "строка 3: признак группы «Да нет» не 1 и не 0"},
      {header + "1;\"A;0\r\n", "строка 2: не закрыты кавычки"},
      {header + "1;A\r\n", "строка 2: ожидается три поля через «;»"},
      {header + "1;\x98;0\r\n", "не в кодировке Windows-1251"},
      {QStringLiteral("Код;Наименование;ЭтоГруппа\r\n1;Клиент;0\r\n").toUtf8(), "строка 1: ожидается заголовок"},
      {QByteArray("\xFF\xFE") + QByteArray("K\0o\0", 4), "не в кодировке Windows-1251"},
      {QByteArray("\xEF\xBB\xBF") + header, "не в кодировке Windows-1251"},
      {QByteArray(), "строка 1: ожидается заголовок"},
      // Cut after its header: no catalogue, and no reason to delete anyone.
      {header, "нет ни одного элемента каталога"},
      {header + "\r\n  \r\n", "нет ни одного элемента каталога"},
  };
  // Taken once, before the loop: every refused file is compared with the same state, so a change
  // left by one case would also show in the later ones.
  const QStringList before = testsupport::wholeMainDatabase();
  for (const Case& c : cases) {
    dialogs.clear();
    runCommand(c.bytes);
    EXPECT_EQ(testsupport::wholeMainDatabase(), before) << c.says;
    const auto asked = dialogs.messages();
    ASSERT_EQ(asked.size(), 3u) << c.says;
    EXPECT_TRUE(asked[2].prompt.contains(QString::fromUtf8(c.says))) << asked[2].prompt.toStdString();
    EXPECT_EQ(asked[2].title, QStringLiteral("Версия 1С 8.2"));
  }
  // A cp1251 file reads as such.
  dialogs.clear();
  runCommand(header + "1;\xCA\xEB\xE8\xE5\xED\xF2 \xB9 1;0\r\n");
  // The file is accepted and its client replaces client 10, which no document names.
  EXPECT_EQ(clients(), (QStringList{"1|Клиент № 1|Null"}));

  // No file at all.
  dialogs.clear();
  // A missing folder is noticed only after both questions have been answered, so the count is
  // again three boxes.
  SetPar(41, folder.filePath(QStringLiteral("нет такой")));
  dialogs.answer(vb::vbYes).answer(vb::vbYes);
  Comutator();
  ASSERT_EQ(dialogs.messages().size(), 3u);
  EXPECT_TRUE(dialogs.messages()[2].prompt.startsWith(QStringLiteral("Не удалось прочитать файл 1С ")));
}

// Elements that give no client would leave only the clients kept for their documents:
// refused, whatever the source, with nothing written.
TEST_F(Import1CTest, ACatalogueWithoutAClientIsRefusedAndChangesNothing) {
  run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (5, 'Свои')",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (10, 'Без документов', 5)"});
  const QStringList before = testsupport::wholeMainDatabase();
  const struct {
    const char* what;
    // The elements go straight to LoadClients1C, past the file parser, so the refusal has to come
    // from the loading itself.
    std::vector<Counterparty> elements;
    bool oneGroup;
  } cases[] = {
      {"no element", {}, false},
      {"groups only", {{"1", "Опт", true}, {"2", "Розница", true}}, false},
      {"codes without digits", {{"---", "Без кода", false}, {"7", "   ", false}}, false},
      {"nothing at all in one group", {}, true},
  };
  for (const auto& c : cases) {
    // Client 10 has no documents and would be deleted by an import that went through, so the
    // unchanged database shows that the check comes before any lasting write.
    const Result<ClientsFrom1C> r = LoadClients1C(c.elements, c.oneGroup);
    EXPECT_FALSE(r.done) << c.what;
    EXPECT_EQ(r.refusal().text, QStringLiteral("В каталоге 1С нет ни одного клиента. Клиенты не изменены.")) << c.what;
    EXPECT_EQ(testsupport::wholeMainDatabase(), before) << c.what;
  }
}

// A name longer than its field is cut, and the summary says how many were.
TEST_F(Import1CTest, ANameCutToItsFieldIsCountedInTheSummary) {
  const QString client = QString(300, QChar(u'Я')), group = QString(150, QChar(u'Г'));
  runCommand(utf8File({"1;" + group + ";1", "2;" + client + ";0", "3;Короткий;0"}));
  EXPECT_EQ(rows("SELECT Name FROM Clients WHERE ID = 2"), QStringList{client.left(255)});
  EXPECT_EQ(rows("SELECT Name FROM ClientsGroupe"), QStringList{group.left(100)});
  ASSERT_EQ(dialogs.messages().size(), 3u);
  // The count of 2 adds up one client name cut from 300 to 255 characters and one group name cut
  // from 150 to 100.
  EXPECT_EQ(dialogs.messages()[2].prompt,
            QStringLiteral("Переписано из 1С групп клиентов: 1 клиентов: 2\r\nОставлено клиентов, которых нет в 1С, но на "
                           "которых есть документы: 0\r\nСокращено слишком длинных названий (клиента до 255 знаков, "
                           "группы до 100): 2"));
}

TEST_F(Import1CTest, NoAndNoFolderEndSilently) {
  SetPar(41, writeCatalogue(utf8File(kTwoGroupsOfThree)));
  const QStringList before = testsupport::wholeMainDatabase();
  dialogs.answer(vb::vbNo);
  Comutator();
  // The second run gets as far as choosing a folder: yes to the import, no to the last folder, and
  // then the choice itself is cancelled.
  dialogs.answer(vb::vbYes).answer(vb::vbNo).answerText(std::nullopt);
  Comutator();
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  EXPECT_EQ(dialogs.messages().size(), 3u);  // the question twice, the question of the last folder
  // The choice of a folder is not among the messages counted above; that its cancelling answer was
  // used up shows that it was asked for.
  EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(Import1CTest, AFailedWriteAnywhereLeavesTheClientsAsTheyWere) {
  // The rows make the import do each kind of write: client 2 is renamed, 40 is deleted, 41 is kept
  // by its account, group Опт is reused and Розница is added.
  run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (5, 'Опт')", "INSERT INTO ClientsGroupe (Id, Name) VALUES (6, 'Пустая')",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (2, 'Старое', 5)",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (40, 'Уйдет', 6)",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (41, 'Останется', 6)",
       "INSERT INTO AccountT (Id, Id_client) VALUES (1, 41)"});
  const std::vector<Counterparty> elements = parsed(kTwoGroupsOfThree);
  const int writes = testsupport::failEachWriteInTurn([&] { LoadClients1C(elements, false); },
                                                      {"Clients", "ClientsGroupe", "Jrn"});
  // A lower bound, so that the test cannot pass by having made hardly any write fail.
  EXPECT_GE(writes, 8);
  // The import has gone through by the end: six clients of the file and the kept client 41, whose
  // group Пустая therefore stays too.
  EXPECT_EQ(clients().size(), 7);
  EXPECT_EQ(rows("SELECT Name FROM ClientsGroupe ORDER BY Id"), (QStringList{"Опт", "Пустая", "Розница"}));
}

}  // namespace
