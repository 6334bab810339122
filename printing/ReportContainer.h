#pragma once
// The print container without its window: one report request built into pages by the
// code's builder, the page shown and the pages sent to a printer. frmCont
// (printing/windows) shows it; tests drive it alone.
//
// MakeReport drops the pages of an earlier build and builds the report anew: the code's
// first template, its table start, its engine rules and refill, ReportTitle on
// lbReport(2) where the code takes it, then the builder. In the preview every page gets
// its footer (not for the codes without one) with the moment the build ended and the page
// count, written when the page is asked for (page(n), a printing): a report of thousands
// of pages keeps them packed (ReportLayout.h) and unpacks only what is shown or sent. Page
// 1 is the page shown. A build without preview (the talons printed straight away) has no
// footers.
//
// A long job the worker watches: between two rows of a build and after each page sent to
// the printer the container tells onProgress how far it has got (rows read, pages laid
// out, pages sent), at most every stepInterval(); the window shows it and lets itself
// answer there. While a statement of the build runs (a long period sorted before its
// first row comes) it is told as well, as reading, with the seconds the job has run: the
// window then only shows it (the statement is still running: nothing may answer that
// would use the database). stop() (the window's «Отмена», or its closing) ends the job
// at the next step: a stopped build keeps the pages laid out so far, viewable and footed
// with their count; a stopped printing sends nothing.
//
// Printing: the pages of one printing go to the printer named as one job, in the order
// they were made and in the code's orientation, so that another workstation's job on a
// shared printer never falls between them and two-sided printing pairs them up. The job
// is a PDF drawn a page at a time into a temporary file and handed to CUPS only once it is
// whole: a printing stopped half-way sends no job at all. The talons printed straight
// away are the exception: each page a job of its own.
//
// The Excel export does not copy the pages: it runs the code's export builder again, in
// Excel mode, into a new sheet from row 1, column 1, and then fits the widths of the
// report's columns (C to C + W of the table) to what was written; the columns to their
// right keep the default width.
//
// Errors: MakeReport shows its own (the description, a blank, the number; critical icon;
// "frmCont MakeReport") and keeps the pages built so far; the builder shows its own.
// Printing and the export raise to their caller (the window shows the box).
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Page.h"
#include "ReportLayout.h"
#include "printing/ReportBuilders.h"
#include "printing/ReportCodes.h"

namespace vb {
class Error;
}

namespace printing {

class ReportContainer {
 public:
  explicit ReportContainer(ReportRequest request, bool preview = true);
  ~ReportContainer();
  ReportContainer(const ReportContainer&) = delete;
  ReportContainer& operator=(const ReportContainer&) = delete;

  const ReportRequest& request() const { return request_; }
  // The code's row of the table; nullptr for a code not in it.
  const ReportCode* code() const { return code_; }
  // What the document is called in the printer's queue and as a workbook: the code's
  // name, or for a hand-over act its own kind («Акт приема - передачи», «Акт выдачи»).
  QString documentName() const;
  bool preview() const { return preview_; }

  void MakeReport();

  // How the last build went.
  enum class Build { None, Running, Complete, Stopped, Failed };
  Build build() const { return build_; }
  bool building() const { return build_ == Build::Running; }

  // The layout state that the builders share (frmPage, iPageCount, iPageNumber …).
  print::ReportLayout& layout() { return L_; }
  std::int32_t iPageCount() const { return L_.iPageCount; }
  // The pages the worker may look at: all of them, or while the build runs those finished.
  std::int32_t laidOut() const;
  // The page shown (lbMain(2)).
  std::int32_t iPageNumber() const { return shown_; }
  // The pages as made, without the footers page(n) writes.
  const std::vector<std::unique_ptr<print::Page>>& pages() const { return L_.pages(); }
  // The first page whose Tag is that number, its footer written as the build stands;
  // nullptr when none is.
  print::Page* page(int number) const;
  print::Page* shownPage() const { return page(shown_); }
  // The page n becomes the page shown (kept unpacked while it is); false when the worker
  // may not look at it yet.
  bool show(int number);

