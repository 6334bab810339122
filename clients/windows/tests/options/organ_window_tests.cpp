/*
 * Drives the frmOrgan dialog as a worker would and checks what it leaves in the database, in its
 * controls and in the message log. A test seeds settings first, because the window reads them as
 * it loads, then calls open(), changes controls and compares the result through ReadPar,
 * ReadParTotal and rows(). Two ways of storing run side by side: options go in the moment they
 * change, while the organisation's record and its check boxes wait for "Ok". Writes made from
 * another workstation after open() show how a stale edit is refused. The globals DocLanguage and
 * BarCodePrefix outlive the window, so tests that change them put them back.
 */
#include <functional>

#include <QApplication>
#include <QFile>
#include <QImage>

#include "CheckBox.h"
#include "GridEditorHands.h"
#include "ComboBox.h"
#include "CommandButton.h"
#include "Image.h"
#include "OptionButton.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "clients/CentreRecord.h"
#include "clients/windows/frmOrgan.h"
#include "exchange/windows/ExchangeParts.h"
#include "foundation/ui/Printers.h"
#include "foundation/Registry.h"
#include "printing/Logo.h"
#include "clients/tests/clients_fixture.h"

namespace {

class OrganWindowTest : public ClientsTest {
 protected:
  void SetUp() override {
    ClientsTest::SetUp();
    // Stands in for the main window's timer job. It reads setting 31 at the moment of the call, so
    // the log also proves that the hours were stored before the timer was set.
    Jobs::registerJob("SetWWWtimer", [this](const JobArgs&) {
      timerSetWith.push_back(ReadParTotal(31, "?"));
      return vb::Variant();
    });
  }
  void TearDown() override {
    // The job's lambda holds this fixture's this pointer, so it must not stay registered once the
    // fixture is gone.
    Jobs::unregisterJob("SetWWWtimer");
    // SetUp does not register these two. They are dropped so that a job registered during one test
    // does not carry over to the next, where the 1C import may have to be missing.
    for (const char* job : {"PathTo1C", "WWWSetServer"}) Jobs::unregisterJob(QString::fromLatin1(job));
    setInstalledPrintersForTests(std::nullopt);
    // Windows go before the base class takes down what they were opened over.
    vb::Forms::destroyAll();
    ClientsTest::TearDown();
  }

  // Tests that close the window and go on call open() again for a fresh one, which reads the
  // stored values anew.
  frmOrgan& open() { return vb::Forms::get<frmOrgan>(); }
  static bool loaded() { return vb::Forms::IsFormLoaded("frmOrgan"); }
  // The option chosen in a group, -1 for none.
  static int chosen(const vb::ControlArray<vb::OptionButton>& group) {
    // Goes by the indexes the group really has, since a control array may have gaps, and returns
    // the first option that is set.
    for (int i : group.indexes())
      if (group[i]->Value()) return i;
    return -1;
  }
  // ASSERT_TRUE needs a void function and leaves only this helper, so the calling test runs on
  // after a failed open. QFile closes as it goes out of scope, so the bytes are on disk when the
  // caller uses the path.
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // One entry for each timer call, in order: setting 31 as stored at that moment, or "?" if it had
  // none.
  std::vector<QString> timerSetWith;
};

// A picture small enough to keep inline. Its size later tells whether the stored logo is still
// this one.
const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

}  // namespace

