/*
 * Fills a three-column grid from ReleaseNotes() at load: FlexFormat cuts the grid down to its
 * header and sets the columns, then AddRow appends the notes in the order given. The mouse wheel
 * is hooked on activation and released on deactivation, and MouseWheel moves the list one row at a
 * time.
 */
#include "main_window/frmAdds.h"

#include "Clipboard.h"
#include "Dialogs.h"
#include "Twips.h"
#include "VbError.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/mdApi.h"

frmAdds::frmAdds() : Form(QString::fromLatin1(FormName)) {
  setCaption(QStringLiteral("Последние доработки в Karvo"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  fgrWork = new vb::FlexGrid(client(), QStringLiteral("fgrWork"));
  fgrWork->Move(0, 0, 11865, 7830);
  pcAD = new vb::PictureBox(client(), QStringLiteral("pcAD"));
  pcAU = new vb::PictureBox(client(), QStringLiteral("pcAU"));
  pcAD->setVisible(false);
  pcAU->setVisible(false);
}

void frmAdds::Form_Load() {
  // The size is fixed first because the centring below uses rect().
  setFixedSize(vb::pxFromTwips(11955), vb::pxFromTwips(7890));
  const QRect screen = vb::Screen::availableGeometryPx();
  move(screen.center() - rect().center());
  try {
    FlexFormat();
    for (const ChangeNote& n : ReleaseNotes())
      AddRow(QString::fromUtf16(n.date), QString::fromUtf16(n.area), QString::fromUtf16(n.text));
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmAdds::FlexFormat() {
  try {
    fgrWork->setRows(1);
    fgrWork->setFormatString(QStringLiteral("^Дата|<Модуль|<Описание"));
    // Widths go in ninths, 1:1:7. For 11865 the unit is 1318, and the columns take 11862 together.
    const int u = static_cast<int>(vb::roundHalfEven(fgrWork->Width() / 9.0));
    FlexMSColWidth(fgrWork, {u, u, 7 * u});
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" FlexFormat"));
  }
}

void frmAdds::AddRow(const QString& date, const QString& area, const QString& text) {
  fgrWork->AddItem(date + u'\t' + area + u'\t' + text + u'\t');
  // FlexZebraRow gets only the grid, so the new row is made the current one first.
  fgrWork->setRow(fgrWork->Rows() - 1);
  FlexZebraRow(fgrWork);
}

void frmAdds::Form_Activate() { HookMouseWheel(this); }
void frmAdds::Form_Deactivate() { UnhookMouseWheel(); }

void frmAdds::MouseWheel(int, int Rotation, int, int) {
  if (fgrWork->Rows() <= 1) return;
  // The top row stays between 1 and the last row, which keeps the header in row 0 out of the
  // scrolling.
  if (Rotation > 0)
    fgrWork->setTopRow(std::max(1, fgrWork->TopRow() - 1));
  else
    fgrWork->setTopRow(std::min(fgrWork->Rows() - 1, fgrWork->TopRow() + 1));
}
