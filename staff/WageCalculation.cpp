/*
 * Builds a wage sheet for a period by one of four methods, for one worker or for all. The
 * request's settings pick the method and the date field; the works are then read, grouped by id
 * and named from small in-memory tables, or read line by line, and put in worker order. One of two
 * fill routines walks that ordered list, opens a worker row when the worker id changes, adds the
 * rows below it and writes the totals back into the worker row when that worker ends. Both
 * routines therefore depend on their input keeping each worker's works together. A separate query
 * lists the percent works by client without building a sheet.
 */
#include "staff/WageCalculation.h"

#include <algorithm>
#include <unordered_map>

#include "Database.h"
#include "Recordset.h"
#include "RussianText.h"
#include "Variant.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkDates.h"
#include "foundation/WorkText.h"

namespace staff {

namespace {

// Money is kept to two decimals with ties going to the even digit, so 0.125 becomes 0.12.
double rounded(double value) { return rounding::halfEven(value, 2); }
QString number(double value) { return vb::formatNumber(value); }
// Counts and minutes are whole numbers; a total takes each addition as one.
double whole(double value) { return vb::roundHalfEven(value); }

// The period as bound values: midnight of the first day to the last second of the last.
dao::Params periodParams(const WageRequest& r) { return {r.begin.dateOnly(), DateLastTimeDay(vb::Variant(r.end))}; }

// " AND <field> = ?" with the worker bound, when one is chosen.
QString workerFilter(const WageRequest& r, const QString& field, dao::Params& params) {
  // Worker 0 means all workers. The values are bound by position, so this text has to follow the
  // two placeholders of the period in the statement, just as the worker follows the two dates in
  // params.
  if (r.worker == 0) return {};
  params.push_back(r.worker);
  return QStringLiteral(" AND ") + field + QStringLiteral(" = ?");
}

// A zero result sends the sorts below on to their next key, which is usually an id or another
// text.
int textOrder(const QString& a, const QString& b) { return vb::text::compare(a, b); }

// Starts with AND, so it must follow a condition. It drops works with any non-zero reason, which
// keeps the works that loadDefects charges for (reason 2) out of the paid ones.
const QString kNotDefect =
    QStringLiteral(" AND ((CartCardsTable.DefectReason)=0 Or (CartCardsTable.DefectReason) Is Null) ");

// The result is pasted into the statement's text, so it must come from these fixed names and not
// from a setting. Any basis other than 2 or 3 falls back to the first date.
QString dateField(int basis) {
  switch (basis) {
    case 2:
      return QStringLiteral("CartCardsTable.LastDate");
    case 3:
      return QStringLiteral("CartCardsTable.WorkDate");
    default:
      return QStringLiteral("CartCardsTable.FirstDate");
  }
}

// The small tables the grouped works are named from: the works are grouped by ids and
// the names joined after, which reads the works once instead of sorting them by names.
struct Names {
  struct Worker {
    QString name;
    // Key into wages, the WorkerClass rows.
    std::int32_t grade = 0;
  };
  struct Model {
    QString name;
    // Key into norms, the CartNorm rows.
    std::int32_t norm = 0;
  };
  struct Norm {
    double minutes[3] = {0, 0, 0};  // refill, recycling, production
  };
  struct SpecType {
    QString name;
    // Values 1 to 3 choose the entry of Norm::minutes at classId - 1; with any other value the
    // time-norm sheet pays nothing for the work.
    std::int32_t classId = 0;
  };
  std::unordered_map<std::int32_t, Worker> workers;
  // Wage by the worker's grade, for an hour of work: fillGrouped divides by 60 to price minutes.
  std::unordered_map<std::int32_t, double> wages;
  std::unordered_map<std::int32_t, Model> models;
  std::unordered_map<std::int32_t, Norm> norms;
  std::unordered_map<std::int32_t, SpecType> specTypes;

