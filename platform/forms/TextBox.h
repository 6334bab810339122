#pragma once
// VB's text box, single-line (also for passwords) or multi-line: Text (lines joined with
// CR LF), Locked, MaxLength, PasswordChar, Alignment, SelStart/SelLength/SelText; the
// Change event comes for every change of the text, typed or written by code. A
// single-line box too narrow for the figure it holds (an amount, a quantity) shows it
// whole in a smaller size rather than scroll its first digits out of sight.
#include "Control.h"

class QLineEdit;
class QPlainTextEdit;

namespace vb {

class TextBox : public Control {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* container, const QString& name = {}, bool multiLine = false);

  bool MultiLine() const { return multi_ != nullptr; }
  QString Text() const;
  void setText(const QString& t);
  bool Locked() const;
  void setLocked(bool on);
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n);
  QString PasswordChar() const { return passwordChar_; }
  void setPasswordChar(const QString& c);
  // 0 left, 1 right, 2 centre.
  int Alignment() const { return alignment_; }
  void setAlignment(int a);
  int SelStart() const;
  void setSelStart(int pos);
  int SelLength() const;
  void setSelLength(int n);
  QString SelText() const;
  void setSelText(const QString& t);

  Event<> Change;

 protected:
  bool enterGoesToDefaultButton() const override { return multi_ == nullptr; }
  Control* makeSibling(QWidget* container) const override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // The single-line box's figure in the size that shows it whole (Appearance.h).
  void fitFigure();

  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  QString passwordChar_;
  int maxLength_ = 0;
  int alignment_ = 0;
};

}  // namespace vb
