#include "TableDefs.h"

#include <algorithm>

#include "JetErrors.h"
#include "RussianText.h"
#include "SchemaStore.h"
#include "TableText.h"
#include "Transaction.h"

namespace dao {

using schema::Statement;

namespace {

// Kinds of catalogue rows. A default row keeps a field's default as it was given, under the
// field's name; a primary row keeps the key's field names, joined by semicolons, under the index's
// name.
constexpr const char* kDefault = "default";
constexpr const char* kPrimary = "primary";

bool isText(DataType t) { return t == dbText || t == dbMemo; }

// Jet's text of a default that was made without the schema objects (Jet DDL): the
// SQLite expression with its outer parentheses taken off.
QString jetDefault(const QString& sqliteDefault) {
  QString d = sqliteDefault.trimmed();
  while (d.startsWith(u'(') && d.endsWith(u')')) d = d.mid(1, d.size() - 2).trimmed();
  // The two clock functions go back to Jet's spelling: "(jet_now())" loses its parentheses above
  // and leaves here as "=Now()". Other expressions stay in SQLite's form.
  if (d.compare(QLatin1String("jet_now()"), Qt::CaseInsensitive) == 0) return QStringLiteral("=Now()");
  if (d.compare(QLatin1String("jet_date()"), Qt::CaseInsensitive) == 0) return QStringLiteral("=Date()");
  return d;
}

QString quotedList(const std::vector<QString>& names) {
  QString out;
  for (const QString& n : names) {
    if (!out.isEmpty()) out += QStringLiteral(", ");
    out += quoteName(n);
  }
  return out;
}

// For callers about to rewrite a table: text that does not split into items raises here, before a
// half-read definition can be written back.
schema::TableText tableText(sqlite3* db, const QString& table) {
  schema::TableText text;
  if (!text.parse(schema::storedTable(db, table).sql)) err::raise(err::OperationNotSupported);
  return text;
}

// The relations in which the table is the detail. Text that cannot be parsed gives an empty list,
// not an error, and items that are no named foreign key are passed over.
std::vector<schema::ForeignKey> foreignKeys(const QString& sql) {
  std::vector<schema::ForeignKey> out;
  schema::TableText text;
  if (!text.parse(sql)) return out;
  for (const QString& item : text.items)
    if (auto fk = schema::parseForeignKey(item)) out.push_back(*fk);
  return out;
}

// The column definition of a field whose rules change, keeping a UNIQUE that Jet DDL
// may have put after it.
QString redefinedColumn(const QString& oldItem, const FieldDef& field) {
  QString item = columnDefinition(field);
  if (oldItem.trimmed().endsWith(QLatin1String("UNIQUE"), Qt::CaseInsensitive)) item += QStringLiteral(" UNIQUE");
  return item;
}

// Called before a Transaction is opened, so a read-only database gives Jet's error and not a
// failure in the middle of the SQL.
void requireUpdatable(const Database& db) {
  if (!db.Updatable()) err::raise(err::ReadOnly);
}

}  // namespace

int fieldSize(const FieldDef& f) {
  switch (f.type) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    // A text without a size counts as 255 characters, the same value load() fills in.
    case dbText: return f.size > 0 ? f.size : 255;
    default: return 0;
  }
}

int fieldAttributes(const FieldDef& f) { return f.autoIncrement ? dbAutoIncrField : 0; }

// ---------------------------------------------------------------------------------------
// TableDef

TableDef::TableDef(const QString& name) : name_(name) {}

// The pointer leads into fields_, so it is invalid once the list changes or load() runs. The same
// holds for index() and fieldAnyCase().
const FieldDef* TableDef::field(QStringView name) const {
  for (const FieldDef& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const IndexDef* TableDef::index(QStringView name) const {
  for (const IndexDef& i : indexes_)
    if (i.name == name) return &i;
  return nullptr;
}

const FieldDef* TableDef::fieldAnyCase(QStringView name) const {
  for (const FieldDef& f : fields_)
    if (vb::text::equal(f.name, name)) return &f;
  return nullptr;
}

// Gives a position, not a pointer, because the callers erase or replace the entry at that place.
// With no match it raises and leaves *index untouched.
void TableDef::requireField(QStringView name, int* index) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (vb::text::equal(fields_[i].name, name)) {
      *index = static_cast<int>(i);
      return;
    }
  }
  err::raise(err::ItemNotFound);
}