  // Without norms, wages and norms stay empty, which suits the percent method because it prices
  // works from their specification.
  static Names load(bool withNorms) {
    Names n;
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id, Name, Class FROM Workers"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
      n.workers[longOf(rs(0).Value())] = {textOf(rs(1).Value()), longOf(rs(2).Value())};
    rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id, Name, Norm FROM CartModels"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
      n.models[longOf(rs(0).Value())] = {textOf(rs(1).Value()), longOf(rs(2).Value())};
    rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id, Name, ClassId FROM TovarsSpecType"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
      n.specTypes[longOf(rs(0).Value())] = {textOf(rs(1).Value()), longOf(rs(2).Value())};
    if (!withNorms) return n;
    rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id, Wage FROM WorkerClass"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) n.wages[longOf(rs(0).Value())] = numberOf(rs(1).Value());
    // The norms keep recycling and production minutes as texts; a text that is no number
    // counts 0, as an empty norm does.
    rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id, TimeZap, TimeRec, TimeMan FROM CartNorm"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      Norm norm;
      // Column 0 is the Id, so minute column i is read from i + 1. Minutes are made whole here,
      // and products with a whole count stay whole later.
      for (int i = 0; i < 3; ++i) norm.minutes[i] = whole(numberOf(rs(i + 1).Value()));
      n.norms[longOf(rs(0).Value())] = norm;
    }
    return n;
  }
};

// One group of works of a worker (time norms and percent).
struct WorkGroup {
  std::int32_t worker = 0, model = 0, specType = 0;
  double count = 0, price = 0;
  // These three point into the maps of the Names passed to loadGroups. That object must outlive
  // the groups, and its entries must not be erased meanwhile.
  const Names::Worker* w = nullptr;
  const Names::Model* m = nullptr;
  const Names::SpecType* t = nullptr;
  // Positions in the name order, filled in after all groups are read, so that sorting compares
  // numbers instead of texts.
  std::size_t workerRank = 0, modelRank = 0, typeRank = 0;
};

// Each id's place in the order of the names (ids of equal names by id).
std::unordered_map<std::int32_t, std::size_t> ranks(const std::unordered_map<std::int32_t, const QString*>& names) {
  // Holds pointers to the names, so the strings behind the map passed in must stay alive during
  // the call.
  std::vector<std::pair<const QString*, std::int32_t>> order;
  order.reserve(names.size());
  for (const auto& [id, name] : names) order.emplace_back(name, id);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (const int c = textOrder(*a.first, *b.first)) return c < 0;
    return a.second < b.second;
  });
  // Every id gets a place of its own. With 4 "B", 7 "A" and 2 "A" the order is 2, 7, 4, giving
  // ranks 0, 1 and 2. Distinct ranks for equal names keep two workers of the same name from being
  // interleaved in the sort.
  std::unordered_map<std::int32_t, std::size_t> rank;
  for (std::size_t i = 0; i < order.size(); ++i) rank[order[i].second] = i;
  return rank;
}

// The works of the period grouped by worker, model and specification type (and price for
// the percent), named, in the order of the workers' names and, within a worker, the
// largest count first. A work whose worker, model or specification type is not on file
// is not paid, as a work without a specification is not.
std::vector<WorkGroup> loadGroups(const WageRequest& r, const Names& names, bool percent) {
  const int basis = DateBasisOf(r.dateBasis);
  dao::Params params = periodParams(r);
  // The percent sheet reads basis 3 as 2, so its works are placed by the first or the last date
  // and not by WorkDate. The price is an extra fifth column and must appear in both the select
  // list and the grouping; the same type sold at two prices gives two groups.
  QString sql =
      QStringLiteral("SELECT CartCardsTable.Worker, CartCards.Model, TovarsSpec.Id_type, Count(CartCardsTable.Id) AS Cnt") +
      (percent ? QStringLiteral(", TovarsSpec.Price") : QString()) +
      QStringLiteral(" FROM (CartCardsTable INNER JOIN CartCards ON CartCardsTable.Id_main = CartCards.Id) INNER JOIN "
                     "TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id WHERE (") +
      dateField(percent && basis != 1 ? 2 : basis) + QStringLiteral(") Between ? And ?") + kNotDefect;
  if (percent) sql += QStringLiteral(" AND ((CartCardsTable.Spec)<>0 ) ");
  sql += workerFilter(r, QStringLiteral("CartCardsTable.Worker"), params);
  sql += QStringLiteral(" GROUP BY CartCardsTable.Worker, CartCards.Model, TovarsSpec.Id_type");
  if (percent) sql += QStringLiteral(", TovarsSpec.Price");
  std::vector<WorkGroup> groups;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  for (; !rs.Eof(); rs.MoveNext()) {
    WorkGroup g;
    g.worker = longOf(rs(0).Value());
    g.model = longOf(rs(1).Value());
    g.specType = longOf(rs(2).Value());
    g.count = numberOf(rs(3).Value());
    // Column 4 exists in the percent statement alone.
    if (percent) g.price = numberOf(rs(4).Value());
    const auto w = names.workers.find(g.worker);
    const auto m = names.models.find(g.model);
    const auto t = names.specTypes.find(g.specType);
    if (w == names.workers.end() || m == names.models.end() || t == names.specTypes.end()) continue;
    g.w = &w->second;
    g.m = &m->second;
    g.t = &t->second;
    groups.push_back(g);
  }
  // The names are compared once each, not once for every pair of groups.
  std::unordered_map<std::int32_t, const QString*> workers, models, types;
  // Each id is entered once however many groups share it, since emplace leaves an existing entry
  // as it is.
  for (const WorkGroup& g : groups) {
    workers.emplace(g.worker, &g.w->name);
    models.emplace(g.model, &g.m->name);
    types.emplace(g.specType, &g.t->name);
  }
  const auto workerRank = ranks(workers), modelRank = ranks(models), typeRank = ranks(types);
  // The lookups with at() cannot miss: every id of every group was entered into the maps just
  // above.
  for (WorkGroup& g : groups) {
    g.workerRank = workerRank.at(g.worker);
    g.modelRank = modelRank.at(g.model);
    g.typeRank = typeRank.at(g.specType);
  }
  // Equal counts fall back to the model's name and then the type's. Percent groups that differ
  // just in price tie on all four keys, and the stable sort leaves them in the order the query
  // gave.
  std::stable_sort(groups.begin(), groups.end(), [](const WorkGroup& a, const WorkGroup& b) {
    if (a.workerRank != b.workerRank) return a.workerRank < b.workerRank;
    if (a.count != b.count) return a.count > b.count;
    if (a.modelRank != b.modelRank) return a.modelRank < b.modelRank;
    return a.typeRank < b.typeRank;
  });
  return groups;
}

