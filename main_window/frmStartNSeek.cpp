// The quick search: name fragments typed into the search box list the clients (or the
// goods) holding all of them; a row clicked goes into the journal's client or goods
// filters.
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
  explicit LockedWhileSearching(vb::TextBox* box) : box_(box), was_(box->Locked()) { box_->setLocked(true); }
  ~LockedWhileSearching() { box_->setLocked(was_); }
  LockedWhileSearching(const LockedWhileSearching&) = delete;
  LockedWhileSearching& operator=(const LockedWhileSearching&) = delete;

 private:
  vb::TextBox* box_;
  bool was_;
};

}  // namespace

void frmStartN::txtSeek_KeyDown(int& KeyCode, int) {
  try {
    LoadSeekGrid(KeyCode);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" txtSeek_KeyDown"));
  }
}

void frmStartN::LoadSeekGrid(int keyCode) {
  try {
    if (keyCode == kKeyEscape) {
      fgrSeek->setVisible(false);
      return;
    }
    if (keyCode != kKeySpace) return;
    // Space searches by what was typed before it.
    const QString table = SeekTable(ActiveModule);
    fgrSeek->setFixedRows(0);
    fgrSeek->setFixedCols(0);
    fgrSeek->setRows(0);
    fgrSeek->setCols(3);
    const QString text = txtSeek->Text();
    if (text.isEmpty() || text == u" " || text == QStringLiteral("  ")) return;
    const SeekWords words = SplitSeekWords(text);
    if (words.cut) txtSeek->setText(words.boxText);

    const SeekQuery q = QuickSearchQuery(table, words.words);
    {
      LockedWhileSearching lock(txtSeek);
      dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
      fgrSeek->setRedraw(false);
      int rows = 0;
      for (; !rs.Eof(); rs.MoveNext()) {
        fgrSeek->setRows(rows + 1);
        fgrSeek->setTextMatrix(rows, 0, rs(0).Value().toString());
        fgrSeek->setTextMatrix(rows, 1, rs(1).Value().toString());
        ++rows;
      }
      fgrSeek->setRedraw(true);
    }
    fgrSeek->setVisible(true);
    fgrSeek->ZOrder(0);
    fgrSeek->setColWidth(0, 0);
    fgrSeek->setColWidth(1, fgrSeek->Width());
    fgrSeek->setColWidth(2, 0);
    fgrSeek->setColAlignment(1, 1);
  } catch (const vb::Error& e) {
    fgrSeek->setRedraw(true);
    vb::showError(e, Name() + QStringLiteral(" LoadSeekGrid"));
  }
}

void frmStartN::fgrSeek_Click() {
  try {
    const int row = fgrSeek->Row();
    const vb::Variant id(row >= 0 && row < fgrSeek->Rows() ? fgrSeek->TextMatrix(row, 0) : QString());
    if (id.isNumeric()) {
      const auto code = static_cast<std::int32_t>(id.toLong());
      const QString name = fgrSeek->TextMatrix(row, 1);
      // The group first: its choice empties the client or goods combo, which then takes the row.
      if (FiltersByClient(ActiveModule)) {
        clsClient client;
        client.setInit(code);
        cbmGroupe[0]->setCode(client.GroupeCode());
        cbmGroupe[0]->setText(client.GroupeName());
        cbmGroupe[0]->FlexClose();
        cbmGroupe[0]->Find();
        cbmGoods[0]->setCode(code);
        cbmGoods[0]->setText(name);
        cbmGoods[0]->FlexClose();
      } else {
        clsTovar goods;
        goods.setInit(code);
        cbmGroupe[1]->setCode(goods.GroupeCode());
        cbmGroupe[1]->setText(goods.GroupeName());
        cbmGroupe[1]->FlexClose();
        cbmGroupe[1]->Find();
        cbmGoods[1]->setCode(code);
        cbmGoods[1]->setText(name);
        cbmGoods[1]->FlexClose();
      }
      cbmGoods[0]->ZOrder(0);
    }
    fgrSeek->setVisible(false);
    cbmGoods[0]->FlexClose();
    txtSeek->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" fgrSeek_Click"));
  }
}
