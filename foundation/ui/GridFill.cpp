#include "foundation/ui/GridFill.h"

#include "FlexGrid.h"
#include "Database.h"
#include "NumberText.h"
#include "Recordset.h"
#include "Runtime.h"
#include "VbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/StatusLine.h"

std::vector<GridColSpec> GridCols;

namespace {

const QString kLoading = QStringLiteral("Загрузка данных");

QString fieldText(dao::Recordset& rs, int index) {
  const vb::Variant v = rs.Fields(index).Value();
  return v.isNull() ? QString() : v.toString();
}

// A number written in a cell (the colour and count columns); false for anything else.
bool cellNumber(const QString& text, double& out) { return !text.isEmpty() && vb::parseNumber(text, out); }

QPixmap pictureOf(const QPointer<vb::Image>& image) { return image ? image->Picture() : QPixmap(); }

// The count for the progress bar: DAO knows a recordset's count only after it has
// been to the last record.
long long countRecords(dao::Recordset& rs) {
  if (!rs.Eof()) rs.MoveFirst();
  if (rs.RecordCount() > 0) rs.MoveLast();
  return rs.RecordCount();
}

// The stoppable load running now (LoadStoppable), and the rows its filling had written
// and found when it stopped.
struct StoppableLoad {
  const vb::StopKey* esc;
  int depth;  // a query or fill run by a handler inside the load's own pumping is not the load's
  long long filled = -1;
  long long found = -1;
  bool asked() const { return esc->pressed() && vb::pumpDepth() == depth; }
};
StoppableLoad* g_stoppable = nullptr;

// A query still running is given up at once.
std::function<bool()> statementStopOf(const StoppableLoad* load) {
  if (!load) return {};
  return [load] { return load->asked(); };
}

bool fillStopped() { return g_stoppable && g_stoppable->asked(); }

}  // namespace

std::int16_t RefreshFGridTotalCaption(vb::FlexGrid* grid, std::int16_t) {
  return orErrorBox(
      [&]() -> std::int16_t {
        grid->Clear();
        const int n = static_cast<int>(GridCols.size());
        grid->setCols(n + 1);
        grid->setRow(0);
        // Summed in 32 bits: the journals of a wide screen are wider than 32767 twips.
        std::int32_t total = 0;
        std::int16_t counter = -1;
        for (int c = 0; c < n; ++c) {
          const GridColSpec& column = GridCols[static_cast<std::size_t>(c)];
          grid->setTextMatrix(0, c, column.Caption);
          grid->setColAlignment(c, column.Alignment);
          grid->setColWidth(c, column.Width);
          total += column.Width;
          if (column.Caption.startsWith(QLatin1Char('#'))) counter = static_cast<std::int16_t>(c);
        }
        grid->setTextMatrix(0, n, QString());
        grid->setColWidth(n, total);
        grid->setRows(2);
        grid->setRow(1);
        return counter;
      },
      [] { return QStringLiteral("RefreshFGridTotalCaption"); }, std::int16_t{0});
}

