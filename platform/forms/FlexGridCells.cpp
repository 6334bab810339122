/*
 * Stores the texts and formats of a grid's cells in a few large chunks instead of one object per
 * cell. A row gets a run of cells at its first write, and each cell holds an offset and length
 * into a shared character store plus the number of an interned format. Short texts that repeat
 * share one run, and UTF-8 texts stay as bytes until first read. Rewritten or dropped cells and
 * texts leave holes behind; counters of used against live room decide when a compact step copies
 * what is still held into fresh chunks. Such a step moves cells or texts, so pointers and views
 * taken before it no longer hold.
 */
#include "FlexGridCells.h"

#include <bit>
#include <cstring>

#include "VbError.h"

namespace vb {

namespace {
// A hash of a short text's bytes, eight at a time, worked out in line: it is taken for
// nearly every cell a journal writes.
std::uint64_t textHash(const void* bytes, int count) {
  // The count seeds the hash, so texts of different lengths whose loaded words agree still start
  // apart.
  const auto* p = static_cast<const unsigned char*>(bytes);
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(count);
  auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
  };
  // The second argument is there for its type: its size says how many bytes are read. memcpy makes
  // the read valid at an unaligned address.
  auto load = [p](int at, auto word) {
    std::memcpy(&word, p + at, sizeof word);
    return static_cast<std::uint64_t>(word);
  };
  if (count >= 8) {
    // Eight bytes at a time, the last eight overlapping those before them (the count is
    // in the hash already).
    for (int i = 0; i + 8 < count; i += 8) mix(load(i, std::uint64_t{}));
    // For 17 bytes the loop takes those at 0 and 8, and this takes 9 to 16. For exactly 8 the loop
    // does not run and this reads them all.
    mix(load(count - 8, std::uint64_t{}));
  } else if (count >= 4) {
    // Two four-byte reads that overlap below eight bytes: for 5 bytes they cover 0 to 3 and 1 to
    // 4.
    mix(load(0, std::uint32_t{}) | load(count - 4, std::uint32_t{}) << 32);
  } else if (count > 0) {
    // First, middle and last byte cover every text of one to three bytes; with one byte all three
    // are the same.
    mix(std::uint64_t{p[0]} | std::uint64_t{p[count / 2]} << 8 | std::uint64_t{p[count - 1]} << 16);
  }
  h *= 0x94D049BB133111EBULL;
  return h ^ (h >> 29);
}
}  // namespace

FlexGridCells::FlexGridCells() {
  rows_.resize(2);
  // Format number 0 is the default format, so a cell without a format of its own needs no entry.
  formats_.push_back(Format{});
}

FlexGridCells::~FlexGridCells() = default;

// ---- rows ----

void FlexGridCells::resizeRows(int n) {
  const bool cut = n < rowCount();
  // The rows are forgotten while they still exist, so that their cells and characters leave the
  // live counts the tests below rely on.
  for (int r = n; r < rowCount(); ++r) forget(row(r), 0);
  rows_.resize(static_cast<std::size_t>(n));
  // A journal emptied before its query runs gives its room back at once, so that the
  // query's rows can take it.
  if (cut && charsUsed_ > 4 * static_cast<std::size_t>(kChunkChars) && charsUsed_ > 8 * liveChars_) compactTexts();
  // Both conditions must hold: a small store is not worth copying, and a large one is copied when
  // less than an eighth of the cells taken is still live.
  if (cut && takenCells_ > 4 * static_cast<std::size_t>(kChunkCells) && takenCells_ > 8 * liveCells_) compactCells();
}

void FlexGridCells::reserveRows(int n) {
  // A negative count would turn into a huge size in the cast, so it is ignored along with 0.
  if (n > 0) rows_.reserve(static_cast<std::size_t>(n));
}

// Only the Row records shift; the cells they point to stay where they are.
void FlexGridCells::insertRow(int at) { rows_.insert(rows_.begin() + at, Row{}); }

void FlexGridCells::removeRow(int at) {
  // Forgetting comes before the erase, or the row's cells and characters would count as live for
  // good.
  forget(row(at), 0);
  rows_.erase(rows_.begin() + at);
}

// ---- columns ----

