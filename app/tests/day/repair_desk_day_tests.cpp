// The repair desk and the label printer as a worker meets them, with the keys a worker
// presses: an identifier found as it was typed, a new apparatus whose identifier takes
// the keys once its owner is chosen, quantities typed on the newest repair of the
// database and then items added, the label sheets printed twice in a row and from a
// second workstation's stored code, and the reference window and the account's options
// looked at on a 1366×768 screen. It runs only with KARVO_SCREENSHOT_DIR set (xvfb-run),
// on a copy of KARVO_WALK_DATABASE (the five-year database of the benchmarks) when that
// is given, else on the installed database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "CheckBox.h"
#include "CommandButton.h"
#include "DayWalk.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "SSTab.h"
#include "TextBox.h"
#include "foundation/ui/Printers.h"
#include "foundation/Settings.h"
#include "foundation/ui/myComboBox.h"
#include "main_window/frmStartN.h"
#include "printing/LabelSheets.h"
#include "printing/ReportContainer.h"
#include "printing/windows/LabelSheetPanel.h"
#include "printing/windows/frmCont.h"
#include "service_centre/windows/frmAppCard.h"

namespace {

class RepairDeskDay : public daywalk::DayWalk {
 protected:
  // The desk's day needs a centre's goods and repairs: a busy month made for the walk.
  RepairDeskDay() : DayWalk(Data::BusyMonth) {}
  void SetUp() override {
    DayWalk::SetUp();
    if (IsSkipped()) return;
    run({"INSERT INTO Clients (Name) VALUES ('ООО Стойка приёма')", "INSERT INTO CartManuf (Name) VALUES ('Стойкомаш')",
         "INSERT INTO AppTypes (Name) VALUES ('МФУ стойки')"});
    client = one("SELECT Max(Id) FROM Clients");
    const QString maker = one("SELECT Max(Id) FROM CartManuf"), type = one("SELECT Max(Id) FROM AppTypes");
    run({QStringLiteral("INSERT INTO AppModels (Name, Manuf, Type) VALUES ('СТ-1', %1, %2)").arg(maker, type)});
    model = one("SELECT Max(Id) FROM AppModels");
    run({QStringLiteral("INSERT INTO AppCards (Model, Serial, Client) VALUES (%1, 'SN-ТЕСТ-001', %2)").arg(model, client)});
    SetPar(4, client);
    SetPar(46, QStringLiteral("0"));
    EditCell = {};
    OpenTab = 0;
    CurrentClient = 0;
    AppCardFromAccount = false;
    setInstalledPrintersForTests(QStringList{QStringLiteral("Zebra")}, QStringLiteral("Zebra"));
    // One job a printing; its sheets are kept one by one.
    printing::setPrintJobSink([this](const QString&, const std::vector<const print::Page*>& sheets, int, const QString&) {
      for (const print::Page* sheet : sheets) {
        auto& page = const_cast<print::Page&>(*sheet);
        QStringList codes;
        for (int i = 1; i <= page.UBound(u"lbCode"); ++i)
          if (page.exists(u"lbCode", i)) codes << page(u"lbCode", i).Caption();
        printed.push_back(codes);
      }
    });
  }
  void TearDown() override {
    printing::setPrintJobSink({});
    setInstalledPrintersForTests(std::nullopt);
    ReportMode = 2;
    DayWalk::TearDown();
  }

  static void settle() { testsupport::settleEvents(); }
  static void press(int key, const QString& text = {}) {
    settle();
    if (!testsupport::keyboardFocus(2000))
      if (QWidget* front = QApplication::topLevelAt(QPoint(50, 50))) testsupport::activate(front->window());
    testsupport::pressKey(key, text);
  }
  static void typeKeys(const QString& text) {
    for (QChar c : text) press(0, QString(c));
  }
  static void click(vb::Control* c) { testsupport::clickAt(c, c->rect().center()); }
  void scan(const QString& text) {
    main->txtBarCode->setText(QString());
    main->txtBarCode->SetFocus();
    typeKeys(text);
    press(Qt::Key_Return);
    card = dynamic_cast<frmAppCard*>(vb::Forms::find(QStringLiteral("frmAppCard")));
    if (card) {
      hands.form = card;
      testsupport::activate(card);
      settle();
    }
  }
  void edit(int row, int col) {
    hands.click(row, col);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = static_cast<std::int16_t>(col);
    card->fgrWork_DblClick();
    settle();
  }
  QString cell(int row, int col) const { return card->fgrWork->TextMatrix(row, col); }
  void shoot(QWidget& w, const QString& name) { EXPECT_TRUE(testsupport::shoot(w, name)); }
  // The window's frame stays on the screen.
  static void onScreen(QWidget& w) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.windowTitle().toStdString() << ": frame "
                                                    << w.frameGeometry().height() << " high at "
                                                    << w.frameGeometry().top() << ", screen " << screen.height();
  }

