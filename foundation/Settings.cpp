#include "foundation/Settings.h"

#include "Dialogs.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/WorkText.h"

#include <memory>
#include <optional>
#include <unordered_map>

using vb::Variant;

namespace {

// One numbered store: a table of number and value in one of the two databases. The
// stores have no index and hold about a hundred rows; a read takes the first row of a
// number. The shared store is read afresh every time, so every read sees what another
// workstation stored last. The local one, which this workstation holds alone, is kept
// in memory as it was last read while nothing has been written to its file since.
struct Store {
  dao::Database& db;
  const char* table;
  const char* numberField;
  const char* valueField;
  const char* readTitle;
  bool trims;  // the local store trims what it reads, the shared one gives it as stored
  void (*set)(std::int16_t, const QString&);
};

// What a stored value reads as, empty for none (its default stands): the local store
// trims it, the shared one gives it as stored.
QString shownText(const Store& s, const Variant& v) {
  if (v.isNull()) return QString();
  return s.trims ? TrimBlanks(v.toString()) : v.toString();
}

Store localStore() { return {SettingsDb, "tPar", "Number", "Value", "ReadPar ", true, &SetPar}; }
Store sharedStore() { return {MainDb, "CartPar", "Doc", "Proc", "ReadParTotal ", false, &SetParTotal}; }

QString criterion(const Store& s, std::int16_t number) {
  return QLatin1Char('[') + QLatin1String(s.numberField) + QStringLiteral("]=") + QString::number(number);
}

// The local store as last read: the value shown (trimmed; empty for Null or blank)
// of each number's first row, while the file's contents stamp stays the same.
struct KeptStore {
  std::weak_ptr<dao::DatabaseImpl> db;
  std::uint64_t stamp = 0;
  std::unordered_map<std::int32_t, QString> values;
};
KeptStore kept;

bool keptIsOf(const Store& s) {
  return !kept.db.owner_before(s.db.impl()) && !s.db.impl().owner_before(kept.db) && !kept.db.expired();
}

// The value a setting shows, from the kept store while its file is unchanged since it was
// read; none when that cannot be vouched for or the store has no row of that number.
std::optional<QString> keptValue(const Store& s, std::int16_t number) {
  const auto stamp = s.db.contentsStamp();
  if (!stamp || !keptIsOf(s) || kept.stamp != *stamp) return std::nullopt;
  const auto it = kept.values.find(number);
  if (it == kept.values.end()) return std::nullopt;
  return it->second;
}

void write(const Store& s, std::int16_t number, const QString& text) {
  // The local store written with the value it shows already is left as it is: a login
  // sets some twenty settings, most of them unchanged, and each write is a transaction
  // of its own on the disk.
  if (s.trims)
    if (const std::optional<QString> held = keptValue(s, number); held && *held == TrimBlanks(text)) return;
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

// The settings from the kept store, read whole when its file has changed; false when
// that cannot be vouched for, or a number is missing from a store that holds rows (it
// is to be written with its default).
bool readKept(const Store& s, const std::vector<Setting>& settings, std::vector<QString>& values) {
  const auto before = s.db.contentsStamp();
  if (!before || !s.trims) return false;
  if (!keptIsOf(s) || kept.stamp != *before) {
    std::unordered_map<std::int32_t, QString> read;
    dao::Recordset rs = s.db.OpenRecordset(QStringLiteral("SELECT [%1], [%2] FROM [%3]")
                                               .arg(QLatin1String(s.numberField), QLatin1String(s.valueField),
                                                    QLatin1String(s.table)),
                                           dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      const Variant number = rs(0).Value();
      if (number.isNull()) continue;
      read.try_emplace(number.toLong(), shownText(s, rs(1).Value()));
    }
    rs.Close();
    const auto after = s.db.contentsStamp();
    if (!after) return false;
    kept = KeptStore{s.db.impl(), *after, std::move(read)};
  }
  if (!kept.values.empty())
    for (const Setting& setting : settings)
      if (!kept.values.contains(setting.number)) return false;
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const auto it = kept.values.find(settings[i].number);
    if (it != kept.values.end() && !it->second.isEmpty()) values[i] = it->second;
  }
  return true;
}

// Several settings of one store in one query: a journal reads several on every load,
// and the store is not read whole for each.
std::vector<QString> read(const Store& s, const std::vector<Setting>& settings) {
  std::vector<QString> values(settings.size());
  std::vector<bool> found(settings.size(), false);
  try {
    for (std::size_t i = 0; i < settings.size(); ++i) values[i] = settings[i].defaultValue.toString();
    if (readKept(s, settings, values)) return values;
    QString sql = QStringLiteral("SELECT [%1], [%2] FROM [%3] WHERE [%1] IN (")
                      .arg(QLatin1String(s.numberField), QLatin1String(s.valueField), QLatin1String(s.table));
    std::vector<Variant> numbers;
    for (const Setting& setting : settings) {
      sql += numbers.empty() ? QStringLiteral("?") : QStringLiteral(", ?");
      numbers.emplace_back(setting.number);
    }
    dao::Recordset rs = s.db.OpenRecordset(sql + u')', dao::dbOpenSnapshot, 0, numbers);
    std::size_t left = settings.size();
    // The first row of a number counts, as a search of the table finds it.
    for (; !rs.Eof() && left > 0; rs.MoveNext()) {
      const std::int32_t number = rs(0).Value().toLong();
      for (std::size_t i = 0; i < settings.size(); ++i) {
        if (found[i] || settings[i].number != number) continue;
        found[i] = true;
        --left;
        if (const QString text = shownText(s, rs(1).Value()); !text.isEmpty()) values[i] = text;
      }
    }
    rs.Close();
    if (left == 0) return values;
    // An empty store (every row deleted) gives defaults without writing them.
    if (s.db.OpenRecordset(QStringLiteral("SELECT TOP 1 [%1] FROM [%2]").arg(QLatin1String(s.numberField), QLatin1String(s.table)),
                           dao::dbOpenSnapshot)
            .Eof())
      return values;
    // A setting read for the first time is stored with its default, so that it can be
    // found and changed in the table afterwards.
    for (std::size_t i = 0; i < settings.size(); ++i)
      if (!found[i]) s.set(settings[i].number, values[i]);
    return values;
  } catch (const vb::Error& e) {
    // A store that cannot be read must not hand its callers an empty text in place of
    // the settings they rely on: they get the defaults they asked for.
    for (std::size_t i = 0; i < settings.size(); ++i) {
      vb::showErrorTwoBlanks(e, QLatin1String(s.readTitle) + QString::number(settings[i].number));
      values[i] = settings[i].defaultValue.toString();
    }
    return values;
  }
}

}  // namespace

