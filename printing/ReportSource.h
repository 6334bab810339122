#pragma once
// What a builder reads of the window that asked for its report. The invoices and acts
// read the account window's header, its check boxes and its two grids while they run
// (and again at every rebuild: the window stays loaded, hidden, behind the preview).
//
// Each kind of calling window is an interface of its own here (AccountSource); the
// window implements it, and the program hands the container a finder for it at start:
//
//   printing::setSource<printing::AccountSource>([]() -> printing::AccountSource* { ... });
//
// A builder asks for its source every time it runs, and gets nullptr when that window is
// not loaded (the account's receiver block prints only while the account window is).
// Tests set a fake source the same way.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "Variant.h"
#include "VbDate.h"

namespace printing {

template <class Source>
std::function<Source*()>& sourceFinder() {
  static std::function<Source*()> finder;
  return finder;
}

// The finder of a kind of source (an empty function removes it).
template <class Source>
void setSource(std::function<Source*()> finder) {
  sourceFinder<Source>() = std::move(finder);
}

// The source as it is now; nullptr when its window is not loaded or none was set.
template <class Source>
Source* source() {
  const auto& finder = sourceFinder<Source>();
  return finder ? finder() : nullptr;
}

// A line of the account's grid as it is shown: the work, the goods, the unit, the
// quantity, the price and the line's sum.
struct AccountLine {
  QString work;
  QString goods;
  QString unit;
  QString quantity;
  QString price;
  QString sum;
};

// A document of the account's document list as it is shown: its id, number, date and
// who made it out.
struct AccountDocument {
  QString id;
  QString number;
  QString date;
  QString worker;
};

// The account window ("Счет") as the printed invoices and acts read it, by the names of
// its controls.
class AccountSource {
 public:
  virtual ~AccountSource() = default;

  // The header: the account's id and number, its date, the totals with and without VAT,
  // the VAT rate in per cent, the client (name; Tag the client's id, "0" for none), the
  // issuing organisation (Tag its id), who made it out, the power of attorney and the
  // purpose of the purchase.
  virtual QString ID() const = 0;
  virtual QString Number() const = 0;
  virtual vb::Variant dpDate() const = 0;
  virtual QString Sum() const = 0;
  virtual QString txSumwPdv() const = 0;
  virtual QString PDV() const = 0;
  virtual QString txClient() const = 0;
  virtual QString txClientTag() const = 0;
  virtual QString txOrganTag() const = 0;
  virtual QString txWorker() const = 0;
  virtual QString txDover() const = 0;
  virtual QString cbmGoal() const = 0;

  // "Не печатать дату в документе", the paper of the Ukrainian invoice, "print the
  // buyer", "materials".
  virtual bool chDateDontPrintInAct() const = 0;
  virtual bool opA4() const = 0;
  virtual bool opA5() const = 0;
  virtual bool chPrintBuyer() const = 0;
  virtual bool chMater() const = 0;

