/*
 * Lists the tasks that TaskDebtCondition selects, in a grid filled once when the window loads. A
 * failing query is reported inside LoadToForm, so the window still opens. The wheel hook is held
 * only while the window is active.
 */
#include "staff/windows/frmTaskBorgs.h"

#include <cmath>

#include "Dialogs.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/ui/mdApi.h"
#include "staff/clsTask.h"

frmTaskBorgs::frmTaskBorgs() : Form(QString::fromLatin1(FormName)) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setCaption(QStringLiteral("Просроченные задания"));
  Move(0, 0, 11955, 7500);
  fgrWork = new vb::FlexGrid(client(), QStringLiteral("fgrWork"));
  fgrWork->Move(45, 0, 11865, 7440);
  // A list to read and close: Escape closes it as its close box does.
  setKeyPreview(true);
}

void frmTaskBorgs::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode != vb::vbKeyEscape) return;
  // Zeroed so that the key is not handled any further once the window is closing.
  KeyCode = 0;
  Unload();
}

void frmTaskBorgs::Form_Load() {
  try {
    CentreOnScreen(this);
    LoadToForm();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmTaskBorgs::Form_Activate() { HookMouseWheel(this); }
void frmTaskBorgs::Form_Deactivate() { UnhookMouseWheel(); }

void frmTaskBorgs::LoadToForm() {
  try {
    dao::Params params;
    // The left joins keep tasks that have no worker or client. The rows are sorted by DateExecute,
    // which is not among the columns shown.
    const QString sql =
        QStringLiteral("SELECT tsk_Main.Id, tsk_Main.DateTask, Workers.Name, Clients.Name, tsk_Main.Content") +
        QStringLiteral(" FROM (tsk_Main LEFT JOIN Workers ON tsk_Main.Worker = Workers.Id) LEFT JOIN Clients ON "
                       "tsk_Main.Client = Clients.ID ") +
        QStringLiteral(" WHERE ") + TaskDebtCondition(params) + QStringLiteral(" ORDER BY DateExecute DESC");
    // Opened only once sql is built, because TaskDebtCondition fills params while the text is put
    // together.
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
    // The columns share twelve units: 1 + 2 + 2 + 2 + 5. At a width of 11865 a unit is 988.75,
    // rounded to 989, so the content gets 4945.
    const auto unit = static_cast<std::int32_t>(std::lround(fgrWork->Width() / 12.0));
    // Listed in the order of the SELECT's fields; a change to one needs the same change to the
    // other.
    GridCols = {{unit, QStringLiteral("Номер"), 4},
                {2 * unit, QStringLiteral("Дата"), 4},
                {2 * unit, QStringLiteral("Исполнитель"), 1},
                {2 * unit, QStringLiteral("Клиент"), 1},
                {5 * unit, QStringLiteral("Содержание"), 1}};
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral(" LoadToForm"));
  }
}

void frmTaskBorgs::MouseWheel(int, int Rotation, int, int) { FlexWheelScroll(fgrWork, Rotation); }
