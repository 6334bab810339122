/*
 * Shows the journal rows of one document in a read-out grid that fills a fixed-size dialog.
 * Loading first formats the grid and then fills it from a query on the global JrnDocId and
 * JrnDocType, so both must be set before the form loads. The mouse wheel is hooked only between
 * activation and deactivation, and its turns are passed to the grid.
 */
#include "foundation/ui/frmJrn.h"

#include "Clipboard.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Rounding.h"
#include "foundation/ui/mdApi.h"

frmJrn::frmJrn() : vb::Form(QString::fromLatin1(FormName)) {
  setCaption(QStringLiteral("Журнал событий"));
  // A fixed dialog without minimise and maximise buttons, kept off the taskbar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Move(0, 0, 11955, 7890);
  // Fixes the size just set by Move, so this must follow it; the centring below also relies on the
  // final width and height.
  setFixedSize(size());
  Move((vb::Screen::Width() - Width()) / 2, (vb::Screen::Height() - Height()) / 2);

  fgrWork = new vb::FlexGrid(client(), QStringLiteral("fgrWork"));
  fgrWork->Move(0, 0, 11865, 7830);
}

void frmJrn::Form_Load() {
  doOrErrorBox(
      [&] {
        // One unit is a ninth of the grid's width, rounded to a whole number. At 11865 it is 1318,
        // and the columns take 1.5 + 1 + 1 + 5.5 = 9 units, or 11862, which just fits. The ID
        // column has width 0 and stays hidden.
        const double u = rounding::halfEven(fgrWork->Width() / 9.0, 0);
        FlexFormatStandart(fgrWork, QStringLiteral("^ID|^Дата|<Работник|<Компьютер|<Действие"),
                           {vb::Variant(0), vb::Variant(1.5 * u), vb::Variant(u), vb::Variant(u), vb::Variant(5.5 * u)});
        // Leaves only the heading row before the records are loaded.
        fgrWork->setRows(1);
      },
      [this] { return Name() + QStringLiteral(" FlexFormat"); });
  doOrErrorBox(
      [&] {
        // Both ids are numbers turned into text, so they need no quoting in the SQL.
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Jrn.Id, Jrn.Init, Jrn.Worker, Jrn.Computer, Jrn.TextG From Jrn ") +
                QStringLiteral(" Where (((Jrn.DocId) = ") + QString::number(JrnDocId) +
                QStringLiteral(") And ((Jrn.DocType) = ") + QString::number(JrnDocType) + QStringLiteral(")) ") +
                QStringLiteral(" ORDER BY Jrn.Init DESC"),
            dao::dbOpenSnapshot);
        LoadFlexMS(fgrWork, rs, 0);
      },
      [this] { return Name() + QStringLiteral(" Form_Load"); });
}

void frmJrn::Form_Activate() { HookMouseWheel(this); }

void frmJrn::Form_Deactivate() { UnhookMouseWheel(); }

void frmJrn::MouseWheel(int /*MouseKeys*/, int Rotation, int /*Xpos*/, int /*Ypos*/) {
  FlexWheelScroll(fgrWork, Rotation);
}