void FlexGridCells::setCols(int n) {
  // Narrowing empties the cells past the new edge, so that old texts do not come back when the
  // grid is widened again. Widening touches no row: makeCell gives a row more cells when one of
  // them is written.
  if (n < cols_) {
    for (int r = 0; r < rowCount(); ++r) {
      Row& x = row(r);
      if (!holds(x) || x.capacity <= n) continue;
      forget(x, n);
    }
  }
  cols_ = n;
}

// ---- cells ----

FlexGridCells::Cell* FlexGridCells::cellIf(int r, int c) const {
  const Row& x = row(r);
  if (!holds(x) || c < 0 || c >= x.capacity) return nullptr;
  return x.cells + c;
}

FlexGridCells::Cell* FlexGridCells::allocateCells(int count) {
  if (count > kChunkCells) throw Error(7, QStringLiteral("Out of memory"));
  // A row's cells must lie side by side, so a run that does not fit starts the next chunk and the
  // tail of this one stays unused.
  if (cellsUsed_ + count > kChunkCells) {
    if (!cellChunks_.empty() && cellChunk_ + 1 < cellChunks_.size()) {
      ++cellChunk_;
    } else {
      cellChunks_.push_back(std::make_unique<Cell[]>(kChunkCells));
      cellChunk_ = cellChunks_.size() - 1;
    }
    cellsUsed_ = 0;
  }
  Cell* cells = cellChunks_[cellChunk_].get() + cellsUsed_;
  // The chunk may be one that clear() kept, with old cells still in it.
  std::fill(cells, cells + count, Cell{});
  cellsUsed_ += count;
  takenCells_ += static_cast<std::size_t>(count);
  liveCells_ += static_cast<std::size_t>(count);
  return cells;
}

// Finds the cell for writing, making or widening the row's run as needed. Growing copies the row
// into a new run, and the old one becomes a hole.
FlexGridCells::Cell& FlexGridCells::makeCell(int r, int c) {
  Row& x = row(r);
  if (!holds(x)) {
    // A new or cleared row starts afresh.
    x.stamp = ++stamps_;
    x.capacity = 0;
    x.cells = nullptr;
  }
  if (c >= x.capacity) {
    // Taking the full width of the grid at once lets the row's other columns be written without
    // moving it again.
    const int capacity = std::max(cols_, c + 1);
    Cell* cells = allocateCells(capacity);
    if (x.capacity > 0) {
      std::copy(x.cells, x.cells + x.capacity, cells);
      // allocateCells has counted the whole new run, so the old one comes off: a row growing from
      // 4 to 6 cells adds 2 live cells but 6 taken ones.
      liveCells_ -= x.capacity;
    }
    x.cells = cells;
    x.capacity = static_cast<std::uint16_t>(capacity);
    if (takenCells_ > 2 * liveCells_ + 8 * kChunkCells) {
      compactCells();
    }
  }
  // The run is looked up again because compactCells may just have moved it.
  return row(r).cells[c];
}

// Empties the cells from fromCol on and takes their texts off the live count. From column 0 the
// row gives up its run as well; the room itself comes back at the next compaction or clear().
void FlexGridCells::forget(Row& x, int fromCol) {
  if (!holds(x)) return;
  for (int c = fromCol; c < x.capacity; ++c) {
    Cell& cell = x.cells[c];
    liveChars_ -= static_cast<std::size_t>(heldChars(cell));
    cell = Cell{};
  }
  if (fromCol == 0) {
    liveCells_ -= x.capacity;
    x.capacity = 0;
    x.cells = nullptr;
  }
}

void FlexGridCells::compactCells() {
  std::vector<std::unique_ptr<Cell[]>> old;
  old.swap(cellChunks_);
  cellChunk_ = 0;
  // Marking the current chunk as full makes the first allocateCells create a chunk, as there is
  // none yet.
  cellsUsed_ = kChunkCells;
  takenCells_ = liveCells_ = 0;
  for (Row& x : rows_) {
    if (!holds(x) || x.capacity == 0) continue;
    // allocateCells also counts the live and taken cells up again from zero. The old chunks live
    // until the end of the method, so they can still be copied from.
    Cell* cells = allocateCells(x.capacity);
    std::copy(x.cells, x.cells + x.capacity, cells);
    x.cells = cells;
  }
}

