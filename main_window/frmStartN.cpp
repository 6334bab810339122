#include "main_window/frmStartN.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "Clock.h"

#include "Clipboard.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "Runtime.h"
#include "Twips.h"
#include "VbError.h"
#include "accounts/WorkCounters.h"
#include "clients/CentreRecord.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "exchange/DataRepair.h"
#include "exchange/WebServer.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/ui/LoadCombo.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkValues.h"
#include "foundation/clsExcel.h"
#include "foundation/ui/mdApi.h"
#include "main_window/Dashboards.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "staff/clsTask.h"

namespace {

// Above the journals, right of the period: the filters in four rows, and under them the
// view options with the section's dashboard beside them, which takes the rest of the
// screen's width. Two bands leave every filter box and dashboard wide enough for its
// names and figures on a screen of 1366 pixels and up.
constexpr int kRowTop[] = {60, 440, 820, 1200};  // the four rows of filters
constexpr int kControlHeight = 315;
constexpr int kViewTop = 1600;                    // the view options and the dashboard
constexpr int kViewHeight = 1560;

// Runs the job from the event loop once the program is free: a query that runs long
// repaints the windows while it waits, a window loading lets the events through, a box
// waits for its answer; a job queued for later must not start its own reading in the
// middle of another's. Once the program has quit (its database closed), a job still
// waiting has nothing to read and is dropped.
void whenFree(QObject* owner, std::function<void()> job, int delayMs = 0) {
  QTimer::singleShot(delayMs, owner, [owner, job = std::move(job)]() mutable {
    if (!MainDb.isOpen()) return;
    if (vb::programBusy())
      whenFree(owner, std::move(job), 50);
    else
      job();
  });
}

}  // namespace

frmStartN::frmStartN() : Form(QString::fromLatin1(FormName)) {
  setCaption(QStringLiteral("Karvo"));
  buildControls();
  buildMenus();
  wireEvents();
  wireFilterEvents();
}

frmStartN::~frmStartN() {
  // A compaction loads a new main window before this one is gone: leave its parts alone.
  if (mainWindowParts().lbInfor0 == lbInfor[0]) {
    clearMainWindowParts();
    setMainViewRefresher({});
  }
}

vb::Image* frmStartN::light(const QString& name) const {
  for (vb::Image* im : lights)
    if (im && im->Name() == name) return im;
  return nullptr;
}

// The frames of the view options, one a section, over one place, and the line under them.
void frmStartN::buildViewOptions(int fx, int fw) {
  QWidget* c = client();
  const int fh = kViewHeight;
  auto frame = [&](const QString& name) {
    auto* f = new vb::Frame(c, name, QStringLiteral("Вид журнала"));
    f->Move(fx, kViewTop, fw, fh);
    return f;
  };
  auto options = [&](vb::Frame* f, vb::ControlArray<vb::OptionButton>& arr, const std::vector<std::pair<int, QString>>& items,
                     int perColumn, const std::vector<int>& colWidths) {
    int k = 0;
    for (const auto& [index, caption] : items) {
      auto* o = arr.add(index, new vb::OptionButton(f, f->Name() == QStringLiteral("frSelectState")
                                                            ? QStringLiteral("opTypeS")
                                                        : f->Name() == QStringLiteral("frSelectType")
                                                            ? QStringLiteral("opType")
                                                        : f->Name() == QStringLiteral("frSevice")
                                                            ? QStringLiteral("opTypeSr")
                                                            : QStringLiteral("opTypeM"),
                                                    caption));
      const int column = k / perColumn;
      int left = 100;
      for (int c = 0; c < column; ++c) left += colWidths[c];
      o->Move(left, 240 + (k % perColumn) * 300, colWidths[column] - 50, 280);
      ++k;
    }
  };
  frSelectState = frame(QStringLiteral("frSelectState"));
  options(frSelectState, opTypeS,
          {{0, QStringLiteral("Все")}, {1, QStringLiteral("Спецификация")}, {3, QStringLiteral("Обменный фонд")},
           {4, QStringLiteral("Другие")}},
          4, {1900});
  for (int i = 0; i < 3; ++i) {
    // Each list beside the view it chooses in: the types beside "Спецификация", the
    // exchange fund's states beside "Обменный фонд", the defects and the rest beside
    // "Другие".
    const int index = i == 0 ? 2 : i == 1 ? 1 : 0;
    auto* cb = cbTypeS.add(index, new vb::ComboBox(frSelectState, QStringLiteral("cbTypeS"), vb::vbComboDropdownList));
    cb->Move(2050, 510 + i * 300, 3200, 280);
  }
  opTypeS[0]->setValue(true);  // the window starts on "Все"
  frSelectType = frame(QStringLiteral("frSelectType"));
  options(frSelectType, opType,
          {{0, QStringLiteral("Поставки")}, {1, QStringLiteral("Расход")}, {2, QStringLiteral("Склад общий")},
           {3, QStringLiteral("Картриджи")}, {4, QStringLiteral("Заказ")}, {5, QStringLiteral("Перемещение")},
           {6, QStringLiteral("Склад партии")}, {7, QStringLiteral("Склад наличие")}},
          4, {2600, 2600});
  frSevice = frame(QStringLiteral("frSevice"));
  options(frSevice, opTypeSr,
          {{0, QStringLiteral("Все")}, {1, QStringLiteral("Не выданные")}, {2, QStringLiteral("В ремонте")},
           {3, QStringLiteral("Не отремонтированные")}, {4, QStringLiteral("Детали/Работы")},
           {5, QStringLiteral("Аксессуары")}, {6, QStringLiteral("Не оплаченные")},
           {7, QStringLiteral("Выдачи со склада")}},
          4, {3000, 3000});
  frMarket = frame(QStringLiteral("frMarket"));
  options(frMarket, opTypeM,
          {{0, QStringLiteral("Счета")}, {1, QStringLiteral("Документы")}, {2, QStringLiteral("Проплаты")},
           {3, QStringLiteral("Прайс картриджи")}, {4, QStringLiteral("Прайс комплектовка")},
           {5, QStringLiteral("Отсутствие документов")}, {6, QStringLiteral("Долги")},
           {7, QStringLiteral("Отгрузка")}, {8, QStringLiteral("Прибыль")}},
          3, {1600, 3100, 1600});
  // The service and sales sections start on their first view as the cartridges do, so
  // that their journal command and re-entering them always load the list their options
  // name.
  opTypeSr[0]->setValue(true);
  opTypeM[0]->setValue(true);
  shFilters = new vb::Shape(c, QStringLiteral("shFilters"));
  shFilters->Move(fx, kViewTop + fh + 40, fw, 40);
  shFilters->setBackStyle(1);
  shFilters->setBackColor(0x9C5542);
}

