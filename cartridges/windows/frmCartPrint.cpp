// Printing from the card: the passport (or, on the works tab in the reception mode, the
// recommendations sticker) and the talon, through the print container frmCont
// (RequestReport). The card stays open and visible behind the preview.
#include "Dialogs.h"
#include "Menu.h"
#include "OptionButton.h"
#include "Runtime.h"
#include "cartridges/CardPopup.h"
#include "cartridges/windows/frmCart.h"
#include "foundation/Globals.h"
#include "foundation/ui/Printers.h"
#include "foundation/ReportRequest.h"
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
  std::int16_t report = ReportCode;
  if (tbDoc->Tab() == kWorks && workRegime() == 2) {
    journal(QStringLiteral("Печать стикера"));
    report = 31;
  } else {
    journal(QStringLiteral("Печать пасспорта"));
    // Another kind of passport keeps the report asked for last.
    if (const std::int16_t code = cartridges::cardpopup::passportReport(ReadParTotal(28, vb::Variant(1))); code != 0)
      report = code;
  }
  RequestReport(report);
}

void frmCart::printTalon() {
  if (CurrentCartCard == 0) {
    vb::MsgBox(QStringLiteral("Введите картридж в базу!"), vb::vbInformation, vb::appTitle());
    return;
  }
  if (tbDoc->Tab() == kProperties && !saveIfDirty(kProperties)) return;
  const std::int16_t code = cartridges::cardpopup::talonReport(ReadParTotal(38, vb::Variant(1)));
  if (code == 0) {
    vb::MsgBox(QStringLiteral("Выберите тип талона в установках!"), vb::vbInformation, vb::appTitle());
    return;
  }
  // The talon asked for stays the last report asked for, printed or not.
  ReportRequest talon(code);
  HandOverReport(talon);
  if (code == 36) {
    // The A4 talon: on one sheet unless the worker chooses pages.
    talonA4Layout_ = 1;
    PopupMenu(mnuTalonA4);
  }
  journal(QStringLiteral("Печать талона"));
  // The talon of the card alone, or of every card of its client.
  if (!opTalon[0]->Value() && !opTalon[1]->Value()) return;
  const std::int32_t client = opTalon[0]->Value() ? 0 : CurrentClient;
  HandOverReport(talon.withParams(client, CurrentCartCard)
                     .titled(header_.ownerName)
                     .forTalon(CurrentClient, code == 36 ? talonA4Layout_ : std::int16_t{1}));
  const QString straight = ReadPar(92, vb::Variant(0)).trimmed();
  if (straight == QLatin1String("0")) {
    RequestReport(talon);
  } else if (straight == QLatin1String("1")) {
    // Straight to this workstation's talon printer, which becomes the current one; one
    // that is not installed prints nothing. No preview shows.
    if (!SetPrinterbyName(ReadPar(93, vb::Variant(CurrentPrinterName())))) return;
    RequestReport(talon.withoutPreview());
  }
}
