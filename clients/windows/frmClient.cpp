/*
 * Runs the client card: a group list, a client list and a name search above, six tabs in the
 * middle and one row of buttons below. The tabs share the grid fgrWork, except the requisites,
 * which have text boxes of their own. The constructor builds the controls and ties their events to
 * methods; Form_Load sizes them and then loads the first tab. From there the current tab decides
 * what loadTab, saveTab, commandClick and the popup do. CurrentClient is the client shown, also
 * read by other windows, and is 0 when there is none.
 */
#include "clients/windows/frmClient.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <algorithm>

#include "Clipboard.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "Image.h"
#include "Keys.h"
#include "Label.h"
#include "OptionButton.h"
#include "VbError.h"
#include "clients/ClientCard.h"
#include "clients/ClientGroups.h"
#include "clients/windows/frmDiscount.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Journal.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/ui/frmJrn.h"
#include "foundation/ui/myComboBox.h"

namespace {
// The smallest the card may get, in twips.
constexpr int kMinWidth = 9720;
constexpr int kMinHeight = 6975;
}  // namespace

// The base constructor has to come first: the body uses the tabs, the grid, the popup menu and the
// "Ok", "Выход" and delete buttons that it makes.
frmClient::frmClient() : GridEditorForm(QString::fromLatin1(FormName), {6, ListControl::MyComboBox, true}) {
  setCaption(QStringLiteral("Карта клиента"));
  QWidget* c = client();
  const char* tabs[] = {"Свойства", "Картриджи", "Группы клиентов", "Просмотр картриджей в интернет",
                        "Техника в ремонте", "Установки"};
  for (int i = 0; i < 6; ++i) tbDoc->setTabCaption(i, QString::fromUtf8(tabs[i]));
  buildSelection(c);
  buildRequisites(tbDoc->page(kRequisites));

  // The window's own buttons; captions of the journal, discount and map buttons are ours.
  auto button = [&](int index, const char* caption, const char* tip) {
    auto* b = cmbDoc.add(index, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QString::fromUtf8(caption)));
    b->setToolTipText(QString::fromUtf8(tip));
    // The index is captured by value because the handler runs long after this lambda has returned.
    b->Click = [this, index] { cmbDoc_Click(index); };
    return b;
  };
  button(kNew, "Новый", "");
  button(kPasteOrReport, "Вставить", "Вставить из внешнего  буфера клиентов");
  button(kJournal, "Журнал", "Журнал работы с картой картриджа");
  button(kDiscount, "Скидки", "Финансовые взаимоотношения");
  button(kMap, "Карта", "Посмотреть адрес клиента на карте");
  // "Выход" hands no client back.
  cmbDoc[kExit]->Click = [this] {
    // While the remark is being edited, "Выход" belongs to its box and goes to cmbDoc_Click
    // instead of closing the card.
    if (commentMode()) return cmbDoc_Click(kExit);
    // CurrentClient is cleared only after mayClose agrees, so a refused close leaves the card with
    // its client.
    if (!mayClose()) return;
    CurrentClient = 0;
    Unload();
  };
  chDgrm = new vb::CheckBox(c, QStringLiteral("chDgrm"), QStringLiteral("Диаграмма"), 1);
  chDgrm->Click = [this] { chDgrm_Click(); };

  imRem = new vb::Image(c, QStringLiteral("imRem"));
  imRem->setVisible(false);
  imRem->setPicture(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(14, 14));

  mnuView = mnuRightClick->add(QStringLiteral("mnuView"), QStringLiteral("Просмотр"));
  mnuPassport = mnuRightClick->add(QStringLiteral("mnuPassport"), QStringLiteral("Пасспорт"));
  mnuTalon = mnuRightClick->add(QStringLiteral("mnuTalon"), QStringLiteral("Талон"));
  mnuColorClear = mnuRightClick->add(QStringLiteral("mnuColorClear"), QStringLiteral("Удалить цвет группы"));
  mnuView->Click = [this] { OpenRowCard(); };
  mnuPassport->Click = [this] { mnuPassport_Click(); };
  mnuTalon->Click = [this] { mnuTalon_Click(); };
  mnuColorClear->Click = [this] { mnuColorClear_Click(); };

  // Which cell a double click edits depends on the tab (and on tab 0 on the row).
  fgrWork->DblClick = [this] { cellDblClick(); };
  mnuEdit->Click = [this] {
    // The menu has no clicked cell to go by, so the column is set before cellDblClick uses it. On
    // the groups tab mainTextColumn returns -1 and the column clicked last stays in force.
    const int col = mainTextColumn(currentTab());
    if (col >= 0) EditCell.Col = static_cast<std::int16_t>(col);
    cellDblClick();
  };
  fgrWork->MouseDown = [this](int b, int s, double x, double y) { gridMouseDown(b, s, x, y); };

  buildChart(c);

  // "Вставить" follows the clipboard.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { refreshPasteButton(); });
  setWidth(11000);
  setHeight(7800);
}