  // fgrWork: the account's lines (on the documents page: the selected document's); row 0
  // the captions, so the lines are rows 1 to fgrWorkRows() - 1. A line as shown.
  virtual int fgrWorkRows() const = 0;
  virtual AccountLine fgrWorkLine(int row) const = 0;
  // fgrAct: the document selected in the account's document list; all "" when none is.
  virtual AccountDocument fgrActSelected() const = 0;
};

// The main window ("frmStartN") as the talons read it: its period, from the start of
// dtBegin's day to the end of dtEnd's.
class MainWindowSource {
 public:
  virtual ~MainWindowSource() = default;
  virtual vb::Date dtBegin() const = 0;
  virtual vb::Date dtEnd() const = 0;
  // The model filters: the chosen manufacturer, cartridge type and model (Code), 0 for
  // none.
  virtual std::int32_t cbmManuf() const = 0;
  virtual std::int32_t cbmType() const = 0;
  virtual std::int32_t cbmCart() const = 0;
  // The client filter cbmGoods(0): the chosen client's Code (0 for none) and the text the
  // box shows.
  virtual std::int32_t cbmGoods() const { return 0; }
  virtual QString cbmGoodsText() const { return {}; }
};

// ---- The wage, rating, forecast and client card printouts.

// A row of the wage window's grid (frmWage.fgrWork) as the wage printouts read it. A
// worker row gives his name and totals; a work row the six cells after its number:
// - by time norms: model, specification type, quantity, unit price, sum, time;
// - by percent: model, specification type, quantity, selling price, sum, accrued;
// - by recorded works and service repairs: model, barcode or serial number, work,
//   quantity, price, sum.
struct WageRow {
  bool worker = false;
  QString name, quantity, sum, time;  // a worker row; time empty for the lines' methods
  QString cells[6];                   // a work row
};

// The wage window ("Зарплата"): its grid as it stands, and the request it was filled for.
class WageSource {
 public:
  virtual ~WageSource() = default;
  virtual int rowCount() const = 0;  // the rows below the captions
  virtual WageRow row(int i) const = 0;  // from 0
  // The main window's period and worker filter the window was filled for (0 all).
  virtual vb::Date periodBegin() const = 0;
  virtual vb::Date periodEnd() const = 0;
  virtual std::int32_t worker() const = 0;
};

// A row of the works rating: cartridges (manufacturer, model, count, specification) or
// apparatus (manufacturer, type, model, count), as the window shows them.
struct RatingRow {
  QString manufacturer, type, model, count, specification;
};

// The works rating window ("Рейтинг работ").
class RatingSource {
 public:
  virtual ~RatingSource() = default;
  virtual int rowCount() const = 0;
  virtual RatingRow row(int i) const = 0;
};

// A row of the forecast list.
struct ForecastRow {
  QString barCode, forecastDate, model, client;
};

// The forecast window ("Прогноз работ"), its forecast list.
class ForecastSource {
 public:
  virtual ~ForecastSource() = default;
  virtual int rowCount() const = 0;
  virtual ForecastRow row(int i) const = 0;
};

// A cartridge card of the client card's cartridges tab.
struct ClientCartridgeRow {
  QString barCode, entryDate, model, works;
};

// The client card ("Клиент"), its cartridges tab in the order it shows them.
class ClientCartridgesSource {
 public:
  virtual ~ClientCartridgesSource() = default;
  virtual int rowCount() const = 0;
  virtual ClientCartridgeRow row(int i) const = 0;
};

// ---- The main window's journals.

// A row of the cartridge journal (fgrWork(0)) as the grid shows it. The work views name
// the cells by the captions below; the views of cards (not done, moves, web views) show
// other things in some of the same cells, read by the accessors named after their
// captions.
struct CartridgeWorkRow {
  QString barCode;        // "Штрих-код"
  QString received;       // "Дата приема" (the moves: "Дата перемещения")
  QString model;          // "Название", the cartridge's model
  QString client;         // "Клиент"
  QString workDate;       // "Дата работы"
  QString specification;  // the hidden "Спецификация": type and version, "Заправка#1"
  QString issueDate;      // "Дата выдачи"
  QString sumOrWorker;    // "Сумма" for an administrator, else "Работник"
  QString remark;         // "Примечание"

  const QString& worker() const { return sumOrWorker; }  // the defects' "Работник"
  const QString& reason() const { return remark; }       // the defects' "Причина"
  const QString& advice() const { return workDate; }     // the not done's "Рекомендация"
  const QString& handedBy() const { return workDate; }   // the moves' "Передал"
  const QString& takenBy() const { return issueDate; }   // the not done's and moves' "Принял"
  const QString& ip() const { return issueDate; }        // the web views' "IP - адресс"
  const QString& viewedAt() const { return received; }   // the web views' "Время просмотра"
};

// A row of the specifications view (fgrWork(0)).
struct SpecificationRow {
  QString model;     // "Название"
  QString specType;  // "Спецификация"
  QString version;   // "Версия"
  QString status;    // "Статус"
  QString entered;   // "Дата внесения"
  QString sum;       // "Сумма"
  QString remark;    // "Примечание"
};

// A card of the exchange fund's views (fgrWork(0)).
struct ExchangeFundRow {
  QString barCode;       // "Штрих-код"
  QString manufacturer;  // "Производитель"
  QString model;         // "Название"
  QString works;         // "Работ"
  QString remark;        // "Примечание"
};

// A model of the exchange fund's minimum stock view (fgrWork(0)).
struct FundMinimumRow {
  QString manufacturer;  // "Производитель"
  QString type;          // "Тип"
  QString model;         // "Название"
  QString minimum;       // "Мин запас"
  QString toProduce;     // "Произвести"
};

// A repair of the service journal (fgrWork(2)). The parts and works view shows the
// goods group where the others show the issue date and the part or work where they show
// the state; the accessories view the accessory there.
struct ServiceRow {
  QString identifier;   // "Идентификатор"
  QString received;     // "Дата приема" ("Дата" in the parts and works view)
  QString type;         // "Тип"
  QString model;        // "Название"
  QString client;       // "Клиент"
  QString issueDate;    // "Дата выдачи"
  QString state;        // "Состояние"
  QString description;  // "Описание"

