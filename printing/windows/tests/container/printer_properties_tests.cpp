// The printer properties: what the dialog lists (the user's stored values over the
// printer's), "OK" storing what changed into this user's defaults file and nothing else,
// "Отмена" storing nothing, a bad number of copies, a printer CUPS does not know and a
// defaults file that cannot be written.
#include <QDir>
#include <QFile>

#include "ComboBox.h"
#include "CommandButton.h"
#include "ContainerFixture.h"
#include "Label.h"
#include "TextBox.h"
#include "printing/PrinterProperties.h"
#include "printing/windows/frmPrinterProp.h"

namespace {

using namespace containertest;
using print::cups::Option;

class PrinterPropertiesTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    ASSERT_TRUE(home.isValid());
    oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    setInstalledPrintersForTests(QStringList{QStringLiteral("Other"), QStringLiteral("HP_LaserJet")},
                                 QStringLiteral("HP_LaserJet"));
    printing::setPrinterOptionsSourceForTests([](const QString& printer) -> std::optional<std::vector<Option>> {
      if (printer != QLatin1String("HP_LaserJet")) return std::nullopt;
      return std::vector<Option>{
          {"media", {{"iso_a4_210x297mm", "A4"}, {"iso_a5_148x210mm", "A5"}}, 0, 0, "iso_a4_210x297mm"},
          {"media-source", {{"auto", "Automatic"}, {"tray-2", "Tray 2 (500 sheets)"}}, 0, 0, "auto"},
          {"sides", {{"one-sided", "Off"}, {"two-sided-long-edge", "Long Edge"}}, 0, 0, "one-sided"},
          {"copies", {}, 1, 999, "1"},
          {"print-quality", {{"3", "Draft"}, {"4", "Normal"}, {"5", "High"}}, 0, 0, "4"},
      };
    });
  }
  void TearDown() override {
    printing::setPrinterOptionsSourceForTests({});
    qputenv("HOME", oldHome);
    ContainerTest::TearDown();
  }

  QString userFile() const { return home.filePath(QStringLiteral(".cups/lpoptions")); }
  void writeUserFile(const QByteArray& text) const {
    QDir(home.path()).mkpath(QStringLiteral(".cups"));
    QFile f(userFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QByteArray userFileText() const {
    QFile f(userFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Opens the dialog from the container's button; `act` works it as the worker would.
  void properties(const std::function<void(frmPrinterProp&)>& act) {
    frmCont* f = open();
    ASSERT_NE(f, nullptr);
    vb::Forms::setModalRunner([&](vb::Form& form) {
      auto* d = dynamic_cast<frmPrinterProp*>(&form);
      ASSERT_NE(d, nullptr);
      ++dialogsOpened;
      act(*d);
      if (vb::Forms::IsFormLoaded(QString::fromLatin1(frmPrinterProp::FormName))) d->cmbCancel_Click();
    });
    f->cmbPrintProp_Click();
  }

  static void choose(vb::ComboBox* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
      if (list->List(i) == text) list->setListIndex(i);
  }

  QTemporaryDir home;
  QByteArray oldHome;
  int dialogsOpened = 0;
};

TEST_F(PrinterPropertiesTest, OkStoresWhatChangedAsThisUsersDefaults) {
  writeUserFile("Dest Other sides=two-sided-long-edge\nDefault HP_LaserJet media=iso_a5_148x210mm cpi=12\n");
  properties([&](frmPrinterProp& d) {
    EXPECT_EQ(d.Caption(), QStringLiteral("Свойства принтера HP_LaserJet"));
    QStringList captions;
    for (vb::Label* l : d.lbSetting) captions << l->Caption();
    EXPECT_EQ(captions, (QStringList{"Бумага", "Лоток", "Двусторонняя печать", "Копии", "Качество"}));
    // The values in force: this user's paper over the printer's.
    EXPECT_EQ(d.cbSetting[0]->Text(), QStringLiteral("A5"));
    EXPECT_EQ(d.cbSetting[1]->Text(), QStringLiteral("Автоматически"));
    EXPECT_EQ(d.cbSetting[2]->Text(), QStringLiteral("Нет"));
    EXPECT_EQ(d.txtCopies->Text(), QStringLiteral("1"));
    EXPECT_EQ(d.cbSetting[4]->Text(), QStringLiteral("Обычное"));
    choose(d.cbSetting[1], QStringLiteral("Tray 2 (500 sheets)"));
    choose(d.cbSetting[2], QStringLiteral("С переворотом по длинному краю"));
    d.txtCopies->setText(QStringLiteral("2"));
    d.cmbOk_Click();
  });
  EXPECT_EQ(dialogsOpened, 1);
  EXPECT_TRUE(dialogs.messages().empty());
  // The printer's line keeps its other options (CUPS reads them back ordered by name) and
  // gets the new ones after them.
  EXPECT_EQ(userFileText().toStdString(), "Dest Other sides=two-sided-long-edge\n"
                                          "Default HP_LaserJet cpi=12 media=iso_a5_148x210mm "
                                          "media-source=tray-2 sides=two-sided-long-edge copies=2\n");
  // The next opening shows them.
  properties([&](frmPrinterProp& d) {
    EXPECT_EQ(d.cbSetting[1]->Text(), QStringLiteral("Tray 2 (500 sheets)"));
    EXPECT_EQ(d.cbSetting[2]->Text(), QStringLiteral("С переворотом по длинному краю"));
    EXPECT_EQ(d.txtCopies->Text(), QStringLiteral("2"));
  });
}

TEST_F(PrinterPropertiesTest, CancelStoresNothing) {
  properties([&](frmPrinterProp& d) {
    choose(d.cbSetting[2], QStringLiteral("С переворотом по длинному краю"));
    d.cmbCancel_Click();
  });
  EXPECT_EQ(dialogsOpened, 1);
  EXPECT_FALSE(QFile::exists(userFile()));

  const QByteArray before = "Dest HP_LaserJet sides=one-sided\n";
  writeUserFile(before);
  properties([&](frmPrinterProp& d) {
    choose(d.cbSetting[0], QStringLiteral("A5"));
    d.cmbCancel_Click();
  });
  EXPECT_EQ(userFileText(), before);
  // OK without a change leaves the file too.
  properties([&](frmPrinterProp& d) { d.cmbOk_Click(); });
  EXPECT_EQ(userFileText(), before);
}

TEST_F(PrinterPropertiesTest, CopiesMustBeAWholeNumberInThePrintersRange) {
  for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("2,5")}) {
    dialogs.clear();
    properties([&](frmPrinterProp& d) {
      d.txtCopies->setText(typed);
      d.cmbOk_Click();
      EXPECT_TRUE(vb::Forms::IsFormLoaded(QString::fromLatin1(frmPrinterProp::FormName))) << typed.toStdString();
    });
    ASSERT_EQ(dialogs.messages().size(), 1u) << typed.toStdString();
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Укажите число копий от 1 до 999!"));
  }
  EXPECT_FALSE(QFile::exists(userFile()));
}

TEST_F(PrinterPropertiesTest, APrinterCupsDoesNotKnowOpensNothing) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  vb::Forms::setModalRunner([&](vb::Form&) { ++dialogsOpened; });
  EXPECT_FALSE(ShowPrinterProperties(QStringLiteral("Other")));
  EXPECT_FALSE(ShowPrinterProperties(QString()));
  EXPECT_EQ(dialogsOpened, 0);
  EXPECT_TRUE(dialogs.messages().empty());
}

