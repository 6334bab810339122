#include "printing/windows/frmCont.h"

#include <QRegularExpression>
#include <QTimer>

#include "ComboBox.h"
#include "Database.h"
#include "Runtime.h"
#include "foundation/ui/ProgressBar.h"
#include "CommandButton.h"
#include "Dialogs.h"
#include "Frame.h"
#include "Label.h"
#include "Menu.h"
#include "TextBox.h"
#include "VbError.h"
#include "Worksheet.h"
#include "foundation/Globals.h"
#include "foundation/ui/Pause.h"
#include "foundation/clsExcel.h"
#include "foundation/ui/frmLoad.h"
#include "foundation/ui/Printers.h"
#include "foundation/Registry.h"
#include "foundation/ui/WindowPlacement.h"
#include "printing/clsBC128.h"
#include "printing/windows/LabelSheetPanel.h"
#include "printing/windows/PagePreview.h"
#include "printing/windows/TextBlockEditor.h"
#include "printing/windows/frmPrinterProp.h"

namespace {

constexpr int kPanelHeight = 480;
// With a job running, a second row under the buttons shows what it has done.
constexpr int kBusyPanelHeight = 900;

}  // namespace

frmCont::frmCont() : Form(QString::fromLatin1(FormName)) {
  setCaption(QStringLiteral("Печать отчета"));
  QWidget* c = client();
  pcPanel = new vb::Frame(c, QStringLiteral("pcPanel"));
  pcPanel->setBorderStyle(0);
  pcPanel->Move(0, 0, 15000, kPanelHeight);
  auto button = [&](const char* name, const char* caption, int left, int width) {
    auto* b = new vb::CommandButton(pcPanel, QString::fromLatin1(name), QString::fromUtf8(caption));
    b->Move(left, 60, width, 360);
    return b;
  };
  cmbPrint = button("cmbPrint", "Печать", 60, 1000);
  cmbPrintOne = button("cmbPrintOne", "Печать страницы", 1100, 1600);
  cmbLeft = button("cmbLeft", "<", 2800, 400);
  auto label = [&](int index, const char* caption, int left, int width) {
    auto* l = lbMain.add(index, new vb::Label(pcPanel, QStringLiteral("lbMain"), QString::fromUtf8(caption)));
    l->Move(left, 120, width, 255);
  };
  label(0, "Страница", 3260, 800);
  label(2, "1", 4060, 450);
  label(1, "из", 4510, 250);
  label(3, "1", 4760, 450);
  cmbRight = button("cmbRight", ">", 5260, 400);
  cbPrinters = new vb::ComboBox(pcPanel, QStringLiteral("cbPrinters"), vb::vbComboDropdownList);
  cbPrinters->Move(5760, 60, 3400, 315);
  cmbPrintProp = button("cmbPrintProp", "Свойства", 9220, 1100);
  cmbExcel = button("cmbExcel", "Excel", 10380, 900);
  cmbExcel_tavik = button("cmbExcel_tavik", "Excel: материалы", 11340, 1700);

  cmbPrint->Click = [this] { cmbPrint_Click(); };
  cmbPrintOne->Click = [this] { cmbPrintOne_Click(); };
  cmbLeft->Click = [this] { cmbLeft_Click(); };
  cmbRight->Click = [this] { cmbRight_Click(); };
  cmbPrintProp->Click = [this] { cmbPrintProp_Click(); };
  cmbExcel->Click = [this] { cmbExcel_Click(); };
  cmbExcel_tavik->Click = [this] { cmbExcel_tavik_Click(); };

  lbProgress = new vb::Label(pcPanel, QStringLiteral("lbProgress"), QString());
  lbProgress->Move(60, 560, 6000, 255);
  pbProgress = new ProgressBar(pcPanel, QStringLiteral("pbProgress"));
  pbProgress->Move(6160, 540, 3000, 255);
  pbProgress->setColor(0xC08000);
  cmbStop = button("cmbStop", "Отмена", 9220, 1100);
  cmbStop->setTop(480);
  cmbStop->Click = [this] { cmbStop_Click(); };
  for (vb::Control* c : std::initializer_list<vb::Control*>{lbProgress, pbProgress, cmbStop}) c->setVisible(false);

  pcBarCode = new vb::Frame(c, QStringLiteral("pcBarCode"));
  pcBarCode->setVisible(false);

  mnuPrint = addMenu(QStringLiteral("mnuPrint"), QStringLiteral("Печать"));
  mnuPrint->Click = [this] { mnuPrint_Click(); };
  FileExit = addMenu(QStringLiteral("FileExit"), QStringLiteral("Выход"));
  FileExit->Click = [this] { FileExit_Click(); };

  preview = new PagePreview(c);
  // A text block waits while a job runs: its editor would rebuild the report under it.
  preview->onLabelDoubleClick = [this](print::Ctl l) {
    if (onLabelDoubleClick && !busy_) onLabelDoubleClick(l);
  };
  blockEditor = new TextBlockEditor(*this);
  onLabelDoubleClick = [this](print::Ctl l) { blockEditor->lbHeader_DblClick(l); };
  preview->onLabelClick = [this](print::Ctl l) {
    if (onLabelClick && !busy_) onLabelClick(l);
  };
  onLabelClick = [this](print::Ctl l) { blockEditor->lbPhones_Click(l); };
  Move(0, 0, 13500, 11000);
}