  const QString& group() const { return issueDate; }  // "Группа"
  const QString& part() const { return state; }       // "Детали/Работы"
  const QString& accessory() const { return state; }  // "Аксессуар"
};

// A row of the sales journal (fgrWork(3)) in the chosen view: the account or document,
// its date, the client, the sum and the remark; the accounts view adds what was paid,
// the payments view the payment's date (its sum is the payment's). The debts view's sum
// is the debt.
struct SalesRow {
  QString number;       // "Номер счета" (documents: the document's "Номер")
  QString date;         // "Дата счета" (documents: the document's "Дата")
  QString client;       // "Клиент"
  QString sum;          // "Сумма счета", "Сумма", "Сумма платежа" or "Долг"
  QString remark;       // "Примечание"
  QString paid;         // the accounts' "Сумма проплат"
  QString paymentDate;  // the payments' "Дата платежа"
};

// A line of the profit view (fgrWork(3)).
struct ProfitRow {
  QString document, date, designation, name;         // "Документ", "Дата", "Обозначение", "Название"
  QString quantity, priceIn, sumIn, priceOut, sumOut;  // "Кол-во", "Цена вх", "Сумма вх", "Цена вых", "Сумма вых"
  QString profit, profitability;                       // "Прибыль", "Рентабельность,%"
};

// A task of the task journal (fgrWork(4)).
struct TaskRow {
  QString number;    // "Номер"
  QString priority;  // "Приоритет"
  QString client;    // "Клиент"
  QString content;   // "Содержание"
  QString executor;  // "Исполнитель"
  QString done;      // "Выполнено?": "Да" or "Нет"
};

// The main window's journals as their printouts read them: the grids fgrWork(0) to
// fgrWork(4) as they stand (the shown order), a row at a time as the view shows it, the
// period and the filter strip's texts, and which view of the service and sales journals
// is chosen. The cartridge journal's view is JournalKind.
class JournalSource {
 public:
  virtual ~JournalSource() = default;
  // Rows of fgrWork(index), the caption row included; 0 for a grid the window lacks.
  // The rows below are read from 1 to fgrWorkRows(index) - 1; outside the grid all "".
  virtual int fgrWorkRows(int index) const = 0;
  // fgrWork(0) by JournalKind: the works and cards, the specifications (10), the
  // exchange fund (11, 13, 14, 15) and its minimum stock (16).
  virtual CartridgeWorkRow cartridgeRow(int row) const = 0;
  virtual SpecificationRow specificationRow(int row) const = 0;
  virtual ExchangeFundRow exchangeFundRow(int row) const = 0;
  virtual FundMinimumRow fundMinimumRow(int row) const = 0;
  // fgrWork(2), fgrWork(3) in the chosen sales view (opTypeM), its profit view, and
  // fgrWork(4).
  virtual ServiceRow serviceRow(int row) const = 0;
  virtual SalesRow salesRow(int row) const = 0;
  virtual ProfitRow profitRow(int row) const = 0;
  virtual TaskRow taskRow(int row) const = 0;
  // dtBegin, dtEnd as their pickers show them (dd.mm.yyyy).
  virtual QString dtBegin() const = 0;
  virtual QString dtEnd() const = 0;
  // The texts of cbmGroupe(0) (client group), cbmGoods(0) (client), cbmManuf, cbmType
  // and cbTypeS(2) (the specification type of view 17).
  virtual QString cbmGroupe() const = 0;
  virtual QString cbmGoods() const = 0;
  virtual QString cbmManuf() const = 0;
  virtual QString cbmType() const = 0;
  virtual QString cbTypeS2() const = 0;
  // The first chosen option of opTypeSr(0..7) (service views) and of opTypeM(0..8)
  // (sales views); -1 when none is.
  virtual int opTypeSr() const = 0;
  virtual int opTypeM() const = 0;
};

// The cartridge card ("frmCart") as the passports and the recommendation sheet read it:
// the works tab's rows as shown (oldest reception first) and txtWork(1).
struct CardWorkRow {
  QString FirstDate;  // column 2, the reception date as shown
  QString Worker;     // column 4, the worker's name
  QString Advice;     // column 5, the recommendation
  QString Spec;       // column 7, the specification ("type # version")
  QString LastDate;   // column 8, the issue date as shown ("" not yet issued)
};

class CartCardSource {
 public:
  virtual ~CartCardSource() = default;
  // The works tab's rows; none while another tab is shown.
  virtual std::vector<CardWorkRow> fgrWork() const = 0;
  // The current row's place in fgrWork(), -1 while the caption row is current.
  virtual int fgrWorkRow() const = 0;
  // The work's text being edited (the blank passport prints it as the memo).
  virtual QString txtWork1() const = 0;
};

}  // namespace printing