// Builds the row of lists and the search line above the tabs. The widths given here are only a
// start: layoutControls stretches cbmGoods and txtSeek with the window.
void frmClient::buildSelection(QWidget* c) {
  auto label = [&](const char* caption, int left, int top, int width) {
    auto* l = new vb::Label(c, QString(), QString::fromUtf8(caption));
    l->setBackStyle(0);
    l->Move(left, top, width, 285);
    return l;
  };
  label("Группа", 120, 165, 780);
  cbmGroupe = new myComboBox(c, QStringLiteral("cbmGroupe"));
  cbmGroupe->Move(900, 120, 3300, 315);
  label("Клиент", 4380, 165, 780);
  cbmGoods = new myComboBox(c, QStringLiteral("cbmGoods"));
  cbmGoods->Move(5160, 120, 5000, 315);
  label("Поиск по частичному названию", 120, 585, 2700);
  txtSeek = new vb::TextBox(c, QStringLiteral("txtSeek"));
  txtSeek->Move(2880, 540, 7280, 315);
  fgrSeek = new vb::FlexGrid(c, QStringLiteral("fgrSeek"));
  // The list of matches stays hidden until a search needs it; layoutControls keeps it placed right
  // under txtSeek.
  fgrSeek->setVisible(false);
  fgrSeek->setFixedCols(0);
  fgrSeek->setSelectionMode(1);

  cbmGroupe->Find = [this] { cbmGroupe_Find(); };
  cbmGroupe->LostFocus = [this] { cbmGroupe->FlexClose(); };
  cbmGoods->GotFocus = [this] { cbmGoods_GotFocus(); };
  cbmGoods->Find = [this] { cbmGoods_Find(); };
  cbmGoods->LostFocus = [this] { cbmGoods->FlexClose(); };
  // The key is passed by reference, so a handler can change or swallow it before the box acts on
  // it.
  txtSeek->KeyPress = [this](int& key) { txtSeek_KeyPress(key); };
  txtSeek->KeyDown = [this](int& key, int shift) { txtSeek_KeyDown(key, shift); };
  txtSeek->LostFocus = [this] { txtSeek_LostFocus(); };
  fgrSeek->Click = [this] { fgrSeek_Click(); };
}