frmCont::~frmCont() {
  if (labels_) setBarCodeSignatureSource({});
}

// ---------------------------------------------------------------------------------------
// Opening and closing.

void frmCont::Form_Load() {
  // The preview stands in the middle of the screen, as the other windows open.
  CentreOnScreen(this);
  if (ReportMode == 1) return loadLabelMode();
  try {
    container_ = std::make_unique<printing::ReportContainer>(printing::ReportRequest::fromGlobals());
    container_->onBuilt = [this] { showPageNumbers(); };
    // Between the steps of a job the window shows how far it has got and answers; while
    // the job's statement runs it only shows it (the windows repaint meanwhile).
    container_->onProgress = [this](const printing::ReportContainer::Progress& p) {
      showProgress(p);
      if (p.stage != printing::ReportContainer::Progress::Stage::Reading) vb::DoEvents();
    };
    const printing::ReportRequest& r = container_->request();
    const printing::ReportCode* code = container_->code();
    cmbExcel->setVisible(code && printing::excelButtonShown(*code, r));
    cmbExcel_tavik->setVisible(code && printing::secondExcelButtonShown(*code, r));
    pcBarCode->setVisible(false);
    setCaption(QStringLiteral("Печать отчета"));
    LoadPrinters(cbPrinters, CurrentPrinterName());
    // The window is there before the report: a long build shows its first page and its
    // progress in it.
    Show();
    loading_ = true;
    MakeReport();
    loading_ = false;
  } catch (const vb::Error& e) {
    loading_ = false;
    printing::showContainerError(e, Name() + QStringLiteral(" MDIForm_Load"));
  }
}

// Closed while a job runs: the job stops (a printing sends nothing) and the window goes
// once it has, not under the job's feet.
void frmCont::Form_QueryUnload(int& Cancel, int) {
  if (!busy_ || !container_) return;
  Cancel = 1;
  closeWhenDone_ = true;
  pendingPrint_.reset();
  container_->stop();
}

void frmCont::closeIfAsked() {
  if (!closeWhenDone_) return;
  closeWhenDone_ = false;
  // Still inside its opening, the window goes once the opening is over.
  if (loading_)
    QTimer::singleShot(0, this, [this] { Unload(); });
  else
    Unload();
}

void frmCont::Form_Unload(int&) {
  if (container_ && container_->request().mode == 2) ReportJustClosed = true;
  if (labels_) {
    labels_->unload();
    setBarCodeSignatureSource({});
  }
}

void frmCont::Form_Resize() {
  const QRect area = client()->rect();
  pcPanel->setWidth(std::max(ScaleWidth(), 15000));
  const int top = pcPanel->height();
  // The label panel stands at the left, the sheets beside it.
  const int left = !pcBarCode->isHidden() ? pcBarCode->x() + pcBarCode->width() : 0;
  preview->setGeometry(left, top, std::max(0, area.width() - left), std::max(0, area.height() - top));
}