// ---- texts ----

QStringView FlexGridCells::text(int r, int c) const {
  Cell* cell = cellIf(r, c);  // the grid's own storage: a text is decoded in place
  if (!cell || cell->length == 0) return {};
  // For a long text the offset is an index into longTexts_, not a place in the character store.
  if (cell->length == kLongText) return longTexts_[cell->offset];
  if (undecoded(*cell)) decode(*cell);
  const char16_t* chunk = charChunks_[cell->offset / kChunkChars].get();
  return QStringView(chunk + cell->offset % kChunkChars, static_cast<qsizetype>(cell->length));
}

int FlexGridCells::textLength(int r, int c) const {
  const Cell* cell = cellIf(r, c);
  if (!cell || cell->length == 0) return 0;
  if (undecoded(*cell)) {
    const int bytes = utf8Bytes(*cell);
    const auto* from = reinterpret_cast<const unsigned char*>(run(*cell));
    // With ASCII alone, bytes and characters are equal in number; any other text has to be decoded
    // to be counted.
    if (std::all_of(from, from + bytes, [](unsigned char b) { return b < 0x80; })) return bytes;
  }
  return static_cast<int>(text(r, c).size());
}

// Releases the cell's old text and gives it a new run at the end of the store, not yet filled. The
// old characters stay readable, since no chunk is freed or overwritten here. A length of 0 leaves
// the cell empty and returns nullptr.
char16_t* FlexGridCells::reserveChars(Cell& cell, int length) const {
  liveChars_ -= static_cast<std::size_t>(heldChars(cell));
  cell.offset = 0;
  cell.length = 0;
  if (length <= 0) return nullptr;
  std::size_t at = charsUsed_;
  // A run must not cross a chunk, as readers take it as one piece: with 10 characters left and 12
  // wanted, it starts at the next chunk.
  if (at % kChunkChars + static_cast<std::size_t>(length) > kChunkChars) at = (at / kChunkChars + 1) * kChunkChars;
  if (at / kChunkChars >= charChunks_.size()) charChunks_.push_back(std::make_unique_for_overwrite<char16_t[]>(kChunkChars));
  // The offset has to fit 32 bits. The cell is already empty when this throws.
  if (at > 0xFFFFFFFFu - kChunkChars) throw Error(7, QStringLiteral("Out of memory"));
  charsUsed_ = at + static_cast<std::size_t>(length);
  cell.offset = static_cast<std::uint32_t>(at);
  cell.length = static_cast<std::uint16_t>(length);
  liveChars_ += static_cast<std::size_t>(length);
  return charChunks_[at / kChunkChars].get() + at % kChunkChars;
}

void FlexGridCells::storeChars(Cell& cell, const char16_t* chars, int length) {
  // A text longer than a chunk cannot be one run, so it becomes a QString of its own. Each such
  // write adds an entry, and compactTexts or clear() drops those no cell refers to.
  if (length > kChunkChars) {
    liveChars_ -= static_cast<std::size_t>(heldChars(cell));
    cell.offset = static_cast<std::uint32_t>(longTexts_.size());
    cell.length = kLongText;
    longTexts_.push_back(QString(reinterpret_cast<const QChar*>(chars), length));
    return;
  }
  const int bytes = length * static_cast<int>(sizeof(char16_t));
  const KnownSlot known = knownSlot(chars, bytes, static_cast<std::uint16_t>(length));
  // The slot found above is tried before room is taken: an equal short text already stored costs
  // no characters at all.
  if (shareKnown(known, cell, chars, bytes, static_cast<std::uint16_t>(length))) return;
  if (char16_t* to = reserveChars(cell, length)) std::memcpy(to, chars, static_cast<std::size_t>(bytes));
  known.keep(cell.offset, cell.length);
  // Rewritten texts leave their old runs behind; when those are most of the store, it
  // is written afresh.
  if (charsUsed_ > (1u << 20) && charsUsed_ > 3 * liveChars_) compactTexts();
}

void FlexGridCells::setText(int r, int c, QStringView t) {
  Cell& cell = cellFor(r, c);
  if (t.isEmpty() && cell.length == 0) return;
  storeChars(cell, reinterpret_cast<const char16_t*>(t.data()), static_cast<int>(t.size()));
}

