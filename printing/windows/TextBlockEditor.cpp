/*
 * Lays one text box over a label of the preview and turns its text into a stored report block. A
 * click is looked up by template, label name and index; the block and label found are kept until
 * leave() clears them, and the key and focus handlers act only while a block is held. Storing runs
 * in a fixed order: measure the text, write it, close the editor, rebuild the report.
 */
#include "printing/windows/TextBlockEditor.h"

#include <algorithm>

#include "Dialogs.h"
#include "PageRenderer.h"
#include "TextBox.h"
#include "VbError.h"
#include "foundation/WorkText.h"
#include "printing/ReportContainer.h"
#include "printing/clsReportsParts.h"
#include "printing/windows/PagePreview.h"
#include "printing/windows/frmCont.h"

namespace {
constexpr int kF2 = 113;
constexpr int kF3 = 114;

// "строки" after "не более 1", "строк" after "не более 5".
QString linesAfterAtMost(int n) {
  // 1, 21 and 101 take the singular form; 11 and 111 do not.
  return n % 10 == 1 && n % 100 != 11 ? QStringLiteral("строки") : QStringLiteral("строк");
}
// "1 строку", "2 строки", "5 строк".
QString linesTaken(int n) {
  const int last = n % 10, tens = n % 100;
  // The teens are tested before the last digit: 12 gives "строк", while 22 gives "строки".
  if (tens >= 11 && tens <= 14) return QStringLiteral("строк");
  if (last == 1) return QStringLiteral("строку");
  if (last >= 2 && last <= 4) return QStringLiteral("строки");
  return QStringLiteral("строк");
}
}  // namespace

QString TextTooLong(int held, int taken) {
  return QStringLiteral("Текст не сохранен: в этот блок помещается не более %1 %2, а текст займет %3 %4 (длинные "
                        "строки переносятся по ширине блока). Сократите текст.")
      .arg(held)
      .arg(linesAfterAtMost(held))
      .arg(taken)
      .arg(linesTaken(taken));
}

TextBlockEditor::TextBlockEditor(frmCont& container) : QObject(&container), container_(container) {
  // The box is a child of the page widget because rectOf answers in that widget's pixels.
  txHeader = new vb::TextBox(container.preview->pageWidget(), QStringLiteral("txHeader"), true);
  txHeader->setText(QStringLiteral("Реквизиты организации\r\n"));
  txHeader->setVisible(false);
  txHeader->GotFocus = [this] { txHeader_GotFocus(); };
  txHeader->KeyDown = [this](int& key, int shift) { txHeader_KeyDown(key, shift); };
}

void TextBlockEditor::lbHeader_DblClick(print::Ctl label) { open(label, false); }

void TextBlockEditor::lbPhones_Click(print::Ctl label) { open(label, true); }

void TextBlockEditor::open(print::Ctl label, bool singleClick) {
  const print::Page* page = container_.preview->page();
  if (!page) return;
  const std::optional<printing::TextBlock> block = printing::TextBlockOf(page->templateName(), label.Name(), label.Index());
  // Both kinds of click arrive here for the same label, so a block opens only on its own kind.
  if (!block || block->singleClick != singleClick) return;
  try {
    txHeader->setGeometry(container_.preview->rectOf(label));
    txHeader->setText(label.Caption());
    // Set before SetFocus: the focus handler reads edited_ to decide whether to explain the keys.
    edited_ = block;
    label_ = label;
    txHeader->setVisible(true);
    txHeader->raise();
    txHeader->SetFocus();
  } catch (const vb::Error& e) {
    printing::showContainerError(e, page->templateName() + QLatin1Char(' ') + label.Name() +
                                        (singleClick ? QStringLiteral("_Click") : QStringLiteral("_DblClick")));
  }
}

void TextBlockEditor::leave() {
  edited_.reset();
  label_.reset();
  txHeader->setVisible(false);
}

void TextBlockEditor::txHeader_GotFocus() {
  if (edited_ && edited_->keysHelp) ShowEditKeysHelp();
}

// The key code is passed by reference, and zeroing it marks the key as used up; other keys pass
// through unchanged.
void TextBlockEditor::txHeader_KeyDown(int& KeyCode, int) {
  if (!edited_) return;
  if (KeyCode == kF3) {
    KeyCode = 0;
    leave();
  } else if (KeyCode == kF2) {
    KeyCode = 0;
    store();
  }
}

void TextBlockEditor::store() {
  const printing::TextBlock block = *edited_;
  // What does not fit the block's room would be cut on the page without a word. A block
  // that grows may run down to the page's foot (its footer, where it has one).
  if (label_) {
    print::Page* page = container_.preview->page();
    print::Pt room = label_->Height();
    if (block.grows && page) {
      const print::Pt foot = page->exists(u"fmFooter") ? (*page)(u"fmFooter").pageTop() : page->Height();
      // For a growing block whose top is at 500 points, 60 high, with the footer at 780, the room
      // is 280. The block's own height is the least it gets, even where the footer starts higher.
      room = std::max(room, foot - label_->pageTop());
    }
    const print::CaptionLines lines = print::captionLines(*label_, txHeader->Text(), room);
    if (!lines.fits()) {
      vb::MsgBox(TextTooLong(lines.held, lines.taken), vb::vbExclamation, vb::appTitle());
      return;
    }
  }
  // On a failed write the editor stays open with the typed text, and the report is not rebuilt.
  if (!clsReportsParts().WritePart(block.code, block.part, txHeader->Text())) return;
  leave();
  // The pages are laid out again from the stored text: none keeps the old one.
  container_.MakeReport();
}