  QString client, model;
  frmStartN* main = nullptr;
  frmAppCard* card = nullptr;
  testsupport::GridEditorHands hands;
  std::vector<QStringList> printed;
};

TEST_F(RepairDeskDay, TheRepairDeskAndTheLabelPrinter) {
  testsupport::closeWhenShown(QStringLiteral("frmTaskBorgs"));
  main = &vb::Forms::get<frmStartN>();
  main->Show(vb::vbModeless);
  main->Form_Activate();
  main->mnuWorker->setTag(worker);
  main->vmMain_BClick(3);
  ASSERT_EQ(ActiveModule, 3);
  const QString cards = one("SELECT Count(*) FROM AppCards");

  // An identifier with Cyrillic letters is found as it was typed; no card is made.
  scan(QStringLiteral("SN-ТЕСТ-001"));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(cell(7, 3), QStringLiteral("SN-ТЕСТ-001"));
  EXPECT_GT(CurrentAppCard, 0);
  shoot(*card, QStringLiteral("desk-1-identifier-found.png"));
  click(card->cmbDoc[GridEditorForm::kExit]);
  EXPECT_EQ(one("SELECT Count(*) FROM AppCards"), cards);

  // A new apparatus from "Прием": maker, type and model chosen, the owner's client card
  // left as it is; the identifier's editor then has the keys. (The card just looked at
  // left its model as the next card's default: cleared, the makers' list opens first.)
  SetPar(46, QStringLiteral("0"));
  main->vmMain_MenuItemClick(3, 3);
  card = dynamic_cast<frmAppCard*>(vb::Forms::find(QStringLiteral("frmAppCard")));
  ASSERT_NE(card, nullptr);
  hands.form = card;
  testsupport::activate(card);
  settle();
  hands.choose(QStringLiteral("Стойкомаш"));
  hands.choose(QStringLiteral("МФУ стойки"));
  testsupport::closeWhenShown(QStringLiteral("frmClient"));
  hands.choose(QStringLiteral("СТ-1"));
  settle();
  testsupport::activate(card);
  settle();
  EXPECT_EQ(cell(6, 3), QStringLiteral("ООО Стойка приёма"));
  ASSERT_TRUE(card->txtWork[0]->Visible());
  typeKeys(QStringLiteral("DESK-77"));
  press(Qt::Key_Return);
  EXPECT_EQ(cell(7, 3), QStringLiteral("DESK-77"));
  shoot(*card, QStringLiteral("desk-2-new-identifier.png"));
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  click(card->chNew);
  ASSERT_GT(CurrentAppCard, 0);
  click(card->cmbDoc[GridEditorForm::kOk]);

  // The newest repair of the database: its parts page; a quantity typed, two items
  // added; what was typed is stored and billed.
  const QString repair = one("SELECT Max(Id) FROM AppRepair WHERE Cart <> " + QString::number(CurrentAppCard));
  const QString serial = one("SELECT AppCards.Serial FROM AppCards INNER JOIN AppRepair ON AppCards.Id = AppRepair.Cart "
                             "WHERE AppRepair.Id = " + repair);
  ASSERT_FALSE(serial.isEmpty());
  scan(serial);
  ASSERT_NE(card, nullptr);
  card->Move(0, 0, 20000, 10500);
  testsupport::clickTab(card->tbDoc, frmAppCard::kGoods);
  ASSERT_EQ(card->tbDoc->Tab(), frmAppCard::kGoods);
  auto* groups = card->findChild<myComboBox*>(QStringLiteral("cbmGroupe"));
  auto* goods = card->findChild<myComboBox*>(QStringLiteral("cbmGoods"));
  ASSERT_TRUE(groups && goods);
  const QString group = one("SELECT TOP 1 TovarsGroupe.Name FROM TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = "
                            "Tovars.Id_main WHERE TovarsGroupe.Category = 'Товар' GROUP BY TovarsGroupe.Name "
                            "HAVING Count(Tovars.Id) > 1 ORDER BY TovarsGroupe.Name");
  ASSERT_FALSE(group.isEmpty());
  testsupport::chooseInList(groups, group);
  const auto addChosen = [&](int row) {
    goods->GotFocus();
    settle();
    goods->fgrSeek()->setRow(row);
    goods->fgrSeek_MouseDown(vb::vbLeftButton, 0, 0, 0);
    click(card->chNew);
  };
  addChosen(0);
  const QString lines = "SELECT Id, QTY FROM AppRepaireTovars WHERE Id_repair = " + repair + " ORDER BY Id";
  QStringList before = rows(lines);
  ASSERT_FALSE(before.isEmpty());
  const int last = card->fgrWork->Rows() - 2;  // the line just added, above the total row
  edit(last, 9);
  ASSERT_TRUE(card->txtWork[0]->Visible());
  card->txtWork[0]->setText(QString());
  typeKeys(QStringLiteral("3"));
  press(Qt::Key_Return);
  addChosen(1);
  addChosen(0);
  const QStringList after = rows(lines);
  ASSERT_EQ(after.size(), before.size() + 2);
  EXPECT_TRUE(after[before.size() - 1].endsWith(QStringLiteral("|3"))) << after.join(u' ').toStdString();
  shoot(*card, QStringLiteral("desk-3-parts.png"));
  click(card->cmbDoc[GridEditorForm::kOk]);

  // "Установки" of the service centre on the screen.
  main->vmMain_MenuItemClick(3, 2);
  settle();
  vb::Form* setup = vb::Forms::find(QStringLiteral("frmSetupServ"));
  ASSERT_NE(setup, nullptr);
  settle();
  onScreen(*setup);
  shoot(*setup, QStringLiteral("desk-4-setup.png"));
  setup->Unload();

  // The label printer: printed twice in a row, the start code moving on at once; closed
  // with Enter on the question; then a second workstation prints from the same stored
  // code and this one, opened again, goes on after it.
  main->vmMain_BClick(1);
  ASSERT_EQ(ActiveModule, 1);
  main->vmMain_MenuItemClick(1, 5);
  auto* labels = dynamic_cast<frmCont*>(vb::Forms::find(QStringLiteral("frmCont")));
  ASSERT_NE(labels, nullptr);
  LabelSheetPanel* p = labels->labels;
  p->ctrP1->setText(QStringLiteral("YEX000001"));
  p->ctrP7->setText(QStringLiteral("30"));
  click(p->cmdPreview);
  onScreen(*labels);
  shoot(*labels, QStringLiteral("desk-5-labels.png"));
  for (int printout = 0; printout < 2; ++printout) {
    dialogs.answer(vb::vbYes);
    click(labels->cmbPrint);
  }
  ASSERT_EQ(printed.size(), 6u);
  EXPECT_EQ(printed[0].first(), QStringLiteral("YEX000001"));
  EXPECT_EQ(printed[3].first(), QStringLiteral("YEX000151"));
  EXPECT_EQ(ReadParTotal(3, vb::Variant(QString())), QStringLiteral("YEX000301"));
  dialogs.clear();
  dialogs.answer(vb::vbNo);  // Enter on the question: its default
  labels->Unload();
  EXPECT_EQ(ReadParTotal(3, vb::Variant(QString())), QStringLiteral("YEX000301"));
  ASSERT_TRUE(printing::TakeLabelSeries(printing::splitStartCode(QStringLiteral("YEX000301")), 150).done);
  main->vmMain_MenuItemClick(1, 5);
  labels = dynamic_cast<frmCont*>(vb::Forms::find(QStringLiteral("frmCont")));
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(labels->labels->ctrP1->Text(), QStringLiteral("YEX000451"));
  labels->Unload();
}

}  // namespace