void frmCont::loadLabelMode() {
  cmbExcel->setVisible(false);
  cmbExcel_tavik->setVisible(false);
  setCaption(QStringLiteral("Печать штрих-кодов"));
  pcBarCode->Move(0, kPanelHeight, 4100, 6000);
  labels_ = std::make_unique<LabelSheetPanel>(pcBarCode);
  labels = labels_.get();
  labels_->onSheetsChanged = [this] { showLabelSheet(); };
  // A barcode drawn elsewhere while the label panel is open carries its signature.
  setBarCodeSignatureSource([this] { return labels_->txtSignature->Text(); });
  pcBarCode->setVisible(true);
  lbMain[2]->setCaption(QStringLiteral("1"));
  lbMain[3]->setCaption(QStringLiteral("1"));
  LoadPrinters(cbPrinters, CurrentPrinterName());
  labels_->start();
  Form_Resize();
}

void frmCont::showLabelSheet() {
  preview->showPage(labels_->shownSheet());
  lbMain[2]->setCaption(QString::number(labels_->shownNumber()));
  lbMain[3]->setCaption(QString::number(labels_->iSheetCount()));
}

void frmCont::FileExit_Click() { Unload(); }

// ---------------------------------------------------------------------------------------
// The pages.

void frmCont::MakeReport() {
  blockEditor->leave();
  if (!container_ || busy_) return;
  // The earlier pages go with the rebuild: nothing of them stays in front.
  preview->showPage(nullptr);
  runJob([this] { container_->MakeReport(); }, QStringLiteral("Чтение данных…"));
  closeIfAsked();
  if (!pendingPrint_) return;
  const bool current = *pendingPrint_;
  pendingPrint_.reset();
  if (container_->build() == printing::ReportContainer::Build::Complete && isLoaded()) sendPages(current);
}

void frmCont::showPageNumbers() {
  SetActiveForm(container_->iPageNumber());
  lbMain[2]->setCaption(QString::number(container_->iPageNumber()));
  lbMain[3]->setCaption(QString::number(container_->laidOut()));
}

void frmCont::SetActiveForm(int page) {
  if (!container_ || !container_->show(page)) return;
  print::Page* p = container_->shownPage();
  if (!p) return;
  // A text block's editor belongs to the page it was opened on.
  if (p != preview->page()) blockEditor->leave();
  p->setVisible(true);
  preview->showPage(p);
}

void frmCont::SetUnvisibleForm(int page) {
  print::Page* p = container_ ? container_->page(page) : nullptr;
  if (!p) return;
  p->setVisible(false);
  if (preview->page() == p) preview->showPage(nullptr);
}

// ---------------------------------------------------------------------------------------
// A long job.

namespace {

// A job shows its row once it has run for eight steps' time (400 ms): a short one passes
// without the window moving. The timer also fires while the job's query only lets the
// windows repaint; it touches nothing but the row.
int revealAfterMs() { return printing::ReportContainer::stepInterval() * 8; }

}  // namespace

void frmCont::runJob(const std::function<void()>& job, const QString& starting) {
  busy_ = true;
  jobClock_.start();
  cmbExcel->setEnabled(false);
  cmbExcel_tavik->setEnabled(false);
  lbProgress->setCaption(starting);
  pbProgress->setValue(0);
  pbProgress->setVisible(false);
  cmbStop->setEnabled(true);
  struct Restore {
    frmCont& f;
    ~Restore() {
      dao::setStatementStop({});
      f.busy_ = false;
      f.cmbExcel->setEnabled(true);
      f.cmbExcel_tavik->setEnabled(true);
      for (vb::Control* c : std::initializer_list<vb::Control*>{f.lbProgress, f.pbProgress, f.cmbStop}) c->setVisible(false);
      f.pcPanel->setHeight(kPanelHeight);
      f.Form_Resize();
    }
  } restore{*this};
  QTimer reveal;
  reveal.setSingleShot(true);
  connect(&reveal, &QTimer::timeout, this, [this] { revealProgress(); });
  reveal.start(revealAfterMs());
  // «Отмена» answers even while the job's query runs (the windows only repaint then); it
  // gives up the job's own statement, never one of a handler run meanwhile.
  vb::StopButton stopButton(cmbStop);
  const int depth = vb::pumpDepth();
  dao::setStatementStop([this, depth] { return container_ && container_->stopRequested() && vb::pumpDepth() == depth; });
  job();
}