struct Defect {
  QString model, barCode;
  std::int32_t specType = 0;
  double cost = 0;  // the materials at batch prices, not yet rounded
};

// The defects of the period of every worker (or of the chosen one) at once: works with
// defect reason 2, placed by their end date, with the materials written off to them.
std::unordered_map<std::int32_t, std::vector<Defect>> loadDefects(const WageRequest& r, const Names& names) {
  // The period is applied to LastDate whatever date basis the request names.
  dao::Params params = periodParams(r);
  // "+ 0" keeps the write-off type from steering the query: the works of the period are
  // few, the write-offs of type 2 are most of the table.
  QString sql = QStringLiteral(
      "SELECT CartCardsTable.Worker, CartCards.Model, CartCards.BarCode, TovarsSpec.Id_type, "
      "Sum([WHOutput]![QTY]*[WHInput]![Price]) AS SS"
      " FROM (((CartCardsTable INNER JOIN CartCards ON CartCardsTable.Id_main = CartCards.Id) INNER JOIN WHOutput ON "
      "CartCardsTable.Id = WHOutput.Id_main) INNER JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) INNER JOIN "
      "TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id "
      " WHERE (CartCardsTable.LastDate) Between ? And ? AND ((WHOutput.Type + 0)= 2) AND "
      "((CartCardsTable.DefectReason)= 2)");
  sql += workerFilter(r, QStringLiteral("CartCardsTable.Worker"), params);
  // Write-offs of the same worker, model, bar code and specification type add up to one defect,
  // even when they come from several works.
  sql += QStringLiteral(" GROUP BY CartCardsTable.Worker, CartCards.Model, CartCards.BarCode, TovarsSpec.Id_type");
  std::unordered_map<std::int32_t, std::vector<Defect>> defects;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  for (; !rs.Eof(); rs.MoveNext()) {
    const auto m = names.models.find(longOf(rs(1).Value()));
    // A defect whose model is not on file is left out, as loadGroups does with works.
    if (m == names.models.end()) continue;
    defects[longOf(rs(0).Value())].push_back(
        {m->second.name, textOf(rs(2).Value()), longOf(rs(3).Value()), numberOf(rs(4).Value())});
  }
  for (auto& [worker, list] : defects)
    std::stable_sort(list.begin(), list.end(), [](const Defect& a, const Defect& b) {
      // Sets the numbering of the defect rows, which fillGrouped counts in this order.
      if (const int c = textOrder(a.model, b.model)) return c < 0;
      if (const int c = textOrder(a.barCode, b.barCode)) return c < 0;
      return a.specType < b.specType;
    });
  return defects;
}