void FlexGridCells::setTextUtf8(int r, int c, const char* bytes, int length) {
  Cell& cell = cellFor(r, c);
  if (length <= 0) {
    if (cell.length != 0) storeChars(cell, nullptr, 0);
    return;
  }
  if (length > kUtf8Max) {
    const QString t = QString::fromUtf8(bytes, length);
    storeChars(cell, reinterpret_cast<const char16_t*>(t.utf16()), static_cast<int>(t.size()));
    return;
  }
  // The flag in the length marks the run as bytes. It is part of what shareKnown compares, so a
  // run of bytes is not shared with a decoded text.
  const auto kept = static_cast<std::uint16_t>(kUtf8 | length);
  const KnownSlot known = knownSlot(bytes, length, kept);
  if (shareKnown(known, cell, bytes, length, kept)) return;
  // Two bytes go into one character's room, rounded up: 5 bytes take 3 characters. reserveChars
  // sets the length in characters, so the byte length with its flag has to be written after it.
  char16_t* to = reserveChars(cell, (length + 1) / 2);
  std::memcpy(to, bytes, static_cast<std::size_t>(length));
  cell.length = kept;
  known.keep(cell.offset, cell.length);
  // Compacts past 1,048,576 characters when less than a third is live: 1,200,000 used with 300,000
  // live is copied afresh, with 500,000 live it is not. A shared run counts as live once for each
  // cell that has it.
  if (charsUsed_ > (1u << 20) && charsUsed_ > 3 * liveChars_) compactTexts();
}

int FlexGridCells::decodeUtf8(const char* bytes, int length, char16_t* to) {
  // Characters of one to three bytes (Latin, Cyrillic, signs) are decoded here; anything
  // else goes through Qt's decoder, which also stands in for a broken sequence as Qt does
  // (never with more characters than bytes).
  int n = 0;
  for (int i = 0; i < length; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      to[n++] = b;
      continue;
    }
    // Past the end a 0 stands in, which fails the test for a following byte, so a text cut in
    // mid-character ends up in Qt's decoder.
    const auto b2 = i + 1 < length ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    // Lead bytes C0 and C1 would be overlong forms and are left to Qt. D0 96 gives 0x10 << 6 |
    // 0x16 = 0x416, the letter Ж.
    if (b >= 0xC2 && b <= 0xDF && (b2 & 0xC0) == 0x80) {
      to[n++] = static_cast<char16_t>((b & 0x1F) << 6 | (b2 & 0x3F));
      ++i;
      continue;
    }
    const auto b3 = i + 2 < length ? static_cast<unsigned char>(bytes[i + 2]) : 0;
    // Three bytes (signs such as "№"), neither written long nor a surrogate.
    if (b >= 0xE0 && b <= 0xEF && (b2 & 0xC0) == 0x80 && (b3 & 0xC0) == 0x80 && (b != 0xE0 || b2 >= 0xA0) &&
        (b != 0xED || b2 < 0xA0)) {
      // E2 84 96 gives 0x2000 | 0x100 | 0x16 = 0x2116, the sign №.
      to[n++] = static_cast<char16_t>((b & 0x0F) << 12 | (b2 & 0x3F) << 6 | (b3 & 0x3F));
      i += 2;
      continue;
    }
    // The whole text is decoded again from its start, over what the loop has written. The length
    // is capped because the target has room for just as many characters as there are bytes.
    const QString t = QString::fromUtf8(bytes, length);
    const int m = static_cast<int>(std::min<qsizetype>(t.size(), length));
    std::memcpy(to, t.utf16(), static_cast<std::size_t>(m) * sizeof(char16_t));
    return m;
  }
  return n;
}

