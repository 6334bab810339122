// The previous version's Access file, read through libmdb (mdbtools), never written.
#include <mdbtools.h>

#include <QByteArray>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <vector>

#include "VbDate.h"
#include "VbError.h"
#include "exchange/OldBase.h"

namespace {

// The format libmdb writes dates in; read back below.
constexpr const char* kMdbDateFormat = "%Y-%m-%d %H:%M:%S";

vb::Variant mdbValue(int type, const QByteArray& text) {
  const QString s = QString::fromUtf8(text);
  switch (type) {
    case MDB_BOOL:
      return vb::Variant(s == QLatin1String("1"));
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
      return vb::Variant(static_cast<long long>(s.toLongLong()));
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
      return vb::Variant(s.toDouble());
    case MDB_DATETIME: {
      const QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      return dt.isValid() ? vb::Variant(vb::Date::fromQDateTime(dt)) : vb::Variant::null();
    }
    default:
      return vb::Variant(s);
  }
}

struct MdbTableCloser {
  void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using MdbTable = std::unique_ptr<MdbTableDef, MdbTableCloser>;

// A damaged file, in the worker's words: what could not be read of it.
[[noreturn]] void raiseDamaged(const QString& what) { throw vb::Error(3343, what); }

QString quoted(const QString& name) { return QStringLiteral("«") + name + QStringLiteral("»"); }

// libmdb passes over a data page it cannot take (a damaged one) and ends a table at the
// first page it cannot read (a cut file), without a word. The count the table's
// definition keeps tells a whole table from a part. whatWasRead begins the sentence
// ("таблица «X» прочитана").
void checkWhole(const QString& whatWasRead, std::size_t read, unsigned stored) {
  if (read < stored)
    raiseDamaged(whatWasRead + QStringLiteral(" не полностью: строк ") + QString::number(read) + QStringLiteral(" из ") +
                 QString::number(stored));
}

// The catalogue (MSysObjects, whose definition is always on page 2) read whole: a part
// of it would make tables of the base look missing.
void checkCatalogue(MdbHandle* mdb) {
  MdbCatalogEntry entry{};
  entry.mdb = mdb;
  entry.object_type = MDB_TABLE;
  entry.table_pg = 2;
  std::snprintf(entry.object_name, sizeof entry.object_name, "%s", "MSysObjects");
  const MdbTable t(mdb_read_table(&entry));
  if (!t || !mdb_read_columns(t.get())) raiseDamaged(QStringLiteral("каталог таблиц не читается"));
  mdb_rewind_table(t.get());
  std::size_t read = 0;
  while (mdb_fetch_row(t.get())) ++read;
  checkWhole(QStringLiteral("каталог таблиц прочитан"), read, t->num_rows);
}

class OldBaseFile : public OldBase {
 public:
  OldBaseFile(MdbHandle* mdb, QStringList tables) : mdb_(mdb), tables_(std::move(tables)) {}
  ~OldBaseFile() override { mdb_close(mdb_); }
  OldBaseFile(const OldBaseFile&) = delete;
  OldBaseFile& operator=(const OldBaseFile&) = delete;

  bool hasTable(const QString& name) const override { return tables_.contains(name); }

  QStringList fieldsOf(const QString& name) const override {
    QStringList fields;
    if (!hasTable(name)) return fields;
    const MdbTable t = open(name);
    for (unsigned i = 0; i < t->num_cols; ++i)
      fields << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name);
    return fields;
  }

  OldTable table(const QString& name) const override {
    if (!hasTable(name))
      throw vb::Error(3078, QStringLiteral("Ядру базы данных Microsoft Jet не удается найти входную таблицу или запрос '") +
                                name + QStringLiteral("'."));
    const MdbTable t = open(name);
    OldTable out;
    const unsigned cols = t->num_cols;
    std::vector<QByteArray> buffers(cols);
    std::vector<int> lengths(cols, 0);
    std::vector<int> types(cols, 0);
    for (unsigned i = 0; i < cols; ++i) {
      const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
      out.fields << QString::fromUtf8(col->name);
      types[i] = col->col_type;
      buffers[i] = QByteArray(static_cast<int>(mdb_->bind_size) + 1, '\0');
      mdb_bind_column(t.get(), static_cast<int>(i) + 1, buffers[i].data(), &lengths[i]);
    }
    mdb_rewind_table(t.get());
    const unsigned stored = t->num_rows;
    while (mdb_fetch_row(t.get())) {
      std::vector<vb::Variant> row;
      row.reserve(cols);
      for (unsigned i = 0; i < cols; ++i) {
        // libmdb gives an empty cell and an empty text alike: both are read as Null.
        if (lengths[i] <= 0 && types[i] != MDB_BOOL) {
          row.push_back(vb::Variant::null());
          continue;
        }
        row.push_back(mdbValue(types[i], QByteArray(buffers[i].constData())));
      }
      out.rows.push_back(std::move(row));
    }
    checkWhole(QStringLiteral("таблица ") + quoted(name) + QStringLiteral(" прочитана"), out.rows.size(), stored);
    return out;
  }

 private:
  // The table's definition; the catalogue names it, so one that cannot be read is damage.
  MdbTable open(const QString& name) const {
    QByteArray utf8 = name.toUtf8();
    MdbTable t(mdb_read_table_by_name(mdb_, utf8.data(), MDB_TABLE));
    if (!t || !mdb_read_columns(t.get())) raiseDamaged(QStringLiteral("таблица ") + quoted(name) + QStringLiteral(" не читается"));
    return t;
  }

  MdbHandle* mdb_;
  QStringList tables_;
};

}  // namespace

std::unique_ptr<OldBase> OpenOldBaseFile(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable())
    throw vb::Error(3024, QStringLiteral("Не удалось найти файл '") + path + QStringLiteral("'."));
  // The previous version ran on Russian Windows: a Jet 3 file's texts are in code page
  // 1251, whatever its header says (without this libmdb takes the header's page, 1252
  // when it names none). Jet 4 keeps its texts in UCS-2 and is not affected.
  qputenv("MDB_JET3_CHARSET", "CP1251");
  MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
  if (!mdb) throw vb::Error(3343, QStringLiteral("Нераспознаваемый формат базы данных '") + path + QStringLiteral("'."));
  mdb_set_date_fmt(mdb, kMdbDateFormat);
  QStringList tables;
  if (GPtrArray* catalog = mdb_read_catalog(mdb, MDB_TABLE)) {
    for (guint i = 0; i < catalog->len; ++i) {
      const auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
      if (entry->object_type == MDB_TABLE) tables << QString::fromUtf8(entry->object_name);
    }
  } else {
    mdb_close(mdb);
    throw vb::Error(3343, QStringLiteral("Нераспознаваемый формат базы данных '") + path + QStringLiteral("'."));
  }
  auto base = std::make_unique<OldBaseFile>(mdb, tables);
  try {
    checkCatalogue(mdb);
  } catch (const vb::Error& e) {
    throw vb::Error(e.number(), QStringLiteral("Файл '") + path + QStringLiteral("' повреждён: ") + e.description() + u'.');
  }
  return base;
}
