#pragma once
// "Печать отчета": the print container. One window at a time shows the pages of the
// report that its caller asked for (ReportMode 2, ReportCode and the parameters in the
// globals), the page in front with "Страница n из m", and prints all of them or the page
// shown on the printer chosen in its list, after a confirmation. The pages are the
// report's page models (printing/ReportContainer.h); the one in front is drawn.
//
// The window opens only for a report whose builder is in the program: the check it
// registers (Register) makes ShowForm and FormAvailable answer «<document>» пока не
// входит в эту версию программы before the caller hides, and open nothing for a code
// that is not a report. In ReportMode 1 it prints barcode label sheets instead: the
// panel pcBarCode (LabelSheetPanel.h) beside the sheets, which the page buttons page
// through and the print button and menu print.
//
// A long build or printing keeps the window painted and answering: the window shows
// itself before the build, page 1 as soon as it is laid out (the rest follows while the
// worker pages through what is there), and under the tool bar what the job has done
// (rows read, pages laid out, pages sent, with a meter while sending) beside «Отмена».
// «Отмена» (or closing the window) stops the job: a stopped preview keeps the pages laid
// out so far; a stopped printing sends nothing. While a build runs the Excel export and
// the text blocks wait for it; a printing asked for meanwhile starts when it has ended
// (and is dropped with it when it is stopped).
//
// Closing it in report mode sets ReportJustClosed: the main window then shows the
// calling card or document window again.
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <optional>

#include "ControlArray.h"
#include "Form.h"
#include "Page.h"
#include "printing/ReportContainer.h"

namespace vb {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class Menu;
}  // namespace vb

class LabelSheetPanel;
class PagePreview;
class ProgressBar;
class TextBlockEditor;

class frmCont : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmCont";
  frmCont();
  ~frmCont() override;

  // Registers the window with the program: the form, its check of the request, and the
  // job "frmCont.PrintWithoutPreview" (the cartridge card's talons printed straight on the
  // current printer, every page its own job, no window shown).
  static void Register();

  // ---- the tool bar ----
  vb::Frame* pcPanel = nullptr;
  vb::CommandButton* cmbPrint = nullptr;
  vb::CommandButton* cmbPrintOne = nullptr;
  vb::CommandButton* cmbLeft = nullptr;
  vb::CommandButton* cmbRight = nullptr;
  vb::ComboBox* cbPrinters = nullptr;
  vb::CommandButton* cmbPrintProp = nullptr;
  vb::CommandButton* cmbExcel = nullptr;
  vb::CommandButton* cmbExcel_tavik = nullptr;
  // "Страница", "из", the page shown, the page count.
  vb::ControlArray<vb::Label> lbMain;
  // The label-sheet panel of ReportMode 1 (hidden in report mode) and its controls.
  vb::Frame* pcBarCode = nullptr;
  LabelSheetPanel* labels = nullptr;
  vb::Menu* mnuPrint = nullptr;
  vb::Menu* FileExit = nullptr;
  PagePreview* preview = nullptr;
  // The running job: what it has done, its meter (while sending) and «Отмена».
  vb::Label* lbProgress = nullptr;
  ProgressBar* pbProgress = nullptr;
  vb::CommandButton* cmbStop = nullptr;

  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void Form_Resize() override;

  // Builds the report anew (after a text block was saved, or when a builder switches
  // ReportCode): the earlier pages go, page 1 of the new build is in front.
  void MakeReport();
  // Shows the page whose Tag is that number in front; nothing when there is none.
  void SetActiveForm(int page);
  // Hides the page whose Tag is that number.
  void SetUnvisibleForm(int page);

  void cmbLeft_Click();
  void cmbRight_Click();
  void cmbPrint_Click();
  void mnuPrint_Click();
  void cmbPrintOne_Click();
  void cmbPrintProp_Click();
  void cmbExcel_Click();
  void cmbExcel_tavik_Click();
  void FileExit_Click();
  void cmbStop_Click();

  // Prints the page shown (bCurrent) or every page, as one job; with bSetPrinterFromcombo
  // the printer chosen in cbPrinters becomes the current printer first and the worker
  // confirms.
  void PrintForm(bool bCurrent, bool bSetPrinterFromcombo);
  // The printer chosen in cbPrinters becomes the current printer; "Выберите принтер!"
  // and false when none is chosen.
  bool SetPrinterFromCombo();
  int PrinterOrientation() const;

  // The report as built (pages, layout state, request).
  printing::ReportContainer& container() { return *container_; }
  // A build or a printing runs.
  bool busy() const { return busy_; }

  // A double click on a label of the page in front; the page is the one shown. The
  // centre's text blocks open their editor from here.
  std::function<void(print::Ctl label)> onLabelDoubleClick;
  // A single click on a label of the page in front: the blocks that open that way.
  std::function<void(print::Ctl label)> onLabelClick;
  TextBlockEditor* blockEditor = nullptr;

 private:
  void showPageNumbers();
  void loadLabelMode();
  void showLabelSheet();
  // Runs a long job of the container with its progress shown and «Отмена» at hand.
  void runJob(const std::function<void()>& job, const QString& starting);
  void showProgress(const printing::ReportContainer::Progress& p);
  // The job's row under the tool bar, once the job has run for a moment.
  void revealProgress();
  void sendPages(bool bCurrent);
  // The window closed while a job ran goes once the job has stopped.
  void closeIfAsked();
  std::unique_ptr<printing::ReportContainer> container_;
  std::unique_ptr<LabelSheetPanel> labels_;
  bool busy_ = false;
  bool loading_ = false;
  bool closeWhenDone_ = false;
  QElapsedTimer jobClock_;
  // A printing asked for while the report is laid out: the page shown (true) or all.
  std::optional<bool> pendingPrint_;
};