// Rebuilds the whole object from the database. The fields must be read before the indexes, because
// the counter's primary index is recognised by the autoIncrement of its field.
void TableDef::load() {
  sqlite3* db = db_.handle();
  const schema::StoredTable stored = schema::storedTable(db, name_);
  if (stored.name.isEmpty()) err::raise(err::ItemNotFound);
  // The stored spelling replaces the caller's; the index prefix below is compared exactly and
  // depends on it.
  name_ = stored.name;
  updatable_ = db_.Updatable();
  schema::TableText text;
  text.parse(stored.sql);
  const std::vector<schema::CatalogueRow> cat = schema::catalogue(db, name_);
  auto catalogued = [&](const char* kind, QStringView name) -> const schema::CatalogueRow* {
    for (const auto& row : cat)
      if (row.kind == QLatin1String(kind) && vb::text::equal(row.name, name)) return &row;
    return nullptr;
  };

  fields_.clear();
  indexes_.clear();
  int keyColumns = 0;
  {
    Statement st(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
    st.bind(1, name_);
    while (st.step()) {
      FieldDef f;
      f.name = st.text(0);
      const QString declared = st.text(1);
      const DeclaredType d = typeFromDeclaration(declared);
      // An unknown declaration is treated as a Memo. Only a Text carries a size, 255 when none is
      // declared; the other types get 0.
      f.type = d.known ? d.type : dbMemo;
      f.size = f.type == dbText ? (d.size > 0 ? d.size : 255) : 0;
      f.required = st.integer(2) != 0;
      if (st.integer(4) > 0) {
        ++keyColumns;
        // SQLite makes a key column the rowid only when its type is exactly INTEGER. The mark is
        // provisional: after the loop it is taken back if the key turns out to have several
        // columns.
        f.autoIncrement = declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
      }
      const int item = text.columnItem(f.name);
      f.allowZeroLength = isText(f.type) && !(item >= 0 && schema::refusesZeroLength(text.items[static_cast<size_t>(item)]));
      // The catalogue comes first because it holds the default in the caller's own words; SQLite's
      // expression serves only for fields without such a row.
      if (const auto* row = catalogued(kDefault, f.name)) f.defaultValue = row->value;
      else if (!st.isNull(3)) f.defaultValue = jetDefault(st.text(3));
      fields_.push_back(std::move(f));
    }
  }
  // Only a key of one INTEGER column is the rowid, SQLite's own counter.
  if (keyColumns != 1)
    for (FieldDef& f : fields_) f.autoIncrement = false;

  std::vector<QString> relationNames;
  for (const auto& fk : foreignKeys(stored.sql)) relationNames.push_back(fk.name);

  // A primary index on the counter lives in the catalogue alone.
  for (const auto& row : cat) {
    if (row.kind != QLatin1String(kPrimary)) continue;
    IndexDef ix;
    ix.name = row.name;
    ix.primary = ix.unique = true;
    bool fieldsThere = true;
    for (const QString& f : row.value.split(u';', Qt::SkipEmptyParts)) {
      const FieldDef* fd = fieldAnyCase(f);
      if (!fd) fieldsThere = false;
      else ix.fields.push_back(fd->name);
    }
    // Only a row naming one existing counter field is taken. Any other primary index is a real
    // SQLite index, which the list below brings in, so adding it here would show it twice.
    if (fieldsThere && !ix.fields.empty() && ix.fields.size() == 1 && fieldAnyCase(ix.fields[0])->autoIncrement)
      indexes_.push_back(ix);
  }
  {
    Statement list(db, "SELECT name, \"unique\", partial FROM pragma_index_list(?1)");
    list.bind(1, name_);
    const QString prefix = name_ + u'.';
    while (list.step()) {
      IndexDef ix;
      const QString stored = list.text(0);
      // SQLite's index names are shared by the whole database, Jet's by one table only, so the
      // stored name carries the table: "CartNorm.Id" is shown as "Id". A name without the prefix
      // is shown as it stands.
      ix.name = stored.startsWith(prefix) ? stored.mid(prefix.size()) : stored;
      ix.unique = list.integer(1) != 0;
      // createIndex writes an index that ignores Nulls with a WHERE clause, so SQLite's partial
      // flag is read back as that rule.
      ix.ignoreNulls = list.integer(2) != 0;
      ix.primary = catalogued(kPrimary, ix.name) != nullptr;
      for (const QString& r : relationNames)
        if (vb::text::equal(r, ix.name)) ix.foreign = true;
      Statement info(db, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
      info.bind(1, stored);
      // An index on an expression (a date read from a text) is SQLite's alone: Jet has
      // no such index, and the table's definition does not show it.
      bool onFields = true;
      while (info.step()) {
        // SQLite gives a Null name for a key part that is not a named column; one such part leaves
        // the whole index out.
        if (info.isNull(0)) onFields = false;
        else ix.fields.push_back(info.text(0));
      }
      if (onFields) indexes_.push_back(std::move(ix));
    }
  }
  // Puts the counter's primary index, which was added first, in its place by name among the
  // others.
  std::sort(indexes_.begin(), indexes_.end(),
            [](const IndexDef& a, const IndexDef& b) { return vb::text::compare(a.name, b.name) < 0; });
}

// Before the table is appended the lists in memory are its only definition, so there is nothing to
// read again.
void TableDef::Refresh() {
  if (appended_) load();
}

namespace {

// Creates the index in SQLite and, for a primary one, its catalogue row. The checks use the lists
// of `table`, so these must be freshly loaded. The caller opens the transaction before and calls
// load() after.
void createIndex(sqlite3* db, const TableDef& table, const IndexDef& wanted) {
  if (wanted.fields.empty()) err::raise(err::NoFieldsDefined);
  for (const IndexDef& i : table.Indexes()) {
    if (vb::text::equal(i.name, wanted.name)) err::raise(err::IndexExists, wanted.name);
    if (wanted.primary && i.primary) err::raise(err::PrimaryKeyExists);
  }
  std::vector<QString> fields;
  bool counter = false;
  for (const QString& name : wanted.fields) {
    const FieldDef* f = nullptr;
    for (const FieldDef& x : table.Fields())
      if (vb::text::equal(x.name, name)) f = &x;
    if (!f) err::raise(err::ItemNotFound);
    // The wanted name may differ in letter case; the stored spelling goes into the SQL and the
    // catalogue.
    fields.push_back(f->name);
    // Holds the answer for the last field only, which is enough because it is used only when the
    // index has a single field.
    counter = f->autoIncrement;
  }
  // The counter is the rowid, already unique and in order: its primary index is only
  // a name in the catalogue.
  const bool rowidKey = wanted.primary && fields.size() == 1 && counter;
  if (!rowidKey) {
    // SQLite cannot add a primary key to an existing table, so a primary index is made as a unique
    // one; the catalogue row below is what tells load() that it is primary.
    QString sql = (wanted.primary || wanted.unique ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ")) +
                  quoteName(sqliteIndexName(table.Name(), wanted.name)) + QStringLiteral(" ON ") + quoteName(table.Name()) +
                  QStringLiteral(" (") + quotedList(fields) + u')';
    // A row stays in the index while at least one of its fields has a value. For fields A and B
    // the clause is A IS NOT NULL OR B IS NOT NULL, so only a row with both Null is left out.
    if (wanted.ignoreNulls) {
      QStringList present;
      for (const QString& f : fields) present << quoteName(f) + QStringLiteral(" IS NOT NULL");
      sql += QStringLiteral(" WHERE ") + present.join(QStringLiteral(" OR "));
    }
    schema::exec(db, sql);
  }
  // Fields A and B are kept as "A;B", which load() splits again. For the counter's key this row is
  // the whole index.
  if (wanted.primary) schema::catalogueSet(db, QLatin1String(kPrimary), table.Name(), wanted.name, fields.empty() ? QString() : QStringList(fields.begin(), fields.end()).join(u';'));
}

}  // namespace

// Before Append the field only joins the list. Afterwards it is added by ALTER TABLE without its
// default and, if it has one, its item in the CREATE text is then replaced by the full definition.
void TableDef::AppendField(const FieldDef& field) {
  if (field.name.trimmed().isEmpty()) err::raise(err::InvalidArgument);
  if (fieldAnyCase(field.name)) err::raise(err::DuplicateFieldName);
  if (!appended_) {
    fields_.push_back(field);
    return;
  }
  requireUpdatable(db_);
  // SQLite makes a counter only with its table.
  if (field.autoIncrement) err::raise(err::OperationNotSupported);
  const QString full = columnDefinition(field);
  // SQLite would show a default given in ADD COLUMN in the rows already there, where Jet leaves
  // Null, so the column is first added from this copy without one.
  FieldDef bare = field;
  bare.defaultValue.clear();
  sqlite3* db = db_.handle();
  Transaction tx(db_);
  schema::exec(db, QStringLiteral("ALTER TABLE ") + quoteName(name_) + QStringLiteral(" ADD COLUMN ") + columnDefinition(bare));
  if (!field.defaultValue.trimmed().isEmpty()) {
    // The rows there hold Null in the new field; the default serves rows added later.
    // Rows shorter than the table read a column's default, so they are written out
    // with their Null before the default is set.
    if (schema::hasRows(db, name_))
      schema::exec(db, QStringLiteral("UPDATE ") + quoteName(name_) + QStringLiteral(" SET ") + quoteName(field.name) + QStringLiteral(" = NULL"));
    // Must be read after the ALTER TABLE, since only then does the stored text have an item for
    // the new column.
    schema::TableText text = tableText(db, name_);
    const int item = text.columnItem(field.name);
    if (item < 0) err::raise(err::OperationNotSupported);
    text.items[static_cast<size_t>(item)] = full;
    schema::rewriteTable(db, name_, text.text());
    schema::catalogueSet(db, QLatin1String(kDefault), name_, field.name, field.defaultValue);
  }
  // The lists are reloaded only after the commit, so an error before this point leaves fields_ as
  // it was.
  tx.commit();
  load();
}

void TableDef::DeleteField(const QString& name) {
  int at = -1;
  requireField(name, &at);
  if (!appended_) {
    fields_.erase(fields_.begin() + at);
    return;
  }
  requireUpdatable(db_);
  const QString stored = fields_[static_cast<size_t>(at)].name;
  // The index of a relation reports the relation's error, an ordinary index its own. Both are
  // raised before any SQL runs.
  for (const IndexDef& i : indexes_)
    for (const QString& f : i.fields)
      if (vb::text::equal(f, stored)) err::raise(i.foreign ? err::PartOfRelationship : err::FieldInIndex, stored);
  // The foreign marks above show only relations in which this table is the detail. Those in which
  // it is the master are found by going through the relations of the whole database.
  for (const RelationDef& r : Relations(db_).List())
    if ((vb::text::equal(r.table, name_) && vb::text::equal(r.field, stored)) ||
        (vb::text::equal(r.foreignTable, name_) && vb::text::equal(r.foreignField, stored)))
      err::raise(err::PartOfRelationship, stored);
  sqlite3* db = db_.handle();
  Transaction tx(db_);
  schema::exec(db, QStringLiteral("ALTER TABLE ") + quoteName(name_) + QStringLiteral(" DROP COLUMN ") + quoteName(stored));
  // A default left in the catalogue would be given by load() to a later field of the same name.
  schema::catalogueRemove(db, QLatin1String(kDefault), name_, stored);
  tx.commit();
  load();
}

void TableDef::SetAllowZeroLength(const QString& fieldName, bool allow) {
  int at = -1;
  requireField(fieldName, &at);
  // Works on a copy, so that fields_ keeps the old rule when a check below raises.
  FieldDef f = fields_[static_cast<size_t>(at)];
  if (!isText(f.type)) err::raise(err::InvalidOperation);
  if (f.allowZeroLength == allow) return;
  f.allowZeroLength = allow;
  if (!appended_) {
    fields_[static_cast<size_t>(at)] = f;
    return;
  }
  requireUpdatable(db_);
  sqlite3* db = db_.handle();
  Transaction tx(db_);
  // Only refusing the empty text can clash with rows already there. Null is not equal to '' in
  // SQL, so rows with Null are no obstacle.
  if (!allow) {
    Statement empty(db, (QStringLiteral("SELECT 1 FROM ") + quoteName(name_) + QStringLiteral(" WHERE ") + quoteName(f.name) +
                         QStringLiteral(" = '' LIMIT 1"))
                            .toUtf8()
                            .constData());
    if (empty.step()) err::raise(err::ZeroLengthString, f.name);
  }
  schema::TableText text = tableText(db, name_);
  const int item = text.columnItem(f.name);
  if (item < 0) err::raise(err::OperationNotSupported);
  // The item is replaced in its old place, because SQLite finds a row's values by the order of the
  // columns.
  text.items[static_cast<size_t>(item)] = redefinedColumn(text.items[static_cast<size_t>(item)], f);
  schema::rewriteTable(db, name_, text.text());
  tx.commit();
  load();
}

void TableDef::AppendIndex(const IndexDef& wanted) {
  if (wanted.name.trimmed().isEmpty()) err::raise(err::InvalidArgument);
  IndexDef ix = wanted;
  // Whatever the caller set, this mark is worked out by load() from the relations' names.
  ix.foreign = false;
  if (ix.primary) ix.unique = true;
  // The field names are not compared with fields_ here; createIndex does that when
  // TableDefs::Append makes the table.
  if (!appended_) {
    if (ix.fields.empty()) err::raise(err::NoFieldsDefined);
    for (const IndexDef& i : indexes_)
      if (vb::text::equal(i.name, ix.name)) err::raise(err::IndexExists, ix.name);
    indexes_.push_back(ix);
    return;
  }
  requireUpdatable(db_);
  Transaction tx(db_);
  createIndex(db_.handle(), *this, ix);
  tx.commit();
  load();
}

// ---------------------------------------------------------------------------------------
// TableDefs

TableDefs::TableDefs(const Database& db) : db_(db) {
  if (!db_.isOpen()) err::raise(err::ObjectInvalid);
}

QStringList TableDefs::Names() const {
  QStringList out;
  for (const auto& t : schema::storedTables(db_.handle())) out << t.name;
  return out;
}

bool TableDefs::contains(QStringView name) const {
  for (const auto& t : schema::storedTables(db_.handle()))
    if (t.name == name) return true;
  return false;
}

TableDef TableDefs::Item(const QString& name) const {
  TableDef t(name);
  t.db_ = db_;
  // Both db_ and appended_ are set before load(), which reads through db_ and raises for an
  // unknown name, so no half-filled object is returned.
  t.appended_ = true;
  t.load();
  return t;
}

// Creates the table, its catalogue rows and its indexes in one transaction. What can be checked
// from the lists alone is refused before it opens.
void TableDefs::Append(TableDef& table) {
  if (table.appended_) err::raise(err::InvalidOperation);
  if (table.name_.trimmed().isEmpty()) err::raise(err::InvalidArgument);
  if (table.fields_.empty()) err::raise(err::NoFieldsDefined);
  requireUpdatable(db_);
  sqlite3* db = db_.handle();
  if (!schema::storedTable(db, table.name_).name.isEmpty()) err::raise(err::TableExists, table.name_);
  int counters = 0;
  QStringList columns;
  for (const FieldDef& f : table.fields_) {
    if (f.autoIncrement) ++counters;
    columns << columnDefinition(f);
  }
  // A counter is the table's rowid, and a table has only one.
  if (counters > 1) err::raise(err::OperationNotSupported);

  // Copied because load() clears indexes_ and fills it from the database, where the wanted indexes
  // do not exist yet.
  const std::vector<IndexDef> indexes = table.indexes_;
  Transaction tx(db_);
  // Rows left by an earlier table of this name would otherwise give their defaults and primary
  // index to the new one.
  schema::catalogueForget(db, table.name_);
  schema::exec(db, QStringLiteral("CREATE TABLE ") + quoteName(table.name_) + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')');
  for (const FieldDef& f : table.fields_)
    if (!f.defaultValue.trimmed().isEmpty()) schema::catalogueSet(db, QLatin1String(kDefault), table.name_, f.name, f.defaultValue);
  table.db_ = db_;
  table.appended_ = true;
  table.load();
  for (const IndexDef& ix : indexes) {
    createIndex(db, table, ix);
    // createIndex checks for a repeated name and a second primary key in the loaded lists, so each
    // index must be read back before the next is made.
    table.load();
  }
  tx.commit();
}

// ---------------------------------------------------------------------------------------
// Relations

Relations::Relations(const Database& db) : db_(db) {
  if (!db_.isOpen()) err::raise(err::ObjectInvalid);
}

std::vector<RelationDef> Relations::List() const {
  std::vector<RelationDef> out;
  for (const auto& t : schema::storedTables(db_.handle())) {
    // A quick search of the raw text, which spares parsing the tables that have no foreign key.
    if (!t.sql.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive)) continue;
    for (const auto& fk : foreignKeys(t.sql)) {
      RelationDef r;
      r.name = fk.name;
      // A foreign key is written in the detail's CREATE text, so the detail is the table being
      // read and the master is the one it references.
      r.table = fk.masterTable;
      r.field = fk.masterField;
      r.foreignTable = t.name;
      r.foreignField = fk.field;
      // The attributes are bits: both cascades give 256 + 4096 = 4352, neither gives 0.
      r.attributes = (fk.updateCascade ? dbRelationUpdateCascade : 0) | (fk.deleteCascade ? dbRelationDeleteCascade : 0);
      out.push_back(std::move(r));
    }
  }
  return out;
}

void Relations::Append(const RelationDef& wanted) {
  if (wanted.name.trimmed().isEmpty()) err::raise(err::InvalidArgument);
  for (const RelationDef& r : List())
    if (vb::text::equal(r.name, wanted.name)) err::raise(err::ObjectExists, wanted.name);
  // Every relation is enforced; only the cascades are a choice.
  if (wanted.attributes & ~(dbRelationUpdateCascade | dbRelationDeleteCascade)) err::raise(err::OperationNotSupported);
  requireUpdatable(db_);
  const TableDefs defs(db_);
  const TableDef master = defs.Item(wanted.table);
  const TableDef detail = defs.Item(wanted.foreignTable);
  // These two point into the field lists of master and detail, which must stay alive and unchanged
  // until the end of the method.
  const FieldDef* key = nullptr;
  const FieldDef* pointer = nullptr;
  for (const FieldDef& f : master.Fields())
    if (vb::text::equal(f.name, wanted.field)) key = &f;
  for (const FieldDef& f : detail.Fields())
    if (vb::text::equal(f.name, wanted.foreignField)) pointer = &f;
  if (!key || !pointer) err::raise(err::ItemNotFound);
  // The master's field must name one row: its counter or a unique index of its own.
  bool unique = key->autoIncrement;
  // A unique index over several fields does not count, because one of its fields alone may still
  // repeat.
  for (const IndexDef& i : master.Indexes())
    if (i.unique && i.fields.size() == 1 && vb::text::equal(i.fields[0], key->name)) unique = true;
  if (!unique) err::raise(err::InvalidOperation);

  sqlite3* db = db_.handle();
  // Finds a detail row whose value no master row has. Null points to nothing and is allowed.
  const QString orphans = QStringLiteral("SELECT 1 FROM ") + quoteName(detail.Name()) + QStringLiteral(" AS d WHERE d.") +
                          quoteName(pointer->name) + QStringLiteral(" IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ") +
                          quoteName(master.Name()) + QStringLiteral(" AS m WHERE m.") + quoteName(key->name) +
                          QStringLiteral(" = d.") + quoteName(pointer->name) + QStringLiteral(") LIMIT 1");
  Transaction tx(db_);
  {
    // The block ends the statement before the index is made and the table's text is rewritten.
    Statement check(db, orphans.toUtf8().constData());
    if (check.step()) err::raise(err::RelatedRecordRequired);
  }
  // Jet keeps an index on the detail's field under the relation's name; deletions and
  // cascades of the master find the details through it.
  schema::exec(db, QStringLiteral("CREATE INDEX ") + quoteName(sqliteIndexName(detail.Name(), wanted.name)) + QStringLiteral(" ON ") +
                       quoteName(detail.Name()) + QStringLiteral(" (") + quoteName(pointer->name) + u')');
  schema::ForeignKey fk;
  fk.name = wanted.name;
  fk.field = pointer->name;
  fk.masterTable = master.Name();
  fk.masterField = key->name;
  fk.updateCascade = wanted.attributes & dbRelationUpdateCascade;
  fk.deleteCascade = wanted.attributes & dbRelationDeleteCascade;
  schema::TableText text = tableText(db, detail.Name());
  // Goes to the end of the items, since SQL wants table constraints after the columns.
  text.items.push_back(schema::foreignKeyItem(fk));
  schema::rewriteTable(db, detail.Name(), text.text());
  tx.commit();
}

// Takes the constraint out of the detail's CREATE text and then drops the index kept under its
// name. The relation is found without regard to letter case; the stored name is used from there
// on.
void Relations::Delete(const QString& name) {
  requireUpdatable(db_);
  for (const RelationDef& r : List()) {
    if (!vb::text::equal(r.name, name)) continue;
    sqlite3* db = db_.handle();
    Transaction tx(db_);
    schema::TableText text = tableText(db, r.foreignTable);
    const int item = text.constraintItem(r.name);
    if (item < 0) err::raise(err::ItemNotFound);
    text.items.erase(text.items.begin() + item);
    schema::rewriteTable(db, r.foreignTable, text.text());
    // IF EXISTS lets a relation go that has no index under its name, as when it was not made by
    // Append.
    schema::exec(db, QStringLiteral("DROP INDEX IF EXISTS ") + quoteName(sqliteIndexName(r.foreignTable, r.name)));
    tx.commit();
    return;
  }
  err::raise(err::ItemNotFound);
}

}  // namespace dao