void frmClient::buildRequisites(QWidget* p) {
  struct Box {
    const char* field;
    const char* caption;
    int left, top, labelWidth, width;
  };
  // Two columns of boxes, each beside its label; the contract below them.
  const Box boxes[] = {
      {"NameFull", "Полное название", 120, 180, 1800, 7800},
      {"NameBrief", "Заказчик в актах", 120, 560, 1800, 7800},
      {"IndCode", "ОКПО (ИНН)", 120, 940, 1800, 2700},
      {"KPP", "КПП", 4800, 940, 1700, 2400},
      {"OKPO1", "ЕГРПОУ", 120, 1320, 1800, 2700},
      {"SvidNumber", "№ свидет.регистр.", 4800, 1320, 1700, 2400},
      {"Account", "Расчетный счет", 120, 1700, 1800, 2700},
      {"AccountCorr", "Кор. счет", 4800, 1700, 1700, 2400},
      {"Bank", "Банк", 120, 2080, 1800, 7800},
      {"MFO", "БИК (МФО)", 120, 2460, 1800, 2700},
      {"LS", "Л/С №", 4800, 2460, 1700, 2400},
      {"CodeOld", "Старый код клиента", 120, 2840, 1800, 2700},
  };
  // Puts a label and its box on a page and records the box in requisites_ under the field's name,
  // which also names the control and looks up its length. The box starts where the label ends:
  // with left 120 and label width 1800 it stands at 1920. The label sits 45 twips lower than the
  // box.
  auto place = [this](QWidget* in, const QString& field, const QString& caption, int left, int top, int labelWidth,
                      int width) {
    auto* l = new vb::Label(in, QStringLiteral("lWork"), caption);
    l->setBackStyle(0);
    l->Move(left, top + 45, labelWidth, 285);
    auto* t = new vb::TextBox(in, field);
    t->Move(left + labelWidth, top, width, 315);
    // A length of 0 means the field has no limit to set.
    if (const int length = ClientRequisiteLength(field)) t->setMaxLength(length);
    t->Change = [this] {
      // Filling the boxes from code raises Change as well. Without the filling_ check, merely
      // loading a client would mark the tab as edited.
      if (!filling_) setDirty(kRequisites);
    };
    requisites_.insert(field, t);
    return l;
  };
  for (const Box& b : boxes) {
    vb::Label* l = place(p, QString::fromLatin1(b.field), QString::fromUtf8(b.caption), b.left, b.top, b.labelWidth,
                         b.width);
    // These two labels are kept because applyCountry may change their captions later.
    if (qstrcmp(b.field, "IndCode") == 0) lbCode = l;
    if (qstrcmp(b.field, "OKPO1") == 0) lWork.add(18, l);
  }
  frContract = new vb::Frame(p, QStringLiteral("frContract"), QStringLiteral("Договор"));
  frContract->Move(120, 3280, 9720, 1200);
  // Index 0 is "есть" and index 1 is "нет", placed at 300 and 660 inside the frame.
  for (int i = 0; i < 2; ++i) {
    auto* o = opContract.add(i, new vb::OptionButton(frContract, QStringLiteral("opContract"),
                                                    i == 0 ? QStringLiteral("есть") : QStringLiteral("нет")));
    o->Move(120, 300 + i * 360, 900, 285);
    o->Click = [this] {
      if (!filling_) setDirty(kRequisites);
    };
  }
  // These two boxes have the frame as parent, so their positions count from its corner, yet they
  // join requisites_ like the others.
  place(frContract, QStringLiteral("ContractText"), QStringLiteral("Наименование"), 1080, 270, 1300, 6200);
  place(frContract, QStringLiteral("DocFile"), QStringLiteral("Файл"), 1080, 690, 1300, 5200);
  cmbFileFind = new vb::CommandButton(frContract, QStringLiteral("cmbFileFind"), QStringLiteral("..."));
  cmbFileFind->Move(7620, 690, 420, 315);
  cmbFileView = new vb::CommandButton(frContract, QStringLiteral("cmbFileView"), QStringLiteral("Открыть"));
  cmbFileView->setToolTipText(QStringLiteral("Открыть файл договора"));
  cmbFileView->Move(8100, 690, 1200, 315);
  cmbFileFind->Click = [this] { cmbFileFind_Click(); };
  cmbFileView->Click = [this] { cmbFileView_Click(); };
}

// ---------------------------------------------------------------------------------------
// The window.

