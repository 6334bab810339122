#pragma once
// clsCart: one client's cartridge card (a CartCards row) and its works (CartCardsTable
// rows). Assigning a card's id to Init opens the card's row and keeps it open; an id
// that finds no card keeps the previous id and leaves the object without a row.
//
// The members stand in the order of CardRecord, which the apparatus card answers too.
// Members that need a card and find none give an empty result: ModelCode, ModelName,
// ManufName, ExchangeFond, DeleteCart and setting Client test for a loaded id;
// BarCode, ClientCode, ClientName and Client for a held row. The others assume the
// caller loaded a card. Counts and texts without an error handler of their own pass
// their errors to the caller. Works are journaled as document type 9; no member touches
// the web-exchange stamps.
#include <cstdint>

#include <QString>

#include "Recordset.h"
#include "VbDate.h"
#include "cartridges/CardRecord.h"
#include "foundation/Operation.h"

class clsCart : public CardRecord {
 public:
  clsCart() = default;
  clsCart(const clsCart&) = delete;
  clsCart& operator=(const clsCart&) = delete;

  std::int32_t Init() const override { return init_; }
  // Opens the card; errors go to the caller.
  void setInit(std::int32_t cardId) override;
  void InitByWork(std::int32_t workId) override;
  // Works of the card whose Spec is not 0.
  std::int32_t CountWork() override;
  // CountDo + CountRemDo (Null as 0) + CountWork.
  std::int16_t TotalWork() override;
  // Goods rows (write-off rows of type 2) of the cartridge work.
  std::int32_t CountPositsInSpecInCart(std::int32_t workId) const override;
  // The purchase cost of the goods written off the warehouse into the work, to kopecks
  // (ties to even); 0 when none. Shown titled "clsCart:WorkSum" on an error, and 0.
  double WorkSum(std::int32_t workId) override;
  // The forecast of the next work from the gaps between the card's receptions, moved off
  // a weekend: "dd.mm.yyyy", "" (no work, or one and no usual step of the client with
  // the model) or "No" (two receptions in the wrong order). Without a bound date every
  // reception counts, with one those with a спецификация received before that day.
  // writeToCard stores it on the card (one blank for "") with the kind of work expected
  // next: 1 a refill, 2 a recycling when the model's cycle is used up, 0 not yet known.
  // An error is shown titled with the card's barcode and gives what was found so far.
  QString PrognozNextWork(bool writeToCard, const QString& boundDate) override;
  // The receptions the forecast reads (bound: the card and, with a bound date, its
  // midnight), oldest first.
  static QString ReceptionListSql(bool boundDate);
  // The reception moment of the work the goods row (of type 2) belongs to; today when
  // there is none.
  vb::Date DateWorkByGoods(std::int32_t stockIssueRowId) override;
  // A goods item sold on the card becomes a work received and issued now under the
  // model's lowest спецификация holding it, or under a new one of type 2 made of that
  // item alone (version after the type's last, active only as the first); the work and
  // a new спецификация go in together. Nothing is written off. The work's id; 0 after
  // an error, shown titled "clsCart:NewWorkAndNewSpec ". The caller redraws its chart
  // and scale.
  std::int32_t NewWorkAndNewSpec(std::int32_t goodsId, const QString& goodsName, double quantity,
                                 const QString& forecast, std::int32_t clientId) override;
  // The lowest спецификация of the card's model (any type, any status) holding the item.
  std::int32_t SpecWithGood(std::int32_t goodsId) override;
  // The first спецификация of the card's model (any type or status). A model without any
  // is offered one: on Yes an empty active one of type 1 is made and the спецификация
  // editor opens at the model; 0 then as after No, and for a worker of status 4.
  std::int32_t SpecPresentActive() override;
  // The спецификация's price from its lines: works at their sale price, goods at their
  // last purchase price, in whole tens.
  void RecalcPriceSpecBelarus(std::int32_t specId) override;
  // The recommendation marked default (any one of several); "Заправка" when none is.
  QString DefaultAdvice() override;
  // Deletes the card's works, the card, and records the deletion for the web exchange
  // (a DocsDelete row of type 9 stamped with shared setting 30 + 1) and the journal, in
  // one transaction. Refused, with "В картридж были списаны материалы!", while goods of
  // the warehouse are written off into a work of the card; goods recorded on works by
  // hand do not hold it. An error is shown titled "clsCart:DeleteCart" and leaves
  // everything as it was. The caller asks the worker first.
  bool DeleteCart() override;
  // What refers to a reference row, for the checks before it is deleted; each is one
  // count, 0 when nothing refers to it. Cartridge models of the manufacturer, cards of
  // the model, the model's спецификации (every type, version and status).
  std::int32_t CountManufInCart(std::int32_t manufId) const override;
  std::int32_t CountModelsInCards(std::int32_t modelId) const override;
  std::int32_t CountSpec(std::int32_t modelId) const override;
  // True when a work of the card carries a recommendation that writes the cartridge off.
  bool WriteOff() override;
  // Cartridge models of the type, and works done by a спецификация of that type.
  std::int32_t CountTypesInCart(std::int32_t typeId) const override;
  std::int32_t CountTypesSpecInCart(std::int32_t specTypeId) const override;
  // The card's model (0 when no card is loaded) and its name ("" then, or when the
  // model row is missing).
  std::int32_t ModelCode() override;
  QString ModelName() override;
  // The model's name for a caller that has loaded a card.
  QString Model() override;
  // The maker of the card's model; "" when no card is loaded.
  QString ManufName() override;
  // The model's fills in a life cycle as text; "" when the model row is missing.
  QString ModelCycles() override;
  QString Resource() override;
  // The owner's Clients.Name; "" when there is no such client.
  QString OwnerName() override;
  QString BarCode() override;
  QString ClientCode() override;
  // The owner's name as clsClient gives it ("Клиент не выбран" for an owner without a
  // row); "" without a held row.
  QString ClientName() override;
  // The average number of days between the works of the card (0 = the loaded card), in
  // the order they were accepted: the days from the first acceptance to the last over
  // the number of steps, to the nearest day (ties to even); a work not yet dated counts
  // as today. 0 for a card with fewer than two works. An error is shown titled
  // "PrognozAvgStepBetweenWorks" and gives 0.
  std::int32_t PrognozAvgStepBetweenWorks(std::int32_t cardId = 0) override;
  std::int32_t WorkLastType() override;
  std::int32_t CountCards() const override;
  std::int32_t CountDebitTransactions() override;
  // Shown titled "clsCart:WorkOnDate " on an error, and 0.
  std::int32_t WorkOnDate(vb::Date day) override;
  std::int32_t TotalUnitsOnDate(vb::Date day) override;
  std::int32_t TotalUnitsOnDateWork(vb::Date day) override;
  // The tray tip's count of cartridges issued today.
  std::int32_t TotalUnitsOnDateLastDate(vb::Date day) override;
  // The спецификация type of the work's спецификация, 0 when it has none; the type's
  // name is remembered for WorkSpecName.
  std::int32_t WorkSpecCode(std::int32_t workId) override;
  // The type name remembered by the last WorkSpecCode; when none is remembered yet,
  // WorkSpecCode runs for this work first.
  QString WorkSpecName(std::int32_t workId) override;
  // The work's спецификация, 0 when none; its type's name is remembered as by
  // WorkSpecCode.
  std::int32_t WorkSpecCodeCart(std::int32_t workId) override;
  // Over the works of the спецификация done (WorkDate) from the first to the last day:
  // the averages of the weights above 0 at reception and after the work, to hundredths
  // (0 when none); the larger of the two counts. No спецификация (0): 0, nothing averaged.
  std::int32_t CalcAvgWeight(std::int32_t specId, double& avgIn, double& avgOut, vb::Date fromDay,
                             vb::Date toDay) override;
  QString WorkLastDate(std::int32_t workId) override;
  QString WorkLastFirstDate(std::int32_t workId) override;
  // The id of the card's newest work (the highest Id), 0 when it has none. An error is
  // shown titled "clsCart:WorkLast" and gives 0.
  std::int32_t WorkLast() override;
  // Works of the card with Spec > 0.
  std::int32_t WorksWithSpecifications() override;
  bool ExchangeFond() override;
  // Adds an open work to the card with that recommendation, received now by the current
  // worker, carrying the card's forecast and client; its id, 0 after a failure.
  std::int32_t AddWork(const QString& advice) override;
  // Applies the model's active спецификация of that type to the card as a batch work:
  // the newest work when it has no спецификация yet, else (or on a card without works)
  // a new "Пакетный ввод" work;
  // its goods are written off the worker's warehouse. False, after its own message,
  // when the model has no such спецификация or the warehouse lacks goods; then
  // nothing of it is written.
  bool AddWorkSpis(std::int32_t specTypeId) override;
  // Records the work as issued at that moment (or not issued), with a line in the
  // event journal of the card loaded, together. Errors go to the caller.
  void WorkUpdateDateOut(std::int32_t workId, vb::Date moment) override;
  void WorkClearDateOut(std::int32_t workId) override;
  // «Выдать картридж» on a journal's row: the work issued at that moment, with the
  // journal line on the work's own card, in one posting. A work already issued, whichever
  // workstation issued it, keeps its issue date: refused naming it, nothing written. A
  // work deleted meanwhile raises 3167.
  static Outcome IssueWork(std::int32_t workId, vb::Date moment);
  // Gives the work its спецификация, done today.
  void WorkUpdateSpec(std::int32_t workId, std::int32_t specId) override;
  // The work and the loaded card go to the client, with a journal line, together. An
  // error is shown titled "clsCart:ClientUpdate" and changes nothing.
  void ClientUpdate(std::int32_t workId, std::int32_t clientId) override;
  // Unlinks the works from act lines that were deleted, so that they count as unbilled
  // again; run once a login, as soon as the main window has shown.
  void ClearLinksEmptyDocs() override;
  std::int32_t Client() override;
  void setClient(std::int32_t clientId) override;

 private:
  std::int32_t addWorkRow(const QString& advice);
  // The work's спецификация field (its type's or its own id), remembering the type's name.
  std::int32_t workSpec(std::int32_t workId, const char* idField);
  std::int16_t NextSpecVersion(std::int16_t specTypeId);
  QString prognozNextWork(bool writeToCard, const QString& boundDate, QString& forecast);
  QString workDateText(const char* field, std::int32_t workId, const QString& title);
  vb::Variant cardField(const char* field);
  bool holdsRow() const;
  QString modelCycles();

  std::int32_t init_ = 0;
  dao::Recordset card_;
  QString specName_;
};
