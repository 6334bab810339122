/*
 * Brings the main database up to the current format by running an ordered list of steps, and
 * supplies the tools those steps work with. A step looks for absent objects through cached table
 * names and definitions, and its first write opens a transaction that its later writes share. When
 * the step returns, the transaction is committed and the queued jobs run; when it throws, the
 * transaction is dropped and the caches are emptied. Code that changes a table past the cache has
 * to refresh or erase the cached definition.
 */
#include "foundation/DataBase.h"

#include "Dialogs.h"
#include "Recordset.h"
#include "Transaction.h"
#include "VbError.h"
#include "foundation/DataBaseFields.h"
#include "foundation/DataBaseTables.h"
#include "foundation/Globals.h"
#include "foundation/SchemaUpgrade.h"

// Only vb::Error stops here, and by then run has already abandoned the failing step. An exception
// of another type passes on to the caller.
void NewDatabaseObjects() {
  try {
    SchemaUpgrade(MainDb, SettingsDb).run();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("NewDatabaseObjects"));
  }
}

void NewDatabaseObjectsSynhFields(const QString& table) {
  try {
    // The pair and the stamps of the existing rows come together or not at all.
    dao::Transaction tx(MainDb);
    dao::TableDef t = dao::TableDefs(MainDb).Item(table);
    AddLongField(t, QStringLiteral("SynhAdd"));
    AddLongField(t, QStringLiteral("SynhUpd"));
    // A table name cannot be a "?" parameter, so it is joined into the text, without brackets: it
    // must be a plain name set by the program.
    MainDb.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET SynhAdd = 1,SynhUpd = 0"), dao::dbSeeChanges);
    tx.commit();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("DataBase:NewDatabaseObjectsSynhFields "));
  }
}

void NewDatabaseObjectsAddIndex(dao::TableDef& detail, const QString& master, const QString& relation) {
  try {
    // The two joined fields are fixed, so the detail table must already have a field Id_main.
    dao::Relations(MainDb).Append({relation, master, detail.Name(), QStringLiteral("Id"), QStringLiteral("Id_main")});
    detail.Refresh();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("DataBase:NewDatabaseObjectsAddIndex "));
  }
}

void AddTextField(dao::TableDef& table, const QString& name, std::int16_t size) { table.AppendField(fld::Text(name, size)); }
void AddMemoField(dao::TableDef& table, const QString& name) { table.AppendField(fld::Memo(name)); }
void AddIntegerField(dao::TableDef& table, const QString& name, std::int16_t defaultValue) {
  table.AppendField(fld::Integer(name, QString::number(defaultValue)));
}
void AddLongField(dao::TableDef& table, const QString& name) { table.AppendField(fld::Long(name, QStringLiteral("0"))); }
void AddDoubleField(dao::TableDef& table, const QString& name) { table.AppendField(fld::Double(name, QStringLiteral("0"))); }
void AddBooleanField(dao::TableDef& table, const QString& name) { table.AppendField(fld::YesNo(name, QStringLiteral("0"))); }
void AddDateField(dao::TableDef& table, const QString& name) { table.AppendField(fld::DateTime(name)); }

// ---------------------------------------------------------------------------------------
// What the steps share.

SchemaUpgrade::SchemaUpgrade(const dao::Database& main, const dao::Database& settings) : db_(main), settings_(settings) {}

void SchemaUpgrade::run() {
  using Step = bool (SchemaUpgrade::*)();
  // The order is part of the format: a step may count on what the steps above it made. A new step
  // goes at the end.
  static const Step steps[] = {
      &SchemaUpgrade::step1,  &SchemaUpgrade::step2,  &SchemaUpgrade::step3,  &SchemaUpgrade::step4,  &SchemaUpgrade::step5,
      &SchemaUpgrade::step6,  &SchemaUpgrade::step7,  &SchemaUpgrade::step8,  &SchemaUpgrade::step9,  &SchemaUpgrade::step10,
      &SchemaUpgrade::step11, &SchemaUpgrade::step12, &SchemaUpgrade::step13, &SchemaUpgrade::step14, &SchemaUpgrade::step15,
      &SchemaUpgrade::step16, &SchemaUpgrade::step17, &SchemaUpgrade::step18, &SchemaUpgrade::step19, &SchemaUpgrade::step20,
      &SchemaUpgrade::step21, &SchemaUpgrade::step22, &SchemaUpgrade::step23, &SchemaUpgrade::step24, &SchemaUpgrade::step25,
      &SchemaUpgrade::step26, &SchemaUpgrade::step27, &SchemaUpgrade::step28, &SchemaUpgrade::step29, &SchemaUpgrade::step30,
      &SchemaUpgrade::step31, &SchemaUpgrade::step32, &SchemaUpgrade::step33, &SchemaUpgrade::step34, &SchemaUpgrade::step35,
      &SchemaUpgrade::step36, &SchemaUpgrade::step37, &SchemaUpgrade::step38, &SchemaUpgrade::step39, &SchemaUpgrade::step40,
      &SchemaUpgrade::step41, &SchemaUpgrade::step42,
      &SchemaUpgrade::step43,
      &SchemaUpgrade::step44,
      // The workers' counts of works.
      &SchemaUpgrade::step47,
      // The year each repair talon number was given in.
      &SchemaUpgrade::step48,
      // The web exchange's indexes.
      &SchemaUpgrade::step49,
      // The works by their work date.
      &SchemaUpgrade::step50,
      // The stored query of the batches' recount.
      &SchemaUpgrade::step51,
      // The write-offs by type and moment.
      &SchemaUpgrade::step52,
      // The open works by an index of their own.
      &SchemaUpgrade::step53,
      // The works and the cards by their forecast's date.
      &SchemaUpgrade::step54,
      // The works of a спецификация by their work date.
      &SchemaUpgrade::step55,
      // The repairs by their document line.
      &SchemaUpgrade::step56,
  };
  for (Step step : steps) {
    bool goOn = false;
    try {
      // The step's result only decides whether the run goes on. A step that gives false is still
      // committed by endStep before the loop is left.
      goOn = (this->*step)();
      endStep();
    } catch (...) {
      // This also catches a failure inside endStep. If a queued job threw, the step is already
      // committed, and only the caches and the remaining jobs are dropped.
      abandonStep();
      throw;
    }
    if (!goOn) return;
  }
}