// The meter moves by hundredths of the job: each move processes the windows' messages,
// which on every record would cost more than the record itself.
class Meter {
 public:
  // The maximum is one above the record count, so the last record does not reach it. With 1000
  // records it is 1001 and the step 10, giving 100 moves; with 50 records the division gives 0 and
  // the step is raised to 1, which also keeps passed() from dividing by zero.
  explicit Meter(std::size_t records) : max_(static_cast<std::int32_t>(records) + 1), step_(std::max(1, max_ / 100)) {
    StatInitMeter(QStringLiteral("Загрузка данных"), max_);
  }
  // Clears the meter on every way out of the filling routine, an exception included.
  ~Meter() { StatClearMeter(); }
  // A copy would clear the meter a second time, while the first was still counting.
  Meter(const Meter&) = delete;
  Meter& operator=(const Meter&) = delete;
  // Takes the zero-based index of the record just finished.
  void passed(std::size_t index) {
    const auto done = static_cast<std::int32_t>(index) + 1;
    if (done % step_ == 0) StatUpdateMeter(done);
  }

 private:
  // max_ must stay declared before step_: members are initialised in declaration order and step_
  // is worked out from max_.
  std::int32_t max_, step_;
};

// The count must match the captions of the sheet, 9 for the grouped ones and 8 for the line ones,
// because cells are afterwards written by index.
QStringList emptyCells(int n) {
  QStringList cells;
  for (int i = 0; i < n; ++i) cells << QString();
  return cells;
}

