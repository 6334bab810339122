/*
 * Puts one set of text properties over two Qt editors. The constructor creates either a QLineEdit
 * or a QPlainTextEdit, so exactly one of line_ and multi_ is set, and the methods branch on that.
 * A text change in either editor raises Change through fromEventLoop; in a single-line box
 * fitFigure() first chooses the font size again, as it also does after a resize or a font change.
 */
#include "TextBox.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyle>
#include <QTextCursor>

#include "Appearance.h"
#include "Figures.h"
#include "Runtime.h"

namespace vb {

namespace {

// The application's style with the text box's own mask character in place of the
// style's bullet: a password box shows "*" for each character typed.
class MaskStyle : public QProxyStyle {
 public:
  explicit MaskStyle(QChar mask) : mask_(mask) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return mask_.unicode();
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

 private:
  QChar mask_;
};

// One style per mask character for the whole run; the application owns them, so they
// outlive every text box that uses them.
QStyle* maskStyle(QChar mask) {
  static QHash<QChar, QStyle*> styles;
  // A reference into the hash: a first request inserts a null entry, which is filled through s
  // below.
  QStyle*& s = styles[mask];
  if (!s) {
    s = new MaskStyle(mask);
    s->setParent(qApp);
    // Drops the entry when the application deletes the style, so that a later call makes a new one
    // instead of returning a dead pointer.
    QObject::connect(s, &QObject::destroyed, [mask] { styles.remove(mask); });
  }
  return s;
}

}  // namespace

TextBox::TextBox(QWidget* container, const QString& name, bool multiLine) : Control(container, name) {
  if (multiLine) {
    multi_ = new QPlainTextEdit();
    setInner(multi_);
    connect(multi_, &QPlainTextEdit::textChanged, this, [this] { fromEventLoop([this] { Change(); }); });
  } else {
    line_ = new QLineEdit();
    setInner(line_);
    connect(line_, &QLineEdit::textChanged, this, [this] {
      fitFigure();
      fromEventLoop([this] { Change(); });
    });
  }
}

void TextBox::resizeEvent(QResizeEvent* e) {
  Control::resizeEvent(e);
  fitFigure();
}

void TextBox::changeEvent(QEvent* e) {
  Control::changeEvent(e);
  if (e->type() == QEvent::FontChange) fitFigure();
}

void TextBox::fitFigure() {
  if (!line_) return;
  const QString text = line_->text();
  QFont fitted = font();
  // Only plainly shown figures are fitted; masked or other text keeps the designed font.
  if (line_->echoMode() == QLineEdit::Normal && print::isFigure(text)) {
    // The line's frame and the line edit's own margin of 2 pixels a side.
    const int frame = line_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line_);
    const QMargins margins = line_->textMargins();
    // With a width of 100, a frame of 1 and no text margins this leaves 100 - 2 - 4 - 1 = 93
    // pixels.
    const int room = line_->width() - 2 * frame - 4 - margins.left() - margins.right() - 1;
    fitted = figureFont(font(), text, room);
  }
  // The designed font is the box's own, inherited: set back as nothing of its own.
  if (fitted == font()) {
    // A default QFont sets no attributes of its own, so the editor follows the box's font again.
    if (line_->testAttribute(Qt::WA_SetFont)) line_->setFont(QFont());
  } else if (line_->font() != fitted) {
    line_->setFont(fitted);
  }
}

QString TextBox::Text() const {
  if (line_) return line_->text();
  QString t = multi_->toPlainText();
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return t;
}

void TextBox::setText(const QString& t) {
  if (line_) {
    // QLineEdit::setText moves the cursor to the end and drops the selection, so an equal text is
    // left alone.
    if (line_->text() != t) line_->setText(t);
    return;
  }
  QString plain = t;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Cuts after the line ends are converted, so each counts as one character: with a limit of 4,
  // "ab", CR LF, "cd" keeps "ab", LF, "c".
  if (maxLength_ > 0) plain.truncate(maxLength_);
  if (multi_->toPlainText() != plain) multi_->setPlainText(plain);
}

bool TextBox::Locked() const { return line_ ? line_->isReadOnly() : multi_->isReadOnly(); }

void TextBox::setLocked(bool on) {
  if (line_)
    line_->setReadOnly(on);
  else
    multi_->setReadOnly(on);
}

void TextBox::setMaxLength(int n) {
  maxLength_ = std::max(0, n);
  // Here 0 means no limit, but QLineEdit would take it as room for nothing; 32767 is its own
  // default. Text already longer than a new limit is cut by the editor.
  if (line_) line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TextBox::setPasswordChar(const QString& c) {
  passwordChar_ = c.left(1);
  if (!line_) return;
  line_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
  if (!passwordChar_.isEmpty()) line_->setStyle(maskStyle(passwordChar_.at(0)));
}

void TextBox::setAlignment(int a) {
  alignment_ = a;
  // Values other than 1 and 2 fall back to left.
  const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  if (line_) line_->setAlignment(h | Qt::AlignVCenter);
}

int TextBox::SelStart() const {
  // selectionStart() is -1 when nothing is selected, so the cursor position stands in.
  if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
  return multi_->textCursor().selectionStart();
}

void TextBox::setSelStart(int pos) {
  pos = std::clamp(pos, 0, static_cast<int>(Text().size()));
  if (line_) {
    line_->deselect();
    line_->setCursorPosition(pos);
    return;
  }
  QTextCursor c = multi_->textCursor();
  // Text() counts a line end as two characters and the document as one, so the first clamp can
  // still allow a position past the document's end, which QTextCursor refuses.
  c.setPosition(std::min(pos, static_cast<int>(multi_->toPlainText().size())));
  multi_->setTextCursor(c);
}

int TextBox::SelLength() const {
  if (line_) return static_cast<int>(line_->selectedText().size());
  const QTextCursor c = multi_->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void TextBox::setSelLength(int n) {
  // Selects from the current start, so SelStart has to be set first; setting it afterwards drops
  // the selection.
  const int start = SelStart();
  if (line_) {
    line_->setSelection(start, std::max(0, n));
    return;
  }
  QTextCursor c = multi_->textCursor();
  c.setPosition(start);
  // KeepAnchor leaves the anchor at start and moves only the other end. In a document of 5
  // characters, start 2 and length 10 select 2 to 5.
  c.setPosition(std::min(start + std::max(0, n), static_cast<int>(multi_->toPlainText().size())), QTextCursor::KeepAnchor);
  multi_->setTextCursor(c);
}

QString TextBox::SelText() const {
  if (line_) return line_->selectedText();
  return multi_->textCursor().selectedText();
}

// Replaces the selection, or inserts at the cursor when there is none.
void TextBox::setSelText(const QString& t) {
  if (line_)
    line_->insert(t);
  else
    multi_->insertPlainText(t);
}

Control* TextBox::makeSibling(QWidget* container) const {
  // The kind of editor is fixed at construction, so it is passed here; the text is not copied.
  auto* t = new TextBox(container, objectName(), multi_ != nullptr);
  t->setMaxLength(maxLength_);
  t->setPasswordChar(passwordChar_);
  t->setAlignment(alignment_);
  t->setLocked(Locked());
  return t;
}

}  // namespace vb
