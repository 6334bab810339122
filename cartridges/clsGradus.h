#pragma once
// clsGradus: the life-cycle scale of a cartridge. A cartridge is refilled a limited
// number of times in a cycle (the model's Cycles less one) before a recycling starts a
// new one; the scale shows the cycle ("OEM" as it was made, "REM" after a recycling),
// one cell per refill of the cycle (ordinary, "LAST" allowed, "STOP" over the limit) and
// then the state: the forecast of the next work, or "END" for a written-off cartridge.
// The same reading fills the life table GradusCells that the passport prints.
//
// The works are those of the card CurrentCartCard; the counts before registration, the
// cycles and the entry date come from CartLifeInfo, which the window fills first. A
// caller makes a new object for each showing, then calls Clear and Determinate.
#include <QString>
#include <cstdint>

#include "foundation/LifeScale.h"

// The card's works of a specification class with their workers (bound: the card, the
// class and, fromDay, the first midnight), in the order given.
QString LifeWorksSql(bool fromDay, const char* order);

class clsGradus {
 public:
  // Empties the life table: 21 rows of empty texts.
  clsGradus();

  // Hides the cells and their captions.
  void Clear(LifeScaleHost& host);
  // Fills the life table and, on a window, draws the scale; the state ("END", the
  // forecast, or ""; always "" on the print container). An error is shown titled
  // with the program's title and gives what was found so far.
  QString Determinate(LifeScaleHost& host);
  // Colours the first count cells against the refills allowed per cycle and puts the
  // state into the first free cell; count is capped at 8 when over the limit.
  QString Draw(LifeScaleHost& host, std::int16_t& count, std::int16_t perCycle);

 private:
  void addRow(const QString& stage, const QString& date, const QString& mark, const QString& worker);
  // The written-off stage after the last one, the row not taken.
  void putWriteOffRow();
  QString determinate(LifeScaleHost& host);

  int nextRow_ = 0;
};