  // The previous and the next page: false (nothing changes) on page 1, respectively on
  // the last page laid out.
  bool cmbLeft();
  bool cmbRight();

  // ---- A long job (see above).
  struct Progress {
    // Reading: told from inside a running statement of the build.
    enum class Stage { Layout, Reading, Sending };
    Stage stage = Stage::Layout;
    long long rows = 0;        // rows read since the build began
    std::int32_t pages = 0;    // pages laid out
    std::int32_t sent = 0;     // pages drawn into the printer's job
    std::int32_t toSend = 0;   // pages the printing sends
    std::int64_t seconds = 0;  // whole seconds since the job began
  };
  std::function<void(const Progress&)> onProgress;
  // Ends the running job at its next step (vb::Stopped).
  void stop() { stopRequested_ = true; }
  bool stopRequested() const { return stopRequested_; }
  // How often a job steps at most: 50 ms (a test makes it 0, every row and page).
  static void setStepInterval(int ms);
  static int stepInterval();

  int PrinterOrientation() const;
  // Sends them to the printer as one job; its title names the document, and the page
  // when only the page shown is printed. vb::Stopped when stopped: nothing sent.
  void sendToPrinter(const QString& printer, bool bCurrent);
  // Sends every page as a job of its own, titled with the document and the page.
  void sendEachPage(const QString& printer);

  // Whether the code has an export whose builder is in the program.
  bool hasExcelExport() const;
  // Writes the report into the sheet (see above) and returns the last row written.
  std::int32_t ExportToExcel(xl::Worksheet& sheet);

  // Told after every build: the page shown and the page count (lbMain(2), lbMain(3)).
  std::function<void()> onBuilt;

 private:
  void buildPages();
  bool footed() const;
  // Where the page whose Tag is that number stands in pages(); pages().size() for none.
  std::size_t placeOf(int number) const;
  // Tells onProgress at most every step interval and stops on stop().
  void step(const Progress& progress);
  // Tells onProgress, as reading, at most every step interval: called while a statement
  // runs, it neither stops nor raises.
  void stepWhileReading() noexcept;
  Progress layoutProgress() const;

  ReportRequest request_;
  const ReportCode* code_;
  bool preview_;
  ReportBuilder builder_;  // the code's builder, as it was when the build began
  print::ReportLayout L_;
  Build build_ = Build::None;
  std::int32_t shown_ = 0;
  vb::Date builtAt_;                         // the footers' print time
  mutable std::vector<std::int32_t> footed_;  // by page: the page count its footer shows (0 none)
  bool stopRequested_ = false;
  long long rowsAtStart_ = 0;
  std::int64_t lastStep_ = 0;                // steady clock, ms
  std::int64_t jobStart_ = 0;                // steady clock, ms
  bool firstPageTold_ = false;               // a step of this build has told of a page laid out
};

// The container's error box: the description, a blank and the number, critical icon.
void showContainerError(const vb::Error& e, const QString& title);

// The talons printed straight away (the cartridge card with local setting 92 "1"): the
// request built without a preview, no footers, and every page sent to the printer as a
// job of its own, nothing asked. A report whose builder is not in the program says so
// and prints nothing; a printing error shows its box ("<AppTitle> PrintForm").
void PrintWithoutPreview(const ReportRequest& request, const QString& printer);

// Sends the pages to the printer as one job, in that order (through CUPS, or to the
// sink); nothing for no pages. `sent` is told after each page drawn into the job (it may
// raise vb::Stopped: then nothing is sent).
void sendPrintJob(const QString& printer, const std::vector<const print::Page*>& pages, int orientation,
                  const QString& title, const std::function<void(int sent)>& sent = {});

// A job on the printer; tests record the jobs in its place (empty restores printing
// through CUPS).
using PrintJobSink = std::function<void(const QString& printer, const std::vector<const print::Page*>& pages,
                                        int orientation, const QString& title)>;
void setPrintJobSink(PrintJobSink sink);

}  // namespace printing