// The pictures the journals' cells take: the sort arrows, a document, the exchange fund,
// the traffic lights (payment on the left half, shipment on the right half).
void frmStartN::buildPictures() {
  QWidget* c = client();
  QStyle* st = QApplication::style();
  auto picture = [&](auto* p) {
    p->setVisible(false);
    return p;
  };
  pcAU = picture(new vb::PictureBox(c, QStringLiteral("pcAU")));
  pcAD = picture(new vb::PictureBox(c, QStringLiteral("pcAD")));
  pcAU->setPicture(st->standardIcon(QStyle::SP_ArrowUp).pixmap(12, 12));
  pcAD->setPicture(st->standardIcon(QStyle::SP_ArrowDown).pixmap(12, 12));
  imDoc = picture(new vb::Image(c, QStringLiteral("imDoc")));
  imDoc->setPicture(st->standardIcon(QStyle::SP_FileIcon).pixmap(14, 14));
  imVK = picture(new vb::Image(c, QStringLiteral("imVK")));
  imVK->setPicture(st->standardIcon(QStyle::SP_BrowserReload).pixmap(14, 14));

  const QStringList lightNames = {QStringLiteral("GG"), QStringLiteral("GR"), QStringLiteral("GY"),
                                  QStringLiteral("RG"), QStringLiteral("RR"), QStringLiteral("RY"),
                                  QStringLiteral("YG"), QStringLiteral("YR"), QStringLiteral("YY")};
  auto colourOf = [](QChar ch) {
    return ch == u'G' ? QColor(0, 160, 0) : ch == u'R' ? QColor(210, 0, 0) : QColor(230, 190, 0);
  };
  for (int i = 0; i < 9; ++i) {
    QPixmap p(22, 12);
    p.fill(Qt::transparent);
    {
      QPainter painter(&p);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setBrush(colourOf(lightNames[i][0]));
      painter.drawEllipse(1, 1, 9, 9);
      painter.setBrush(colourOf(lightNames[i][1]));
      painter.drawEllipse(12, 1, 9, 9);
    }
    lights[i] = picture(new vb::Image(c, lightNames[i]));
    lights[i]->setPicture(p);
  }
}