TEST_F(OrganWindowTest, StoredValuesSelectTheirOptionsAndOtherValuesNone) {
  // Stored numbers map to option indexes differently from group to group. Shared 38 and local 48
  // count from 1 (3 is index 2, 2 is index 1), local 96 counts from 0 (2 is index 2), and shared
  // 47 holds 2 for index 0.
  SetParTotal(38, "3");
  SetParTotal(28, "5");
  SetParTotal(47, "2");
  SetPar(48, "2");
  SetPar(96, "2");
  SetPar(88, "7");
  SetPar(100, "9");
  // Text where hours are expected is shown as 0, but opening the window does not repair the stored
  // value: it still reads "abc" below.
  SetParTotal(31, "abc");
  SetParTotal(42, "  my.server  ");
  frmOrgan& w = open();
  EXPECT_EQ(chosen(w.opTypeTalon), 2) << "shared 38 at 3: the label printer";
  EXPECT_EQ(chosen(w.opTypePassp), -1) << "shared 28 at 5 stands for no option";
  EXPECT_EQ(chosen(w.opTypeSTalon), 0) << "2 is A4";
  EXPECT_EQ(chosen(w.opAcc), 1);
  EXPECT_EQ(chosen(w.opAct), 2);
  EXPECT_EQ(chosen(w.opSum), 1) << "anything but 0 is the selling price";
  EXPECT_EQ(chosen(w.op1C), 0) << "an unknown version is 7.7";
  EXPECT_EQ(w.txtInet[2]->Text(), "0");
  EXPECT_EQ(w.txtInet[3]->Text(), "my.server");
  // Defaults: of settings read for the first time, stored; nothing else is.
  EXPECT_EQ(chosen(w.opDocs), 0);
  EXPECT_EQ(w.chRound->Value(), vb::vbChecked);
  EXPECT_EQ(w.chPar[0]->Value(), vb::vbChecked);
  EXPECT_EQ(w.txPar[3]->Text(), "25");
  EXPECT_EQ(ReadParTotal(28, "?"), "5");
  EXPECT_EQ(ReadParTotal(31, "?"), "abc");
  // Filling the boxes on load must count neither as an edit nor as a change of the hours, or
  // merely opening the window would ask to save and restart the timer.
  EXPECT_FALSE(w.RecordChanged());
  EXPECT_TRUE(timerSetWith.empty());
  // The passwords are not shown.
  for (vb::TextBox* box : {w.txtInet[0], w.txtInet[5], w.txPar[2], w.tx1С[2]}) EXPECT_EQ(box->PasswordChar(), "*");
}

// "Ok" is never pressed here, so each value read back was stored by the change itself.
TEST_F(OrganWindowTest, OptionsAreStoredTheMomentTheyChange) {
  frmOrgan& w = open();
  w.opTypeTalon[1]->setValue(true);
  w.opTypeSTalon[0]->setValue(true);
  w.opAcc[2]->setValue(true);
  w.opLan[1]->setValue(true);
  w.chSSL->setValue(vb::vbChecked);
  w.txPar[0]->setText("smtp.example");
  // The text with a letter comes between two states of the port box, and must not keep the 587
  // after it from being stored.
  w.txPar[3]->setText("5x");
  w.txPar[3]->setText("587");
  w.txtInet[3]->setText("own.example");
  EXPECT_EQ(ReadParTotal(38, "?"), "2");
  EXPECT_EQ(ReadParTotal(47, "?"), "2");
  EXPECT_EQ(ReadPar(48, "?"), "3");
  // Shared and local settings are numbered separately: shared 47 above is the opTypeSTalon form,
  // local 47 is the document language.
  EXPECT_EQ(ReadPar(47, "?"), "1");
  EXPECT_EQ(DocLanguage, 1);
  EXPECT_EQ(ReadParTotal(55, "?"), "1");
  EXPECT_EQ(ReadParTotal(50, "?"), "smtp.example");
  EXPECT_EQ(ReadParTotal(53, "?"), "587");
  EXPECT_EQ(ReadParTotal(42, "?"), "own.example");
  DocLanguage = 0;

  // The percent box is open only with "Процент от продаж ", the printer list only with "На принтер".
  EXPECT_FALSE(w.txtPercent->isEnabled());
  w.opTypeWage[1]->setValue(true);
  EXPECT_TRUE(w.txtPercent->isEnabled());
  // The percent is stored as typed, with its decimal comma.
  w.txtPercent->setText("7,5");
  EXPECT_EQ(ReadParTotal(33, "?"), "7,5");
  // A made-up printer list lets the test run on a machine without printers; TearDown lifts it.
  setInstalledPrintersForTests(QStringList{"Kyocera", "HP"}, "HP");
  EXPECT_FALSE(w.cbPrinters->isEnabled());
  w.opTypePrint[1]->setValue(true);
  EXPECT_TRUE(w.cbPrinters->isEnabled());
}

