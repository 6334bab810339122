#pragma once
// What the apparatus card's postings share: its journal and the test that a repair is
// the card's, read inside the posting that writes for it.
#include <QString>
#include <cstdint>

// A journal line of the card (type 10); a card not stored yet keeps none. Written inside
// the caller's posting.
void JournalOnCard(std::int32_t cardId, const QString& text);

// Raises vb::Error 5, "Ремонт № <id> не найден", when the repair is not the card's
// (another workstation deleted it meanwhile).
void RequireRepairOfCard(std::int32_t repairId, std::int32_t cardId);

// The repair a new accessory or goods line goes to: the one given, which must be the
// card's (else vb::Error 5, as RequireRepairOfCard), or the card's newest with 0; 0 when
// the card has no repair. Read inside the caller's posting.
std::int32_t RepairForNewRow(std::int32_t cardId, std::int32_t repairId);

// The refusal of such a row for a card without repairs.
inline const QString kNoRepairs = QStringLiteral("Для аппарата не введены ремонтные работы!");