// The filter strip: four columns of filters right of the period, a caption and its box
// each (a box shows a client's or a model's whole name), and the quick search's list.
void frmStartN::buildFilterStrip(int x1) {
  QWidget* c = client();
  auto label = [&](int index, int left, int top, int width, const QString& caption) {
    auto* l = lbWork.add(index, new vb::Label(c, QStringLiteral("lbWork"), caption));
    l->Move(left, top + 30, width, kControlHeight);
    return l;
  };
  auto combo = [&](const QString& name, int left, int top, int width) {
    auto* cb = new myComboBox(c, name);
    cb->Move(left, top, width, kControlHeight);
    return cb;
  };
  const int capW[] = {1000, 1400, 900};
  const int boxW[] = {2900, 2900, 2600};
  const int col[] = {x1, x1 + capW[0] + boxW[0] + 150, x1 + capW[0] + boxW[0] + capW[1] + boxW[1] + 300,
                     x1 + capW[0] + boxW[0] + capW[1] + boxW[1] + capW[2] + boxW[2] + 450};
  label(8, col[0], kRowTop[0], capW[0], QStringLiteral("Группа"));
  cbmGroupe.add(0, combo(QStringLiteral("cbmGroupe"), col[0] + capW[0], kRowTop[0], boxW[0]));
  cbmGroupe.add(1, combo(QStringLiteral("cbmGroupe"), col[0] + capW[0], kRowTop[0], boxW[0]));
  label(1, col[0], kRowTop[1], capW[0], QStringLiteral("Товар"));
  cbmGoods.add(0, combo(QStringLiteral("cbmGoods"), col[0] + capW[0], kRowTop[1], boxW[0]));
  cbmGoods.add(1, combo(QStringLiteral("cbmGoods"), col[0] + capW[0], kRowTop[1], boxW[0]));
  label(7, col[0], kRowTop[2], capW[0], QStringLiteral("Работник"));
  cbmWorker = combo(QStringLiteral("cbmWorker"), col[0] + capW[0], kRowTop[2], boxW[0]);
  txSeekClient = new vb::TextBox(c, QStringLiteral("txSeekClient"));
  txSeekClient->Move(col[0] + capW[0], kRowTop[2], boxW[0] - 400, kControlHeight);
  cmbSeekClient = new vb::CommandButton(c, QStringLiteral("cmbSeekClient"), QStringLiteral("..."));
  cmbSeekClient->Move(col[0] + capW[0] + boxW[0] - 380, kRowTop[2], 380, kControlHeight);
  label(0, col[0], kRowTop[3], capW[0], QStringLiteral("Склад"));
  cbmWH = combo(QStringLiteral("cbmWH"), col[0] + capW[0], kRowTop[3], boxW[0]);
  cbmModule = combo(QStringLiteral("cbmModule"), col[0] + capW[0], kRowTop[3], boxW[0]);

  label(9, col[1], kRowTop[0], capW[1], QStringLiteral("Отпечаток"));
  cbmMark = combo(QStringLiteral("cbmMark"), col[1] + capW[1], kRowTop[0], boxW[1] - 750);
  chEK = new vb::CheckBox(c, QStringLiteral("chEK"), QStringLiteral("ВК"));
  chEK->Move(col[1] + capW[1] + boxW[1] - 650, kRowTop[0], 650, kControlHeight);
  label(4, col[1], kRowTop[1], capW[1], QStringLiteral("Производитель"));
  cbmManuf = combo(QStringLiteral("cbmManuf"), col[1] + capW[1], kRowTop[1], boxW[1]);
  label(5, col[1], kRowTop[2], capW[1], QStringLiteral("Тип"));
  cbmType = combo(QStringLiteral("cbmType"), col[1] + capW[1], kRowTop[2], boxW[1]);
  label(6, col[1], kRowTop[3], capW[1], QStringLiteral("Картридж"));
  cbmCart = combo(QStringLiteral("cbmCart"), col[1] + capW[1], kRowTop[3], boxW[1]);

  label(10, col[2], kRowTop[0], capW[2], QStringLiteral("Дата "));
  cbmDates = combo(QStringLiteral("cbmDates"), col[2] + capW[2], kRowTop[0], boxW[2]);
  label(2, col[2], kRowTop[1], capW[2], QStringLiteral("Поиск"));
  txtSeek = new vb::TextBox(c, QStringLiteral("txtSeek"));
  txtSeek->Move(col[2] + capW[2], kRowTop[1], boxW[2], kControlHeight);
  label(3, col[2], kRowTop[2], capW[2] + boxW[2], QStringLiteral("Поиск по штрих-коду"));
  txtBarCode = new vb::TextBox(c, QStringLiteral("txtBarCode"));
  txtBarCode->Move(col[2], kRowTop[3], capW[2] + boxW[2] - 400, kControlHeight);
  cmbClearBC = new vb::CommandButton(c, QStringLiteral("cmbClearBC"), QStringLiteral("X"));
  cmbClearBC->Move(col[2] + capW[2] + boxW[2] - 380, kRowTop[3], 380, kControlHeight);

  frMarkDoc = new vb::Frame(c, QStringLiteral("frMarkDoc"));
  frMarkDoc->Move(col[3], kRowTop[0], 2400, 700);
  Option1 = new vb::OptionButton(frMarkDoc, QStringLiteral("Option1"), QStringLiteral("док"));
  Option1->Move(100, 200, 1000, 300);
  opAcc = new vb::OptionButton(frMarkDoc, QStringLiteral("opAcc"), QStringLiteral("счет"));
  opAcc->Move(1200, 200, 1000, 300);
  cmbClear = new vb::CommandButton(c, QStringLiteral("cmbClear"), QStringLiteral("Сбросить фильтры"));
  cmbClear->Move(col[3], kRowTop[2], 2400, kControlHeight);
  cmbDoc = new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Последний счет"));
  cmbDoc->Move(col[3], kRowTop[3], 2400, kControlHeight);
  cmbDoc->setVisible(false);

  // The quick search list drops under its text.
  fgrSeek = new vb::FlexGrid(c, QStringLiteral("fgrSeek"));
  fgrSeek->Move(col[2] + capW[2], kRowTop[1] + kControlHeight, boxW[2] + 2000, 2500);
  fgrSeek->setVisible(false);
}