namespace {
// The values of the record being written, by field, so that the colour, count and flag
// columns read the number a cell shows without parsing its text again.
class RecordValues {
 public:
  RecordValues(dao::Recordset& rs)
      : rs_(rs), values_(static_cast<std::size_t>(rs.FieldCount())), read_(values_.size()), stored_(values_.size()) {}
  // The record now current: its fields as stored, read at once.
  void next() {
    std::fill(read_.begin(), read_.end(), false);
    rs_.storedRow(stored_);
  }
  const vb::Variant& operator[](int field) {
    auto f = static_cast<std::size_t>(field);
    if (f >= values_.size()) {
      extra_ = rs_.Fields(field).Value();  // a field the recordset lacks: its error
      return extra_;
    }
    if (!read_[f]) {
      values_[f] = rs_.Fields(field).Value();
      read_[f] = true;
    }
    return values_[f];
  }
  // The number the field's text shows, as a cell's text would be read: numbers as they
  // are, texts when they read as a number, dates, flags and Null as no number.
  bool number(int field, double& out) {
    if (field >= 0 && field < static_cast<int>(values_.size()) && !read_[static_cast<std::size_t>(field)]) {
      const dao::StoredValue& stored = stored_[static_cast<std::size_t>(field)];
      if (stored.kind == dao::StoredValue::Whole) {
        out = static_cast<double>(stored.whole);
        return true;
      }
      if (stored.kind == dao::StoredValue::Null) return false;
    }
    const vb::Variant& v = (*this)[field];
    switch (v.type()) {
      case vb::VarType::Integer:
      case vb::VarType::Long:
      case vb::VarType::Double:
      case vb::VarType::Currency: out = v.toDouble(); return true;
      case vb::VarType::String: return !v.stringRef().isEmpty() && vb::parseNumber(v.stringRef(), out);
      default: return false;
    }
  }
  // Writes the field's text into the cell: straight from the recordset's store where it
  // keeps the text or the whole number the value shows, else through the value.
  void writeText(vb::FlexGrid* grid, int row, int col, int field) {
    if (field >= 0 && field < static_cast<int>(values_.size()) && !read_[static_cast<std::size_t>(field)]) {
      const dao::StoredValue& stored = stored_[static_cast<std::size_t>(field)];
      switch (stored.kind) {
        case dao::StoredValue::Null: grid->setCellText(row, col, {}); return;
        case dao::StoredValue::Text: grid->setCellTextUtf8(row, col, stored.text, stored.length); return;
        case dao::StoredValue::Whole: writeWhole(grid, row, col, stored.whole); return;
        case dao::StoredValue::Date:
          grid->setCellText(row, col, QStringView(text_, displayText(stored)));
          return;
        case dao::StoredValue::Other: break;
      }
    }
    const vb::Variant& v = (*this)[field];
    if (v.isNull()) {
      grid->setCellText(row, col, {});
      return;
    }
    // A fraction (a price, a quantity) as its digits' bytes, as a whole number goes.
    if (v.type() == vb::VarType::Double)
      if (const int n = vb::writeNumberText(v.toDouble(), number_); n > 0) {
        grid->setCellTextUtf8(row, col, number_, n);
        return;
      }
    grid->setCellText(row, col, v.toString());
  }
  // A stored date as vb::Date writes it for display, from its stored digits.
  int displayText(const dao::StoredValue& stored) {
    const int n = vb::Date::writeDisplayTextOfStored(stored.text, stored.length, text_);
    return n >= 0 ? n : stored.date().writeDisplayText(text_);
  }
  bool holds(const dao::Recordset& rs, int field) const {
    return &rs == &rs_ && field >= 0 && field < static_cast<int>(stored_.size());
  }
  const dao::StoredValue& stored(int field) const { return stored_[static_cast<std::size_t>(field)]; }
  // The digits of a whole number, as QString::number writes them, given to the grid as
  // bytes: half the room of characters in a column of numbers few ever read.
  void writeWhole(vb::FlexGrid* grid, int row, int col, long long n) {
    char* end = digits_ + sizeof(digits_);
    char* p = end;
    unsigned long long a = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
      *--p = static_cast<char>('0' + a % 10);
      a /= 10;
    } while (a != 0);
    if (n < 0) *--p = '-';
    grid->setCellTextUtf8(row, col, p, static_cast<int>(end - p));
  }

 private:
  dao::Recordset& rs_;
  std::vector<vb::Variant> values_;
  std::vector<bool> read_;
  std::vector<dao::StoredValue> stored_;
  vb::Variant extra_;
  char digits_[24];
  char number_[vb::kNumberTextMax];
  char16_t text_[vb::Date::kDisplayTextMax];
};

// The record the journal filler is writing, while a loader's pass over its row runs.
const RecordValues* writing = nullptr;

class WritingRecord {
 public:
  explicit WritingRecord(const RecordValues& values) : before_(writing) { writing = &values; }
  ~WritingRecord() { writing = before_; }
  WritingRecord(const WritingRecord&) = delete;
  WritingRecord& operator=(const WritingRecord&) = delete;

 private:
  const RecordValues* before_;
};
}  // namespace

dao::StoredValue storedField(dao::Recordset& rs, int field) {
  if (writing && writing->holds(rs, field)) return writing->stored(field);
  return rs.storedValue(field);
}

