#include "DTPicker.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <functional>
#include <utility>

#include "Appearance.h"
#include "Runtime.h"
#include "VbError.h"

namespace vb {

namespace {

bool isSeparator(QChar c) { return c == u'.' || c == u',' || c == u'/' || c == u'-' || c == u':' || c == u' '; }

// The date edit that takes a date typed digit by digit, as a worker types "01.01.2021"
// or a day clicked and "01": a digit typed where the worker has put the cursor replaces
// the part of the date it stands in, a section filled leads on to the next, and the
// separator typed after it is not taken a second time. While digits are being typed the
// date's changes are held: the date is told once it is whole (its last part typed in
// full, Enter, or the box left), never with the half-typed parts between.
class TypedDateEdit : public QDateTimeEdit {
 public:
  // `told` tells the picker's Change.
  explicit TypedDateEdit(std::function<void()> told) : told_(std::move(told)) {}

  bool holding() const { return holding_; }
  // Ends a typed date: its change, if it made one, is told now.
  void endTyping() {
    typedAt_ = -1;
    advanced_ = false;
    if (!holding_) return;
    holding_ = false;
    if (std::exchange(pending_, false)) told_();
  }
  void held() { pending_ = true; }
  // Enter and Escape end a typed date before the form's default or cancel button takes
  // them: a dialog closed by Enter knows the date typed. Installed after the control's
  // own watch, so that it sees the key first.
  void endTypingBeforeTheForm() { installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == this && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) endTyping();
    }
    return QDateTimeEdit::eventFilter(watched, event);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const QString text = e->text();
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool digit = plain && text.size() == 1 && text[0].isDigit();
    const bool separator = plain && text.size() == 1 && isSeparator(text[0]);
    if (separator && std::exchange(advanced_, false)) {
      e->accept();  // the section filled has already led on
      return;
    }
    advanced_ = false;
    if (!digit) {
      QDateTimeEdit::keyPressEvent(e);
      if (!separator) endTyping();
      return;
    }
    QLineEdit* line = lineEdit();
    // The first digit where the worker put the cursor replaces the part it stands in.
    if (!line->hasSelectedText() && line->cursorPosition() != typedAt_) setSelectedSection(currentSection());
    holding_ = true;
    const int section = currentSectionIndex();
    QDateTimeEdit::keyPressEvent(e);
    typedAt_ = line->cursorPosition();
    advanced_ = currentSectionIndex() != section;
    if (section == sectionCount() - 1 && lastSectionFull()) endTyping();
  }
  void focusInEvent(QFocusEvent* e) override {
    typedAt_ = -1;
    QDateTimeEdit::focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QDateTimeEdit::focusOutEvent(e);  // a half-typed part falls back to the date it had
    endTyping();
  }
  void mousePressEvent(QMouseEvent* e) override {
    endTyping();
    QDateTimeEdit::mousePressEvent(e);
  }
  void stepBy(int steps) override {
    endTyping();
    QDateTimeEdit::stepBy(steps);
  }

 private:
  // The last part holds as many digits as its pattern ("yyyy" four, the others two).
  bool lastSectionFull() const {
    const QDateTimeEdit::Section last = sectionAt(sectionCount() - 1);
    const int digits = last == QDateTimeEdit::YearSection && displayFormat().contains(QStringLiteral("yyyy")) ? 4 : 2;
    return sectionText(last).size() >= digits;
  }

  std::function<void()> told_;
  bool holding_ = false;
  bool pending_ = false;
  bool advanced_ = false;
  int typedAt_ = -1;
};

TypedDateEdit* typing(QDateTimeEdit* edit) { return static_cast<TypedDateEdit*>(edit); }

}  // namespace

DTPicker::DTPicker(QWidget* container, const QString& name)
    : Control(container, name), edit_(new TypedDateEdit([this] { fromEventLoop([this] { Change(); }); })) {
  edit_->setLocale(formsLocale());
  edit_->setCalendarPopup(true);
  edit_->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
  setInner(edit_);
  typing(edit_)->endTypingBeforeTheForm();
  applyFormat();
  connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (typing(edit_)->holding())
      typing(edit_)->held();
    else
      fromEventLoop([this] { Change(); });
  });
  if (QCalendarWidget* cal = edit_->calendarWidget())
    connect(cal, &QCalendarWidget::clicked, this, [this] { fromEventLoop([this] { CloseUp(); }); });
}

Variant DTPicker::Value() const {
  if (check_ && !check_->isChecked()) return Null;
  return Variant(Date::fromQDateTime(edit_->dateTime()));
}