namespace printing {

// The main window's period and filters as the goods reports read them. A code of 0
// chooses nothing: that filter adds no condition.
struct GoodsFilters {
  vb::Date begin, end;                    // dtBegin, dtEnd (their days)
  std::int32_t group = 0;                 // cbmGroupe(1): the goods group
  std::int32_t goods = 0;                 // cbmGoods(1): the goods item
  std::int32_t worker = 0;                // cbmWorker
  std::int32_t wh = 0;                    // cbmWH, and its text for the titles
  QString whText;
  // The service section's filters of the apparatus report: manufacturer, type and
  // model of the apparatus, the client group (cbmGroupe(0)) and the client (cbmGoods(0)).
  std::int32_t manuf = 0, type = 0, model = 0, clientGroup = 0, client = 0;
};

class GoodsReportSource {
 public:
  virtual ~GoodsReportSource() = default;
  virtual GoodsFilters goodsFilters() const = 0;
};

// The task card ("Задание") as the route sheet reads it: the task's number and date, and
// the points of its route page in the card's order.
struct RoutePointRow {
  QString client, address, time, remark;
};

class TaskRouteSource {
 public:
  virtual ~TaskRouteSource() = default;
  // txId: the task's number; txDateTask: its date and time as the card shows them.
  virtual QString txId() const = 0;
  virtual QString txDateTask() const = 0;
  // The route points; none unless the card stands on its route page.
  virtual std::vector<RoutePointRow> routePoints() const = 0;
};


// ---- The stock documents, the cartridge transfer note, the specification report and
// the price lists.

// A stock document window as its printed note reads it: the receipt (report 2), the
// issue (3) and the transfer between warehouses (14) each implement it under a kind of
// their own below, so that each note finds its own window. Grid columns by the window's
// layout (row 0 the captions): receipt 3 group, 5 goods, 6 unit, 7 quantity, 9 price,
// 10 sum; issue 3, 5, 6, 7, 8, 9; transfer 4, 6, 7, 8, 9, 10.
class StockNoteSource {
 public:
  virtual ~StockNoteSource() = default;
  // The document's number (its hand-over global), the date picker's value, the remark and
  // the total as the boxes show them.
  virtual QString number() const = 0;
  virtual vb::Variant dtDate() const = 0;
  virtual QString txtRem() const = 0;
  virtual QString txtSum() const = 0;
  // The worker and warehouse combos' texts: element 0 the only one of the receipt and
  // the issue; the transfer's 0 "Выдал"/"Откуда", 1 "Получил"/"Куда".
  virtual QString cbmWorkers(int index) const = 0;
  virtual QString cbmWH(int index) const = 0;
  virtual int fgrWorkRows() const = 0;
  virtual QString fgrWork(int row, int col) const = 0;
};
class ReceiptNoteSource : public StockNoteSource {};
class IssueNoteSource : public StockNoteSource {};
class TransferNoteSource : public StockNoteSource {};

// The cartridge transfer window ("frmCartBill") as report 21 reads it: fgrWork columns 3
// barcode, 4 manufacturer, 5 type, 6 model, 7 owner, 8 the line's remark.
class CartBillSource {
 public:
  virtual ~CartBillSource() = default;
  virtual QString number() const = 0;  // CurrentCartBill
  virtual vb::Variant dtDate() const = 0;
  virtual QString txtWorkerFrom() const = 0;
  virtual QString cbmWorkerTo() const = 0;
  virtual QString txtRem() const = 0;
  virtual int fgrWorkRows() const = 0;
  virtual QString fgrWork(int row, int col) const = 0;
};

// The specification editor ("frmCartSpec") as report 4 reads it for one model: the model
// combo's text and the chosen cost method, "FIFO", "LIFO" or "AVG".
class SpecReportSource {
 public:
  virtual ~SpecReportSource() = default;
  virtual QString cbmCart() const = 0;
  virtual QString costMethod() const = 0;
};

// The main window's price grid (fgrWork(3)) as the price lists 27 and 32 read it, row 0
// the captions. Goods: 2 group, 3 name, 4 unit, 5 selling price, 6 last purchase price.
// Cartridges: 2 type, 3 manufacturer, 4 model, 4 + 2s the s-th specification type's
// price, Cols − 2 the exchange-fund price.
class PriceListSource {
 public:
  virtual ~PriceListSource() = default;
  virtual int rows() const = 0;
  virtual int cols() const = 0;
  virtual QString cell(int row, int col) const = 0;
  // The cartridge list prints by type: the window sorts its grid by column 2, ascending,
  // and keeps it so.
  virtual void sortByType() = 0;
};

}  // namespace printing