// The time-norm and percent sheets: worker rows, detail rows, defect rows.
void fillGrouped(const WageRequest& r, bool percent, WageSheet& sheet) {
  const Names names = Names::load(!percent);
  const std::vector<WorkGroup> groups = loadGroups(r, names, percent);
  // With no paid works the sheet stays without rows and the defects are not read.
  if (groups.empty()) return;
  const auto defects = loadDefects(r, names);
  const double p = numberOf(r.percent);

  Meter meter(groups.size());
  // Unit prices already worked out, by grade, norm and class.
  std::unordered_map<std::uint64_t, double> units;
  // The extra eighth is room for worker and defect rows. It is an estimate; a larger sheet just
  // makes the vector grow.
  sheet.rows.reserve(groups.size() + groups.size() / 8);
  // An index and not a pointer, because adding rows can move the whole vector.
  std::size_t workerRow = 0;
  double sum = 0, count = 0, minutes = 0;
  int line = 0;
  // Ends a worker: adds the defect rows below the details, takes their cost off the sum and then
  // fills in the worker row's totals. It must run before sum, count and minutes are reset for the
  // next worker.
  auto closeWorker = [&](std::int32_t worker) {
    const auto found = defects.find(worker);
    if (found != defects.end()) {
      int n = 0;
      for (const Defect& d : found->second) {
        // Each cost is rounded before it is subtracted, so the total agrees with the rows shown:
        // two defects of 10.004 take off 20.00, not 20.01.
        const double cost = rounded(d.cost);
        WageRow row{RowKind::Defect, emptyCells(9), false};
        row.cells[kNumber] = QString::number(++n);
        row.cells[kModel] = d.model;
        row.cells[kSpec] = QStringLiteral("Брак ") + d.barCode;
        row.cells[kSum] = number(-cost);
        row.cells[kType] = QString::number(d.specType);
        sheet.rows.push_back(row);
        sum -= cost;
      }
    }
    // The reference is taken after the defect rows are added; one taken earlier could be left
    // dangling by push_back.
    QStringList& cells = sheet.rows[workerRow].cells;
    cells[kCount] = number(count);
    cells[kSum] = number(rounded(sum));
    // The percent is taken from the sum after defects. With sales of 1000, defects of 50 and 10
    // percent the worker row shows 95, although the detail rows show 100 in all.
    cells[kTime] = percent ? number(rounded(p * rounded(sum) / 100)) : MinutesToText(static_cast<std::int32_t>(minutes));
  };

  std::int32_t current = 0;
  bool open = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const WorkGroup& g = groups[i];
    // The open flag marks that a worker row exists. The id alone could not tell, since current
    // starts at 0 and a worker id could equal it.
    if (!open || g.worker != current) {
      if (open) closeWorker(current);
      current = g.worker;
      open = true;
      WageRow worker{RowKind::Worker, emptyCells(9), false};
      worker.cells[kWorkerId] = QString::number(g.worker);
      worker.cells[kModel] = g.w->name;
      workerRow = sheet.rows.size();
      sheet.rows.push_back(worker);
      sum = count = minutes = 0;
      line = 0;
    }
    WageRow row{RowKind::Detail, emptyCells(9), false};
    row.cells[kWorkerId] = QString::number(g.worker);
    row.cells[kNumber] = QString::number(++line);
    row.cells[kModel] = g.m->name;
    row.cells[kSpec] = g.t->name;
    row.cells[kCount] = number(g.count);
    double rowSum = 0;
    if (percent) {
      row.cells[kPrice] = number(g.price);
      rowSum = g.count * g.price;
      // Rounded for this row alone, so the rows may not add up to the worker's figure: at 10
      // percent two rows of 0.24 show 0.02 each, while the worker row turns 0.48 into 0.05.
      row.cells[kTime] = number(rounded(p * rowSum / 100));
      row.cells[kType] = QString::number(g.specType);
    } else {
      double m = 0;
      const std::int32_t cls = g.t->classId;
      // A class outside 1 to 3 leaves the price cell empty and the sum and time at zero; the row
      // is still listed and its count still goes into the worker's total.
      if (cls >= 1 && cls <= 3) {
        const auto norm = names.norms.find(g.m->norm);
        // A model without a norm on file keeps zero minutes and so gets a zero price.
        if (norm != names.norms.end()) m = norm->second.minutes[cls - 1];
        // A grade, a norm and a class give one unit price, worked out once.
        const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(g.w->grade)) << 32 |
                                  static_cast<std::uint32_t>(g.m->norm * 4 + cls);
        // The key holds the grade in the upper 32 bits and norm * 4 + class in the lower. As the
        // class is 1 to 3, different pairs do not meet: norm 5 gives 21 to 23, norm 6 gives 25 to
        // 27.
        auto unit = units.find(key);
        if (unit == units.end()) {
          // A grade without a wage counts as 0. The unit price is rounded before it is multiplied,
          // so 20 minutes at a wage of 100 cost 33.33, and three such works 99.99 rather than 100.
          const auto wage = names.wages.find(g.w->grade);
          unit = units.emplace(key, rounded(m * (wage == names.wages.end() ? 0.0 : wage->second) / 60)).first;
        }
        row.cells[kPrice] = number(unit->second);
        rowSum = g.count * unit->second;
      }
      row.cells[kTime] = MinutesToText(static_cast<std::int32_t>(m * g.count));
      row.cells[kType] = QString::number(cls);
      minutes += m * g.count;
    }
    row.cells[kSum] = number(rowSum);
    // Compares the formatted text, so the mark follows what the cell shows.
    row.zeroSum = row.cells[kSum] == QStringLiteral("0");
    sheet.rows.push_back(row);
    // Added unrounded; rounding waits until the worker is closed.
    sum += rowSum;
    count = whole(count + g.count);
    meter.passed(i);
  }
  // The loop closes a worker when the next one begins, so the last is closed here. The early
  // return on empty groups guarantees that there is one.
  closeWorker(current);
}

// One line of the recorded-works and service sheets, before it is numbered.
struct Line {
  std::int32_t worker = 0;
  QString workerName, model, code, work;
  double qty = 0, price = 0;
};

// Columns are read by position: worker id, worker name, model, code, work, quantity, price. Every
// statement passed in must select them in this order.
std::vector<Line> readLines(const QString& sql, const dao::Params& params) {
  std::vector<Line> lines;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  for (; !rs.Eof(); rs.MoveNext())
    lines.push_back({longOf(rs(0).Value()), textOf(rs(1).Value()), textOf(rs(2).Value()), textOf(rs(3).Value()),
                     textOf(rs(4).Value()), numberOf(rs(5).Value()), numberOf(rs(6).Value())});
  return lines;
}

