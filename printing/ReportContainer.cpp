#include "printing/ReportContainer.h"

#include <QTemporaryDir>
#include <chrono>

#include "CupsPrinters.h"
#include "Clock.h"
#include "Database.h"
#include "PageRenderer.h"
#include "Dialogs.h"
#include "VbError.h"
#include "Worksheet.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "printing/EngineRules.h"
#include "printing/PageTemplates.h"

namespace printing {

namespace {

PrintJobSink& jobSink() {
  static PrintJobSink sink;
  return sink;
}

int& stepIntervalMs() {
  static int ms = 50;
  return ms;
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One job of `count` pages, each asked for when it is drawn: into the sink as a whole, or
// drawn a page at a time into a PDF that goes to CUPS only when it is whole.
void sendJob(const QString& printer, int count, const std::function<const print::Page&(int)>& pageAt, int orientation,
             const QString& title, const std::function<void(int)>& sent) {
  if (count <= 0) return;
  if (jobSink()) {
    std::vector<const print::Page*> pages;
    pages.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      pages.push_back(&pageAt(i));
      if (sent) sent(i + 1);
    }
    return jobSink()(printer, pages, orientation, title);
  }
  QTemporaryDir dir;
  if (!dir.isValid()) throw vb::Error(75, QStringLiteral("Ошибка доступа к файлу %1").arg(dir.path()));
  const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
  {
    print::PdfFile file(pdf, title, orientation);
    for (int i = 0; i < count; ++i) {
      file.add(pageAt(i));
      if (sent) sent(i + 1);
    }
    file.finish();
  }
  print::cups::printFile(printer, pdf, title);
}

}  // namespace

void sendPrintJob(const QString& printer, const std::vector<const print::Page*>& pages, int orientation,
                  const QString& title, const std::function<void(int)>& sent) {
  sendJob(
      printer, static_cast<int>(pages.size()),
      [&pages](int i) -> const print::Page& { return *pages[static_cast<std::size_t>(i)]; }, orientation, title, sent);
}

void setPrintJobSink(PrintJobSink sink) { jobSink() = std::move(sink); }

void showContainerError(const vb::Error& e, const QString& title) {
  vb::MsgBox(e.description() + QLatin1Char(' ') + QString::number(e.number()), vb::vbCritical, title);
}

ReportContainer::ReportContainer(ReportRequest request, bool preview)
    : request_(std::move(request)), code_(findReportCode(request_.code)), preview_(preview) {}

ReportContainer::~ReportContainer() = default;

void ReportContainer::setStepInterval(int ms) { stepIntervalMs() = std::max(ms, 0); }
int ReportContainer::stepInterval() { return stepIntervalMs(); }

void ReportContainer::step(const Progress& progress) {
  const std::int64_t now = nowMs();
  // The first page laid out is told at once: the steps between it and the next may be
  // far apart, the report's next statement read in between, and the worker waits for it.
  const bool firstPage = !firstPageTold_ && progress.pages >= 1;
  if (now - lastStep_ < stepIntervalMs() && !stopRequested_ && !firstPage) return;
  if (progress.pages >= 1) firstPageTold_ = true;
  lastStep_ = now;
  if (onProgress) {
    Progress told = progress;
    told.seconds = (now - jobStart_) / 1000;
    onProgress(told);
  }
  if (stopRequested_) throw vb::Stopped();
}

void ReportContainer::stepWhileReading() noexcept {
  const std::int64_t now = nowMs();
  if (now - lastStep_ < stepIntervalMs() || !onProgress) return;
  lastStep_ = now;
  Progress p = layoutProgress();
  p.stage = Progress::Stage::Reading;
  p.seconds = (now - jobStart_) / 1000;
  // Nothing may leave through the statement; the window's line is not worth a failed read.
  try {
    onProgress(p);
  } catch (...) {
  }
}

ReportContainer::Progress ReportContainer::layoutProgress() const {
  Progress p;
  p.rows = dao::rowsRead() - rowsAtStart_;
  p.pages = laidOut();
  return p;
}

void ReportContainer::MakeReport() {
  stopRequested_ = false;
  L_.pin(nullptr);
  footed_.clear();
  shown_ = 0;
  build_ = Build::Running;
  rowsAtStart_ = dao::rowsRead();
  jobStart_ = lastStep_ = nowMs();
  firstPageTold_ = false;
  L_.onStep = [this] { step(layoutProgress()); };
  // A long period's statement may sort for many seconds before its first row: the line
  // moves meanwhile.
  struct Watch {
    std::function<void()> before;
    explicit Watch(ReportContainer& c) : before(dao::setStatementWatch([&c] { c.stepWhileReading(); })) {}
    ~Watch() { dao::setStatementWatch(std::move(before)); }
  } watch(*this);
  try {
    buildPages();
  } catch (const vb::Stopped&) {
    build_ = Build::Stopped;
  }
  L_.onStep = nullptr;
  if (!preview_) return;
  builtAt_ = vb::Now();
  for (const auto& p : L_.pages()) p->setVisible(true);
  footed_.assign(L_.pages().size(), 0);
  // The page the worker went to while the rest was laid out stays in front; else page 1.
  if (!show(std::max(shown_, 1))) shown_ = 1;
  if (onBuilt) onBuilt();
}

void ReportContainer::buildPages() {
  try {
    L_.discardPages();
    const ReportBuilder* found = code_ ? findBuilder(pageBuilder(*code_, request_)) : nullptr;
    if (!found) {
      build_ = Build::Failed;
      return;
    }
    builder_ = *found;
    L_.ReportCode = request_.code;
    L_.blBelarus = request_.belarus;
    L_.blUkraine = request_.ukraine;
    L_.rules = engineRules(request_.code, request_.belarus);
    if (builder_.refill) L_.rules.refill = [this] { builder_.refill(L_); };
    if (builder_.newSheet) L_.rules.newSheet = [this] { return builder_.newSheet(L_); };
    L_.begin(newPage(firstTemplate(*code_, request_)), code_->start);
    if (code_->titleOnReport) (*L_.frmPage)(u"lbReport", 2).setCaption(request_.title);
    builder_.build(L_, false);
    // A builder may hand the request over to another report (the act with requisites
    // of an act that bills no cartridge becomes the act per apparatus): build that one.
    if (L_.ReportCode != request_.code && findReportCode(L_.ReportCode)) {
      request_.code = L_.ReportCode;
      code_ = findReportCode(request_.code);
      ::ReportCode = request_.code;
      return buildPages();
    }
    build_ = Build::Complete;
  } catch (const vb::Error& e) {
    build_ = Build::Failed;
    showContainerError(e, QStringLiteral("frmCont MakeReport"));
  }
}

// The footers go on a build that ended or was stopped, never on one that broke off, and
// only for the codes that have them.
bool ReportContainer::footed() const {
  return preview_ && (build_ == Build::Complete || build_ == Build::Stopped || build_ == Build::Running) &&
         footerOf(request_.code, request_.belarus) != FooterKind::None;
}

std::int32_t ReportContainer::laidOut() const {
  if (build_ != Build::Running) return L_.iPageCount;
  return std::max<std::int32_t>(L_.iPageCount - 1, 0);
}

std::size_t ReportContainer::placeOf(int number) const {
  const auto& pages = L_.pages();
  // Pages are numbered in the order made: the number is the place, but a page's Tag is
  // what names it.
  const QString tag = QString::number(number);
  if (number >= 1 && static_cast<std::size_t>(number) <= pages.size() &&
      pages[static_cast<std::size_t>(number - 1)]->Tag() == tag)
    return static_cast<std::size_t>(number - 1);
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i]->Tag() == tag) return i;
  return pages.size();
}

