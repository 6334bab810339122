#pragma once
// clsReportsParts: the blocks of text that a centre words for itself on a printed form
// (its requisites in a header, a remark under a talon, a notice), one row of
// ReportsParts per form and block: Id_main the report code, PartNumber the block (1 the
// header or requisites, 2 the footer or remark, 3 the message), PartText the text with
// CR LF line breaks.
//
// - Reading goes as every printed form reads its blocks (ReportPartText,
//   accounts/Captions.h): the first row of the form and block, Null as "".
// - The act with requisites per apparatus (54) reads and stores the blocks of the act per
//   cartridge (48).
// - WritePart keeps one row per form and block, also when two workstations save the same
//   block at once: it looks the row up and writes it in one write transaction, so the
//   second save finds the first one's row and the last save wins.
// - An object lives for one lookup or one write. Each member shows its own error box
//   (titled "clsReporsParts:<member> ", as the program has always spelled it) and goes
//   on as though nothing were found or written.
#include <QString>
#include <cstdint>

class clsReportsParts {
 public:
  // Whether block iPart of form iReport was saved; keeps its text for ReadPart.
  bool PartPresent(std::int16_t iReport, std::int16_t iPart);
  // The text found by the last PartPresent; "" when none was found.
  QString ReadPart() const { return text_; }
  // Stores sText as block iPart of form iReport: the block's row takes it, or a row is
  // added when there is none. True when stored.
  bool WritePart(std::int16_t iReport, std::int16_t iPart, const QString& sText);

 private:
  QString text_;
};
