// The exchange-fund tab of the cartridge card ("Вечный картридж"): the card's movements
// through the fund, each with its client, barcode and remark; saved through the core
// (cartridges/CardTabs.h) in one posting.
#include "Clock.h"
#include "DTPicker.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/CardTabs.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/CartPage.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/HeldMessages.h"
#include "foundation/Registry.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"
#include "foundation/ui/WorkForms.h"

using namespace cartridges::cardtabs;

namespace {

// One tab of the card window. load() fills the grid and remembers each work's stored values;
// double clicks open a calendar, a text box or the client window, whose answers change only the
// grid and mark the tab dirty. save() then sends the rows together with the remembered values, so
// the core can tell what the worker changed.
class CartEternalPage : public CartPage {
 public:
  using CartPage::CartPage;

  void load() override {
    try {
      GridCols = fundColumns(grid()->Width());
      dao::Recordset rs = MainDb.OpenRecordset(fundSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
      // The observer passed last records each row's fields while the grid is filled; save() later
      // hands them on through asRead_.of(id).
      RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), kFundColor, kFundNumber, -1, -1, -1, -1, -1, -1,
                        asRead_.reading());
      for (int r = 1; r < grid()->Rows(); ++r) grid()->setCellPictureAt(r, kFundClient, card().picture(frmCart::Picture::Load));
      grid()->setScrollBars(2);
      // Scrolls to the last row, but only when there is one below the header.
      if (grid()->Rows() > 1) grid()->setTopRow(grid()->Rows() - 1);
    } catch (const vb::Error& e) {
      vb::showError(e, QStringLiteral("LoadToFormEternalCartridge"));
    }
  }

  void save() override {
    std::vector<FundRow> rows;
    for (int r = 1; r < grid()->Rows(); ++r) {
      const std::int32_t id = longOf(grid()->TextMatrix(r, kFundId));
      // A row without a work id has no stored record to update, so it is left out of the posting.
      if (id == 0) continue;
      rows.push_back({id, grid()->TextMatrix(r, kFundLastDate), grid()->TextMatrix(r, kFundClientId),
                      grid()->TextMatrix(r, kFundBarCode), grid()->TextMatrix(r, kFundRemark), asRead_.of(id)});
    }
    const Outcome saved = saveFund(CurrentCartCard, rows);
    // Shown before the outcome is tested, so the worker sees the messages of a refused posting
    // too.
    ShowMessages(saved.messages);
    if (!saved.done) refuseSaving();
    // The remembered values move on to what is now stored; otherwise a second save would compare
    // with the values from before the first one.
    for (const FundRow& r : rows) asRead_.reread(r.workId);
  }
  QString saveName() const override { return QStringLiteral("LoadFromFormEternalCartridge"); }

  void columnWidths() override { setColumns(fundColumns(grid()->Width())); }

  bool dblClick(int row, int col) override {
    setDirty();
    switch (col) {
      case kFundLastDate:
        // The calendar opens on the date in the cell, or on today when the cell holds no valid
        // date.
        card().ViewCalendar(dateIn(grid()->TextMatrix(row, kFundLastDate)).value_or(vb::Today()), 0, 0);
        break;
      case kFundClient: chooseClient(row); break;
      case kFundBarCode:
      case kFundRemark: card().ViewText(col, 0, true); break;
      default: break;
    }
    return true;
  }

  void dateClicked(vb::Date day) override {
    const int row = grid()->Row();
    card().closeCalendar();
    // Row 0 is the header, and the grid may hold no data rows, so a day picked then is dropped.
    if (row < 1 || row >= grid()->Rows()) return;
    // The picked day is the issue date and is checked against the reception date in the same row.
    // On refusal the calendar is already closed and the cell keeps its old date.
    if (issueBeforeReception(grid()->TextMatrix(row, kFundFirstDate), day)) {
      vb::MsgBox(QStringLiteral("Дата приема не может быть позже даты выдачи!"), vb::vbInformation, vb::appTitle());
      return;
    }
    grid()->setTextMatrix(row, kFundLastDate, cellDate(day));
    setDirty();
  }

  bool textEntered(int index) override {
    const frmCart::Typed typed = card().typed(index);
    const int row = EditCell.Row;
    // The column comes from the text box and the row from EditCell. Text for another column or a
    // row no longer in the grid is not written, yet the editor still closes below.
    if (row >= 1 && row < grid()->Rows() && (typed.col == kFundBarCode || typed.col == kFundRemark))
      grid()->setTextMatrix(row, typed.col, typed.text);
    card().closeText(index);
    grid()->SetFocus();
    setDirty();
    return true;
  }

 private:
  // The works as the tab read them: the saving writes only what the worker changed.
  RowsAsRead asRead_{QStringLiteral("CartCardsTable"), fundFieldsAsRead()};

  void chooseClient(int row) {
    // The client window is not opened a second time while it is loaded, nor for a user with status
    // 4.
    if (vb::Forms::IsFormLoaded(QStringLiteral("frmClient")) || UserStatus == 4) return;
    // CurrentClient carries the choice both ways: it goes in as the row's present client and is
    // read back after the window closes, with 0 meaning no client.
    CurrentClient = longOf(grid()->TextMatrix(row, kFundClientId));
    if (!ShowFormAndWait(QStringLiteral("frmClient"))) return;
    // The list may have gone meanwhile (the window reloaded or closed).
    if (CurrentClient == 0 || !shown(frmCart::kEternal) || row >= grid()->Rows()) return;
    clsClient client;
    client.setInit(CurrentClient);
    // The id and the name must change together: save() sends only the id, while the name is what
    // the worker sees.
    grid()->setTextMatrix(row, kFundClientId, QString::number(CurrentClient));
    grid()->setTextMatrix(row, kFundClient, client.Name());
    card().SetFocus();
    setDirty();
    // The barcode work mode stores the client at once and goes on.
    if (barcodeMode()) {
      // Stores all rows of the tab, not just this one, and has to come before the step that moves
      // the mode on.
      save();
      if (RegBarCode) RegBarCode->StepNext(0);
    }
  }
};

}  // namespace

std::unique_ptr<CartPage> makeCartEternalPage(frmCart& card) { return std::make_unique<CartEternalPage>(card); }