ShownField shownField(dao::Recordset& rs, int field) {
  ShownField f;
  const dao::StoredValue stored = storedField(rs, field);
  switch (stored.kind) {
    case dao::StoredValue::Null: f.kind = ShownField::Empty; break;
    case dao::StoredValue::Whole:
      f.kind = ShownField::Whole;
      f.whole = stored.whole;
      break;
    case dao::StoredValue::Date:
      f.kind = ShownField::Date;
      f.date = stored.date();
      break;
    case dao::StoredValue::Text: break;
    case dao::StoredValue::Other: {
      const vb::Variant v = rs.Fields(field).Value();
      if (v.isBool()) {
        f.kind = ShownField::Flag;
        f.flag = v.toBool();
      }
      break;
    }
  }
  return f;
}

std::optional<bool> ShownField::readsAsDate() const {
  switch (kind) {
    case Empty:
    case Flag: return false;
    case Date: return inFourDigitYears() || shownDate().has_value();
    default: return std::nullopt;  // digits may read as a date or not: the cell decides
  }
}

bool dayInFourDigitYears(double day) {
  static const double first = static_cast<double>(vb::daysFromCivil(100, 1, 1));
  static const double last = static_cast<double>(vb::daysFromCivil(9999, 12, 31));
  return day >= first && day <= last;
}

bool ShownField::inFourDigitYears() const { return dayInFourDigitYears(date.dateOnly().serial()); }

std::optional<vb::Date> ShownField::shownDate() const {
  if (kind != Date) return std::nullopt;
  // The text shown, read back: the date to the whole second, as its parts make it.
  if (inFourDigitYears()) return date.wholeSecond();
  // A date out of the four-digit years is written otherwise: its text is read.
  char16_t text[vb::Date::kDisplayTextMax];
  return vb::Date::parse(QStringView(text, date.writeDisplayText(text)));
}

std::optional<bool> ShownField::readsTrue() const {
  switch (kind) {
    case Empty: return false;
    case Whole: return whole != 0;
    case Flag: return flag;
    default: return std::nullopt;  // a date's text is no Yes/No: the cell's text raises
  }
}

void RefreshFGridTotal(vb::FlexGrid* grid, dao::Recordset& rs, std::int16_t layout, std::int16_t, bool append,
                       bool closeAfter, const vb::Variant&, std::int16_t colourSource, std::int16_t colourTarget,
                       std::int16_t docCountColumn, std::int16_t docIconColumn, std::int16_t flagField,
                       std::int16_t flagIconColumn, std::int16_t colourSource2, std::int16_t colourTarget2,
                       const RowObserver& onRow) {
  int col = 0;
  withGridRedraw(
      grid,
      [&] {
        grid->setRedraw(false);
        // Appending, the rows go on after the grid's own, numbered on; the header and the
        // progress bar are the caller's (a journal read in pieces).
        int counter = -1;
        int firstRow = 1;
        if (append) {
          for (int c = 0; c < static_cast<int>(GridCols.size()); ++c)
            if (GridCols[static_cast<std::size_t>(c)].Caption.startsWith(QLatin1Char('#'))) counter = c;
          firstRow = std::max(1, grid->Rows());
        } else {
          counter = RefreshFGridTotalCaption(grid, layout);
          firstRow = grid->Row();
        }
        const long long count = countRecords(rs);
        if (!append) StatInitMeter(kLoading, static_cast<std::int32_t>(count + 1));
        const auto& parts = mainWindowParts();
        const QPixmap imDoc = pictureOf(parts.imDoc);
        const QPixmap imVK = pictureOf(parts.imVK);
        const QPixmap none;
        const int columns = static_cast<int>(GridCols.size());
        auto fieldOf = [&](int c) { return counter >= 0 && c > counter ? c - 1 : c; };
        if (count > 0) {
          rs.MoveFirst();
          RecordValues values(rs);
          int row = firstRow;
          int n = append ? row : 1;
          // Rows for every record and the one after the last, as writing them one by one
          // would leave the grid; the spare one goes at the end.
          grid->setRows(static_cast<int>(std::min<long long>(row + count + 1, 1 << 30)));
          // The number a column shows in this row (its text read as a number).
          auto numberIn = [&](int c, double& out) {
            if (c == counter) {
              out = n;
              return true;
            }
            if (c >= columns) return cellNumber(grid->TextMatrix(row, c), out);
            return values.number(fieldOf(c), out);
          };
          auto paint = [&](int source, int target) {
            double colour = 0;
            if (source <= 0 || !numberIn(source, colour) || colour == 0) return;
            grid->setCellBackColorAt(row, target, static_cast<std::uint32_t>(colour));
          };
          while (!rs.Eof()) {
            values.next();
            for (col = 0; col < columns; ++col) {
              if (col == counter) values.writeWhole(grid, row, col, n);
              else values.writeText(grid, row, col, fieldOf(col));
            }
            // Every cell of the row, the filler column too, in the row's zebra colour.
            grid->setRowBackColor(row, zebraColor(row));
            paint(colourSource, colourTarget);
            paint(colourSource2, colourTarget2);
            if (docCountColumn > 0) {
              double docs = 0;
              const bool some = numberIn(docCountColumn, docs) && vb::Variant(docs).toLong() >= 1;
              grid->setCellPictureAt(row, docIconColumn, some ? imDoc : none);
            }
            if (flagField > 0) {
              const vb::Variant& flag = values[flagField];
              const bool set = !flag.isNull() && flag.isNumeric() && flag.toDouble() != 0;
              grid->setCellPictureAt(row, flagIconColumn, set ? imVK : none);
            }
            if (onRow) {
              const WritingRecord current(values);
              onRow(row, rs);
            }
            if (++row >= grid->Rows()) grid->setRows(row + 1);
            grid->setRow(row);
            ++n;
            rs.MoveNext();
            // The rows written are let go from the recordset: a large journal is not
            // held twice at once.
            if (closeAfter && !rs.Eof()) rs.releasePassedRecords();
            // A piece is short: the windows answer between pieces.
            if (!append) StatUpdateMeter(n);
            if (!append && !rs.Eof() && fillStopped()) {
              g_stoppable->filled = row - firstRow;
              g_stoppable->found = count;
              break;
            }
          }
          grid->setRows(row);
        } else if (!append) {
          grid->setRows(1);
        }
        if (closeAfter) rs.Close();
        SetTitleCenter(grid);
        FlexKeepFiguresWhole(grid, firstRow);
        grid->setRedraw(true);
        if (!append) StatClearMeter();
      },
      [&] { return QStringLiteral("RefreshFGridTotal Col:") + QString::number(col); });
}