void frmCont::revealProgress() {
  if (!busy_ || cmbStop->isVisible()) return;
  pcPanel->setHeight(kBusyPanelHeight);
  lbProgress->setVisible(true);
  cmbStop->setVisible(true);
  Form_Resize();
  lbProgress->Refresh();
}

void frmCont::showProgress(const printing::ReportContainer::Progress& p) {
  if (jobClock_.elapsed() >= revealAfterMs()) revealProgress();
  using Stage = printing::ReportContainer::Progress::Stage;
  if (p.stage != Stage::Sending) {
    // While the statement sorts a long period before its next row, the seconds move.
    lbProgress->setCaption(
        QStringLiteral("Прочитано строк: %1, размечено страниц: %2").arg(p.rows).arg(p.pages) +
        (p.stage == Stage::Reading ? QStringLiteral("; идет чтение данных: %1 с").arg(p.seconds) : QString()) +
        (pendingPrint_ ? QStringLiteral("; затем печать") : QString()));
  }
  if (p.stage == Stage::Layout) {
    // The first page shows as soon as it is laid out; the counter follows the layout.
    if (!preview->page() && p.pages >= 1) {
      SetActiveForm(1);
      lbMain[2]->setCaption(QStringLiteral("1"));
    }
    lbMain[3]->setCaption(QString::number(p.pages));
  } else if (p.stage == Stage::Sending) {
    lbProgress->setCaption(QStringLiteral("Отправлено на принтер страниц: %1 из %2").arg(p.sent).arg(p.toSend));
    pbProgress->setVisible(true);
    pbProgress->setMax(p.toSend);
    pbProgress->setValue(p.sent);
  }
  lbProgress->Refresh();
}

void frmCont::cmbStop_Click() {
  pendingPrint_.reset();
  if (container_ && busy_) {
    container_->stop();
    cmbStop->setEnabled(false);
    lbProgress->setCaption(QStringLiteral("Остановка…"));
  }
}

void frmCont::cmbLeft_Click() {
  if (labels_) {
    labels_->previousSheet();
    return;
  }
  if (!container_ || !container_->cmbLeft()) return;
  SetActiveForm(container_->iPageNumber());
  lbMain[2]->setCaption(QString::number(container_->iPageNumber()));
}

void frmCont::cmbRight_Click() {
  if (labels_) {
    labels_->nextSheet();
    return;
  }
  if (!container_ || !container_->cmbRight()) return;
  SetActiveForm(container_->iPageNumber());
  lbMain[2]->setCaption(QString::number(container_->iPageNumber()));
}

// ---------------------------------------------------------------------------------------
// Printing.

int frmCont::PrinterOrientation() const { return container_ ? container_->PrinterOrientation() : print::kPortrait; }