void frmStartN::buildControls() {
  QWidget* c = client();
  vmMain = new VerticalMenu(c, QStringLiteral("vmMain"));
  vmMain->Move(60, 60, 1700, 9000);
  QStyle* st = QApplication::style();
  const std::vector<QIcon> icons = {st->standardIcon(QStyle::SP_FileDialogDetailedView),
                                    st->standardIcon(QStyle::SP_FileDialogContentsView),
                                    st->standardIcon(QStyle::SP_FileDialogNewFolder),
                                    st->standardIcon(QStyle::SP_FileDialogListView),
                                    st->standardIcon(QStyle::SP_DriveHDIcon),
                                    st->standardIcon(QStyle::SP_DirOpenIcon),
                                    st->standardIcon(QStyle::SP_FileIcon),
                                    st->standardIcon(QStyle::SP_ComputerIcon),
                                    st->standardIcon(QStyle::SP_DialogApplyButton)};
  for (const SectionInfo& s : Sections()) {
    QStringList items;
    for (const SectionItem& i : s.items) items << QString::fromUtf16(i.caption);
    vmMain->addGroup(QString::fromUtf16(s.caption), items, icons);
  }

  const int x0 = 1850;
  // The period stands left of both bands, its dates under its options.
  const int periodW = 1800;
  frSelectDate = new vb::Frame(c, QStringLiteral("frSelectDate"), QStringLiteral("Временной интервал"));
  frSelectDate->Move(x0, 60, periodW, kViewTop + kViewHeight - 60);
  const QStringList periods = {QStringLiteral("Текущий день"), QStringLiteral("Текущая неделя"),
                               QStringLiteral("Текущий месяц"), QStringLiteral("Текущий год")};
  for (int i = 0; i < 4; ++i)
    opSelect.add(i, new vb::OptionButton(frSelectDate, QStringLiteral("opSelect"), periods[i]))
        ->Move(100, 260 + i * 260, periodW - 160, 250);
  dtBegin = new vb::DTPicker(c, QStringLiteral("dtBegin"));
  dtBegin->Move(x0 + 90, 60 + 1400, periodW - 180, kControlHeight);
  dtEnd = new vb::DTPicker(c, QStringLiteral("dtEnd"));
  dtEnd->Move(x0 + 90, 60 + 1800, periodW - 180, kControlHeight);

  const int x1 = x0 + periodW + 120;
  buildFilterStrip(x1);

  // The view options of each section, one frame at a time over the same place.
  const int fx = x1, fw = 6600, fh = kViewHeight;
  buildViewOptions(fx, fw);

  // The side dashboards stand right of the view options.
  auto board = [&](const QString& name) {
    auto* g = new vb::FlexGrid(c, name);
    g->Move(fx + fw + 100, kViewTop, 5000, fh);
    return g;
  };
  fgrLimits = board(QStringLiteral("fgrLimits"));
  fgrWH = board(QStringLiteral("fgrWH"));
  fgrService = board(QStringLiteral("fgrService"));
  fgrBorg = board(QStringLiteral("fgrBorg"));
  fgrTask = board(QStringLiteral("fgrTask"));
  // The tasks have no view options: their overdue tasks take the options' place too.
  fgrTask->setLeft(fx);

  for (int i = 0; i < 5; ++i) {
    auto* g = fgrWork.add(i, new vb::FlexGrid(c, QStringLiteral("fgrWork")));
    g->Move(x0, kViewTop + kViewHeight + 60, 13910, 6000);
    g->setVisible(i == 0);
  }
  txtWork.add(0, new vb::TextBox(c, QStringLiteral("txtWork")))->setVisible(false);

  lbInfor.add(0, new vb::Label(c, QStringLiteral("lbInfor")))->Move(x0, 7700, 6000, 285);
  lbInfor.add(1, new vb::Label(c, QStringLiteral("lbInfor")))->Move(x0 + 6000, 7700, 5000, 285);
  pbInfor = new ProgressBar(c, QStringLiteral("pbInfor"));
  pbInfor->Move(x0 + 11000, 7770, 1700, 150);

  buildPictures();

  tmVersion = new vb::Timer(this, QStringLiteral("tmVersion"), 60000, true);
  tmInternet = new vb::Timer(this, QStringLiteral("tmInternet"), 60000, false);
  Timer1 = new vb::Timer(this, QStringLiteral("Timer1"), 0, true);
  tmTest = new vb::Timer(this, QStringLiteral("tmTest"), 0, true);
  tmStartFormFromMenu = new vb::Timer(this, QStringLiteral("tmStartFormFromMenu"), 0, false);

  MainWindowParts parts;
  parts.lbInfor0 = lbInfor[0];
  parts.lbInfor1 = lbInfor[1];
  parts.pbInfor = pbInfor;
  parts.imDoc = imDoc;
  parts.imVK = imVK;
  for (int i = 0; i < 5; ++i) parts.fgrWork[i] = fgrWork[i];
  parts.dtBegin = dtBegin;
  parts.dtEnd = dtEnd;
  parts.cbmWorker = cbmWorker;
  parts.periodFilters = {dtBegin, dtEnd, cbmManuf, cbmWorker, cbmType, cbmGoods[0], cbTypeS[2]};
  setMainWindowParts(parts);
  QPointer<frmStartN> self(this);
  setCurrentWorkerSource([self] { return self && self->mnuWorker ? self->mnuWorker->Tag() : QString(); },
                         [self] { return self && self->mnuWorker ? self->mnuWorker->Caption() : QString(); });
}