// Turns a cell's UTF-8 bytes into characters at its first read. It does not compact the store, so
// views that text() gave for other cells stay valid while more cells are read.
void FlexGridCells::decode(Cell& cell) const {
  const int bytes = utf8Bytes(cell);
  const char* from = reinterpret_cast<const char*>(charChunks_[cell.offset / kChunkChars].get() + cell.offset % kChunkChars);
  // Room for as many characters as bytes at the end of the store; what is left unused
  // goes back. The bytes' own room stays behind until the store is next written afresh.
  Cell decoded;
  char16_t* to = reserveChars(decoded, bytes);
  const int n = decodeUtf8(from, bytes, to);
  // The run is the last in the store, so its unused end can simply be taken back: five Cyrillic
  // letters are 10 bytes, reserve 10 characters and return 5.
  liveChars_ -= static_cast<std::size_t>(bytes - n);
  charsUsed_ -= static_cast<std::size_t>(bytes - n);
  // A text read in many cells (a date down its column) is decoded into one run.
  const auto length = static_cast<std::uint16_t>(n);
  const int count = n * static_cast<int>(sizeof(char16_t));
  const KnownSlot known = knownSlot(to, count, length);
  if (shareKnown(known, cell, to, count, length)) {
    // An equal text was already there, so the rest of the new run goes back too; shareKnown has
    // moved the cell's own count.
    liveChars_ -= static_cast<std::size_t>(n);
    charsUsed_ -= static_cast<std::size_t>(n);
    return;
  }
  known.keep(decoded.offset, length);
  // The new run was counted when it was reserved; what remains is to take off the bytes the cell
  // held.
  liveChars_ -= static_cast<std::size_t>(heldChars(cell));
  cell.offset = decoded.offset;
  cell.length = length;
}

FlexGridCells::KnownSlot FlexGridCells::knownSlot(const void* bytes, int count, std::uint16_t length) const {
  if (count <= 0 || count > kKnownMax) return {};
  // A slot for every 64 characters of the store, so that a journal's many distinct
  // texts do not push out the ones that repeat.
  const std::size_t wanted = std::clamp<std::size_t>(std::bit_ceil(charChunks_.size() * (kChunkChars / 64)), 256, 1 << 16);
  // Growing the table forgets the texts known so far. That costs some sharing, but no cell depends
  // on the table.
  if (known_.size() < wanted) known_.assign(wanted, Known{});
  const std::uint64_t h = textHash(bytes, count);
  // The size is a power of two between 256 and 65536, so the mask picks a slot from the low bits.
  // The tag comes from the top eight bits, which the slot number does not depend on.
  return {&known_[(h ^ length) & (known_.size() - 1)], static_cast<std::uint8_t>(h >> 56)};
}

// Points the cell at the slot's run if that holds the very same bytes, and returns false with the
// cell untouched if not. Hash and tag only narrow the search; memcmp decides.
bool FlexGridCells::shareKnown(const KnownSlot& at, Cell& cell, const void* bytes, int count,
                               std::uint16_t length) const {
  Known* slot = at.slot;
  // The tag tells most other texts of the same length apart without reading the store.
  if (!slot || slot->length != length || slot->tag != at.tag ||
      std::memcmp(run(Cell{slot->offset, length, 0}), bytes, static_cast<std::size_t>(count)) != 0)
    return false;
  // The old text must come off the count before offset and length are overwritten, as heldChars
  // reads them.
  liveChars_ -= static_cast<std::size_t>(heldChars(cell));
  cell.offset = slot->offset;
  cell.length = length;
  liveChars_ += static_cast<std::size_t>(heldChars(cell));
  // A run is noted here when a second cell takes it, so that compactTexts knows which runs it must
  // copy once for several cells.
  if (!slot->shared) {
    sharedRuns_.push_back(slot->offset);
    slot->shared = true;
  }
  return true;
}

// Gives the cell a copy of its run that no other cell has. The copy is not entered among the known
// texts, so writing to it changes this cell alone.
char16_t* FlexGridCells::ownRun(Cell& cell) {
  // reserveChars resets the cell, so its old place and its length with the UTF-8 flag are kept
  // here.
  const Cell was = cell;
  const int held = heldChars(was);
  char16_t* to = reserveChars(cell, held);
  std::memcpy(to, run(was), static_cast<std::size_t>(held) * sizeof(char16_t));
  cell.length = was.length;
  return to;
}