bool frmCont::SetPrinterFromCombo() {
  if (cbPrinters->ListIndex() < 0) {
    vb::MsgBox(QStringLiteral("Выберите принтер!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  // The item's data is the printer's place in the system's list, as it was filled.
  const QStringList printers = InstalledPrinters();
  const int index = cbPrinters->ItemData(cbPrinters->ListIndex());
  if (index < 0 || index >= printers.size()) vb::raise(vb::err::SubscriptOutOfRange);
  setCurrentPrinterName(printers[index]);
  return true;
}

void frmCont::PrintForm(bool bCurrent, bool bSetPrinterFromcombo) {
  try {
    if (bSetPrinterFromcombo) {
      if (!SetPrinterFromCombo()) return;
      if (vb::MsgBox(QStringLiteral("Подтверждаете печать на ") + CurrentPrinterName() + QStringLiteral("?"),
                     vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton1, vb::appTitle()) == vb::vbNo)
        return;
    }
    if (!container_) return;
    if (busy_) {
      // While the report is laid out the printing waits for it: the footers count its pages.
      if (container_->building()) {
        pendingPrint_ = bCurrent;
        lbProgress->setCaption(QStringLiteral("Печать начнется, когда отчет будет готов"));
      }
      return;
    }
  } catch (const vb::Error& e) {
    printing::showContainerError(e, vb::appTitle() + QStringLiteral(" PrintForm"));
    return;
  }
  sendPages(bCurrent);
}

// The printing is one job: stopped, it sends nothing.
void frmCont::sendPages(bool bCurrent) {
  try {
    runJob([&] { container_->sendToPrinter(CurrentPrinterName(), bCurrent); }, QStringLiteral("Печать…"));
  } catch (const vb::Stopped&) {
  } catch (const vb::Error& e) {
    printing::showContainerError(e, vb::appTitle() + QStringLiteral(" PrintForm"));
  }
  closeIfAsked();
}

void frmCont::cmbPrint_Click() {
  if (labels_) return labels_->print([this] { return SetPrinterFromCombo(); });
  if (container_ && container_->request().mode == 2) PrintForm(false, true);
}

void frmCont::mnuPrint_Click() { cmbPrint_Click(); }

// In label mode the series is one printing however many sheets it takes: the button
// prints it all, as "Печать" does.
void frmCont::cmbPrintOne_Click() {
  if (labels_) return cmbPrint_Click();
  if (container_ && container_->request().mode == 2) PrintForm(true, true);
}

void frmCont::cmbPrintProp_Click() { ShowPrinterProperties(cbPrinters->Text()); }

// ---------------------------------------------------------------------------------------
// The Excel export.

namespace {

// The busy plate while the workbook is made; the worker sees each step as it begins.
frmLoad& showExcelPlate() {
  frmLoad& load = vb::Forms::get<frmLoad>();
  load.Show();
  load.lbRegime->setCaption(QStringLiteral("Вывод в Excel"));
  load.lbRegime->Refresh();
  load.lbInfor->setCaption(QStringLiteral("Открытие Excel"));
  load.lbInfor->Refresh();
  return load;
}

void unloadExcelPlate() {
  if (vb::Form* load = vb::Forms::find(QString::fromLatin1(frmLoad::FormName))) load->Unload();
}

// The workbook's name: the document's, without what a file name cannot hold.
QString workbookName(QString name) {
  static const QRegularExpression notInFileNames(QStringLiteral("[\\\\/:*?\"<>|]"));
  return name.replace(notInFileNames, QStringLiteral(" ")).simplified();
}

}  // namespace

// Each press makes a workbook of its own, written by the report's builder, and hands it
// to the worker opened; nothing is handed over when the export fails.
void frmCont::cmbExcel_Click() {
  if (!container_ || !container_->code() || busy_) return;
  if (!container_->hasExcelExport()) {
    NotBuiltYet(QStringLiteral("Вывод в Excel"));
    return;
  }
  try {
    Pause(0.2);
    frmLoad& load = showExcelPlate();
    xl::Worksheet sheet;
    load.lbInfor->setCaption(QStringLiteral("Формирование файла"));
    load.lbInfor->Refresh();
    container_->ExportToExcel(sheet);
    unloadExcelPlate();
    PresentWorkbook(sheet, workbookName(container_->documentName()));
  } catch (const vb::Error& e) {
    unloadExcelPlate();
    printing::showContainerError(e, vb::appTitle());
  }
}

// The second export of code 8, the materials with their 1C codes by client, is a job of
// the goods reports; without them it answers as a missing export does.
void frmCont::cmbExcel_tavik_Click() {
  if (busy_) return;
  Jobs::run(QStringLiteral("PrintGRNOutToCartridge_tavik"), {}, QStringLiteral("Вывод в Excel"));
}

// ---------------------------------------------------------------------------------------
// The program's wiring.

void frmCont::Register() {
  vb::Forms::registerForm<frmCont>();
  setFormCheck(QString::fromLatin1(FormName),
               [] { return printing::missingFor(printing::ReportRequest::fromGlobals()); });
  Jobs::registerJob(QStringLiteral("frmCont.PrintWithoutPreview"), [](const JobArgs&) {
    printing::PrintWithoutPreview(printing::ReportRequest::fromGlobals(), CurrentPrinterName());
    return vb::Variant();
  });
}