// Reads a definition on first use and hands out the cached one afterwards. Do not keep the
// reference across stamps for the same table or across abandonStep, which erase the entry.
dao::TableDef& SchemaUpgrade::table(const QString& name) {
  auto it = tables_.find(name);
  if (it == tables_.end()) it = tables_.emplace(name, dao::TableDefs(db_).Item(name)).first;
  return it->second;
}

bool SchemaUpgrade::hasTable(const QString& name) {
  if (!names_) names_ = dao::TableDefs(db_).Names();
  return names_->contains(name);
}

bool SchemaUpgrade::hasField(const QString& tableName, const QString& field) { return table(tableName).field(field) != nullptr; }

bool SchemaUpgrade::guard(const QString& name) { return table(name).Updatable(); }

// Opens the step's transaction on the first call and does nothing on later ones. Each helper that
// writes calls it before its first change, so a step that finds nothing to do opens none.
void SchemaUpgrade::writing() {
  if (!tx_) tx_.emplace(db_);
}

void SchemaUpgrade::addField(const QString& tableName, const dao::FieldDef& field) {
  writing();
  table(tableName).AppendField(field);
}

// True only when the field was added just now, which lets a step fill the new field once and leave
// it alone on later runs.
bool SchemaUpgrade::addMissing(const QString& tableName, const dao::FieldDef& field) {
  if (hasField(tableName, field.name)) return false;
  addField(tableName, field);
  return true;
}

bool SchemaUpgrade::create(const QString& name) {
  if (hasTable(name)) return false;
  writing();
  const NewTable& def = NewTableDefinition(name);
  // Every table made here has the counter key Id with its primary index Id.
  dao::TableDef t(name);
  t.AppendField(fld::Counter(QStringLiteral("Id")));
  for (const dao::FieldDef& f : def.fields) t.AppendField(f);
  t.AppendIndex({QStringLiteral("Id"), {QStringLiteral("Id")}, true, true, false});
  dao::TableDefs(db_).Append(t);
  // names_ is certain to be filled here, because hasTable read it above. Without this line a
  // second create of the same table in this run would try to make it again.
  names_->append(name);
  tables_.insert_or_assign(name, t);
  // The relations work on the cached copy, so that Refresh brings the cached definition up to date
  // as well.
  dao::TableDef& made = table(name);
  for (const NewRelation& r : def.relations) {
    if (r.reportsOwnFailure) {
      // This way ignores r.field and joins Id_main, so a relation marked reportsOwnFailure must
      // name Id_main as its field.
      NewDatabaseObjectsAddIndex(made, r.master, r.name);
    } else {
      dao::Relations(db_).Append({r.name, r.master, name, QStringLiteral("Id"), r.field});
      made.Refresh();
    }
  }
  return true;
}

void SchemaUpgrade::execute(const QString& sql, const dao::Params& params) {
  writing();
  db_.Execute(sql, dao::dbSeeChanges, params);
}

// The step's transaction is opened first, so the one taken inside the call runs within it. A
// vb::Error there is shown and not passed on, and the step continues.
void SchemaUpgrade::stamps(const QString& tableName) {
  writing();
  NewDatabaseObjectsSynhFields(tableName);
  // The call changed the table through a definition of its own. The cached one knows nothing of
  // SynhAdd and SynhUpd, so it is erased and read again at the next use.
  tables_.erase(tableName);
}

// Gives an empty text alike for no record, a Null and a stored empty text; the caller cannot tell
// them apart. It only reads, so it opens no transaction.
QString SchemaUpgrade::storedSharedSetting(std::int16_t number) {
  dao::Recordset rs =
      db_.OpenRecordset(QStringLiteral("SELECT Proc FROM CartPar WHERE Doc = ?"), dao::dbOpenSnapshot, 0, {vb::Variant(number)});
  if (rs.Eof() || rs(0).Value().isNull()) return QString();
  return rs(0).Value().toString();
}

// The job runs after the step has returned, so it must not hold references to the step's local
// variables.
void SchemaUpgrade::afterStep(std::function<void()> job) { afterStep_.push_back(std::move(job)); }

void SchemaUpgrade::endStep() {
  if (tx_) {
    tx_->commit();
    tx_.reset();
  }
  // Jobs of a committed step only: they read or point to what the step made.
  std::vector<std::function<void()>> jobs;
  // The list is emptied before the jobs run: a job that queues another one leaves it for the next
  // endStep instead of changing the list being walked.
  jobs.swap(afterStep_);
  for (auto& job : jobs) job();
}

void SchemaUpgrade::abandonStep() {
  // Letting the transaction go without a commit is what takes the step's changes back.
  tx_.reset();
  afterStep_.clear();
  // What this run had read may have been taken back with the step.
  tables_.clear();
  names_.reset();
}
