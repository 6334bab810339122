#pragma once
// The rows, texts and cell formats of a FlexGrid, kept compact enough for a journal of a
// million rows: a cell is eight bytes (where its text lies and which format it has),
// texts live in chunks of one character store, and the formats of the grid are kept
// once each in a table that the cells point into, as a journal uses a handful of
// colours over thousands of rows.
//
// Storage comes in chunks of 32 KB that never move. A journal cleared or cut for its
// next query gives them back, so that the query's rows take that room, and the room the
// recordset gives back while the grid fills from it serves the grid in turn: a journal
// is never held twice.
//
// A text given as UTF-8 (as the recordsets keep their texts) is kept as its bytes and
// decoded the first time it is read: a journal's rows are mostly never read again, only
// the rows on screen are drawn.
//
// A text that repeats down a column (a client, a model, a date) is kept once: a cell
// written with a text equal to one stored lately (its bytes, or its characters once
// decoded) takes that text's run of the store. A run is never edited in place while
// other cells may show it (shortenText edits a copy of its own), and is copied once
// when the store is written afresh.
//
// Clear empties every row at no cost per row: a row written after it takes a new stamp,
// and a row whose stamp is older than the last Clear holds nothing.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vb {

class FlexGridCells {
 public:
  static constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;

  struct Format {
    std::uint32_t back = kNoColor;
    std::uint32_t fore = kNoColor;
    std::int16_t picture = -1;
    std::int8_t align = -1;
    std::int8_t bold = -1;
    friend bool operator==(const Format&, const Format&) = default;
  };

  struct Cell {
    std::uint32_t offset = 0;  // into the character store, or the index of a long text
    // Characters; kLongText for a long text; kUtf8 and the count of UTF-8 bytes kept in
    // the character store, two to a character, for a text not decoded yet.
    std::uint16_t length = 0;
    std::uint16_t format = 0;  // into the format table; 0 none
  };

  struct Row {
    Cell* cells = nullptr;  // capacity cells, valid while stamp is newer than the last Clear
    // Packed into one word, as a journal keeps a million rows.
    std::uint64_t stamp : 47 = 0;
    std::uint64_t merge : 1 = 0;
    std::uint64_t capacity : 16 = 0;
    std::int32_t height = -1;  // twips, -1 the default
    std::int32_t data = 0;
  };

  FlexGridCells();
  ~FlexGridCells();
  FlexGridCells(const FlexGridCells&) = delete;
  FlexGridCells& operator=(const FlexGridCells&) = delete;

  // ---- rows ----
  int rowCount() const { return static_cast<int>(rows_.size()); }
  Row& row(int r) { return rows_[static_cast<std::size_t>(r)]; }
  const Row& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
  // Cuts or adds empty rows at the end.
  void resizeRows(int n);
  // Room for n rows without moving them again (a filler that knows its count).
  void reserveRows(int n);
  void insertRow(int at);
  void removeRow(int at);
  // Stable sort of rows first to the end by `less` over row indexes' contents.
  template <class Less>
  void sortRows(int first, Less&& less);

  // ---- columns ----
  int cols() const { return cols_; }
  void setCols(int n);

  // ---- texts ----
  // Valid until a text is written (a text decoded on reading moves nothing).
  QStringView text(int r, int c) const;
  bool hasText(int r, int c) const {
    const Cell* cell = cellIf(r, c);
    return cell && cell->length != 0;
  }
  void setText(int r, int c, QStringView t);
  // The characters text() would give, without decoding a text of ASCII bytes.
  int textLength(int r, int c) const;
  // The text of UTF-8 bytes, kept as they are until it is read.
  void setTextUtf8(int r, int c, const char* bytes, int length);
  // Characters of the texts shown, a run shown by several cells counted for each.
  std::size_t liveChars() const { return liveChars_; }
  // Rewrites the cell's text in place; `edit(units, length)` returns the length it
  // leaves, at most the one it got. It gets the characters (char16_t*), or the UTF-8
  // bytes (char*) of a text not decoded yet, so it may only replace ASCII characters
  // with ASCII ones, as a byte of those never stands inside a longer character. False
  // when the cell holds no text.
  template <class Edit>
  bool shortenText(int r, int c, Edit&& edit);

