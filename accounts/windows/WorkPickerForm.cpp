/*
 * Fills a grid with works not yet bound to a document, then binds the chosen one and takes it off
 * the list. The shared base runs loading, selection and binding, while two subclasses supply the
 * columns, the query and the binding call. EditCell.Row carries the chosen row from activation or
 * a grid click to cmdAdd_Click. Columns are laid before rows are filled, and the grid's hidden
 * first column holds the id handed to bind().
 */
#include "accounts/windows/WorkPickerForm.h"

#include "Dialogs.h"
#include "Recordset.h"
#include "accounts/WorkPickers.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Rounding.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/ui/mdApi.h"

namespace {

// Halves go to the even neighbour: 346.5 gives 346, 1039.5 gives 1040.
std::int32_t r(double v) { return static_cast<std::int32_t>(rounding::halfEven(v, 0)); }

// A snapshot does not follow later changes, so works taken elsewhere stay listed until fill() runs
// again.
void fillFrom(vb::FlexGrid* grid, const PickerList& list) {
  dao::Recordset rs = MainDb.OpenRecordset(list.sql, dao::dbOpenSnapshot, 0, list.params);
  RefreshFGridTotal(grid, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

// Builds the controls only. The columns and rows wait for Form_Load, because layColumns() and
// fill() are pure virtual here and the subclass is not constructed yet.
WorkPickerForm::WorkPickerForm(const char* formName, const QString& caption, const QString& goodLabel)
    : vb::Form(QString::fromLatin1(formName)) {
  setCaption(caption);
  // A fixed dialog without minimise and maximise buttons, kept off the taskbar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Move(0, 0, 6945, 5850);
  // Fixes the size Move has just set, so it must follow that call.
  setFixedSize(size());
  QWidget* c = client();
  lbWH.add(0, new vb::Label(c, QStringLiteral("lbWH"), QStringLiteral("Клиент")));
  lbWH.add(1, new vb::Label(c, QStringLiteral("lbWH")));
  lbGood.add(0, new vb::Label(c, QStringLiteral("lbGood"), goodLabel));
  lbGood.add(1, new vb::Label(c, QStringLiteral("lbGood")));
  lbWH[0]->Move(120, 120, 900, 255);
  lbWH[1]->Move(1080, 120, 3600, 255);
  lbGood[0]->Move(120, 420, 900, 255);
  lbGood[1]->Move(1080, 420, 3600, 255);
  txtQTY = new vb::TextBox(c, QStringLiteral("txtQTY"));
  txtQTY->setAlignment(2);
  txtQTY->setFontSize(14);
  txtQTY->Move(4800, 100, 1100, 560);
  cmdAdd = new vb::CommandButton(c, QStringLiteral("cmdAdd"), QStringLiteral(">>"));
  cmdAdd->setToolTipText(QStringLiteral("Привязать выбранную работу к строке документа"));
  cmdAdd->Move(6000, 100, 780, 560);
  cmdAdd->Click = [this] { cmdAdd_Click(); };
  fgrWork = new vb::FlexGrid(c, QStringLiteral("fgrWork"));
  fgrWork->Move(0, 780, 6930, 4680);
  fgrWork->Click = [this] { fgrWork_Click(); };
}

void WorkPickerForm::Form_Load() {
  CentreOnScreen(this);
  LoadForm();
}

void WorkPickerForm::LoadForm() {
  doOrErrorBox(
      [&] {
        // One fifth of the grid's width is the unit the subclasses size their columns by: 6930
        // gives 1386.
        layColumns(r(fgrWork->Width() / 5.0));
        fill();
      },
      [this] { return Name() + QStringLiteral(" LoadForm"); });
}

// Preselects the first work, so the add button works without a click in the grid. Row 0 is the
// heading, hence fewer than two rows means an empty list.
void WorkPickerForm::Form_Activate() {
  HookMouseWheel(this);
  if (fgrWork->Rows() < 2) return;
  SelectRow(fgrWork, 1, static_cast<std::int16_t>(fgrWork->Cols() - 1), false, false);
  EditCell.Row = 1;
}

// Pairs with the hook set in Form_Activate.
void WorkPickerForm::Form_Deactivate() { UnhookMouseWheel(); }

void WorkPickerForm::fgrWork_Click() { EditCell.Row = static_cast<std::int16_t>(fgrWork->Row()); }

void WorkPickerForm::MouseWheel(int, int Rotation, int, int) { FlexWheelScroll(fgrWork, Rotation); }

void WorkPickerForm::cmdAdd_Click() {
  doOrErrorBox(
      [&] {
        const int row = EditCell.Row;
        // EditCell.Row can outlive the list it was set for: after a refusal or the last removal
        // the grid may be shorter than the row it names.
        if (row == 0 || fgrWork->Rows() < 2 || row >= fgrWork->Rows()) {
          vb::MsgBox(chooseMessage(), vb::vbInformation, vb::appTitle());
          return;
        }
        const QString id = fgrWork->TextMatrix(row, 0);
        if (id.trimmed().isEmpty()) return;
        // The work is bound (and issued) before the list changes: a failure leaves the
        // list and the count as they were. A work another workstation billed meanwhile
        // leaves the list, read again.
        if (const Refusal refused = bind(vb::Variant(id).toLong(), vb::Variant(Tag()).toLong()); refused.refused()) {
          refused.show();
          fill();
          return;
        }
        // Must be read before the removal, which lowers the row count.
        const bool wasLast = row == fgrWork->Rows() - 1;
        // RemoveRow is given no row number, so the chosen row is made the grid's current one
        // first.
        fgrWork->setRow(row);
        RemoveRow(fgrWork);
        const int left = vb::Variant(txtQTY->Text()).toLong() - 1;
        txtQTY->setText(QString::number(left));
        // With "1" in the box this binding was the last one needed, and the window closes.
        if (left <= 0) {
          Unload();
          return;
        }
        // The works ran out before the count did: the window stays open, and another click gets
        // the choose message.
        if (fgrWork->Rows() < 2) return;
        // The following work moves up into the freed row. With works in rows 1 to 3, adding row 2
        // selects row 2 again, while adding row 3 selects row 2.
        const int next = wasLast ? row - 1 : row;
        EditCell.Row = static_cast<std::int16_t>(next);
        SelectRow(fgrWork, next, static_cast<std::int16_t>(fgrWork->Cols() - 1), false, false);
      },
      [this] { return Name() + QStringLiteral(" cmdAdd_Click"); });
}

// At -1 frmAccount's activation leaves its current tab alone, where 0 would switch it to the first
// one; it then resets the value to 0.
void WorkPickerForm::Form_Unload(int&) {
  // The account window keeps its tab page when it comes back.
  OpenTab = -1;
}

frmPartyCart::frmPartyCart()
    : WorkPickerForm(FormName, QStringLiteral("Ручной выбор работы картриджа"), QStringLiteral("Картридж")) {}

// Zero width hides the id and the colour. The id must stay in column 0, where cmdAdd_Click reads
// it.
void frmPartyCart::layColumns(double w) {
  GridCols = {{0, QStringLiteral("ID"), 1},
              {r(w / 4), QStringLiteral("#"), 4},
              {r(w), QStringLiteral("Штрих-код"), 4},
              {r(w - w / 9), QStringLiteral("Дата приема"), 4},
              {r(w - w / 9), QStringLiteral("Дата выдачи"), 4},
              {r(w), QStringLiteral("Спецификация"), 1},
              {r(w - w / 4), QStringLiteral("Цена"), 7},
              {0, QStringLiteral("Цвет"), 7}};
}

void frmPartyCart::fill() {
  fillFrom(fgrWork, UnboundCartWorks(PartyClient, PartyModel));
  // The administrator sees each work's cost; the others see 0.
  SetIdColorNew(fgrWork, 7, 6, 0, 0, 0);
}

Refusal frmPartyCart::bind(std::int32_t id, std::int32_t actLineId) { return BindCartWork(id, actLineId); }

frmPartyApp::frmPartyApp()
    : WorkPickerForm(FormName, QStringLiteral("Ручной выбор работы над аппаратом"), QStringLiteral("Аппарат")) {}

// The description takes 1.75 units: a unit of 1386 gives 2425.5, rounded to 2426.
void frmPartyApp::layColumns(double w) {
  GridCols = {{0, QStringLiteral("ID"), 1},
              {r(w / 4), QStringLiteral("#"), 4},
              {r(w + w / 4), QStringLiteral("Штрих-код"), 4},
              {r(w - w / 9), QStringLiteral("Дата приема"), 4},
              {r(w - w / 9), QStringLiteral("Дата выдачи"), 4},
              {r(2 * w - w / 4), QStringLiteral("Описание"), 1}};
}

// Unlike the cartridge list, this one has no price or colour column, so no colouring pass follows.
void frmPartyApp::fill() { fillFrom(fgrWork, UnboundRepairs(PartyClient, PartyModel)); }

Refusal frmPartyApp::bind(std::int32_t id, std::int32_t actLineId) { return BindRepair(id, actLineId); }
