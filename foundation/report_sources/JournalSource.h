#pragma once
// The main window's journal grids as the journal printouts read them, a typed row for
// each grid and view; the grids' column numbers live only in the window's source.
#include <QString>

namespace printing {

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
  // and cbTypeS(2) (the TovarsSpecType of view 17).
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

}  // namespace printing
