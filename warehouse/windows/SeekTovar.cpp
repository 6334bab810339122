/*
 * Finds goods by words of the name or by bar code and lets the user pick one from a drop-down
 * grid. A blank in txtSeek or Enter in txBarCode leads to FillSeek, which runs the query and ends
 * in NoFind or GridFill. A click on a row copies its columns, hidden ones included, into the
 * members and then calls Find, so the chosen item is complete by then. The grid is hidden again
 * after a choice, on Escape and when the focus leaves.
 */
#include "warehouse/windows/SeekTovar.h"

#include <array>

#include "Dialogs.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Label.h"
#include "Recordset.h"
#include "Runtime.h"
#include "TextBox.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/WorkValues.h"
#include "warehouse/GoodsSearch.h"

namespace {

constexpr int kColumns = 7;
// FillSeek copies field c into column c, so this order must match the order of fields in the
// search queries as well as the width and alignment tables.
enum Col { kCode = 0, kName = 1, kGroupId = 2, kGroup = 3, kUnit = 4, kPrice = 5, kRest = 6 };

// Null becomes an empty string, which the later checks for an empty rest, code or price rely on.
QString fieldText(dao::Recordset& rs, int i) {
  const vb::Variant v = rs.Fields(i).Value();
  return v.isNull() ? QString() : v.toString();
}

}  // namespace

// The parts are created before the control gets its size, because layoutParts reaches for all of
// them.
SeekTovar::SeekTovar(QWidget* container, const QString& name) : Control(container, name) {
  const std::pair<const char*, std::array<int, 4>> labels[] = {
      {"Поиск товара", {30, 45, 1350, 285}}, {"частичное название", {1395, 45, 2340, 285}}, {"штрих-код", {3780, 45, 1440, 285}}};
  for (int i = 0; i < 3; ++i) {
    auto* l = new vb::Label(this, QStringLiteral("lbWork"), QString::fromUtf8(labels[i].first));
    const auto& [left, top, width, height] = labels[i].second;
    l->Move(left, top, width, height);
    l->setAlignment(2);
    addPart(l);
    lbWork.add(i, l);
  }
  lbWork[0]->setFontBold(true);
  txtSeek = new vb::TextBox(this, QStringLiteral("txtSeek"));
  txtSeek->Move(30, 360, 3735, 315);
  addPart(txtSeek);
  txBarCode = new vb::TextBox(this, QStringLiteral("txBarCode"));
  txBarCode->Move(3735, 360, 1500, 315);
  addPart(txBarCode);
  fgrSeek = new vb::FlexGrid(this, QStringLiteral("fgrSeek"));
  fgrSeek->setFixedCols(0);
  fgrSeek->setCols(kColumns);
  fgrSeek->setRows(1);
  fgrSeek->setFixedRows(1);
  fgrSeek->setSelectionMode(1);
  fgrSeek->Move(30, 660, 5205, 1275);
  fgrSeek->setVisible(false);
  addPart(fgrSeek);

  txtSeek->KeyDown = [this](int& k, int s) { txtSeek_KeyDown(k, s); };
  txBarCode->KeyDown = [this](int& k, int s) { txBarCode_KeyDown(k, s); };
  fgrSeek->Click = [this] { fgrSeek_Click(); };
  fgrSeek->LostFocus = [this] { FlexClose(); };
  // The host sees the control as one; leaving it hides the list.
  reportFocusAsOne([this] { FlexClose(); });

  Control::setWidth(5250);
  Control::setHeight(InitHeight());
  // Must be known before setRowsVisible, which multiplies by it to get the grid's height.
  rowHeight_ = static_cast<std::int16_t>(fgrSeek->RowHeight(0));
  setRowsVisible(10);
  layoutParts();
}

SeekTovar::~SeekTovar() = default;

void SeekTovar::setRowsVisible(int rows) {
  // The header counts as a row, so 2 is the least that still shows one item and 10 shows nine.
  rowsVisible_ = std::max(2, rows);
  SetGridHeight();
}

void SeekTovar::SetGridHeight() { fgrSeek->setHeight(rowHeight_ * rowsVisible_ + 10); }

void SeekTovar::FlexClose() { fgrSeek->setVisible(false); }

void SeekTovar::resizeEvent(QResizeEvent* e) {
  Control::resizeEvent(e);
  layoutParts();
}

// The bar-code box and the outer labels keep their width and the middle takes the rest. At a width
// of 5250 txtSeek gets 5250 − 1500 − 50 = 3700 and the bar-code box starts at 30 + 3700 − 10 =
// 3720. Widths are set before the positions that derive from them.
void SeekTovar::layoutParts() {
  const int w = Width();
  lbWork[1]->setWidth(std::max(0, w - lbWork[0]->Width() - lbWork[2]->Width() - 50));
  lbWork[2]->setLeft(lbWork[1]->Left() + lbWork[1]->Width() - 10);
  txtSeek->setWidth(std::max(0, w - txBarCode->Width() - 50));
  txBarCode->setLeft(txtSeek->Left() + txtSeek->Width() - 10);
  fgrSeek->setWidth(std::max(0, w - 50));
  columnLayout();
}

