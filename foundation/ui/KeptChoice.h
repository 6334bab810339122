#pragma once
// A chooser above a reference editor's list that names whose rows the list shows (the
// manufacturer of the models): a myComboBox over a query of Id and name, showing the
// name, whose choice is kept in two local settings (the Id and the name), so that the
// window, or another window keeping the same two settings, shows it again next time.
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
class myComboBox;

struct KeptChoice {
  std::int16_t idSetting = 0;
  std::int16_t nameSetting = 0;

  // The chooser on the window: a row chosen calls chosen(); Escape and leaving it close
  // its list, and it comes to the front when it takes the focus.
  static myComboBox* make(QWidget* container, const QString& name, const std::function<void()>& chosen);
  // Lays its list out over the query (the name alone shown, the open-list button, no
  // clear button) and shows the choice kept, its list closed.
  void show(myComboBox* combo, const QString& sql) const;
  // Shows the choice kept again, where the one made could not be taken.
  void restore(myComboBox* combo) const;
  // Keeps the choice the combo shows.
  void keep(const myComboBox* combo) const;
  // The Id the combo shows chosen; 0 when it shows no name.
  static std::int32_t chosen(const myComboBox* combo);
};