std::vector<Line> recordedWorks(const WageRequest& r) {
  dao::Params params = periodParams(r);
  QString sql = QStringLiteral(
      "SELECT Workers.Id, Workers.Name AS WN, CartModels.Name AS MN, CartCards.BarCode, Tovars.Name AS Work, "
      "WorkOutput.QTY, WorkOutput.Price"
      " FROM (((((WorkOutput INNER JOIN CartCardsTable ON WorkOutput.Id_main = CartCardsTable.Id) INNER JOIN Workers "
      "ON CartCardsTable.Worker = Workers.Id) INNER JOIN Tovars ON WorkOutput.Id_Tovar = Tovars.Id) INNER JOIN "
      "TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) INNER JOIN CartCards ON CartCardsTable.Id_main = CartCards.ID) "
      "INNER JOIN CartModels ON CartCards.Model = CartModels.Id"
      " WHERE (WorkOutput.Type = 2) AND (");
  // The text before this ends with an open bracket that the date field completes.
  sql += dateField(DateBasisOf(r.dateBasis)) + QStringLiteral(") Between ? And ?") + kNotDefect;
  sql += workerFilter(r, QStringLiteral("Workers.Id"), params);
  std::vector<Line> lines = readLines(sql, params);
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    if (const int c = textOrder(a.workerName, b.workerName)) return c < 0;
    // The id comes before the work's name so that workers of the same name stay apart; fillLines
    // starts a new worker row at each change of id.
    if (a.worker != b.worker) return a.worker < b.worker;
    return textOrder(a.work, b.work) < 0;
  });
  return lines;
}

// The repairs' works: the worker who issued a ready repair is paid for the goods of
// category "Работа" of that repair. Goods are found through their repair; goods of older
// data that name no repair are found through the apparatus card, each once.
std::vector<Line> serviceWorks(const WageRequest& r) {
  // Unlike the grouped sheets, the basis here picks a field of the repair, or for basis 3 the Init
  // field of the goods row itself.
  const int basis = DateBasisOf(r.dateBasis);
  const QString select = QStringLiteral(
      "Workers.Id, Workers.Name AS WN, AppModels.Name AS MN, AppCards.Serial, Tovars.Name AS [Work], "
      "AppRepaireTovars.QTY, AppRepaireTovars.Price");
  // Shared by both statements, each of which adds its own way of joining the goods.
  const QString named = QStringLiteral(
      "(((AppRepair INNER JOIN AppCards ON AppRepair.Cart = AppCards.ID) INNER JOIN AppModels ON AppCards.Model = "
      "AppModels.Id) INNER JOIN Workers ON AppRepair.WorkerOut = Workers.Id)");
  const QString goods = QStringLiteral(
      " INNER JOIN Tovars ON AppRepaireTovars.Tovar = Tovars.Id) INNER JOIN TovarsGroupe ON Tovars.Id_main = "
      "TovarsGroupe.Id");
  const QString ready = QStringLiteral(" AND ((AppRepair.Ready)=-1) AND ((TovarsGroupe.Category)='Работа')");
  const QString dated = basis == 3   ? QStringLiteral("AppRepaireTovars.Init")
                        : basis == 2 ? QStringLiteral("AppRepair.DateLast")
                                     : QStringLiteral("AppRepair.DateFirst");

  dao::Params params = periodParams(r);
  QString byRepair = QStringLiteral("SELECT ") + select + QStringLiteral(" FROM ((") + named +
                     QStringLiteral(" INNER JOIN AppRepaireTovars ON AppRepair.Id = AppRepaireTovars.Id_repair)") + goods +
                     QStringLiteral(" WHERE (") + dated + QStringLiteral(") Between ? And ?") + ready;
  byRepair += workerFilter(r, QStringLiteral("Workers.Id"), params);
  std::vector<Line> lines = readLines(byRepair, params);
  // Goods found through the card are not looked for under basis 3.
  if (basis != 3) {
    // This statement needs a list of its own. The first may already end with the worker, and
    // pushing it again would bind four values to three placeholders.
    dao::Params older = periodParams(r);
    // Joining by card pairs a goods row with every matching repair of that card, so two repairs
    // issued by the same worker would list it twice; DISTINCT leaves one. The condition on an
    // empty Id_repair keeps out goods the first statement has already found.
    QString byCard = QStringLiteral("SELECT DISTINCT ") + select + QStringLiteral(" FROM ((") + named +
                     QStringLiteral(" INNER JOIN AppRepaireTovars ON AppCards.ID = AppRepaireTovars.ID_main)") + goods +
                     QStringLiteral(" WHERE (") + dated + QStringLiteral(") Between ? And ?") + ready +
                     QStringLiteral(" AND (AppRepaireTovars.Id_repair = 0 Or AppRepaireTovars.Id_repair Is Null)");
    byCard += workerFilter(r, QStringLiteral("Workers.Id"), older);
    std::vector<Line> more = readLines(byCard, older);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  // Also merges the two result sets, which until now stand one after the other, so that a worker
  // with goods in both gets one worker row.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    if (const int c = textOrder(a.workerName, b.workerName)) return c < 0;
    if (a.worker != b.worker) return a.worker < b.worker;
    if (const int c = textOrder(a.model, b.model)) return c < 0;
    return textOrder(a.code, b.code) < 0;
  });
  return lines;
}

