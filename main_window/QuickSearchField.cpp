/*
 * Carries the quick search from key press to filter. Space makes LoadSeekGrid query the active
 * section's table and fill fgrSeek, and Escape hides that list. A click reads the code and name
 * back from the grid and puts them, with the group, into the filter combos. Filling and clicking
 * must therefore agree on the grid's columns: code in 0, name in 1.
 */
#include "main_window/QuickSearchField.h"

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "clients/clsClient.h"
#include "foundation/Globals.h"
#include "main_window/FilterStrip.h"
#include "main_window/QuickSearch.h"
#include "main_window/frmStartN.h"
#include "warehouse/clsTovar.h"

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyEscape = 27;

// The box is locked while its query runs, and gets its own state back however the query ends.
class LockedWhileSearching {
 public:
  // was_ is read in the initialiser list, before the body locks the box, so a box that was locked
  // already stays locked afterwards.
  explicit LockedWhileSearching(vb::TextBox* box) : box_(box), was_(box->Locked()) { box_->setLocked(true); }
  ~LockedWhileSearching() { box_->setLocked(was_); }
  LockedWhileSearching(const LockedWhileSearching&) = delete;
  LockedWhileSearching& operator=(const LockedWhileSearching&) = delete;

 private:
  vb::TextBox* box_;
  bool was_;
};

}  // namespace

void QuickSearchField::txtSeek_KeyDown(int& KeyCode, int) {
  try {
    LoadSeekGrid(KeyCode);
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" txtSeek_KeyDown"));
  }
}

void QuickSearchField::LoadSeekGrid(int keyCode) {
  try {
    if (keyCode == kKeyEscape) {
      w.fgrSeek->setVisible(false);
      return;
    }
    if (keyCode != kKeySpace) return;
    // Space searches by what was typed before it.
    const QString table = SeekTable(ActiveModule);
    w.fgrSeek->setFixedRows(0);
    w.fgrSeek->setFixedCols(0);
    // Emptied before the text is checked, so a blank search leaves no old rows behind.
    w.fgrSeek->setRows(0);
    w.fgrSeek->setCols(3);
    const QString text = w.txtSeek->Text();
    // Such text holds no word, and a query without words has no WHERE and would list the whole
    // table.
    if (text.isEmpty() || text == u" " || text == QStringLiteral("  ")) return;
    const SeekWords words = SplitSeekWords(text);
    if (words.cut) w.txtSeek->setText(words.boxText);

    const SeekQuery q = QuickSearchQuery(table, words.words);
    {
      LockedWhileSearching lock(w.txtSeek);
      dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
      // Redrawing stays off while rows are added one by one; the handler below turns it on again
      // if reading fails.
      w.fgrSeek->setRedraw(false);
      int rows = 0;
      for (; !rs.Eof(); rs.MoveNext()) {
        w.fgrSeek->setRows(rows + 1);
        w.fgrSeek->setTextMatrix(rows, 0, rs(0).Value().toString());
        w.fgrSeek->setTextMatrix(rows, 1, rs(1).Value().toString());
        ++rows;
      }
      w.fgrSeek->setRedraw(true);
    }
    w.fgrSeek->setVisible(true);
    w.fgrSeek->ZOrder(0);
    // The code stays in the grid at zero width for fgrSeek_Click to read.
    w.fgrSeek->setColWidth(0, 0);
    w.fgrSeek->setColWidth(1, w.fgrSeek->Width());
    w.fgrSeek->setColWidth(2, 0);
    w.fgrSeek->setColAlignment(1, 1);
  } catch (const vb::Error& e) {
    w.fgrSeek->setRedraw(true);
    vb::showError(e, w.Name() + QStringLiteral(" LoadSeekGrid"));
  }
}

void QuickSearchField::fgrSeek_Click() {
  try {
    const int row = w.fgrSeek->Row();
    const vb::Variant id(row >= 0 && row < w.fgrSeek->Rows() ? w.fgrSeek->TextMatrix(row, 0) : QString());
    if (id.isNumeric()) {
      const auto code = static_cast<std::int32_t>(id.toLong());
      const QString name = w.fgrSeek->TextMatrix(row, 1);
      // The group first: its choice empties the client or goods combo, which then takes the row.
      if (FiltersByClient(ActiveModule)) {
        // Element 0 of both combo arrays takes a client and its group, element 1 a goods item and
        // its group.
        clsClient client;
        client.setInit(code);
        w.cbmGroupe[0]->setCode(client.GroupeCode());
        w.cbmGroupe[0]->setText(client.GroupeName());
        w.cbmGroupe[0]->FlexClose();
        w.cbmGroupe[0]->Find();
        w.cbmGoods[0]->setCode(code);
        w.cbmGoods[0]->setText(name);
        w.cbmGoods[0]->FlexClose();
      } else {
        clsTovar goods;
        goods.setInit(code);
        w.cbmGroupe[1]->setCode(goods.GroupeCode());
        w.cbmGroupe[1]->setText(goods.GroupeName());
        w.cbmGroupe[1]->FlexClose();
        w.cbmGroupe[1]->Find();
        w.cbmGoods[1]->setCode(code);
        w.cbmGoods[1]->setText(name);
        w.cbmGoods[1]->FlexClose();
      }
      w.cbmGoods[0]->ZOrder(0);
    }
    // Reached even when the row gave no numeric code: the list closes and the box is ready for the
    // next search.
    w.fgrSeek->setVisible(false);
    w.cbmGoods[0]->FlexClose();
    w.txtSeek->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" fgrSeek_Click"));
  }
}
