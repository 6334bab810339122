#include "DTPicker.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QResizeEvent>

#include "Appearance.h"
#include "Runtime.h"
#include "VbError.h"

namespace vb {

DTPicker::DTPicker(QWidget* container, const QString& name) : Control(container, name), edit_(new QDateTimeEdit()) {
  edit_->setLocale(formsLocale());
  edit_->setCalendarPopup(true);
  edit_->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
  setInner(edit_);
  applyFormat();
  connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] { fromEventLoop([this] { Change(); }); });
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
  connect(calendar_, &QCalendarWidget::clicked, self,
          [self](QDate d) { fromEventLoop([&] { self->DateClick(Date::fromQDate(d)); }); });
  connect(calendar_, &QCalendarWidget::selectionChanged, self,
          [self] { fromEventLoop([self] { self->SelChange(); }); });
  return calendar_;
}

Date MonthView::Value() const { return Date::fromQDate(calendar()->selectedDate()); }
void MonthView::setValue(Date d) { calendar()->setSelectedDate(d.toQDate()); }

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
