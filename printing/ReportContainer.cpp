#include "printing/ReportContainer.h"

#include "CupsPrinters.h"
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

}  // namespace

void sendPrintJob(const QString& printer, const std::vector<const print::Page*>& pages, int orientation,
                  const QString& title) {
  if (pages.empty()) return;
  if (jobSink()) return jobSink()(printer, pages, orientation, title);
  print::cups::printPages(printer, pages, orientation, title);
}

void setPrintJobSink(PrintJobSink sink) { jobSink() = std::move(sink); }

void showContainerError(const vb::Error& e, const QString& title) {
  vb::MsgBox(e.description() + QLatin1Char(' ') + QString::number(e.number()), vb::vbCritical, title);
}

ReportContainer::ReportContainer(ReportRequest request, bool preview)
    : request_(std::move(request)), code_(findReportCode(request_.code)), preview_(preview) {}

ReportContainer::~ReportContainer() = default;

void ReportContainer::MakeReport() {
  bool built = false;
  try {
    L_.discardPages();
    const ReportBuilder* found = code_ ? findBuilder(pageBuilder(*code_, request_)) : nullptr;
    if (found) {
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
        MakeReport();
        return;
      }
      built = true;
    }
  } catch (const vb::Error& e) {
    showContainerError(e, QStringLiteral("frmCont MakeReport"));
  }
  if (!preview_) return;
  // The footers go on a finished build; a build that broke off keeps its pages as they are.
  const bool footers = built && footerOf(request_.code, request_.belarus) != FooterKind::None;
  for (const auto& p : L_.pages()) {
    p->setVisible(true);
    L_.frmPage = p.get();
    if (footers) {
      L_.Footer();
      p->squeeze();  // the footer's texts grew the page's buffer again
    }
  }
  L_.iPageNumber = 1;
  if (onBuilt) onBuilt();
}

print::Page* ReportContainer::page(int number) const {
  const QString tag = QString::number(number);
  for (const auto& p : L_.pages())
    if (p->Tag() == tag) return p.get();
  return nullptr;
}

bool ReportContainer::cmbLeft() {
  if (L_.iPageNumber < 2) return false;
  --L_.iPageNumber;
  return true;
}

bool ReportContainer::cmbRight() {
  if (L_.iPageNumber >= L_.iPageCount) return false;
  ++L_.iPageNumber;
  return true;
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

std::vector<const print::Page*> ReportContainer::pagesToPrint(bool bCurrent) const {
  std::vector<const print::Page*> out;
  if (bCurrent) {
    if (const print::Page* p = shownPage()) out.push_back(p);
    return out;
  }
  for (const auto& p : L_.pages()) out.push_back(p.get());
  return out;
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

void ReportContainer::sendToPrinter(const QString& printer, bool bCurrent) const {
  const std::vector<const print::Page*> pages = pagesToPrint(bCurrent);
  QString title = documentName();
  if (bCurrent && !pages.empty()) title += QStringLiteral(", лист ") + pages.front()->Tag();
  sendPrintJob(printer, pages, PrinterOrientation(), title);
}

void ReportContainer::sendEachPage(const QString& printer) const {
  const int orientation = PrinterOrientation();
  for (const print::Page* p : pagesToPrint(false))
    sendPrintJob(printer, {p}, orientation, documentName() + QStringLiteral(", лист ") + p->Tag());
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