bool LoadStoppable(QWidget* window, vb::FlexGrid* grid, const std::function<void()>& load, bool wholeOrNothing) {
  vb::StopKey esc(window);
  StoppableLoad state{&esc, vb::pumpDepth()};
  struct Restore {
    StoppableLoad* outer;
    ~Restore() {
      g_stoppable = outer;
      dao::setStatementStop(statementStopOf(outer));
    }
  } restore{g_stoppable};
  g_stoppable = &state;
  dao::setStatementStop(statementStopOf(&state));
  const auto stopped = [grid] {
    grid->setRows(1);
    grid->setRedraw(true);
    StatClearMeter();
    StatSetInfor(QStringLiteral("Загрузка остановлена"));
    return false;
  };
  try {
    load();
  } catch (const vb::Stopped&) {
    return stopped();
  }
  if (wholeOrNothing && esc.pressed()) return stopped();
  if (state.filled < 0) return true;
  StatSetInfor(QStringLiteral("Загрузка остановлена: %1 из %2 строк").arg(state.filled).arg(state.found));
  return false;
}

void RefreshFGridOneRecord(vb::FlexGrid* grid, dao::Recordset& rs, std::int16_t counterColumn) {
  int col = 0;
  doOrErrorBox(
      [&] {
        const std::int32_t id = rs.Fields(0).Value().toLong();
        const std::int32_t found = FlexFindRowById(id, grid, 0);
        if (found > 0) {
          grid->setRow(found);
        } else {
          grid->setRows(grid->Rows() + 1);
          grid->setRow(grid->Rows() - 1);
        }
        const int row = grid->Row();
        const int fields = rs.FieldCount();
        for (col = 0; col <= fields; ++col) {
          if (col == counterColumn)
            grid->setTextMatrix(row, col, QString::number(row));
          else
            grid->setTextMatrix(row, col, fieldText(rs, col > counterColumn ? col - 1 : col));
        }
        FlexZebraRow(grid);
        rs.Close();
        FlexKeepFiguresWhole(grid, row);
      },
      [&] { return QStringLiteral("RefreshFGridOneRecord Col:") + QString::number(col); });
}