void frmClient::Form_Load() {
  // A failure while the lists are prepared is shown and then passed over, so the rest of the card
  // still loads.
  try {
    cbmGroupe->setDataBase(MainDb);
    cbmGroupe->SetWidth({vb::Variant(0), vb::Variant(1)});
    cbmGroupe->pstSQL(ClientGroupsWithClientsSql());
    cbmGoods->setDataBase(MainDb);
    cbmGoods->SetWidth({vb::Variant(0), vb::Variant(1)});
    cbmGroupe->setButtonClearListVisible(false);
    cbmGoods->setButtonClearListVisible(false);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Load")));
  }
  // The properties' columns take the grid's width: the controls are laid out for the
  // window's size before the first tab is loaded.
  layoutControls();
  // The tab 0 loader takes the client of local setting 16 when none is handed over.
  GridEditorForm::Form_Load();
  // This has to follow the base's load, because the loader may have set CurrentClient itself; done
  // earlier, the lists could show a different client from the tabs.
  showInCombos(CurrentClient);
  applyCountry();
}

// Adapts the captions of two requisites to parameter 37, which counts as "1" when it is not set.
// "1" and "3" change the label of OKPO1, "2" changes the label of IndCode, and another value
// leaves both as buildRequisites made them.
void frmClient::applyCountry() {
  const QString country = ReadParTotal(37, vb::Variant(QStringLiteral("1"))).trimmed();
  if (country == QLatin1String("1")) lWork[18]->setCaption(QStringLiteral("ОГРН"));
  if (country == QLatin1String("2")) lbCode->setCaption(QStringLiteral("УНП"));
  if (country == QLatin1String("3")) lWork[18]->setCaption(QStringLiteral("ЕГРПОУ"));
}

void frmClient::Form_Activate() {
  GridEditorForm::Form_Activate();
  refreshPasteButton();
}

void frmClient::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {
  // The wheel turns the list that has the focus; otherwise the base form handles it.
  for (myComboBox* combo : {cbmGroupe, cbmGoods}) {
    if (vb::Control* active = ActiveControl(); active == combo) {
      combo->MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
      return;
    }
  }
  GridEditorForm::MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
}

void frmClient::refreshPasteButton() {
  // On the other tabs this same button is "Отчет", so a change of the clipboard must not touch its
  // state there.
  if (currentTab() == kProperties) cmbDoc[kPasteOrReport]->setEnabled(SplitClipboard());
}

// Writes to the journal at once, whereas journalChange only holds the text under its tab. Neither
// records anything without a client. The 11 is the document type that commandClick hands to the
// journal window, so the two have to stay equal.
void frmClient::journal(const QString& text) {
  if (CurrentClient > 0) WriteJRN(CurrentClient, 11, text);
}

void frmClient::journalChange(int tab, const QString& text) {
  if (CurrentClient > 0) heldJournal_[tab] << text;
}

// ---------------------------------------------------------------------------------------
// Layout.

void frmClient::layoutControls() {
  RestrictFormSize(this, kMinWidth, kMinHeight);
  const int w = ScaleWidth();
  const int h = ScaleHeight();
  // The check box's height serves as the unit for a line of controls; 375 stands in while that
  // height is still 0.
  const int line = chNew->Height() > 0 ? chNew->Height() : 375;
  // The 5160 is the list's left edge from buildSelection and 120 the right margin: an inner width
  // of 11000 leaves 5720. The floor of 1200 keeps the width from going negative in a small window.
  cbmGoods->setWidthControl(std::max(1200, w - 5160 - 120));
  txtSeek->setWidth(std::max(1200, w - 2880 - 120));
  fgrSeek->Move(txtSeek->Left(), txtSeek->Top() + txtSeek->Height(), txtSeek->Width(),
                std::max(line, 11 * fgrSeek->RowHeight(0) + 60));
  const int top = 960;
  // The tabs leave 1.7 lines free below them for the buttons, whose row layoutButtons starts 1.45
  // lines above the bottom. With a line of 375 that is 637 and 543 twips, so 94 remain between the
  // tabs and the buttons. The two factors have to be changed together.
  tbDoc->Move(120, top, std::max(0, w - 240), std::max(0, h - top - static_cast<int>(1.7 * line)));
  layoutButtons();
  // The columns take their widths from the grid: it is placed before them.
  placeGrid();
  // The chart comes last because the hidden grid, just moved by placeGrid, marks out its place.
  if (chartShown() && chart_) chart_->Resize();
}

