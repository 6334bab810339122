// Printing from the card: the passport (or, on the works tab in the reception mode, the
// recommendations sticker) and the talon, through the print container frmCont with the
// report request globals. The card stays open and visible behind the preview.
#include "Dialogs.h"
#include "Menu.h"
#include "OptionButton.h"
#include "Runtime.h"
#include "cartridges/CardPopup.h"
#include "cartridges/windows/frmCart.h"
#include "foundation/Globals.h"
#include "foundation/ui/Printers.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"

void frmCart::printPassport() {
  if (CurrentCartCard == 0) {
    vb::MsgBox(QStringLiteral("Введите картридж в базу!"), vb::vbInformation, vb::appTitle());
    return;
  }
  if (UserStatus == 4) return;
  // What the worker changed is printed as it stands: the tabs are saved first.
  if (!saveIfDirty(kProperties)) return;
  if (isDirty(kWorks)) {
    dayLimits_ = true;
    if (!saveIfDirty(kWorks)) return;
    SetGradus();
  }
  ReportMode = 2;
  if (tbDoc->Tab() == kWorks && workRegime() == 2) {
    journal(QStringLiteral("Печать стикера"));
    ReportCode = 31;
  } else {
    journal(QStringLiteral("Печать пасспорта"));
    // Another kind of passport keeps the report asked for last.
    if (const std::int16_t code = cartridges::cardpopup::passportReport(ReadParTotal(28, vb::Variant(1))); code != 0)
      ReportCode = code;
  }
  ShowForm(QStringLiteral("frmCont"), vb::vbModeless);
}

void frmCart::printTalon() {
  if (CurrentCartCard == 0) {
    vb::MsgBox(QStringLiteral("Введите картридж в базу!"), vb::vbInformation, vb::appTitle());
    return;
  }
  if (tbDoc->Tab() == kProperties && !saveIfDirty(kProperties)) return;
  ReportMode = 2;
  const std::int16_t code = cartridges::cardpopup::talonReport(ReadParTotal(38, vb::Variant(1)));
  if (code == 0) {
    vb::MsgBox(QStringLiteral("Выберите тип талона в установках!"), vb::vbInformation, vb::appTitle());
    return;
  }
  ReportCode = code;
  if (code == 36) {
    // The A4 talon: on one sheet unless the worker chooses pages.
    TalonA4Layout = 1;
    PopupMenu(mnuTalonA4);
  }
  journal(QStringLiteral("Печать талона"));
  if (opTalon[0]->Value()) {
    ReportParam = 0;
  } else if (opTalon[1]->Value()) {
    ReportParam = CurrentClient;
  } else {
    return;
  }
  ReportParam2 = CurrentCartCard;
  TalonClient = CurrentClient;
  ReportTitle = header_.ownerName;
  const QString straight = ReadPar(92, vb::Variant(0)).trimmed();
  if (straight == QLatin1String("0")) {
    ShowForm(QStringLiteral("frmCont"), vb::vbModeless);
  } else if (straight == QLatin1String("1")) {
    // Straight to this workstation's talon printer, which becomes the current one; one
    // that is not installed prints nothing. No preview shows.
    if (!SetPrinterbyName(ReadPar(93, vb::Variant(CurrentPrinterName())))) return;
    Jobs::run(QStringLiteral("frmCont.PrintWithoutPreview"), {}, QStringLiteral("Печать и отчеты"));
  }
}