void LoadFlexMS(vb::FlexGrid* grid, dao::Recordset& rs, std::int16_t numberColumn) {
  withGridRedraw(
      grid,
      [&] {
        grid->setRows(1);
        grid->setRedraw(false);
        if (!rs.Eof()) rs.MoveFirst();
        const int fields = rs.FieldCount();
        while (!rs.Eof()) {
          grid->setRows(grid->Rows() + 1);
          const int row = grid->Rows() - 1;
          grid->setRow(row);
          const std::uint32_t colour = zebraColor(row);
          for (int f = 0; f < fields; ++f) {
            grid->setCol(f);
            grid->setCellBackColor(colour);
            grid->setTextMatrix(row, f, fieldText(rs, f));
          }
          if (numberColumn > 0) grid->setTextMatrix(row, numberColumn, QString::number(row));
          rs.MoveNext();
        }
        rs.Close();
        FlexKeepFiguresWhole(grid);
        grid->setRedraw(true);
      },
      [] { return QStringLiteral("Work:LoadFlexMS "); });
}

void LoadFlexMSSum(vb::FlexGrid* grid, dao::Recordset& rs, std::int16_t groupField, std::int16_t sumField,
                   std::int16_t numberColumn, std::int16_t colourField) {
  int col = 0;
  withGridRedraw(
      grid,
      [&] {
        grid->setRows(1);
        grid->setRedraw(false);
        std::int32_t group = 0;
        double sum = 0;
        int count = 0;
        int firstSumRow = 0;
        auto sumRow = [&] {
          grid->setRows(grid->Rows() + 1);
          grid->setRow(grid->Rows() - 1);
          // The number column stands before the fields, so the sum field shows one further.
          grid->setTextMatrix(grid->Row(), sumField + 1, vb::formatNumber(sum));
          SetRowFontColor(grid, 0x3399, true);
          if (firstSumRow == 0) firstSumRow = grid->Row();
        };
        if (!rs.Eof()) rs.MoveFirst();
        const int fields = rs.FieldCount();
        while (!rs.Eof()) {
          const vb::Variant g = rs.Fields(groupField).Value();
          if (g.isNull() || g.toDouble() != group) {
            if (group > 0) sumRow();
            // Rows without a group (0) get no sum row, and their amounts do not count
            // towards the group after them either.
            sum = 0;
            count = 0;
            group = g.toLong();
          }
          grid->setRows(grid->Rows() + 1);
          const int row = grid->Rows() - 1;
          grid->setRow(row);
          int field = 0;
          for (col = 0; col <= fields; ++col) {
            grid->setCol(col);
            grid->setCellBackColor(zebraColor(row));
            if (col == numberColumn) {
              grid->setTextMatrix(row, col, QString::number(++count));
              if (colourField > 0) {
                const vb::Variant colour = rs.Fields(colourField).Value();
                grid->setCellBackColor(static_cast<std::uint32_t>(colour.isNull() ? 0 : colour.toLong()));
              }
            } else {
              grid->setTextMatrix(row, col, fieldText(rs, field++));
            }
          }
          const vb::Variant s = rs.Fields(sumField).Value();
          if (!s.isNull()) sum += s.toDouble();
          rs.MoveNext();
        }
        rs.Close();
        if (group > 0) sumRow();
        FlexKeepFiguresWhole(grid);
        grid->setRedraw(true);
        if (firstSumRow > 0) grid->setTopRow(firstSumRow);
      },
      [&] { return QStringLiteral("Work:LoadFlexMSSum R= ") + QString::number(col); });
}

namespace {
// The visible price column that follows the hidden column captioned with the type's id.
std::int16_t priceColumnOf(vb::FlexGrid* grid, std::int16_t typeId) {
  const QString id = QString::number(typeId);
  for (int c = 5; c < grid->Cols(); ++c)
    if (grid->TextMatrix(0, c) == id) return static_cast<std::int16_t>(c + 1);
  return -1;
}
}  // namespace