void DTPicker::setValue(const Variant& v) {
  if (v.isNull() || v.isEmpty()) {
    if (!check_) vb::raise(380);
    check_->setChecked(false);
    return;
  }
  const Date d = v.toDate();
  // A date set by the program is told at once, whatever the worker had begun to type.
  typing(edit_)->endTyping();
  if (check_) check_->setChecked(true);
  edit_->setDateTime(d.toQDateTime());
}

void DTPicker::setCheckBox(bool on) {
  if (on == (check_ != nullptr)) return;
  if (on) {
    check_ = new QCheckBox(this);
    check_->setChecked(true);
    check_->show();
    watch(check_);
    connect(check_, &QCheckBox::toggled, this, [this](bool ticked) {
      edit_->setEnabled(ticked);
      fromEventLoop([this] { Change(); });
    });
  } else {
    delete check_;
    check_ = nullptr;
    edit_->setEnabled(true);
  }
  layoutParts();
}

void DTPicker::resizeEvent(QResizeEvent* e) {
  Control::resizeEvent(e);
  layoutParts();
}

void DTPicker::layoutParts() {
  if (!check_) {
    edit_->setGeometry(rect());
    return;
  }
  const int w = check_->sizeHint().width();
  check_->setGeometry(0, 0, w, height());
  edit_->setGeometry(w, 0, std::max(0, width() - w), height());
}

void DTPicker::setFormat(int f) {
  format_ = f;
  applyFormat();
}

void DTPicker::setCustomFormat(const QString& f) {
  custom_ = f;
  applyFormat();
}

void DTPicker::applyFormat() {
  switch (format_) {
    case dtpLongDate: edit_->setDisplayFormat(QStringLiteral("d MMMM yyyy")); break;
    case dtpTime: edit_->setDisplayFormat(QStringLiteral("HH:mm:ss")); break;
    case dtpCustom:
      if (!custom_.isEmpty()) {
        edit_->setDisplayFormat(custom_);
        break;
      }
      [[fallthrough]];
    default: edit_->setDisplayFormat(QStringLiteral("dd.MM.yyyy")); break;
  }
}

Date DTPicker::MinDate() const { return Date::fromQDateTime(edit_->minimumDateTime()); }
void DTPicker::setMinDate(Date d) { edit_->setMinimumDateTime(d.toQDateTime()); }
Date DTPicker::MaxDate() const { return Date::fromQDateTime(edit_->maximumDateTime()); }
void DTPicker::setMaxDate(Date d) { edit_->setMaximumDateTime(d.toQDateTime()); }
int DTPicker::Year() const { return edit_->date().year(); }
int DTPicker::Month() const { return edit_->date().month(); }
int DTPicker::Day() const { return edit_->date().day(); }

MonthView::MonthView(QWidget* container, const QString& name) : Control(container, name) {}

QCalendarWidget* MonthView::calendar() const {
  if (calendar_) return calendar_;
  auto* self = const_cast<MonthView*>(this);
  calendar_ = new QCalendarWidget();
  calendar_->setLocale(formsLocale());
  calendar_->setGridVisible(true);
  self->setInner(calendar_);
  // The grid of days has the focus and takes Enter and the arrows for itself: the
  // control's KeyDown sees the keys typed there first, as every control's does (Enter
  // takes the day chosen, Escape closes the view).
  if (auto* days = calendar_->findChild<QAbstractItemView*>()) {
    self->days_ = days;
    days->installEventFilter(self);
  }
  connect(calendar_, &QCalendarWidget::clicked, self,
          [self](QDate d) { fromEventLoop([&] { self->DateClick(Date::fromQDate(d)); }); });
  connect(calendar_, &QCalendarWidget::selectionChanged, self,
          [self] { fromEventLoop([self] { self->SelChange(); }); });
  return calendar_;
}

Date MonthView::Value() const { return Date::fromQDate(calendar()->selectedDate()); }
void MonthView::setValue(Date d) { calendar()->setSelectedDate(d.toQDate()); }

bool MonthView::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  // Of the grid of days only the keys: its clicks are the calendar's own. A key the grid
  // gives on to the calendar around it was seen already.
  if (days_ && watched == days_ && !key) return false;
  if (days_ && watched == calendar_ && key) return false;
  return Control::eventFilter(watched, event);
}

void MonthView::setVisible(bool visible) {
  if (visible) calendar();
  Control::setVisible(visible);
}

void MonthView::showEvent(QShowEvent* e) {
  // Shown with its window, never shown on its own before.
  if (!calendar_) calendar()->show();
  Control::showEvent(e);
}

}  // namespace vb