void frmStartN::wireEvents() {
  vmMain->BClick = [this](int n) { vmMain_BClick(n); };
  vmMain->MenuItemClick = [this](int n, int i) { vmMain_MenuItemClick(n, i); };
  tmVersion->TimerEvent = [this] { timers.tmVersion_Timer(); };
  tmInternet->TimerEvent = [this] { timers.tmInternet_Timer(); };
  Timer1->TimerEvent = [this] { timers.Timer1_Timer(); };
  tmTest->TimerEvent = [this] { timers.tmTest_Timer(); };
  tmStartFormFromMenu->TimerEvent = [this] { timers.tmStartFormFromMenu_Timer(); };
  cmbDoc->Click = [this] { documents.cmbDoc_Click(); };
  cmbClear->Click = [this] { filterStrip.mnuDeleteFilters_Click(); };
  cmbClearBC->Click = [this] { barCode.cmbClearBC_Click(); };
  txtBarCode->KeyDown = [this](int& key, int shift) { barCode.txtBarCode_KeyDown(key, shift); };
  // The field reads a scanner that types like a keyboard: what its keys give under the
  // Russian layout goes in as the Latin characters of the same keys. An apparatus'
  // identifier may hold Cyrillic letters of its own: on the service centre's page it goes
  // in as typed, and the lookup tries the Latin reading after it.
  txtBarCode->KeyPress = [](int& ascii) {
    if (ActiveModule != 3) ascii = LatinKeyChar(QChar(ascii)).unicode();
  };
  txtWork.onEach([this](int index, vb::TextBox* t) {
    t->KeyDown = [this, index](int& key, int shift) { grids.txtWork_KeyDown(index, key, shift); };
  });
  fgrWork.onEach([this](int index, vb::FlexGrid* g) {
    g->DblClick = [this, index] { grids.fgrWork_DblClick(index); };
    g->MouseDown = [this, index](int button, int shift, double x, double y) { grids.fgrWork_MouseDown(index, button, shift, x, y); };
    g->MouseUp = [this, index](int, int, double, double) { grids.fgrWork_MouseUp(index); };
    g->KeyDown = [this, index](int& key, int shift) { grids.fgrWork_KeyDown(index, key, shift); };
  });
  auto popupOn = [this](vb::FlexGrid* g, const QString& menuName, bool onlyBelowHeader) {
    g->MouseDown = [this, g, menuName, onlyBelowHeader](int, int, double, double) {
      if (onlyBelowHeader && g->Row() < 1) return;
      PopupMenu(item(menuName));
    };
  };
  popupOn(fgrLimits, QStringLiteral("mnuLimits"), true);
  popupOn(fgrWH, QStringLiteral("mnuWHs"), false);
  popupOn(fgrService, QStringLiteral("mnuServStat"), false);
  popupOn(fgrTask, QStringLiteral("mnuTask"), false);
  fgrBorg->Click = [this] { PopupMenu(item(QStringLiteral("mnuMarket"))); };
}

// ---- loading

void frmStartN::Form_Load() {
  // The window takes the whole screen: its layout is fitted to the screen's size.
  setGeometry(vb::Screen::availableGeometryPx());
  setWindowState(vb::vbMaximized);
  // The journals follow what the windows opened from them store.
  setMainViewRefresher([this](MainView view, std::int32_t rowId) { refreshView(view, rowId); });
  try {
    LoadForm();
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + u' ' + e.description() + QStringLiteral("\r\n"), vb::vbCritical,
               Name() + QStringLiteral(" Form_Load"));
  }
}

void frmStartN::loadingStep(const QString& text, bool refresh) {
  vb::Form* splash = vb::Forms::find(QStringLiteral("frmLoad"));
  if (!splash) return;
  if (auto* l = splash->findChild<vb::Label*>(QStringLiteral("lbInfor"))) {
    l->setCaption(text);
    if (refresh) l->Refresh();
  }
}

namespace {

// The lists of the cartridge journal's views of specifications, defects and the exchange
// fund.
void fillSpecViewLists(frmStartN& w) {
  LoadCombo(w.cbTypeS[2], QStringLiteral("SELECT  TovarsSpecType.Id, TovarsSpecType.Name From TovarsSpecType ORDER BY TovarsSpecType.Name"),
            0, 0);
  // The first type is chosen from the start, as in the batch window: the view
  // "Спецификация" always names the type whose works it lists.
  w.cbTypeS[2]->setListIndex(w.cbTypeS[2]->ListCount() > 0 ? 0 : -1);
  for (auto [index, caption] : {std::pair{0, QStringLiteral("Брак")}, std::pair{1, QStringLiteral("Весь")}}) {
    vb::ComboBox* cb = w.cbTypeS[index];
    if (cb->ListCount() == 0) {
      // The fixed lists of these two views.
      const QStringList items = index == 0
                                    ? QStringList{QStringLiteral("Брак"), QStringLiteral("Не выданные картриджи"),
                                                  QStringLiteral("Не сделанные картриджи"),
                                                  QStringLiteral("Перемещение картриджей"),
                                                  QStringLiteral("Просмотр в интернет"),
                                                  QStringLiteral("Спецификации"),
                                                  QStringLiteral("Списанные картриджи!")}
                                    : QStringList{QStringLiteral("Весь"), QStringLiteral("Готов"),
                                                  QStringLiteral("Не готов"), QStringLiteral("Клиент"),
                                                  QStringLiteral("Готов - минимальный запас!")};
      for (const QString& i : items) cb->AddItem(i);
    }
    cb->setText(caption);
  }
}

}  // namespace