// The recorded-works and service sheets: worker rows and numbered lines.
void fillLines(const std::vector<Line>& lines, WageSheet& sheet) {
  // Returning here keeps the final closeWorker from reaching into a sheet without rows.
  if (lines.empty()) return;
  Meter meter(lines.size());
  std::size_t workerRow = 0;
  double sum = 0, qty = 0;
  int n = 0;
  // Writes the totals into the worker row opened last, so it must run before workerRow moves on to
  // the next one.
  auto closeWorker = [&] {
    QStringList& cells = sheet.rows[workerRow].cells;
    cells[kLineQty] = number(qty);
    cells[kLineSum] = number(rounded(sum));
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    // The test for the first line comes first, which keeps lines[i - 1] within range.
    if (i == 0 || l.worker != lines[i - 1].worker) {
      if (i > 0) closeWorker();
      WageRow worker{RowKind::Worker, emptyCells(8), false};
      worker.cells[kWorkerId] = QString::number(l.worker);
      worker.cells[kModel] = worker.cells[kLineBarCode] = worker.cells[kLineWork] = l.workerName;
      workerRow = sheet.rows.size();
      sheet.rows.push_back(worker);
      sum = qty = 0;
      n = 0;
    }
    WageRow row{RowKind::Line, emptyCells(8), false};
    row.cells[kWorkerId] = QString::number(l.worker);
    row.cells[kNumber] = QString::number(++n);
    row.cells[kModel] = l.model;
    row.cells[kLineBarCode] = l.code;
    row.cells[kLineWork] = l.work;
    row.cells[kLineQty] = number(l.qty);
    row.cells[kLinePrice] = number(l.price);
    // Neither the line's sum nor the running total is rounded here; the worker's total is rounded
    // once, at closing.
    row.cells[kLineSum] = number(l.qty * l.price);
    sheet.rows.push_back(row);
    sum += l.qty * l.price;
    // Rounding follows each addition, so fractions do not build up as in a plain sum: 1.5 and 1.5
    // give 2, then 3.5, which becomes 4.
    qty = whole(qty + l.qty);
    meter.passed(i);
  }
  closeWorker();
}

// The order must match the column constants used for the cells, because captions and cells are
// paired by position.
QStringList captionsOf(Method method) {
  switch (method) {
    case Method::TimeNorms:
      return {"Workers.Id", "#", "Модель", "Спецификация", "Количество", "Цена за ед.", "Сумма", "Время", "Тип"};
    case Method::Percent:
      return {"Workers.Id", "#", "Модель", "Спецификация", "Кол-во", "Прод.цена", "Сумма", "Насчитано", "Тип"};
    case Method::RecordedWorks:
      return {"Workers.Id", "#", "Модель", "Штрих-код", "Работа", "Кол-во", "Цена", "Сумма"};
    case Method::Service:
      return {"Workers.Id", "#", "Модель", "Серийный №", "Работа", "Кол-во", "Цена", "Сумма"};
    case Method::None:
      // No method gives an empty list of captions, and CalculateWages then adds no rows either.
      break;
  }
  return {};
}

}  // namespace

// Works on its own copy and replaces the three settings in it, leaving period and worker alone.
// CalculateWages does not call this, so a caller who wants the shared settings applies it first.
WageRequest WithSharedSettings(WageRequest request) {
  const std::vector<QString> values = ReadParsTotal({{32, vb::Variant(QStringLiteral("1"))},
                                                     {33, vb::Variant(QStringLiteral("0"))},
                                                     {34, vb::Variant(QStringLiteral("1"))}});
  // The values are taken by position, so the three assignments must keep the order in which the
  // settings are asked for.
  request.method = values[0];
  request.percent = values[1];
  request.dateBasis = values[2];
  return request;
}

// The service section wins over whatever the method setting says. Otherwise the trimmed text must
// match exactly: " 2 " is the percent method, while "02" is none.
Method MethodOf(const WageRequest& request) {
  if (request.serviceSection) return Method::Service;
  const QString m = request.method.trimmed();
  if (m == u"1") return Method::TimeNorms;
  if (m == u"2") return Method::Percent;
  if (m == u"3") return Method::RecordedWorks;
  return Method::None;
}

