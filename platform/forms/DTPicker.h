#pragma once
// VB's date picker: Value is a date (with its time of day), or Null while the picker
// shows its check box (CheckBox) unticked: a date field that may hold no date. Format 0
// long date, 1 short date (dd.mm.yyyy, the default), 2 time, 3 CustomFormat.
// Change follows every change of Value; a date typed digit by digit changes it once, when
// it is whole (its last part typed, Enter, Escape, or the box left). CloseUp the closing
// of the calendar.
#include "Control.h"
#include "Variant.h"

class QCalendarWidget;
class QCheckBox;
class QDateTimeEdit;

namespace vb {

enum DtpFormat : int { dtpLongDate = 0, dtpShortDate = 1, dtpTime = 2, dtpCustom = 3 };

class DTPicker : public Control {
  Q_OBJECT
 public:
  explicit DTPicker(QWidget* container, const QString& name = {});

  // A vb::Date, or Null when the check box is shown and unticked.
  Variant Value() const;
  // Null unticks the check box (error 380 without one); a date ticks it.
  void setValue(const Variant& v);
  bool CheckBox() const { return check_ != nullptr; }
  void setCheckBox(bool on);
  int Format() const { return format_; }
  void setFormat(int f);
  QString CustomFormat() const { return custom_; }
  void setCustomFormat(const QString& f);
  Date MinDate() const;
  void setMinDate(Date d);
  Date MaxDate() const;
  void setMaxDate(Date d);
  int Year() const;
  int Month() const;
  int Day() const;

  Event<> Change;
  Event<> CloseUp;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void layoutParts();
  void applyFormat();
  QDateTimeEdit* edit_;
  QCheckBox* check_ = nullptr;
  int format_ = dtpShortDate;
  QString custom_;
};

// VB's month view: a month calendar; Value is the chosen day.
class MonthView : public Control {
  Q_OBJECT
 public:
  explicit MonthView(QWidget* container, const QString& name = {});

  Date Value() const;
  void setValue(Date d);
  void setVisible(bool visible) override;

  Event<Date> DateClick;
  Event<> SelChange;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A window's month view mostly stays hidden: the calendar, costly to build, is made
  // when it is first shown or its day is first set or read.
  QCalendarWidget* calendar() const;
  mutable QCalendarWidget* calendar_ = nullptr;
  // The grid of days inside the calendar, which has the keyboard's focus.
  mutable QWidget* days_ = nullptr;
};

}  // namespace vb