  // ---- formats ----
  // The cell's own format, nullptr when it has none.
  const Format* format(int r, int c) const;
  enum class Change : std::uint8_t { Back, Fore, Picture, Align, Bold };
  void changeFormat(int r, int c, Change what, std::uint32_t value);
  // Every cell of the row, up to the last column, takes the change.
  void changeRowFormat(int r, Change what, std::uint32_t value) { changeRowFormat(r, {{what, value}}); }
  // Several changes in one pass over the row, in their order.
  struct FormatChange {
    Change what;
    std::uint32_t value;
  };
  void changeRowFormat(int r, std::initializer_list<FormatChange> changes);

  // Every text and format goes; rows, columns, heights and row data stay.
  void clear();

 private:
  static constexpr int kChunkChars = 1 << 14;     // 32 KB of characters
  static constexpr int kChunkCells = 1 << 12;     // 32 KB of cells
  static constexpr std::uint16_t kLongText = 0xFFFF;
  static constexpr std::uint16_t kUtf8 = 0x8000;
  static constexpr int kUtf8Max = kChunkChars;  // bytes; a longer text is decoded at once

  static bool undecoded(const Cell& cell) { return (cell.length & kUtf8) != 0 && cell.length != kLongText; }
  static int utf8Bytes(const Cell& cell) { return cell.length & ~kUtf8 & 0xFFFF; }
  // The characters of the store the cell takes.
  static int heldChars(const Cell& cell) {
    if (cell.length == kLongText) return 0;
    return undecoded(cell) ? (utf8Bytes(cell) + 1) / 2 : cell.length;
  }
  // Decodes the cell's UTF-8 bytes into characters of the store; nothing moves.
  void decode(Cell& cell) const;
  // Decodes UTF-8 into room for as many characters as bytes; returns the count.
  static int decodeUtf8(const char* bytes, int length, char16_t* to);

  bool holds(const Row& row) const { return row.stamp > cleared_; }
  Cell* cellIf(int r, int c) const;
  // The cell, made room for in its row when the row has none yet.
  Cell& cellFor(int r, int c) {
    Row& x = rows_[static_cast<std::size_t>(r)];
    if (holds(x) && c < x.capacity) return x.cells[c];
    return makeCell(r, c);
  }
  Cell& makeCell(int r, int c);
  Cell* allocateCells(int count);
  void forget(Row& row, int fromCol);
  void storeChars(Cell& cell, const char16_t* chars, int length);
  char16_t* reserveChars(Cell& cell, int length) const;
  const char16_t* run(const Cell& cell) const {
    return charChunks_[cell.offset / kChunkChars].get() + cell.offset % kChunkChars;
  }
  // The slot of the table of texts stored lately where a text of `count` bytes in the
  // form `length` (a cell's length) is looked for and then kept (no slot for a text too
  // long to look for), with the bits of the text's hash the slot keeps beside its run.
  struct KnownSlot;
  KnownSlot knownSlot(const void* bytes, int count, std::uint16_t length) const;
  // The cell takes the slot's run when that holds the same bytes.
  bool shareKnown(const KnownSlot& at, Cell& cell, const void* bytes, int count, std::uint16_t length) const;
  // The cell's text where it may be edited in place: a run of its own.
  char16_t* ownRun(Cell& cell);
  void compactTexts();
  void compactCells();
  std::uint16_t intern(const Format& f);
  std::uint16_t changed(std::uint16_t from, Change what, std::uint32_t value);
  void compactFormats();

  std::vector<Row> rows_;
  int cols_ = 2;
  std::uint64_t stamps_ = 0;
  std::uint64_t cleared_ = 0;

