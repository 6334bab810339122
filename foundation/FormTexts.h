#pragma once
// The texts of the printed forms, in Russian and in Ukrainian: the program's string
// table. Every Russian text has an id ending in 0 and its Ukrainian twin the next id;
// a form asks for the text of base id B as entry B + DocLanguage. The texts are the
// forms' own words, kept as the centre's documents have always printed them (their
// misspellings and the Latin "i" in some Ukrainian words included): a changed letter
// here changes every printed invoice, act and talon.
#include <QString>
#include <cstdint>
#include <span>

// One pair of the table: the base id, the Russian text (entry id) and the Ukrainian one
// (entry id + 1).
struct FormTextPair {
  std::int16_t id;
  QString russian;
  QString ukrainian;
};

// The whole table, by base id: 200 to 890 in steps of 10.
std::span<const FormTextPair> FormTextTable();

// The entry of that id: a base id gives the Russian text, the next id the Ukrainian
// one. An id not in the table raises error 326 to the caller.
QString LoadResString(int id);

// The text of base id `baseId` in the document language (entry baseId + DocLanguage).
QString FormText(int baseId);