void frmClient::placeGrid() {
  // The grid stands over the tab's page; on the properties tab it is 13 rows high.
  const int tabLine = chNew->Height() > 0 ? chNew->Height() : 375;
  const int gridTop = tbDoc->Top() + tabLine + 60;
  // The line of tab captions and 120 twips of margin come off the height, and at least one line is
  // kept.
  const int gridHeight = std::max(tabLine, tbDoc->Height() - tabLine - 120);
  // The works chart takes the tabs' whole place; the hidden grid marks it out.
  if (chartShown())
    fgrWork->Move(tbDoc->Left(), tbDoc->Top(), tbDoc->Width(), tbDoc->Height());
  else if (tbDoc->Tab() == kProperties)
    fgrWork->Move(tbDoc->Left() + 60, gridTop, tbDoc->Width() - 120,
                  std::min(gridHeight, 13 * fgrWork->RowHeight(0) + 20));
  else
    fgrWork->Move(tbDoc->Left() + 60, gridTop, tbDoc->Width() - 120, gridHeight);
}

void frmClient::layoutButtons() {
  // One row under the tabs: the tab's own buttons and the check boxes from the left, in
  // turn, only those shown taking room; "Ok" and "Выход" on the right.
  const int line = chNew->Height() > 0 ? chNew->Height() : 375;
  const int row = ScaleHeight() - static_cast<int>(1.45 * line);
  int left = 120;
  for (int i : {static_cast<int>(kNew), static_cast<int>(kPasteOrReport), kDelete, static_cast<int>(kJournal),
                static_cast<int>(kDiscount), static_cast<int>(kMap)}) {
    // A hidden button is moved too, but does not advance left, so the next one shown takes the
    // same place. With only delete, journal and discounts shown they stand at 120, 1220 and 2320;
    // the check boxes then follow at 3480 and, if chNew is shown, 4740.
    cmbDoc[i]->Move(left, row, 1050, line);
    if (cmbDoc[i]->Visible()) left += 1100;
  }
  chNew->Move(left + 60, row, 1200, line);
  if (chNew->Visible()) left += 1260;
  chDgrm->Move(left + 60, row, 1350, line);
  // Counted from the right edge: "Выход" starts 1220 twips from it and "Ok" 2350, which leaves 30
  // between the two.
  cmbDoc[kExit]->Move(ScaleWidth() - 120 - 1100, row, 1100, line);
  cmbDoc[kOk]->Move(ScaleWidth() - 120 - 2250, row, 1100, line);
}