print::Page* ReportContainer::page(int number) const {
  const auto& pages = L_.pages();
  const std::size_t at = placeOf(number);
  if (at == pages.size()) return nullptr;
  print::Page* p = pages[at].get();
  if (footed()) {
    if (footed_.size() < pages.size()) footed_.resize(pages.size(), 0);
    const std::int32_t count = build_ == Build::Running ? laidOut() : L_.iPageCount;
    if (footed_[at] != count) {
      L_.writeFooter(*p, build_ == Build::Running ? vb::Now() : builtAt_, count);
      footed_[at] = count;
    }
  }
  return p;
}

bool ReportContainer::show(int number) {
  if (number < 1 || number > std::max(laidOut(), 1)) return false;
  print::Page* p = page(number);
  if (!p) return false;
  shown_ = number;
  if (build_ != Build::Running) L_.iPageNumber = number;
  L_.pin(p);
  return true;
}

bool ReportContainer::cmbLeft() {
  if (shown_ < 2) return false;
  return show(shown_ - 1);
}

bool ReportContainer::cmbRight() {
  if (shown_ >= laidOut()) return false;
  return show(shown_ + 1);
}

bool ReportContainer::hasExcelExport() const {
  return code_ && code_->excel && findBuilder(excelBuilder(*code_, request_)) != nullptr;
}

