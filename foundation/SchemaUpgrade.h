#pragma once
// The steps of NewDatabaseObjects and what they share. Internal to the module DataBase.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Database.h"
#include "TableDefs.h"
#include "Transaction.h"

class SchemaUpgrade {
 public:
  SchemaUpgrade(const dao::Database& main, const dao::Database& settings);
  // Runs the steps in order. Ends quietly at a table whose definition cannot be
  // changed; a failing step is taken back and its error raised.
  void run();

 private:
  // The steps; each returns false when the run ends there.
  bool step1();
  bool step2();
  bool step3();
  bool step4();
  bool step5();
  bool step6();
  bool step7();
  bool step8();
  bool step9();
  bool step10();
  bool step11();
  bool step12();
  bool step13();
  bool step14();
  bool step15();
  bool step16();
  bool step17();
  bool step18();
  bool step19();
  bool step20();
  bool step21();
  bool step22();
  bool step23();
  bool step24();
  bool step25();
  bool step26();
  bool step27();
  bool step28();
  bool step29();
  bool step30();
  bool step31();
  bool step32();
  bool step33();
  bool step34();
  bool step35();
  bool step36();
  bool step37();
  bool step38();
  bool step39();
  bool step40();
  bool step41();
  bool step42();
  bool step43();
  bool step44();
  // The index of the workers' counts of works.
  bool step47();
  // The year of a repair talon's number.
  bool step48();
  // The web exchange's change marks and the page views' log ids.
  bool step49();
  // The index of the works by their work date (the wages by work date).
  bool step50();
  // The stored query of the batches' recount, compared at the ledger's five decimals.
  bool step51();
  // The write-offs of a type by their moment (the materials spent in a period).
  bool step52();
  // The open works read from an index (the main window's counts, the exchange fund).
  bool step53();
  // The works and the cards by the date their forecast text reads as (the forecast window).
  bool step54();
  // The works of a спецификация by their work date (its weights' averages, its count).
  bool step55();
  // The repairs by the document line they are billed on, and a repair's goods by their
  // repair (the acts' materials, the delivered quantities).
  bool step56();

  // The steps' conversions of existing rows.
  void linkRepairGoodsToRepairs();
  void convertExchangeFundActLines();

  // The table's definition as this run knows it.
  dao::TableDef& table(const QString& name);
  // Whether a table of exactly that name exists.
  bool hasTable(const QString& name);
  bool hasField(const QString& table, const QString& field);
  // Whether the table's definition can be changed; the run ends when it cannot.
  bool guard(const QString& name);
  // A shared setting as it is stored ("" when there is none). Unlike ReadParTotal it
  // writes no default: a run over a current database only reads.
  QString storedSharedSetting(std::int16_t number);

  // Every write of a step goes through these: the first one opens the step's transaction.
  void writing();
  void addField(const QString& table, const dao::FieldDef& field);
  // Adds the field when no field has exactly its name; true when it was added.
  bool addMissing(const QString& table, const dao::FieldDef& field);
  // Creates the table with its key, fields and relations when it is missing; true when
  // it was created.
  bool create(const QString& name);
  void execute(const QString& sql, const dao::Params& params = {});
  void stamps(const QString& table);
  // Something to do once the step is committed (a local setting, a job that asks).
  void afterStep(std::function<void()> job);

  void endStep();
  void abandonStep();

  dao::Database db_;
  dao::Database settings_;
  std::optional<dao::Transaction> tx_;
  std::map<QString, dao::TableDef> tables_;
  std::optional<QStringList> names_;
  std::vector<std::function<void()>> afterStep_;
};