// The lists of the filter strip read at load: workers, warehouses, the tasks' sections,
// the goods' and clients' groups. `step` tells the load's error box where it stopped.
void frmStartN::loadFilterLists(QString& step) {
  step = QStringLiteral("Загрузка работников");
  loadingStep(step);
  cbmWorker->setDataBase(MainDb);
  cbmWorker->SetWidth({0, 1});
  cbmWorker->pstSQL(QStringLiteral("SELECT Workers.Id, Workers.Name From Workers WHERE (((Workers.StatusId)<>") +
                    QString::number(3) + QStringLiteral(")) ORDER BY Workers.Name"));
  cbmWorker->FlexClose();

  step = QStringLiteral("Загрузка складов");
  loadingStep(step);
  cbmWH->setDataBase(MainDb);
  cbmWH->SetWidth({0, 1});
  cbmWH->pstSQL(QStringLiteral("SELECT WH.Id, WH.Name From WH ORDER BY WH.Name"));
  cbmWH->FlexClose();
  cbmModule->setDataBase(nullptr);  // a fixed list of codes and texts
  cbmModule->SetWidth({0, 1});
  cbmModule->pstSQL(QStringLiteral("-1;Общее;1;Картриджи;2;Комплектовка;3;Сервис;6;Сбыт"));

  step = QStringLiteral("Загрузка групп товаров");
  loadingStep(step);
  // The group lists keep a hidden code and the name over the full width, as every list
  // of the filter strip; without widths a list with rows cannot be laid out at all.
  cbmGroupe[1]->setDataBase(MainDb);
  cbmGroupe[1]->SetWidth({0, 1});
  cbmGroupe[1]->pstSQL(QStringLiteral("SELECT TovarsGroupe.Id, TovarsGroupe.Name From TovarsGroupe ORDER BY TovarsGroupe.Name "));
  cbmGroupe[1]->ZOrder(0);
  cbmGroupe[1]->FlexClose();
  cbmGroupe[1]->setFlexRows(20);
  step = QStringLiteral("Загрузка групп клиентов");
  loadingStep(step);
  cbmGroupe[0]->setDataBase(MainDb);
  cbmGroupe[0]->SetWidth({0, 1});
  cbmGroupe[0]->pstSQL(QStringLiteral("SELECT ClientsGroupe.Id, ClientsGroupe.Name From ClientsGroupe ORDER BY ClientsGroupe.Name "));
  cbmGroupe[0]->ZOrder(0);
  cbmGroupe[0]->FlexClose();
  cbmGroupe[0]->setFlexRows(20);
}

void frmStartN::LoadForm() {
  QString step;
  try {
    step = QStringLiteral("Настройка заголовка");
    setCaption(vb::appTitle() + QStringLiteral(" 3.1.39"));
    MainFormLoading = true;
    // The cost column of the cartridge journal reckons each work as the accounts do.
    setCartWorkCostSource([](std::int32_t work) {
      const vb::Variant cost = CardTableSum(work);
      return cost.isEmpty() || cost.isNull() ? 0.0 : cost.toDouble();
    });

    step = QStringLiteral("Поиск Excel");
    ExcelPresent = ExcelAvailable();
    if (!vb::Forms::IsFormLoaded(QStringLiteral("frmLoad")))
      if (vb::Form* splash = vb::Forms::get(QStringLiteral("frmLoad"))) splash->Show(vb::vbModeless);

    step = QStringLiteral("Настройка вертикального меню");
    loadingStep(step);
    AdjustToScreen();

    loadFilterLists(step);

    step = QStringLiteral("Настройка параметров");
    Filters.reset(vb::Today());
    step = QStringLiteral("Установка дат");
    dtBegin->setValue(vb::Today());
    dtEnd->setValue(vb::Today());

    step = QStringLiteral("Настройка гридов");
    // Every journal starts under the view options: the filters stand above them.
    fgrWork[1]->setTop(shFilters->Top() - 10);
    fgrWork[0]->setTop(fgrWork[1]->Top());

    step = QStringLiteral("Установка склада");
    cbmWH->setCode(static_cast<std::int32_t>(vb::val(ReadPar(28, 0))));
    cbmWH->setText(ReadPar(29, QString()));
    cbmWH->FlexClose();
    cbmGoods[1]->setCode(-1);

    step = QStringLiteral("Загрузка партий товара");
    loadingStep(step);
    components.LoadToFormParty();
    cbmGoods[1]->setCode(0);
    opType[0]->setValue(true);

    step = QStringLiteral("Загрузка сервиса");
    loadingStep(step, false);
    service.LoadToFormService();

    step = QStringLiteral("Установка режима");
    loadingStep(step);
    step = QStringLiteral("Нормализация данных");
    loadingStep(step);
    ClearEmptyReference();

    step = QStringLiteral("Обновление журнала");
    loadingStep(step);
    StatClearStatus();
    LoadBarCodeId();

    // The works indicator and the warehouses' state are filled once the window is up
    // (see Form_Activate): counting every open work and every warehouse's movements
    // would keep the worker from his window for half a second and more.
    indicatorsPending_ = true;
    step = QStringLiteral("Загрузка состояния техники");
    loadingStep(step);
    LoadToFormServiceState();
    step = QStringLiteral("Загрузка долгов клиентов");
    loadingStep(step);
    LoadToFormBorgs();
    sales.LoadToFormAccount(0);

    step = QStringLiteral("Загрузка типов спецификаций");
    loadingStep(step, false);
    fillSpecViewLists(*this);

    step.clear();
    Cleaner();
    timers.SetWWWtimer();
    JournalKind = 1;
    for (myComboBox* cb : {cbmCart, cbmType, cbmManuf, cbmMark}) cb->setButtonVisible(true);

    SetUserInfor();

    WWWSetServer();
    documents.CreateDocNewOrgan();
    SetStatusElements();
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + u' ' + e.description() + u' ' + step, vb::vbCritical,
               Name() + QStringLiteral(" LoadForm"));
  }
}