// Brings the visible controls into line with the tab, the chart and the remark editor. The remark
// editor and the chart each return early, so the buttons are set per tab only in the ordinary
// view.
void frmClient::SetControls() {
  const int tab = tbDoc->Tab();
  const bool chart = chDgrm->Value() == vb::vbChecked;
  const bool hasRows = fgrWork->Rows() > 1;
  // The grid's place depends on the tab and on the chart, either of which may have just changed.
  placeGrid();
  fgrWork->setVisible(tab != kRequisites && !chart);
  chDgrm->setVisible(!commentMode());
  if (commentMode()) return;
  tbDoc->setVisible(!chart);
  if (chart) {
    // The tabs are hidden in this mode, and with them go the buttons that would edit, save or
    // close.
    for (int i : {static_cast<int>(kNew), kOk, kExit, kDelete}) cmbDoc[i]->setVisible(false);
    return;
  }
  cmbDoc[kOk]->setVisible(true);
  cmbDoc[kExit]->setVisible(true);
  cmbDoc[kNew]->setVisible(tab == kProperties);
  cmbDoc[kDelete]->setVisible(tab == kProperties || tab == kGroups);
  cmbDoc[kMap]->setVisible(tab == kProperties);
  chNew->setVisible(tab == kGroups);
  // One button serves two purposes by tab: pasting clients on the properties, printing on the
  // cartridges. commandClick makes the same choice by tab, so the two must agree.
  vb::CommandButton* third = cmbDoc[kPasteOrReport];
  if (tab == kProperties) {
    third->setCaption(QStringLiteral("Вставить"));
    third->setToolTipText(QStringLiteral("Вставить из внешнего  буфера клиентов"));
    third->setVisible(true);
    third->setEnabled(SplitClipboard());
  } else {
    third->setCaption(QStringLiteral("Отчет"));
    third->setToolTipText(QString());
    // The clipboard may have disabled the button on the properties tab, so it has to be enabled
    // again for the report.
    third->setEnabled(true);
    third->setVisible(tab == kCartridges && hasRows);
  }
  // This must follow the lines that show or hide buttons, as it packs the row by what is visible.
  layoutButtons();
  // Whole rows everywhere but on the properties, whose cells are picked one by one.
  fgrWork->setSelectionMode(tab == kProperties ? 0 : 1);
}

// Works out the column widths from the grid's current width. The properties are set directly; the
// other grids get a width, heading and alignment per column in GridCols, and the widths are
// applied at the end only if the grid already has one column more than that list. The first column
// holds the id at width 0, so it is hidden but can still be read by currentRowId.
void frmClient::columnWidths(int tab) {
  const int w = fgrWork->Width();
  switch (tab) {
    case kProperties: {
      // Fewer than four columns means the properties have not been filled in yet, and there is no
      // column 3 to size.
      if (fgrWork->Cols() < 4) return;
      // For a width of 9600 the number takes 400 and the caption 3200 + 960 = 4160; after 360 for
      // the scroll bar the value gets 4680.
      const int number = w / 24, caption = w / 3 + w / 10;
      fgrWork->setColWidth(0, number);
      fgrWork->setColWidth(1, 0);
      fgrWork->setColWidth(2, caption);
      // The values take the rest, less the vertical scroll bar (14 rows scroll in 13).
      fgrWork->setColWidth(3, std::max(0, w - number - caption - 360));
      return;
    }
    case kCartridges: {
      // The shares add up to six times x, the whole width: for 9600 they are 400, 1400, 1400,
      // 1600, 2400, 800 and 1600. ClientCartridgesReportSource reads columns 2, 3, 5 and 6 by
      // number, so a change in their order has to be made there too.
      const int x = w / 6;
      GridCols = {{0, QStringLiteral("ID"), 1},
                  {x / 4, QStringLiteral("#"), 4},
                  {x - x / 8, QStringLiteral("Штрих - код"), 4},
                  {x - x / 8, QStringLiteral("Дата ввода"), 4},
                  {x, QStringLiteral("Производитель"), 1},
                  {x + x / 2, QStringLiteral("Модель"), 1},
                  {x / 2, QStringLiteral("Работ"), 4},
                  {x, QStringLiteral("Примечание"), 1}};
      break;
    }
    case kGroups:
      // For 9600 the visible columns take 400, 4200, 3000, 1200 and 800, again the full width. The
      // colour has to stay in column 6, which cellDblClick tests by number.
      GridCols = {{0, QStringLiteral("ID"), 1},
                  {w / 24, QStringLiteral("#"), 4},
                  {7 * w / 16, QStringLiteral("Группа клиентов"), 1},
                  {0, QStringLiteral("WH"), 1},
                  {w / 4 + w / 16, QStringLiteral("Склад давальческого сырья"), 1},
                  {w / 8, QStringLiteral("Клиентов"), 4},
                  {w / 12, QStringLiteral("Цвет"), 4}};
      break;
    case kWebViews: {
      const int h = w / 2;
      GridCols = {{0, QStringLiteral("ID"), 1},
                  {h / 16, QStringLiteral("#"), 4},
                  {h, QStringLiteral("Время просмотра"), 4},
                  {h - h / 16, QStringLiteral("IP - адресс"), 4}};
      break;
    }
    case kApparatus: {
      const int x = w / 6;
      GridCols = {{0, QStringLiteral("ID"), 1},
                  {x / 4, QStringLiteral("#"), 4},
                  {x - x / 8, QStringLiteral("Идентификатор"), 4},
                  {x + x / 4, QStringLiteral("Дата ввода"), 4},
                  {x, QStringLiteral("Производитель"), 1},
                  {x - x / 4 - x / 8, QStringLiteral("Тип"), 1},
                  {x, QStringLiteral("Модель"), 1},
                  {x, QStringLiteral("Примечание"), 1}};
      break;
    }
    // The requisites have no grid, so GridCols stays as the last tab left it.
    default: return;
  }
  // A grid already filled keeps its rows; only the widths follow the window.
  if (fgrWork->Cols() == static_cast<int>(GridCols.size()) + 1)
    for (std::size_t c = 0; c < GridCols.size(); ++c) fgrWork->setColWidth(static_cast<int>(c), GridCols[c].Width);
}

