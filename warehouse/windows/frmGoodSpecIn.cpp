/*
 * Lists the specifications in which one good is used, read once when the window loads.
 * SpecUseGoods has to name the good before that. The right button opens a popup whose single
 * command takes a row off the screen only; nothing here writes to the database.
 */
#include "warehouse/windows/frmGoodSpecIn.h"

#include "Dialogs.h"
#include "Keys.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/WindowPlacement.h"
#include "warehouse/GoodsSpecUse.h"

frmGoodSpecIn::frmGoodSpecIn() : Form(QString::fromLatin1(FormName)) {
  setCaption(QStringLiteral("Применяемость в спецификациях"));
  setWidth(11000);
  setHeight(5400);
  fgrWork = new vb::FlexGrid(client(), QStringLiteral("fgrWork"));
  fgrWork->Move(60, 60, 10760, 4800);
  fgrWork->setSelectionMode(1);
  fgrWork->MouseDown = [this](int b, int s, double x, double y) { fgrWork_MouseDown(b, s, x, y); };
  mnuRightClick = addMenu(QStringLiteral("mnuRightClick"), QStringLiteral("mnuRightClick"));
  // Hidden as a menu of the window; it appears only through PopupMenu.
  mnuRightClick->setVisible(false);
  mnuDelete = mnuRightClick->add(QStringLiteral("mnuDelete"), QStringLiteral("Удалить"));
  mnuDelete->Click = [this] { mnuDelete_Click(); };
}

void frmGoodSpecIn::Form_Load() {
  LoadToForm();
  CentreOnScreen(this);
}

void frmGoodSpecIn::LoadToForm() {
  try {
    // The widths are shares of a sixth of the grid and add up to about six of them, so widening
    // one column means narrowing another. The id column has width 0 but must stay first, because
    // the query's fields fill the columns in order.
    const int a = static_cast<int>(vb::roundHalfEven(fgrWork->Width() / 6.0));
    auto r = [](double v) { return static_cast<std::int32_t>(vb::roundHalfEven(v)); };
    GridCols = {{0, QStringLiteral("ID"), 1},
                {r(a / 5.0), QStringLiteral("#"), 4},
                {2 * a, QStringLiteral("Товар"), 1},
                {r(a / 2.0), QStringLiteral("Тип"), 1},
                {r(a / 2.0), QStringLiteral("Статус"), 1},
                {r(a / 2.0), QStringLiteral("Версия"), 4},
                {r(2.0 * a / 3.0), QStringLiteral("Дата"), 4},
                {r(a / 2.0), QStringLiteral("Кол-во"), 4},
                {r(a - a / 5.0 + a / 3.0), QStringLiteral("Примечание"), 1}};
    const GoodsSpecUseQuery q = GoodsSpecUse(SpecUseGoods);
    dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToForm"));
  }
}

void frmGoodSpecIn::fgrWork_MouseDown(int Button, int, double X, double) {
  // A grid with only its header, or a click that leaves the header current, gives the popup no row
  // to work on.
  if (fgrWork->Row() == 0 || fgrWork->Rows() < 2) return;
  if (Button == vb::vbRightButton) {
    PopupMenu(mnuRightClick);
    return;
  }
  FlexColumnAtX(X, 0, fgrWork);
}

void frmGoodSpecIn::mnuDelete_Click() {
  const int row = fgrWork->Row();
  if (row < 1 || row >= fgrWork->Rows()) return;
  // The спецификация itself stays as it is.
  if (vb::MsgBox(QStringLiteral("Убрать строку из списка? Спецификация при этом не изменится."),
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return;
  // Since only the grid changes, the row is back the next time LoadToForm runs.
  RemoveRow(fgrWork);
}