std::int16_t RefreshFGridPriceCartCol(std::int16_t typeId) {
  return orErrorBox(
      [&]() -> std::int16_t {
        vb::FlexGrid* sales = mainWindowParts().fgrWork[3];
        return sales ? priceColumnOf(sales, typeId) : std::int16_t{-1};
      },
      [] { return QStringLiteral(" RefreshFGridPriceCartCol"); }, std::int16_t{0});
}

void RefreshFGridPriceCart(vb::FlexGrid* grid, dao::Recordset& rs) {
  int col = 0;
  int row = 0;
  withGridRedraw(
      grid,
      [&] {
        grid->setRedraw(false);
        const int counter = RefreshFGridTotalCaption(grid, 0);
        grid->setRows(1);
        grid->setVisible(true);
        const long long count = countRecords(rs);
        StatInitMeter(kLoading, static_cast<std::int32_t>(count + 1));
        const bool eternal = !GridCols.empty() && GridCols.back().Caption == QStringLiteral("Веч картридж");
        const int eternalCol = static_cast<int>(GridCols.size()) - 1;
        vb::Variant model(0);
        int modelNo = 0;
        int done = 0;
        if (!rs.Eof()) rs.MoveFirst();
        while (!rs.Eof()) {
          const vb::Variant id = rs.Fields(0).Value();
          if (id.isNull() || model.isNull() || id.toDouble() != model.toDouble()) {
            grid->setRows(grid->Rows() + 1);
            grid->setRow(grid->Rows() - 1);
            ++modelNo;
            model = id;
          }
          row = grid->Row();
          if (eternal) grid->setTextMatrix(row, eternalCol, fieldText(rs, 6));
          for (col = 0;; ++col) {
            if (col == counter) {
              grid->setTextMatrix(row, col, QString::number(modelNo));
            } else if (col == 5) {
              // The pivot: the price goes under its TovarsSpecType.
              const vb::Variant type = rs.Fields(4).Value();
              const int target = type.isNull() ? -1 : priceColumnOf(grid, type.toInt());
              if (target >= 1) {
                const QString price = fieldText(rs, 5);
                grid->setTextMatrix(row, target, price.isEmpty() ? QStringLiteral("0") : price);
              }
              break;
            } else if (col == 0 || (col >= 2 && col <= 4)) {
              grid->setTextMatrix(row, col, fieldText(rs, counter >= 0 && col > counter ? col - 1 : col));
            }
          }
          FlexZebraRow(grid);
          ++done;
          StatUpdateMeter(done + 1);
          rs.MoveNext();
        }
        rs.Close();
        SetTitleCenter(grid);
        FlexKeepFiguresWhole(grid);
        grid->setRedraw(true);
        StatClearMeter();
      },
      [&] { return QStringLiteral("RefreshFGridPriceCart Col:") + QString::number(col) + QStringLiteral(" Row:") + QString::number(row); });
}

void FlexFormatStandart(vb::FlexGrid* grid, const QString& formatString, const std::vector<vb::Variant>& widths) {
  doOrErrorBox(
      [&] {
        grid->setFormatString(formatString);
        const int n = static_cast<int>(formatString.split(QLatin1Char('|')).size());
        grid->setCols(n);
        const bool even = !widths.empty() && !widths[0].isEmpty() && widths[0].isNumeric() && widths[0].toDouble() == -1;
        if (even) {
          const std::int32_t unit = static_cast<std::int32_t>(vb::roundHalfEven(static_cast<double>(grid->Width()) / n));
          for (int c = 0; c < n; ++c)
            grid->setColWidth(c, c == n - 1 ? static_cast<std::int32_t>(vb::roundHalfEven(unit * 2.0 / 3.0)) : unit);
        } else {
          for (int c = 0; c < n; ++c) {
            const vb::Variant w = c < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(c)] : vb::Variant();
            const bool blank = w.isEmpty() || w.isNull() || (w.isString() && w.stringRef().isEmpty());
            grid->setColWidth(c, blank ? 0 : w.toLong());
          }
        }
        grid->setRows(2);
        grid->setFixedCols(0);
        grid->setFixedRows(1);
        grid->setRow(0);
        for (int c = 0; c < n; ++c) {
          grid->setCol(c);
          grid->setCellAlignment(vb::flexAlignCenterCenter);
        }
      },
      [] { return QStringLiteral("mdGrid:FlexFormatStandart "); });
}
