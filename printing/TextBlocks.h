#pragma once
// Where the centre's own texts sit on the printed forms: the labels that show a block of
// ReportsParts (printing/clsReportsParts.h) and open its editor on the preview, by page
// template. A block belongs to the report code of its page (the act with requisites per
// apparatus keeps the blocks of the act per cartridge, 48, so the two acts share them).
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace printing {

struct TextBlock {
  const char* templateName;
  const char* label;     // the label that shows the block
  int index;             // its index in its control array; -1 for a label of its own
  std::int16_t code;     // the report code the block is stored under
  std::int16_t part;     // 1 header or requisites, 2 footer or remark, 3 message
  bool singleClick;      // opened by a single click instead of a double click
  bool keysHelp;         // the editor explains its keys when it gets the focus
  // The builder gives the label the height its text needs and lays what follows under
  // it (the centre's requisites on the talons and the standard passport, the cartridge
  // talon's information, the tape talon's phones): the block may run down to
  // the page's foot. Any other block holds what its designed box holds.
  bool grows = false;
};

std::span<const TextBlock> TextBlocks();

// The block a label of a page of that template shows; nullopt for any other label (the
// other lbHeader labels of the acts with requisites do not react).
std::optional<TextBlock> TextBlockOf(const QString& templateName, const QString& label, int index);

}  // namespace printing