// Where the defaults file cannot be written the dialog says nothing; only its result does.
TEST_F(PrinterPropertiesTest, AFailedStoreShowsInTheResultOnly) {
  QFile blocker(home.filePath(QStringLiteral(".cups")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  vb::Forms::setModalRunner([&](vb::Form& form) {
    auto& d = dynamic_cast<frmPrinterProp&>(form);
    choose(d.cbSetting[0], QStringLiteral("A5"));
    d.cmbOk_Click();
  });
  EXPECT_TRUE(ShowPrinterProperties(QStringLiteral("HP_LaserJet")));
  EXPECT_TRUE(dialogs.messages().empty());
}

// Values with blanks and quotes go into the file quoted and come back as they were.
TEST_F(PrinterPropertiesTest, StoredValuesReadBackAsWritten) {
  const print::cups::OptionValues values = {{"job-sheets", "none,none"}, {"media-source", "Tray 2 \"upper\""}};
  print::cups::storeUserDefaults(QStringLiteral("HP_LaserJet"), values);
  EXPECT_EQ(print::cups::userDefaults(QStringLiteral("HP_LaserJet")), values);
  EXPECT_TRUE(print::cups::userDefaults(QStringLiteral("Other")).empty());
  EXPECT_EQ(print::cups::userOptionsPath(), userFile());
}

}  // namespace