TEST_F(OrganWindowTest, LettersInTheHoursBoxStopTheTimedExchange) {
  SetParTotal(31, "4");
  frmOrgan& w = open();
  w.txtInet[2]->setText("6");
  w.txtInet[2]->setText("6ч");
  EXPECT_EQ(w.txtInet[2]->Text(), "0");
  w.txtInet[2]->setText("");
  // An emptied box falls back to 0 and stores it again. That is the third timer call: 6, then "6ч"
  // counted as 0, then the empty text counted as 0. The seeded 4 is missing from the list because
  // loading sets no timer.
  EXPECT_EQ(w.txtInet[2]->Text(), "0");
  EXPECT_EQ(ReadParTotal(31, "?"), "0");
  EXPECT_EQ(timerSetWith, (std::vector<QString>{"6", "0", "0"})) << "the main window sets its timer after each store";
}

// A box of a number refuses, as it is typed, what is no number, with the window's
// message: "1o" meant as 10 never leaves its 1 stored unseen, and the box shows what
// counts. An emptied box stores nothing and shows the stored number again when left.
TEST_F(OrganWindowTest, ANumberBoxRefusesLettersWithItsMessage) {
  SetParTotal(31, "4");
  frmOrgan& w = open();
  w.Show();
  // The percent box is enabled only under this wage option, and the first case types into it.
  w.opTypeWage[1]->setValue(true);
  // Three boxes drop just the refused letter and keep the digits around it, so "1o0" ends as 10.
  // The hours box falls to 0 instead. Either way the worker sees one message.
  const struct {
    vb::TextBox* box;
    std::int16_t setting;
    const char* typed;
    const char* message;
    const char* stored;
  } cases[] = {
      {w.txtPercent, 33, "1o0", "Процент от продаж должен быть числом!", "10"},
      {w.txPar[3], 53, "2x5", "Порт должен быть числом!", "25"},
      {w.txtInet[1], 30, "1в2", "Номер синхронизации должен быть числом!", "12"},
      {w.txtInet[2], 31, "6ч", "Количество часов должно быть числом!", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.clear();
    // Selecting the old text makes the first typed character replace it; otherwise the digits
    // would join what the box already held, such as the seeded 4.
    c.box->setSelStart(0);
    c.box->setSelLength(static_cast<int>(c.box->Text().size()));
    testsupport::typeInto(c.box, QString::fromUtf8(c.typed));
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(c.box->Text(), c.stored);
    EXPECT_EQ(ReadParTotal(c.setting, "?"), c.stored);
  }

  dialogs.clear();
  // Leaving the box by Tab depends on real keyboard focus, which needs an active window.
  QApplication::setActiveWindow(&w);
  w.txPar[3]->SetFocus();
  w.txPar[3]->setSelStart(0);
  // Two characters cover the whole "25" that the port case above left behind.
  w.txPar[3]->setSelLength(2);
  testsupport::pressKeyOn(w.txPar[3], Qt::Key_Delete);
  EXPECT_EQ(w.txPar[3]->Text(), "");
  EXPECT_EQ(ReadParTotal(53, "?"), "25");
  testsupport::pressKeyOn(w.txPar[3], Qt::Key_Tab, QStringLiteral("\t"));
  EXPECT_EQ(w.txPar[3]->Text(), "25");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OrganWindowTest, TheOneCBoxesFollowTheVersionAndACancelledFolderEmptiesThePath) {
  RegisterExchangeParts();  // the 1C import asks for the folder
  SetPar(41, "/opt/1c");
  SetPar(100, "1");
  frmOrgan& w = open();
  // The С in tx1С is a Cyrillic letter, unlike the Latin one in op1C and cmb1CPath_Click; typed in
  // Latin, the name does not compile.
  EXPECT_TRUE(w.tx1С[1]->isEnabled());
  w.op1C[0]->setValue(true);
  EXPECT_EQ(ReadPar(100, "?"), "0");
  EXPECT_FALSE(w.tx1С[1]->isEnabled()) << "7.7 takes no user";
  EXPECT_FALSE(w.tx1С[2]->isEnabled());
  EXPECT_EQ(w.tx1С[0]->Text(), "/opt/1c");

  // No text stands for a cancelled folder dialog. The answer is queued first because the click
  // asks for it before returning.
  dialogs.answerText(std::nullopt);
  w.cmb1CPath_Click();
  EXPECT_EQ(w.tx1С[0]->Text(), "");
  EXPECT_EQ(ReadPar(41, "?"), "?") << "an empty local setting reads as its default";
  EXPECT_EQ(dialogs.asked().back().prompt, "Укажите каталог 1С");

  dialogs.answerText(folder.path());
  w.cmb1CPath_Click();
  EXPECT_EQ(ReadPar(41, "?"), folder.path());
}

// The folder is the exchange's to ask for: a program without it says so and leaves the
// path as it was.
TEST_F(OrganWindowTest, WithoutTheOneCImportTheFolderButtonSaysSo) {
  SetPar(41, "/opt/1c");
  frmOrgan& w = open();
  // RegisterExchangeParts is not called in this test, so the button finds no import and gives a
  // message instead of asking for a folder.
  w.cmb1CPath_Click();
  EXPECT_EQ(messages(), QStringList{"«Путь к 1С» пока не входит в эту версию программы."});
  EXPECT_EQ(w.tx1С[0]->Text(), "/opt/1c");
  EXPECT_EQ(ReadPar(41, "?"), "/opt/1c");
}

TEST_F(OrganWindowTest, OkStoresTheRecordAndExitDropsItButNotWhatWasStoredAtOnce) {
  // Starting with no record at all shows that "Выход" followed by No adds none.
  run({"DELETE FROM Organization"});
  {
    frmOrgan& w = open();
    w.txtPar[0]->setText("Картридж-Сервис");
    w.opTypeTalon[1]->setValue(true);
    dialogs.answer(vb::vbNo);  // "Сохранить изменения?": No drops the record
    w.cmbDoc_Click(2);         // "Выход"
  }
  EXPECT_FALSE(loaded());
  EXPECT_TRUE(rows("SELECT Name FROM Organization").isEmpty());
  // The talon option was stored on the click, so dropping the record does not take it back.
  EXPECT_EQ(ReadParTotal(38, "?"), "2");

  frmOrgan& w = open();
  w.txtPar[0]->setText("Картридж-Сервис");
  w.txtPar[3]->setText("KRV");
  w.chPar[1]->setValue(vb::vbChecked);
  w.txtInet[1]->setText("12");
  w.cmbDoc_Click(1);  // "Ok"
  EXPECT_FALSE(loaded());
  EXPECT_EQ(rows("SELECT Name, IdBarCode FROM Organization"), QStringList{"Картридж-Сервис|KRV"});
  // Saving also refreshes the prefix held in memory, which is why it is cleared at the end.
  EXPECT_EQ(BarCodePrefix, "KRV");
  EXPECT_EQ(ReadParTotal(25, "?"), "1");
  EXPECT_EQ(ReadParTotal(30, "?"), "12");
  BarCodePrefix.clear();
}

// Another workstation types the centre's telephones while this dialog, open since before,
// renames the centre: "Ok" writes nothing, tells 3197 and shows the record as stored;
// renamed again, only the name goes in and the telephones stay.
TEST_F(OrganWindowTest, ARecordChangedOnAnotherWorkstationIsNotWrittenBack) {
  frmOrgan& w = open();
  w.txtPar[0]->setText("Картридж-Сервис");
  // The other workstation changes a different column from the one edited here, and the save is
  // still refused: the record is checked as a whole, not by field.
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE Organization SET Phones = '222-33-44'"}));
  dialogs.clear();
  w.cmbDoc_Click(1);
  // ASSERT rather than EXPECT, since back() on an empty list is undefined.
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_TRUE(loaded());
  EXPECT_EQ(rows("SELECT Name, Phones FROM Organization"), QStringList{"Укажите название Вашей организации|222-33-44"});
  EXPECT_EQ(w.txtPar[0]->Text(), "Укажите название Вашей организации");
  EXPECT_EQ(w.txtPar[2]->Text(), "222-33-44");

  dialogs.clear();
  w.txtPar[0]->setText("Картридж-Сервис");
  w.cmbDoc_Click(1);
  EXPECT_FALSE(loaded());
  EXPECT_EQ(rows("SELECT Name, Phones FROM Organization"), QStringList{"Картридж-Сервис|222-33-44"});
  BarCodePrefix.clear();
}

// A shared option stored the moment it changes, that another workstation changed while
// this dialog was open: the change here is refused as a stale edit (3197), the other's
// value stays, and the dialog shows the options as stored; changed again, it is stored.
TEST_F(OrganWindowTest, AnOptionChangedOnAnotherWorkstationIsNotWrittenOver) {
  const auto ticked = [](vb::CheckBox* box) { return QString::fromLatin1(box->Value() == vb::vbChecked ? "1" : "0"); };
  const struct {
    const char* what;
    std::int16_t setting;
    const char* elsewhere;
    // Runs twice in each case, so it must make a real change both times. SSL therefore flips: from
    // 0 it ticks and is refused, the box takes the other's 1, and the second run unticks it,
    // storing "0".
    std::function<void(frmOrgan&)> change;
    // Gives what the window shows in the stored form, to compare with the other's value; for the
    // talon, index 2 is written as 3.
    std::function<QString(frmOrgan&)> shown;
    const char* after;  // stored once the change was made again
  } cases[] = {
      {"SSL ticked", 55, "1",
       [](frmOrgan& w) { w.chSSL->setValue(w.chSSL->Value() == vb::vbChecked ? vb::vbUnchecked : vb::vbChecked); },
       [&](frmOrgan& w) { return ticked(w.chSSL); }, "0"},
      {"the web password typed", 29, "чужой", [](frmOrgan& w) { w.txtInet[0]->setText("свой"); },
       [](frmOrgan& w) { return w.txtInet[0]->Text(); }, "свой"},
      {"the own server typed", 42, "other.example", [](frmOrgan& w) { w.txtInet[3]->setText("own.example"); },
       [](frmOrgan& w) { return w.txtInet[3]->Text(); }, "own.example"},
      {"the talon's form chosen", 38, "3", [](frmOrgan& w) { w.opTypeTalon[1]->setValue(true); },
       [](frmOrgan& w) { return QString::number(w.opTypeTalon[2]->Value() ? 3 : 0); }, "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The window of the previous case has to go first, or open() would return it with the values
    // it read then.
    vb::Forms::destroyAll();
    // SSL starts at 0, so the other workstation's "1" is a true change.
    SetParTotal(55, "0");
    frmOrgan& w = open();
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation(
        {QStringLiteral("UPDATE CartPar SET Proc = '%1' WHERE Doc = %2").arg(QString::fromUtf8(c.elsewhere)).arg(c.setting)}));
    dialogs.clear();
    c.change(w);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
    EXPECT_EQ(ReadParTotal(c.setting, "?"), QString::fromUtf8(c.elsewhere));
    EXPECT_EQ(c.shown(w), QString::fromUtf8(c.elsewhere));
    dialogs.clear();
    c.change(w);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(ReadParTotal(c.setting, "?"), QString::fromUtf8(c.after));
  }
}

// "Ok" stores of the check boxes and web settings that go with the record only those the
// worker changed: the exchange counter another workstation moved on meanwhile stays, as
// does a box it ticked; a box changed here that the other changed meanwhile refuses the
// saving (3197), nothing written.
TEST_F(OrganWindowTest, OkWritesOnlyTheSettingsTheWorkerChanged) {
  SetParTotal(30, "7");
  SetParTotal(35, "1");
  {
    frmOrgan& w = open();
    w.txtPar[0]->setText("Картридж-Сервис");
    // Setting 35 is already 1, so this tick changes nothing and gives "Ok" nothing to store for
    // that box.
    w.chPar[2]->setValue(vb::vbChecked);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation(
        {"UPDATE CartPar SET Proc = '15' WHERE Doc = 30", "UPDATE CartPar SET Proc = '1' WHERE Doc = 25"}));
    w.cmbDoc_Click(1);
    EXPECT_FALSE(loaded()) << messages().join(u'/').toStdString();
  }
  // The window had read 7 for setting 30; writing back what it shows would have undone the other's
  // 15. Setting 25 keeps its tick because its box was not touched here.
  EXPECT_EQ(QStringList({ReadParTotal(30, "?"), ReadParTotal(25, "?"), ReadParTotal(35, "?")}), QStringList({"15", "1", "1"}));
  EXPECT_EQ(rows("SELECT Name FROM Organization"), QStringList{"Картридж-Сервис"});

  frmOrgan& w = open();
  w.chPar[2]->setValue(vb::vbUnchecked);
  w.txtPar[0]->setText("Сервис");
  // The other workstation stores the same 0 that is chosen here, and the save is still refused:
  // what counts is that the value is no longer the 1 this window read.
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE CartPar SET Proc = '0' WHERE Doc = 35"}));
  dialogs.clear();
  w.cmbDoc_Click(1);
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
  EXPECT_TRUE(loaded());
  // The new name is held back together with the refused box, so a save goes in whole or not at
  // all.
  EXPECT_EQ(rows("SELECT Name FROM Organization"), QStringList{"Картридж-Сервис"});
  BarCodePrefix.clear();
}