// ---------------------------------------------------------------------------------------
// Tabs.

void frmClient::loadTab(int tab) {
  fgrWork->setFixedCols(0);
  switch (tab) {
    case kProperties: LoadToFormProperty(); break;
    case kCartridges: LoadToFormWorks(); break;
    case kGroups: LoadToFormClientsGroups(); break;
    case kWebViews: LoadToFormWWW(); break;
    case kApparatus: LoadToFormApparatus(); break;
    case kRequisites: LoadToFormRequisites(); break;
    default: break;
  }
}

// Only these three tabs hold anything to save; the other three merely show lists.
void frmClient::saveTab(int tab) {
  switch (tab) {
    case kProperties: saveProperties(); break;
    case kGroups: saveGroups(); break;
    case kRequisites: saveRequisites(); break;
    default: break;
  }
}

void frmClient::commandClick(int index) {
  const int tab = currentTab();
  switch (index) {
    case kNew:
      // A new client starts only from the properties, and only if mayDropNewClient lets an
      // unfinished one go.
      if (tab == kProperties && mayDropNewClient()) NewClient();
      return;
    case kPasteOrReport:
      if (tab == kProperties) PasteClients();
      if (tab == kCartridges) PrintCartridges();
      return;
    case kJournal:
      // The journal window gets its document through these globals, so they are set before Show,
      // which being modal returns only when the window closes. The discount window below is given
      // its client the same way.
      JrnDocId = CurrentClient;
      JrnDocType = 11;
      vb::Forms::get<frmJrn>().Show(vb::vbModal);
      return;
    case kDiscount:
      DiscountScaleClient = CurrentClient;
      vb::Forms::get<frmDiscount>().Show(vb::vbModal);
      return;
    case kMap: ShowMap(); return;
    default: return;
  }
}

// Turns a handler's name into the title of its error message. A failed save is named after the tab
// being saved, and names not handled here go to the base.
QString frmClient::errorTitle(const QString& handler) const {
  if (handler == QLatin1String("cmbDoc_Click")) return QStringLiteral("cmbDoc_Click()");
  if (handler == QLatin1String("SaveChanges")) {
    switch (currentTab()) {
      case kProperties: return QStringLiteral("LoadFromFormProperties");
      case kGroups: return Name() + QStringLiteral(" LoadFromFormClientsGroups");
      default: return Name() + QStringLiteral(" LoadFromFormRequisites");
    }
  }
  return GridEditorForm::errorTitle(handler);
}

// The same menu entry removes the whole client on the properties tab and a group's row on the
// groups tab; elsewhere it does nothing.
void frmClient::mnuDelete_Click() {
  if (currentTab() == kProperties)
    DeleteClient();
  else if (currentTab() == kGroups)
    GridEditorForm::mnuDelete_Click();
}