void frmStartN::AdjustToScreen() {
  QString step;
  try {
    const TaskbarRect bar = GetTaskbarRect();
    step = QStringLiteral("vmMain.Height");
    vmMain->setTop(frSelectDate->Top());
    int h = vb::Screen::Height() - vmMain->Top() - (bar.Bottom - bar.Top) * vb::Screen::TwipsPerPixelY() - 700;
    if (h < 0) h = Height() * 14 / 15;
    vmMain->setHeight(h);
    screenMenuHeight_ = h;

    step = QStringLiteral("W_FLEX");
    fitGridsTo(vb::Screen::Width());
    // The restricted worker's top menus follow every login (MenuConfiguration).
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + u' ' + e.description(), vb::vbCritical,
               Name() + QStringLiteral(" AdjustToScreen ") + step);
  }
}

void frmStartN::Form_Resize() {
  // A window narrower than the screen (restored, or moved to a smaller display) keeps its
  // journals and panels inside it, each with its figures whole.
  if (WindowState() == vb::vbMinimized) return;
  doOrErrorBox(
      [this] {
        fitGridsTo(std::min(vb::Screen::Width(), ScaleWidth()));
        fitHeightTo(ScaleHeight());
        SetStatusElements();
      },
      [] { return QStringLiteral("Form_Resize"); });
}

void frmStartN::fitHeightTo(int height) {
  if (height <= 0) return;
  // The section menu and the shown journal end above the window's lower edge, the status
  // line under the journal: no lower than the screen lets them (AdjustToScreen).
  const int room = height - vmMain->Top() - 60;
  if (room <= 0) return;
  if (screenMenuHeight_ <= 0) screenMenuHeight_ = vmMain->Height();
  vmMain->setHeight(std::min(screenMenuHeight_, room));
  const int L = lbInfor[0]->Height();
  for (int i = 0; i < 5; ++i) {
    vb::FlexGrid* g = fgrWork[i];
    if (g->Visible()) g->setHeight(std::max(0, vmMain->Height() - g->Top() - L));
  }
}

void frmStartN::fitGridsTo(int width) {
  int w = width - vmMain->Width() - 200;
  if (w < 0) w = 13910;
  // The journals' columns were laid as shares of the widths the grids had when they were
  // filled: they take the same shares of the new width, a window maximised again after
  // it was squeezed showing them as they were.
  for (int i = 0; i < 5; ++i) {
    FlexResizeKeepingShares(fgrWork[i], w);
    if (i > 0) fgrWork[i]->setLeft(fgrWork[0]->Left());
  }
  // The panels beside the view options, to the window's right edge, laid as shares of
  // their width too.
  for (vb::FlexGrid* g : {fgrLimits, fgrService, fgrWH, fgrBorg, fgrTask}) {
    int wl = width - g->Left() - 200;
    if (wl < 0) wl = 13910 - g->Left() - 200;
    FlexResizeKeepingShares(g, std::max(wl, 0), FitDashboardColumns);
  }
}

void frmStartN::SetStatusElements() {
  doOrErrorBox(
      [this] {
        const int w0 = fgrWork[0]->Width();
        lbInfor[0]->setWidth(w0 / 2);
        pbInfor->setWidth(w0 / 8);
        lbInfor[1]->setWidth(3 * w0 / 8 - 100);
        lbInfor[1]->setLeft(lbInfor[0]->Left() + lbInfor[0]->Width());
        pbInfor->setLeft(lbInfor[1]->Left() + lbInfor[1]->Width() + 100);
        lbInfor[0]->setTop(fgrWork[0]->Top() + fgrWork[0]->Height());
        lbInfor[1]->setTop(lbInfor[0]->Top());
        pbInfor->setTop(lbInfor[0]->Top() + lbInfor[0]->Height() / 4);
        pbInfor->setColor(0x9C5542);
      },
      [] { return QStringLiteral("SetStatusElements"); });
}

void frmStartN::SetFormCaption() { setCaption(CaptionWithWorkMode(Caption(), WorkRegime)); }

std::int16_t frmStartN::GridVisible() {
  for (int i = 0; i < 5; ++i)
    if (fgrWork[i]->Visible()) return static_cast<std::int16_t>(i);
  return 0;
}

void frmStartN::SetControls() {
  doOrErrorBox(
      [this] {
        filterStrip.mnuDeleteFilters_Click();
        opTypeM[8]->setVisible(UserStatus == 1);
      },
      [] { return QStringLiteral("SetControls"); });
}

void frmStartN::SetLights() {
  doOrErrorBox(
      [this] {
        vb::FlexGrid* g = fgrWork[3];
        g->setRedraw(false);
        g->setCol(2);
        auto number = [g](int r, int c) { return NZES(g->TextMatrix(r, c), 0).toDouble(); };
        for (int r = 1; r < g->Rows(); ++r) {
          const double sum = number(r, 6), shipped = number(r, 7), paid = number(r, 8);
          g->setRow(r);
          if (vb::Image* im = light(IconSelectPay(paid, sum, 0.05) + IconSelectShip(shipped, sum, 0.05)))
            g->setCellPicture(im->Picture());
        }
        g->setRedraw(true);
      },
      [this] { return Name() + QStringLiteral(" SetLights"); });
}