void SeekTovar::columnLayout() {
  const double W = fgrSeek->Width();
  auto twips = [](double v) { return static_cast<int>(vb::roundHalfEven(v)); };
  // A grid 5200 wide gives 520, 2600, 1040 and 780 to the visible columns. Group id, unit and
  // price have width 0: they are there for fgrSeek_Click to read.
  const int widths[kColumns] = {twips(W / 10), twips(W - W / 4 - W / 4), 0, twips(W / 4 - W / 20), 0, 0, twips(W / 5 - W / 20)};
  const int aligns[kColumns] = {vb::flexAlignCenterCenter, vb::flexAlignLeftCenter, vb::flexAlignLeftCenter,
                                vb::flexAlignLeftCenter,   vb::flexAlignLeftCenter, vb::flexAlignLeftCenter,
                                vb::flexAlignLeftCenter};
  for (int c = 0; c < kColumns; ++c) {
    fgrSeek->setColWidth(c, widths[c]);
    fgrSeek->setColAlignment(c, aligns[c]);
  }
}

void SeekTovar::resetList() {
  fgrSeek->setRows(2);
  fgrSeek->setFixedRows(1);
  fgrSeek->setTextMatrix(0, kCode, QStringLiteral("Код"));
  fgrSeek->setTextMatrix(0, kName, QStringLiteral("Название"));
  fgrSeek->setTextMatrix(0, kGroup, QStringLiteral("Группа"));
  fgrSeek->setTextMatrix(0, kRest, QStringLiteral("Остаток"));
  fgrSeek->setRows(1);
  // The header is counted, so after a search gridRows_ is the number of items found plus one.
  gridRows_ = 1;
}

void SeekTovar::FillSeek(bool bBarCode) {
  gridRows_ = 0;
  try {
    const auto query = bBarCode ? GoodsSearchByBarCode(txBarCode->Text()) : GoodsSearchByWords(txtSeek->Text());
    // No query could be made from the text, so the grid is not touched and neither NoFind nor
    // GridFill is called.
    if (!query) return;
    dao::Recordset rs = MainDb.OpenRecordset(query->sql, dao::dbOpenSnapshot, 0, query->params);
    resetList();
    if (rs.Eof()) {
      rs.Close();
      NoFind();
      return;
    }
    fgrSeek->setVisible(true);
    fgrSeek->setRedraw(false);
    for (; !rs.Eof(); rs.MoveNext()) {
      fgrSeek->setRows(fgrSeek->Rows() + 1);
      const int r = fgrSeek->Rows() - 1;
      // FlexZebraRow gets the grid without a row number, so the new row is made the current one
      // first.
      fgrSeek->setRow(r);
      for (int c = 0; c < kColumns; ++c) fgrSeek->setTextMatrix(r, c, fieldText(rs, c));
      // The rest is kept to 5 decimals, as every stock figure.
      if (!fgrSeek->TextMatrix(r, kRest).isEmpty())
        fgrSeek->setTextMatrix(r, kRest, vb::Variant(RoundVal(rs.Fields(kRest).Value(), 5)).toString());
      FlexZebraRow(fgrSeek);
      ++gridRows_;
    }
    rs.Close();
    fgrSeek->setRedraw(true);
    GridFill();
  } catch (const vb::Error& e) {
    // An error inside the loop would otherwise leave the grid with drawing switched off.
    fgrSeek->setRedraw(true);
    vb::showError(e, QStringLiteral("SeekTovar: FillSeek"));
  }
}

void SeekTovar::fgrSeek_Click() {
  try {
    const int r = fgrSeek->Row();
    // Row 0 is the header, and a click there chooses nothing.
    if (r < 1 || r >= fgrSeek->Rows()) return;
    const vb::Variant code(fgrSeek->TextMatrix(r, kCode));
    if (fgrSeek->TextMatrix(r, kCode).isEmpty() || !code.isNumeric()) return;
    codeTovar_ = code.toLong();
    nameTovar_ = fgrSeek->TextMatrix(r, kName);
    codeGrp_ = vb::Variant(fgrSeek->TextMatrix(r, kGroupId)).toLong();
    nameGrp_ = fgrSeek->TextMatrix(r, kGroup);
    nameUnit_ = fgrSeek->TextMatrix(r, kUnit);
    const QString price = fgrSeek->TextMatrix(r, kPrice);
    lastPrice_ = price.isEmpty() ? 0 : vb::Variant(price).toDouble();
    txtSeek->setText(nameTovar_);
    fgrSeek->setVisible(false);
    fgrSeek->setRows(1);
    // Comes last, when the members are set and the list is closed, so a handler sees the finished
    // choice.
    Find();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("SeekTovar: fgrSeek_Click"));
  }
}

void SeekTovar::txtSeek_KeyDown(int& KeyCode, int) {
  switch (KeyCode) {
    case vb::vbKeySpace:
      // The words typed so far; the blank itself is typed after the search.
      FillSeek(false);
      break;
    case vb::vbKeyEscape:
      // Uses the key up, so that Escape closes the list without acting further; KeyEscape tells
      // the host.
      KeyCode = 0;
      FlexClose();
      KeyEscape();
      break;
    case vb::vbKeyDown:
      if (fgrSeek->Visible()) fgrSeek->SetFocus();
      break;
    default:
      break;
  }
}

void SeekTovar::txBarCode_KeyDown(int& KeyCode, int) {
  if (KeyCode != vb::vbKeyReturn) return;
  // Enter searches here; it never presses the host's default button.
  KeyCode = 0;
  // Searches if the text holds something other than blanks: "12 " has 1 blank in 3 characters and
  // goes on, while an empty text gives 0 and 0 and stops.
  if (txBarCode->Text().count(u' ') != txBarCode->Text().size()) FillSeek(true);
}
