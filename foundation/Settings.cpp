#include "foundation/Settings.h"

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/WorkText.h"

using vb::Variant;

namespace {

// One numbered store: a table of number and value in one of the two databases. The
// stores have no index and hold about a hundred rows, so every call reads the table
// afresh and takes the first row of a number; nothing is cached, so every read sees
// what another window stored last.
struct Store {
  dao::Database& db;
  const char* table;
  const char* numberField;
  const char* valueField;
  const char* readTitle;
  bool trims;  // the local store trims what it reads, the shared one gives it as stored
  void (*set)(std::int16_t, const QString&);
};

Store localStore() { return {SettingsDb, "tPar", "Number", "Value", "ReadPar ", true, &SetPar}; }
Store sharedStore() { return {MainDb, "CartPar", "Doc", "Proc", "ReadParTotal ", false, &SetParTotal}; }

QString criterion(const Store& s, std::int16_t number) {
  return QLatin1Char('[') + QLatin1String(s.numberField) + QStringLiteral("]=") + QString::number(number);
}

void write(const Store& s, std::int16_t number, const QString& text) {
  dao::Recordset rs = s.db.OpenRecordset(QLatin1String(s.table), dao::dbOpenDynaset, dao::dbSeeChanges);
  bool found = false;
  if (!rs.Eof()) {
    rs.FindFirst(criterion(s, number));
    found = !rs.NoMatch();
  }
  if (found) {
    rs.Edit();
    // An emptied setting keeps one blank, so the row stays and reads back as unset.
    rs(s.valueField) = text.isEmpty() ? QStringLiteral(" ") : text;
  } else {
    rs.AddNew();
    rs(s.numberField) = Variant(number);
    rs(s.valueField) = text;
  }
  rs.Update();
}

QString read(const Store& s, std::int16_t number, const Variant& defaultValue) {
  QString defaultText;
  try {
    defaultText = defaultValue.toString();
    // The setting's first row alone, found by its number: a journal reads several
    // settings on every load, and the store is not read whole for each.
    const QString table = QLatin1String(s.table), numberField = QLatin1String(s.numberField);
    dao::Recordset rs = s.db.OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = ?")
                                               .arg(QLatin1String(s.valueField), table, numberField),
                                           dao::dbOpenSnapshot, 0, {Variant(number)});
    if (rs.Eof()) {
      rs.Close();
      // An empty store (every row deleted) gives defaults without writing them.
      if (s.db.OpenRecordset(QStringLiteral("SELECT TOP 1 [%1] FROM [%2]").arg(numberField, table), dao::dbOpenSnapshot).Eof())
        return defaultText;
      // A setting read for the first time is stored with its default, so that it can
      // be found and changed in the table afterwards.
      s.set(number, defaultText);
      return defaultText;
    }
    const Variant v = rs(0).Value();
    if (v.isNull()) return defaultText;
    const QString text = s.trims ? TrimBlanks(v.toString()) : v.toString();
    return text.isEmpty() ? defaultText : text;
  } catch (const vb::Error& e) {
    vb::showErrorTwoBlanks(e, QLatin1String(s.readTitle) + QString::number(number));
    // A store that cannot be read must not hand its callers an empty text in place of
    // the setting they rely on: they get the default they asked for.
    return defaultText;
  }
}

}  // namespace

QString ReadPar(std::int16_t number, const Variant& defaultValue) { return read(localStore(), number, defaultValue); }

void SetPar(std::int16_t number, const QString& text) {
  try {
    write(localStore(), number, text);
  } catch (const vb::Error& e) {
    vb::showErrorTwoBlanks(e, QStringLiteral("SetPar ") + QString::number(number) + u' ' + text);
  }
}

QString ReadParTotal(std::int16_t number, const Variant& defaultValue) {
  return read(sharedStore(), number, defaultValue);
}

void WriteParTotal(std::int16_t number, const QString& text) { write(sharedStore(), number, text); }

void SetParTotal(std::int16_t number, const QString& text) {
  try {
    write(sharedStore(), number, text);
  } catch (const vb::Error& e) {
    vb::showErrorTwoBlanks(e, QStringLiteral("SetParTotal ") + QString::number(number));
  }
}

std::int32_t SynhStamp() {
  const QString counter = ReadParTotal(30, Variant(0)).trimmed();
  return (counter.isEmpty() ? 0 : Variant(counter).toLong()) + 1;
}