// ---------------------------------------------------------------------------------------
// The grid's clicks and the popup.

void frmClient::gridMouseDown(int Button, int Shift, double X, double Y) {
  // The properties that nobody edits have no popup.
  if (Button == vb::vbRightButton && currentTab() == kProperties) {
    const int row = fgrWork->Row();
    // Returning here skips the shared mouse handler, which is what would bring up the popup.
    if (row == kPropId || row == kPropInit || row == kPropTotalCards || row == kPropTotalWorks) return;
  }
  fgrWork_MouseDown(Button, Shift, X, Y);
}

// Sends a double click, or the menu's edit entry, to the action of the current tab: an editor for
// properties and groups, the row's card for the three lists.
void frmClient::cellDblClick() {
  try {
    const int tab = currentTab();
    const int row = fgrWork->Row();
    // Row 0 is the heading, so an empty grid has nothing to open either.
    if (row < 1 || row >= fgrWork->Rows()) return;
    switch (tab) {
      case kProperties:
        // Whichever cell was clicked, the value in column 3 is the one edited.
        EditCell.Col = 3;
        if (row == kPropRemark) {
          // The remark is edited in a box over the whole tab.
          EditCell.Row = static_cast<std::int16_t>(row);
          noteEditorOpening(kProperties);
          // The tab counts as edited from the moment the box opens, before any text has changed.
          setDirty(kProperties);
          txtWork[1]->setText(property(kPropRemark));
          SetCommentSize(txtWork[1]);
          // The box starts at the grid's top, and what lies above that is taken off the height, so
          // its lower edge meets that of the tabs.
          txtWork[1]->Move(tbDoc->Left(), fgrWork->Top(), tbDoc->Width(), tbDoc->Height() - (fgrWork->Top() - tbDoc->Top()));
          SetComment(QStringLiteral("Примечание к клиенту"));
          chDgrm->setVisible(false);
          return;
        }
        fgrWork_DblClick();
        return;
      case kCartridges:
      case kWebViews:
      case kApparatus: OpenRowCard(); return;
      case kGroups:
        // A colour is chosen in a dialog of its own; the other columns go to the ordinary cell
        // editor.
        if (EditCell.Col == 6) {
          ChooseGroupColor();
          return;
        }
        fgrWork_DblClick();
        return;
      default: return;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrWork_DblClick")));
  }
}

int frmClient::mainTextColumn(int tab) const {
  switch (tab) {
    case kProperties: return 3;
    case kGroups: return -1;  // the column clicked last
    default: return 2;
  }
}

// Shows only the entries that fit the tab. Deleting also needs a row that has an id, and is greyed
// out otherwise.
void frmClient::preparePopup(int tab, bool rowHasId) {
  mnuAdd->setVisible(tab == kGroups);
  mnuEdit->setVisible(tab == kProperties || tab == kGroups);
  mnuDelete->setVisible(tab == kGroups);
  mnuDelete->setEnabled(rowHasId);
  mnuView->setVisible(tab == kCartridges || tab == kWebViews || tab == kApparatus);
  mnuTalon->setVisible(tab == kCartridges || tab == kApparatus);
  mnuPassport->setVisible(tab == kCartridges);
  // The row's data is nonzero when there is a colour to remove; the tab is tested first, so other
  // grids' row data does not matter here.
  mnuColorClear->setVisible(tab == kGroups && fgrWork->RowData(fgrWork->Row()) != 0);
}

// Reads the id from the hidden first column of the current row. The answer is 0 for the heading, a
// row out of range, and a cell that is blank or not a number, so callers can take 0 as no record.
std::int32_t frmClient::currentRowId() const {
  const int row = fgrWork->Row();
  if (row < 1 || row >= fgrWork->Rows()) return 0;
  const vb::Variant id(fgrWork->TextMatrix(row, 0));
  return id.isNumeric() && !fgrWork->TextMatrix(row, 0).trimmed().isEmpty() ? id.toLong() : 0;
}