std::int32_t ReportContainer::ExportToExcel(xl::Worksheet& sheet) {
  const ReportBuilder* found = code_ && code_->excel ? findBuilder(excelBuilder(*code_, request_)) : nullptr;
  if (!found) vb::raise(vb::err::InvalidProcedureCall);
  // The export's own copy: a builder registered again meanwhile does not change it.
  const ReportBuilder builder = *found;
  // The builder writes the sheet through the layout; the pages it leaves alone.
  struct Cursor {
    print::ReportLayout& L;
    ~Cursor() { L.exSheetReport = nullptr; }
  } cursor{L_};
  L_.ReportCode = request_.code;
  L_.blBelarus = request_.belarus;
  L_.blUkraine = request_.ukraine;
  L_.exSheetReport = &sheet;
  L_.lnExcelRow = 1;
  L_.lnExcelColumn = 1;
  builder.build(L_, true);
  const std::int32_t last = std::max<std::int32_t>(L_.lnExcelRow, 1);
  sheet.range(1, L_.lnExcelColumn, last, L_.lnExcelColumn + code_->excelWidth).autoFitColumns();
  return last;
}

int ReportContainer::PrinterOrientation() const {
  return code_ ? printing::PrinterOrientation(*code_, request_.param) : print::kPortrait;
}

QString ReportContainer::documentName() const {
  if (!code_) return QStringLiteral("Отчет");
  // One code prints both kinds of hand-over act: the act's kind names it.
  if (code_->code == 41 && request_.param != 0) {
    const vb::Variant kind = ReturnValueFromRecordset(
        QStringLiteral("SELECT DocsTypes.Description FROM VcartT INNER JOIN DocsTypes ON VcartT.Type = DocsTypes.Id "
                       "WHERE VcartT.Id = ?"),
        QString(), {request_.param});
    if (!kind.isNull() && !kind.toString().trimmed().isEmpty()) return kind.toString().trimmed() + QStringLiteral(" картриджей");
  }
  return code_->document;
}

void ReportContainer::sendToPrinter(const QString& printer, bool bCurrent) {
  // The pages by number: each is footed, drawn and packed again before the next.
  std::vector<int> numbers;
  if (bCurrent) {
    if (shownPage()) numbers.push_back(shown_);
  } else {
    for (std::size_t i = 0; i < L_.pages().size(); ++i)
      if (const int n = L_.pages()[i]->Tag().toInt(); n > 0 && placeOf(n) == i) numbers.push_back(n);
  }
  QString title = documentName();
  if (bCurrent && !numbers.empty()) title += QStringLiteral(", лист ") + QString::number(numbers.front());
  stopRequested_ = false;
  jobStart_ = lastStep_ = nowMs();
  const int count = static_cast<int>(numbers.size());
  sendJob(
      printer, count, [&](int i) -> const print::Page& { return *page(numbers[static_cast<std::size_t>(i)]); },
      PrinterOrientation(), title, [&](int sent) {
        L_.packIdlePages();
        Progress progress;
        progress.stage = Progress::Stage::Sending;
        progress.pages = L_.iPageCount;
        progress.sent = sent;
        progress.toSend = count;
        step(progress);
      });
}

void ReportContainer::sendEachPage(const QString& printer) {
  const int orientation = PrinterOrientation();
  for (const auto& p : L_.pages()) {
    sendPrintJob(printer, {p.get()}, orientation, documentName() + QStringLiteral(", лист ") + p->Tag());
    L_.packIdlePages();
  }
}

void PrintWithoutPreview(const ReportRequest& request, const QString& printer) {
  if (const std::optional<QString> missing = missingFor(request)) {
    if (!missing->isEmpty()) NotBuiltYet(*missing);
    return;
  }
  ReportContainer report(request, false);
  report.MakeReport();
  try {
    // A talon printer cuts its paper after each job: a talon a job, as it always was.
    report.sendEachPage(printer);
  } catch (const vb::Error& e) {
    showContainerError(e, vb::appTitle() + QStringLiteral(" PrintForm"));
  }
}

}  // namespace printing
