#pragma once
// The event journal: every change of a document or card leaves one row in Jrn with the
// worker's name and the computer's name.
#include <QString>
#include <cstdint>

// Adds a journal row for the document. Single quotes in the text become blanks, in the
// caller's variable too, so the caller's later messages show what was stored.
void WriteJRN(std::int32_t docId, std::int16_t docType, QString& text);
// The same for a text the caller does not keep.
void WriteJRN(std::int32_t docId, std::int16_t docType, const QString& text);
// The same row written inside a posting: an error goes to the caller, whose transaction
// takes the posting back with it, and no box is shown while the posting is open.
void AppendJournalRow(std::int32_t docId, std::int16_t docType, const QString& text);
// This computer's name (the host name), "" when it cannot be read.
QString ComputerName();