// Writes every text still held into new chunks, row by row, and leaves the holes behind. Offsets
// change, so the table of known texts is emptied and the list of shared runs is built anew.
void FlexGridCells::compactTexts() {
  std::vector<std::unique_ptr<char16_t[]>> old;
  old.swap(charChunks_);
  std::vector<QString> oldLong;
  oldLong.swap(longTexts_);
  charsUsed_ = liveChars_ = 0;
  std::fill(known_.begin(), known_.end(), Known{});
  std::vector<std::uint32_t> shared;
  shared.swap(sharedRuns_);
  // Sorted and without repeats, the list can be searched by halves for each cell's offset.
  std::sort(shared.begin(), shared.end());
  shared.erase(std::unique(shared.begin(), shared.end()), shared.end());
  // A shared run's new offset once copied, and whether a second cell took it there.
  constexpr std::uint32_t kNotYet = 0xFFFFFFFFu;
  std::vector<std::uint32_t> moved(shared.size(), kNotYet);
  std::vector<bool> sharedAgain(shared.size(), false);
  for (Row& x : rows_) {
    if (!holds(x)) continue;
    for (int c = 0; c < x.capacity; ++c) {
      Cell& cell = x.cells[c];
      if (cell.length == 0) continue;
      if (cell.length == kLongText) {
        const QString t = oldLong[cell.offset];
        cell.offset = static_cast<std::uint32_t>(longTexts_.size());
        longTexts_.push_back(t);
        continue;
      }
      const std::uint32_t was = cell.offset;
      const auto it = std::lower_bound(shared.begin(), shared.end(), was);
      const bool isShared = it != shared.end() && *it == was;
      const auto i = static_cast<std::size_t>(it - shared.begin());
      // A later cell of a shared run takes the copy already made. kNotYet cannot be a real offset,
      // since reserveChars refuses places that high.
      if (isShared && moved[i] != kNotYet) {
        cell.offset = moved[i];
        liveChars_ += static_cast<std::size_t>(heldChars(cell));
        // The run is listed as shared again at its second cell; one that has a single cell left is
        // no longer tracked.
        if (!sharedAgain[i]) sharedRuns_.push_back(moved[i]);
        sharedAgain[i] = true;
        continue;
      }
      const char16_t* from = old[was / kChunkChars].get() + was % kChunkChars;
      const std::uint16_t kept = cell.length;  // characters, or UTF-8 bytes kept as they are
      const int length = heldChars(cell);
      // Emptied first, or reserveChars would take the old length off a live count that has started
      // again from zero.
      cell.length = 0;
      char16_t* to = reserveChars(cell, length);
      std::memcpy(to, from, static_cast<std::size_t>(length) * sizeof(char16_t));
      cell.length = kept;
      if (isShared) moved[i] = cell.offset;
    }
  }
}

// ---- formats ----

std::size_t FlexGridCells::FormatHash::operator()(const Format& f) const {
  std::uint64_t h = f.back;
  h = h * 0x9E3779B97F4A7C15ull ^ f.fore;
  // The unsigned casts keep a negative value in its own bits: -1 enters as 0xFFFF instead of
  // setting all the upper bits.
  h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint16_t>(f.picture);
  h = h * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint8_t>(f.align) << 8 | static_cast<std::uint8_t>(f.bold));
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// Returns nullptr for the default format. The pointer lasts until the formats next change, as
// formats_ may then move.
const FlexGridCells::Format* FlexGridCells::format(int r, int c) const {
  const Cell* cell = cellIf(r, c);
  return cell && cell->format != 0 ? &formats_[cell->format] : nullptr;
}

std::uint16_t FlexGridCells::intern(const Format& f) {
  if (f == Format{}) return 0;
  if (auto it = formatIndex_.find(f); it != formatIndex_.end()) return it->second;
  // Numbers stop at 0xFFFE, which leaves 0xFFFF free as the mark for no format in changeRowFormat.
  if (formats_.size() >= 0xFFFF) {
    compactFormats();
    if (formats_.size() >= 0xFFFF) throw Error(7, QStringLiteral("Out of memory"));
  }
  const auto index = static_cast<std::uint16_t>(formats_.size());
  formats_.push_back(f);
  formatIndex_.emplace(f, index);
  return index;
}