TEST_F(OrganWindowTest, OkRefusesAPrefixThatBarcodesCannotCarry) {
  frmOrgan& w = open();
  // These letters are Cyrillic, though they resemble Latin ones. The message comes on the change,
  // before any "Ok".
  w.txtPar[3]->setText("КРВ");
  EXPECT_EQ(messages(), QStringList{"Занчение должно состоять только из латинских символов и цифр!"});
  EXPECT_FALSE(w.RecordChanged()) << "the prefix alone does not count as a change";
  // A changed name makes the record worth saving, so "Ok" reaches the prefix check again; the
  // refusal then keeps the name out as well.
  w.txtPar[0]->setText("Новое имя");
  dialogs.clear();
  w.cmbDoc_Click(1);
  EXPECT_EQ(messages(), QStringList{"Занчение должно состоять только из латинских символов и цифр!"});
  EXPECT_TRUE(loaded()) << "the dialog stays for the prefix to be put right";
  EXPECT_EQ(rows("SELECT Name, IdBarCode FROM Organization"), QStringList{"Укажите название Вашей организации|TST"});
}

TEST_F(OrganWindowTest, OnlyAPictureBecomesTheLogo) {
  const QString gif = folder.filePath("logo.gif");
  const QString notes = folder.filePath("notes.txt");
  writeFile(gif, kGif);
  writeFile(notes, "не картинка");
  frmOrgan& w = open();
  EXPECT_TRUE(w.imLogo->Picture().isNull());

  dialogs.answerText(gif);
  // The cmbDoc buttons by index: 0 picks a logo, 1 is "Ok", 2 is "Выход" and 3 deletes the logo.
  w.cmbDoc_Click(0);
  EXPECT_EQ(dialogs.asked().back().prompt, "Поиск логотипа");
  EXPECT_TRUE(QFile::exists(folder.filePath("Logo/Logo.jpg")));
  EXPECT_FALSE(w.imLogo->Picture().isNull());

  dialogs.answerText(notes);
  w.cmbDoc_Click(0);
  EXPECT_EQ(messages(), QStringList{"Файл не является рисунком: логотип не изменен!"});
  // The stored logo still has the size of the first picture, so the refused text file replaced
  // nothing. The bytes go under Logo.jpg even when the picture is a GIF.
  EXPECT_EQ(QFile(LogoFileName()).size(), kGif.size());
  EXPECT_FALSE(w.imLogo->Picture().isNull());

  // Answers are used in the order queued: the first click on delete gets No and keeps the file,
  // the second gets Yes.
  dialogs.answer(vb::vbNo).answer(vb::vbYes);
  w.cmbDoc_Click(3);
  EXPECT_TRUE(QFile::exists(LogoFileName()));
  w.cmbDoc_Click(3);
  EXPECT_FALSE(QFile::exists(LogoFileName()));
  EXPECT_TRUE(w.imLogo->Picture().isNull());
  dialogs.clear();
  w.cmbDoc_Click(3);
  EXPECT_TRUE(messages().isEmpty()) << "no logo, no question";
}

// Pictures of every tab for a person to look at: run under a real display with
// KARVO_SCREENSHOT_DIR set (xvfb-run), otherwise skipped.
TEST_F(OrganWindowTest, ScreenshotsForReview) {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  setInstalledPrintersForTests(QStringList{"Kyocera FS-1020", "HP LaserJet 1010"}, "HP LaserJet 1010");
  writeFile(folder.filePath("logo.gif"), kGif);
  // Installed before the window opens, so that it is there to be shown when the window loads.
  InstallLogo(folder.filePath("logo.gif"));
  frmOrgan& w = open();
  w.Show();
  for (int tab = 0; tab < 5; ++tab) {
    w.tbDoc->setTab(tab);
    // Lets pending layout and paint events run after the tab switch, so that the grab shows the
    // new tab.
    for (int i = 0; i < 20; ++i) vb::DoEvents();
    // save() returns false when the folder does not exist or cannot be written, which fails the
    // test.
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/organ-tab%1.png").arg(tab)));
  }
}