// Empty or unknown text counts as basis 1, so callers can rely on a result from 1 to 3.
int DateBasisOf(const QString& setting) {
  const QString s = setting.trimmed();
  if (s == u"2") return 2;
  if (s == u"3") return 3;
  return 1;
}

WageSheet CalculateWages(const WageRequest& request) {
  WageSheet sheet;
  sheet.method = MethodOf(request);
  sheet.captions = captionsOf(sheet.method);
  switch (sheet.method) {
    case Method::TimeNorms:
      fillGrouped(request, false, sheet);
      break;
    case Method::Percent:
      fillGrouped(request, true, sheet);
      break;
    case Method::RecordedWorks:
      fillLines(recordedWorks(request), sheet);
      break;
    case Method::Service:
      fillLines(serviceWorks(request), sheet);
      break;
    case Method::None:
      break;
  }
  // A sheet without rows keeps its method and captions but gets no caption tail.
  if (sheet.rows.empty()) return sheet;
  if (request.worker != 0) sheet.captionTail = u' ' + request.workerName;
  sheet.captionTail += QStringLiteral(" (") + QStringLiteral(" c ") + vb::Variant(request.begin.dateOnly()).toString() +
                       QStringLiteral(" по ") + vb::Variant(request.end.dateOnly()).toString() + u')';
  if (sheet.method == Method::Percent)
    sheet.captionTail +=
        QStringLiteral("процент от продажной цены - ") + number(numberOf(request.percent)) + u'%';
  return sheet;
}

// The two eight-column sheets share one code; the grouped ones, and a request without a method,
// get the other.
std::int16_t WageReportCode(const WageRequest& request) {
  const Method m = MethodOf(request);
  return m == Method::Service || m == Method::RecordedWorks ? 28 : 19;
}

// Does not look at the request's method, so the caller decides when the list applies. It includes
// no defect rows and takes nothing off for them.
std::vector<PercentLine> PercentLinesByClient(const WageRequest& request) {
  // Basis 3 is read as 2, as on the percent sheet, so both place a work in the same period.
  const int basis = DateBasisOf(request.dateBasis) == 1 ? 1 : 2;
  dao::Params params = periodParams(request);
  // The LEFT JOIN keeps works whose card has no client on file, with Null in the client columns;
  // the other tables are joined strictly and drop a work they cannot match.
  QString sql = QStringLiteral(
      "SELECT Workers.Id AS WID, Workers.Name AS WN, Clients.ID AS CLID, Clients.Name AS CLN, CartModels.Name AS CN, "
      "TovarsSpecType.Name AS TN, Count(CartCardsTable.Id) AS [Count], TovarsSpec.Price, TovarsSpec.Id_type "
      "FROM (((((CartCardsTable INNER JOIN Workers ON CartCardsTable.Worker = Workers.Id) INNER JOIN CartCards ON "
      "CartCardsTable.Id_main = CartCards.Id) LEFT JOIN Clients ON CartCards.Client = Clients.ID) INNER JOIN "
      "CartModels ON CartCards.Model = CartModels.Id) INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) "
      "INNER JOIN TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id WHERE (");
  sql += dateField(basis) + QStringLiteral(") Between ? And ?") + kNotDefect +
         QStringLiteral(" AND ((CartCardsTable.Spec)<>0 ) ");
  sql += workerFilter(request, QStringLiteral("CartCardsTable.Worker"), params);
  // Ids are grouped together with the names, so two clients or workers of the same name are not
  // merged. The database does the ordering here, the largest count first within a client.
  sql += QStringLiteral(
      " GROUP BY Workers.Id, Workers.Name, Clients.ID, Clients.Name, CartModels.Name, TovarsSpecType.Name, "
      "TovarsSpec.Price, TovarsSpec.Id_type ORDER BY Workers.Name, Workers.Id, Clients.Name, Clients.ID, "
      "Count(CartCardsTable.Id) DESC");
  std::vector<PercentLine> lines;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  // The worker id, client id and type id are left unread; they serve just the grouping and the
  // order.
  for (; !rs.Eof(); rs.MoveNext())
    lines.push_back({textOf(rs(1).Value()), textOf(rs(3).Value()), textOf(rs(4).Value()), textOf(rs(5).Value()),
                     numberOf(rs(6).Value()), numberOf(rs(7).Value())});
  return lines;
}

}  // namespace staff