std::uint16_t FlexGridCells::changed(std::uint16_t from, Change what, std::uint32_t value) {
  const std::uint32_t key = (from * 0x9E3779B1u) ^ (value * 0x85EBCA77u) ^ static_cast<std::uint32_t>(what);
  Recent& seen = recent_[(key ^ key >> 16) & (kRecent - 1)];
  // Lists tend to ask for the same change over and over; a remembered answer saves building the
  // format and looking it up.
  if (seen.from == from && seen.what == what && seen.value == value) return seen.to;
  Format f = formats_[from];
  switch (what) {
    case Change::Back: f.back = value; break;
    case Change::Fore: f.fore = value; break;
    // Signed values travel as 32 unsigned bits: 0xFFFFFFFF becomes -1 again through the 32-bit
    // cast.
    case Change::Picture: f.picture = static_cast<std::int16_t>(static_cast<std::int32_t>(value)); break;
    case Change::Align: f.align = static_cast<std::int8_t>(static_cast<std::int32_t>(value)); break;
    case Change::Bold: f.bold = static_cast<std::int8_t>(static_cast<std::int32_t>(value)); break;
  }
  const std::uint16_t to = intern(f);
  seen = Recent{from, what, value, to};
  return to;
}

void FlexGridCells::changeFormat(int r, int c, Change what, std::uint32_t value) {
  Cell& cell = cellFor(r, c);
  cell.format = changed(cell.format, what, value);
}

void FlexGridCells::changeRowFormat(int r, std::initializer_list<FormatChange> changes) {
  if (cols_ == 0) return;
  // Asking for the last column first makes the row's run wide enough for the loop to index its
  // cells directly.
  cellFor(r, cols_ - 1);
  Row& x = row(r);
  // Cells of a row mostly share their format: each one is worked out once.
  std::uint16_t from = 0xFFFF, to = 0;
  for (int c = 0; c < cols_; ++c) {
    Cell& cell = x.cells[c];
    // Equal neighbours are worked out once: for formats 0, 0, 4, 0 the changes are applied at the
    // first, third and fourth cell.
    if (cell.format != from) {
      from = cell.format;
      to = from;
      for (const FormatChange& change : changes) to = changed(to, change.what, change.value);
    }
    cell.format = to;
  }
}

void FlexGridCells::compactFormats() {
  // Only the formats some cell still has are kept.
  std::vector<std::uint16_t> remap(formats_.size(), 0);
  std::vector<Format> kept{Format{}};
  for (Row& x : rows_) {
    if (!holds(x)) continue;
    for (int c = 0; c < x.capacity; ++c) {
      std::uint16_t& f = x.cells[c].format;
      if (f == 0) continue;
      // 0 means not yet placed, which cannot be mistaken for a new number, since those start at 1
      // after the default.
      if (remap[f] == 0) {
        remap[f] = static_cast<std::uint16_t>(kept.size());
        kept.push_back(formats_[f]);
      }
      f = remap[f];
    }
  }
  formats_.swap(kept);
  formatIndex_.clear();
  for (std::size_t i = 1; i < formats_.size(); ++i) formatIndex_.emplace(formats_[i], static_cast<std::uint16_t>(i));
  // The remembered changes name formats by their old numbers.
  for (Recent& r : recent_) r = Recent{};
}

// ---- clearing ----

void FlexGridCells::clear() {
  // No row is visited: a row stamped before this no longer counts as holding cells, and makeCell
  // stamps it anew at its next write.
  cleared_ = ++stamps_;
  // The room goes back, all but a chunk of each: the query that refills a journal
  // takes it first, and the rows that follow take it again chunk by chunk.
  charChunks_.resize(std::min<std::size_t>(charChunks_.size(), 1));
  charsUsed_ = liveChars_ = 0;
  longTexts_.clear();
  // The known texts point into the chunk that is kept and about to be written over; knownSlot sets
  // the table up again at the next short text.
  known_.clear();
  sharedRuns_.clear();
  cellChunks_.resize(std::min<std::size_t>(cellChunks_.size(), 1));
  cellChunk_ = 0;
  // Without a chunk the store is marked full, so that the next allocateCells makes one.
  cellsUsed_ = cellChunks_.empty() ? kChunkCells : 0;
  takenCells_ = liveCells_ = 0;
  // The default format stays, as number 0 must exist.
  formats_.resize(1);
  formatIndex_.clear();
  for (Recent& r : recent_) r = Recent{};
}

}  // namespace vb