// ---- activation, wheel, shutdown

void frmStartN::Form_Activate() {
  auto ignoringErrors = [](auto&& step) {
    try {
      step();
    } catch (const vb::Error&) {
    }
  };
  ignoringErrors([this] { HookMouseWheel(this); });
  if (MainFormLoading) {
    // Closing the overdue-task list activates this window again while the first
    // activation is still under way: that activation has nothing to do, or the list would
    // come back for ever. It is shown once per login.
    if (firstActivationRunning_) return;
    firstActivationRunning_ = true;
    ignoringErrors([] {
      if (clsTask().IsExistTaskDebt()) ShowForm(QStringLiteral("frmTaskBorgs"), vb::vbModal);
    });
    ignoringErrors([] {
      if (vb::Form* splash = vb::Forms::find(QStringLiteral("frmLoad"))) splash->Unload();
    });
    MainFormLoading = false;
    firstActivationRunning_ = false;
    ignoringErrors([this] { txtBarCode->SetFocus(); });
    // Queued, so that the window is painted and answers before they count.
    whenFree(this, [this] { fillPendingIndicators(); });
    // The works bound to deleted act lines are looked for once the worker has his window:
    // on a database of years that reading is the longest of the loading, and it finds
    // nothing on a sound one.
    whenFree(this, [this] {
      try {
        clsCart().ClearLinksEmptyDocs();
      } catch (const vb::Error& e) {
        vb::showError(e, Name() + QStringLiteral(" ClearLinksEmptyDocs"));
      }
    });
    return;
  }
  if (ShownReportContainer()) return;
  if (ReportJustClosed) {
    static const std::vector<std::pair<const char*, int>> callers = {
        {"frmVcart", vb::vbModeless},     {"frmVcartShip", vb::vbModeless}, {"frmTask", vb::vbModal},
        {"frmWHInput", vb::vbModal},      {"frmWHOutput", vb::vbModal},     {"frmWHInBill", vb::vbModal},
        {"frmAccount", vb::vbModeless},   {"frmCartSpec", vb::vbModal},     {"frmRating", vb::vbModal},
        {"frmPrognoz", vb::vbModal},      {"frmAppCard", vb::vbModeless},   {"frmWage", vb::vbModal},
        {"frmCart", vb::vbModeless},      {"frmCartBill", vb::vbModal},     {"frmClient", vb::vbModeless},
        {"frmWorkers", vb::vbModeless},   {"frmSetupCart", vb::vbModeless}};
    for (const auto& [name, modal] : callers) {
      vb::Form* f = vb::Forms::find(QString::fromLatin1(name));
      if (!f) continue;
      ReportJustClosed = false;
      ignoringErrors([f, m = modal] {
        if (m == vb::vbModal && f->isVisible()) return;  // it is still showing as a dialog
        f->Show(m);
      });
      return;
    }
    return;
  }
  ignoringErrors([this] {
    if (txtBarCode->Text().size() < 2 && WorkRegime != 3) {
      if (ActiveModule == 1) fgrWork[0]->SetFocus();
      if (ActiveModule == 2) {
        fgrWork[1]->setVisible(true);
        fgrWork[1]->SetFocus();
      }
    } else if (ActiveModule == 1) {
      txtBarCode->setSelStart(0);
      txtBarCode->setSelLength(txtBarCode->Text().size());
      txtBarCode->SetFocus();
    }
  });
}

void frmStartN::Form_Deactivate() { UnhookMouseWheel(); }

void frmStartN::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {
  try {
    // A filter combo with the focus scrolls its own list.
    if (auto* combo = dynamic_cast<myComboBox*>(ActiveControl())) {
      combo->MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
      return;
    }
    // The grid of the section shown: the open group's place turned into its own number.
    const int g = OwnGroupNumber(vmMain->OpenMenu(), vmMain->OpenMenuCaption());
    if (g < 1 || g > 5) return;
    vb::FlexGrid* grid = fgrWork[g - 1];
    if (grid->Rows() == 1) return;
    if (Rotation > 0)
      grid->setTopRow(std::max(1, grid->TopRow() - 1));
    else
      grid->setTopRow(std::min(grid->Rows() - 1, grid->TopRow() + 1));
  } catch (const vb::Error&) {
  }
}

void frmStartN::Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel, (void)UnloadMode; }

void frmStartN::Form_Unload(int& Cancel) {
  try {
    SetPar(28, QString::number(cbmWH->Code()));
    SetPar(29, cbmWH->Text());
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("Unload frmStartN"));
  }
  if (SkipExitQuestion == -1) return;
  if (vb::MsgBox(QStringLiteral("Подтверждаете выход из программы?"), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton1,
                 vb::appTitle()) != vb::vbYes) {
    Cancel = 1;
    return;
  }
  // Every open window closes as its own close box closes it: one holding unsaved edits
  // asks its question, and one the worker keeps (Cancel, or a refused store) keeps the
  // program open.
  if (!closeOtherWindows()) {
    Cancel = 1;
    return;
  }
  TrayIconDelete();
  MainDb = dao::Database();
  SettingsDb = dao::Database();
  if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

void frmStartN::Form_Terminate() {
  // Excel is left to itself: the workbooks the program opened belong to the worker now.
}