  // Characters: chunk i holds offsets i * kChunkChars on; texts longer than a chunk are
  // kept whole apart.
  // Mutable: a text is decoded on its first reading.
  mutable std::vector<std::unique_ptr<char16_t[]>> charChunks_;
  mutable std::size_t charsUsed_ = 0;  // the next free offset
  mutable std::size_t liveChars_ = 0;  // characters of texts still shown
  std::vector<QString> longTexts_;
  // Texts stored lately, by a hash of their bytes, and the runs more than one cell took
  // (so that writing the store afresh copies each of them once).
  struct Known {
    std::uint32_t offset = 0;
    std::uint16_t length = 0;  // as a cell's; 0 an empty slot
    bool shared = false;
    std::uint8_t tag = 0;  // eight more bits of the text's hash
  };
  static_assert(sizeof(Known) == 8);
  struct KnownSlot {
    Known* slot = nullptr;
    std::uint8_t tag = 0;
    // The run now holding the text looked for is the one the slot remembers.
    void keep(std::uint32_t offset, std::uint16_t length) const {
      if (slot) *slot = Known{offset, length, false, tag};
    }
  };
  static constexpr int kKnownMax = 128;  // bytes of a text looked for
  mutable std::vector<Known> known_;
  mutable std::vector<std::uint32_t> sharedRuns_;  // in no order

  // Cells: each row's cells lie together in one chunk.
  std::vector<std::unique_ptr<Cell[]>> cellChunks_;
  std::size_t cellChunk_ = 0;   // the chunk rows take cells from
  int cellsUsed_ = kChunkCells;  // cells taken in it
  std::size_t liveCells_ = 0;
  std::size_t takenCells_ = 0;

  std::vector<Format> formats_;  // 0: no format of its own
  struct FormatHash {
    std::size_t operator()(const Format& f) const;
  };
  std::unordered_map<Format, std::uint16_t, FormatHash> formatIndex_;
  // The last changes asked for, so that painting row after row the same way costs no
  // look-up in the table.
  struct Recent {
    std::uint16_t from = 0xFFFF;
    Change what = Change::Back;
    std::uint32_t value = 0;
    std::uint16_t to = 0;
  };
  static constexpr int kRecent = 256;
  Recent recent_[kRecent];
};

template <class Edit>
bool FlexGridCells::shortenText(int r, int c, Edit&& edit) {
  Cell* cell = cellIf(r, c);
  if (!cell || cell->length == 0) return false;
  if (cell->length == kLongText) {
    QString& t = longTexts_[cell->offset];
    const int n = edit(reinterpret_cast<char16_t*>(t.data()), static_cast<int>(t.size()));
    t.truncate(std::clamp<qsizetype>(n, 0, t.size()));
    return true;
  }
  char16_t* chars = ownRun(*cell);
  if (undecoded(*cell)) {
    char* bytes = reinterpret_cast<char*>(chars);
    const int before = utf8Bytes(*cell);
    const int n = std::clamp(static_cast<int>(edit(bytes, before)), 0, before);
    liveChars_ -= static_cast<std::size_t>(heldChars(*cell));
    cell->length = n == 0 ? 0 : static_cast<std::uint16_t>(kUtf8 | n);
    liveChars_ += static_cast<std::size_t>(heldChars(*cell));
    return true;
  }
  const int n = std::clamp(static_cast<int>(edit(chars, static_cast<int>(cell->length))), 0, static_cast<int>(cell->length));
  liveChars_ -= static_cast<std::size_t>(cell->length - n);
  cell->length = static_cast<std::uint16_t>(n);
  return true;
}

template <class Less>
void FlexGridCells::sortRows(int first, Less&& less) {
  std::vector<int> order(rows_.size() - static_cast<std::size_t>(first));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = first + static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(a, b); });
  std::vector<Row> sorted;
  sorted.reserve(order.size());
  for (int i : order) sorted.push_back(rows_[static_cast<std::size_t>(i)]);
  std::copy(sorted.begin(), sorted.end(), rows_.begin() + first);
}

}  // namespace vb
