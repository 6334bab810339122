#pragma once
// txHeader: the editor of the centre's own text blocks on the preview. A double click on
// a block's label (printing/TextBlocks.h; a single click on the blocks marked so, the
// tape talon's telephones) lays the editor over the label with its text; F2 stores the
// text as the block of the page's report and builds the whole report again, so every
// page shows it; F3 leaves and stores nothing. Where the form asks for
// it, the keys are explained whenever the editor gets the focus.
//
// The editor belongs to the page it was opened on: it is left when another page comes
// in front. A text that could not be stored stays in the editor (clsReportsParts shows
// why), so the worker can try again or leave. So does a text longer than its block can
// print: a block keeps its box on the page, and one that grows with its text (the
// cartridge talon's requisites and information) keeps to the page; the refusal says how
// many lines the block holds and how many the text takes, and nothing is printed cut.
#include <QObject>
#include <optional>

#include "Page.h"
#include "printing/TextBlocks.h"

namespace vb {
class TextBox;
}
class frmCont;

// The refusal of a text too long for its block: the lines the block holds, the lines
// the text takes.
QString TextTooLong(int held, int taken);

class TextBlockEditor : public QObject {
  Q_OBJECT
 public:
  explicit TextBlockEditor(frmCont& container);

  // The label's double click: opens the editor when the label shows a block.
  void lbHeader_DblClick(print::Ctl label);
  // The label's single click: opens the editor for the blocks that open that way (the
  // tape talon's telephones).
  void lbPhones_Click(print::Ctl label);
  // Hides the editor; nothing is stored.
  void leave();
  bool isOpen() const { return edited_.has_value(); }

  vb::TextBox* txHeader = nullptr;
  void txHeader_GotFocus();
  void txHeader_KeyDown(int& KeyCode, int Shift);

 private:
  void store();
  // Opens the editor over the label when it shows a block opened by that kind of click.
  void open(print::Ctl label, bool singleClick);
  frmCont& container_;
  // The block being edited (iEditedPart and where it is stored), and its label.
  std::optional<printing::TextBlock> edited_;
  std::optional<print::Ctl> label_;
};