QString ReadPar(std::int16_t number, const Variant& defaultValue) { return read(localStore(), {{number, defaultValue}})[0]; }

std::vector<QString> ReadPars(const std::vector<Setting>& settings) { return read(localStore(), settings); }

void SetPar(std::int16_t number, const QString& text) {
  try {
    write(localStore(), number, text);
  } catch (const vb::Error& e) {
    vb::showErrorTwoBlanks(e, QStringLiteral("SetPar ") + QString::number(number) + u' ' + text);
  }
}

QString ReadParTotal(std::int16_t number, const Variant& defaultValue) {
  return read(sharedStore(), {{number, defaultValue}})[0];
}

std::vector<QString> ReadParsTotal(const std::vector<Setting>& settings) { return read(sharedStore(), settings); }

void WriteParTotal(std::int16_t number, const QString& text) { write(sharedStore(), number, text); }

bool WriteChangedParTotal(std::int16_t number, const QString& defaultValue, const QString& asRead, const QString& now) {
  if (now == asRead) return false;
  const Store s = sharedStore();
  // Read as ReadParTotal reads it: the first row of the number, its default for none.
  QString stored = defaultValue;
  dao::Recordset rs = s.db.OpenRecordset(QStringLiteral("SELECT [%1], [%2] FROM [%3] WHERE [%1] = ?")
                                             .arg(QLatin1String(s.numberField), QLatin1String(s.valueField),
                                                  QLatin1String(s.table)),
                                         dao::dbOpenSnapshot, 0, {Variant(number)});
  if (!rs.Eof())
    if (const QString text = shownText(s, rs(1).Value()); !text.isEmpty()) stored = text;
  rs.Close();
  if (stored != asRead) dao::err::raise(dao::err::WriteConflict);
  write(s, number, now);
  return true;
}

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
