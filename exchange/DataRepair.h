#pragma once
// Repairs of data that older versions or interrupted operations left behind, and fills
// of fields that a schema upgrade has just added (module Work).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/Operation.h"

// Removes the TovarsSpec rows of cartridge models that no longer exist.
void ClearEmptyReference();
// Removes receipt lines of deleted goods, the empty receipt headers this workstation
// made and left (never one that another window may be filling), and the links of
// apparatus repairs to acts that no longer exist.
void Cleaner();
// Copies each cartridge card's client into its works that have none. Errors go to the
// caller.
void FillCardTableClients();
// Fills the work date of every cartridge work once (shared setting 41 marks it done):
// the time its goods were written off, else its reception, else its issue. Asks first;
// all works are dated or, after a failure, none.
void SetWorkDate();


// What the recount of the batches' taken quantities came to.
struct OutSpisRepair {
  std::int32_t examined = 0;       // batches the stored query TestOutSpis listed
  std::int32_t repaired = 0;       // given the sum of their write-offs
  std::int32_t notRepairable = 0;  // written off beyond their quantity: given their quantity
};
// Recounts QTYout of every batch the stored query lists, in one transaction: a batch
// whose write-offs sum to its QTYout (compared at the ledger's five decimals) is left as
// it is; otherwise it takes the sum, or its own quantity when the sum exceeds both, and
// its closing mark follows. Errors take the whole recount back and go to the caller.
Result<OutSpisRepair> RepairOutSpis();
// The command: the recount, with the meter and the closing message (or "Механизм
// списания работает без сбоев!" when nothing is listed). Errors go to the caller.
void TestOutSpis();

// Cards whose forecasts a recount takes: the one card when cardId is not 0, else those
// with a work received within the last year (recentOnly), else all.
std::vector<std::int32_t> ForecastCards(bool recentOnly, std::int32_t cardId);
// Forecasts written in one transaction by RecalcForecasts: long enough to be quick, short
// enough that another workstation's save waits only a moment.
constexpr std::size_t kForecastsPerTransaction = 5000;
// Recomputes the forecasts of the cards: each card's own (stored on the card), and for
// each work after the second the forecast that the works up to the previous visit gave.
// The cards are read a thousand at a time in the order of their ids, their works in one
// statement, and the forecasts worked out from them in memory (ForecastFromReceptions, as
// the card works out one); a forecast is kept to be written only where it changes. Then
// the forecasts kept are written in the order of the rows' keys, the cards' and then the
// works', kForecastsPerTransaction rows in one transaction, so that a failure keeps the
// transactions already done: a card's works lie all over the file, and written card by
// card each thousand cards wrote nearly every page of the works again. A row is written
// only while it holds what was read: one that another workstation stored meanwhile keeps
// what that workstation stored. A card whose forecast failed (and said so) ends the
// reading: its thousand are left out, those before are written. Whether every card was
// done; an error goes to the caller after its transaction was taken back.
bool RecalcForecasts(const std::vector<std::int32_t>& cards);
// The command: the cards chosen, the recount with the meter and "Пересчет прогноза
// закончен!". An error shows its box titled "Прогнозирование" and ends the recount
// only; the program goes on.
void RecalcNextWorkDates(bool recentOnly, std::int32_t cardId);
