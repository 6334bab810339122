// The members of HandOverActForm behind its buttons.
#include "accounts/windows/HandOverActForm.h"

#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Keys.h"
#include "Menu.h"
#include "Recordset.h"
#include "VbError.h"
#include "accounts/clsAccount.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsCart.h"
#include "clients/OwnOrganisations.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/WorkForms.h"

// Buttons.

void HandOverActForm::commandClick(int index) {
  switch (index) {
    case kPrint:
      cmdPrint();
      return;
    case kClient:
      chooseClient();
      return;
    case kOrgan:
      chooseOrgan();
      return;
    case kDocument:
      CreateAct();
      return;
    default:
      return;
  }
}

void HandOverActForm::cmdPrint() {
  InitAdds();
  if (!SaveActChanges()) return;
  const int tab = tbDoc->Tab();
  ReportRequest request(0);
  request.withParams(actId(), 0);
  if (tab == 0) {
    request.code = 41;
  } else if (tab == 2 && fund()) {
    request.code = 42;
    request.param2 = clientId();
  } else {
    return;
  }
  // The window makes way only for a print container that is there to show the pages.
  RequestReport(request, [this] { Hide(); });
}

void HandOverActForm::chooseClient() {
  if (vb::Forms::IsFormLoaded(QStringLiteral("frmClient"))) {
    ShowForm(QStringLiteral("frmClient"), vb::vbModeless);
    return;
  }
  if (UserStatus == 4) return;
  CurrentClient = clientId();
  if (!ShowFormAndWait(QStringLiteral("frmClient"))) return;
  if (CurrentClient == 0) return;
  clsClient client;
  client.setInit(CurrentClient);
  txClient->setTag(QString::number(CurrentClient));
  txClient->setText(client.Name());
  headerDirty_ = true;
}

void HandOverActForm::chooseOrgan() {
  const std::uint64_t choices = OrganisationChoices();
  ShowForm(QStringLiteral("frmSetupMarket"), vb::vbModal);
  // Only an organisation the worker chose there is taken: closed without a choice, the
  // act keeps the one it shows, whatever the workstation's own is. The act keeps its
  // number, as one typed over is kept, unless the new organisation's series of its year
  // holds it already: then it takes that series' next number, once the worker agrees, at
  // once; else it keeps its organisation.
  if (OrganisationChoices() == choices) return;
  const QString shown[] = {txOrgan->Tag(), txOrgan->Text(), lbNumber->Caption()};
  const bool wasDirty = headerDirty_;
  SetOrganParams();
  if (txOrgan->Tag() == shown[0]) return;
  headerDirty_ = true;
  if (actId() == 0 || !PlannedActNumber(headerFromForm())) return;
  if (writeHeader() != HeaderWrite::Declined) return;
  txOrgan->setTag(shown[0]);
  txOrgan->setText(shown[1]);
  lbNumber->setCaption(shown[2]);
  SetCapture();
  headerDirty_ = wasDirty;
}

void HandOverActForm::CreateAct() {
  InitAdds();
  if (clientId() == 0) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return;
  }
  if (actId() == 0 || IssuedLines(actId()) == 0) {
    vb::MsgBox(QStringLiteral("Нет выданных картриджей!"), vb::vbInformation, vb::appTitle());
    return;
  }
  if (vb::MsgBox(QStringLiteral("Подтверждаете создание акта выполненных работ?"),
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return;
  // What the header shows is what the document is made from.
  if (!SaveActChanges()) return;
  const BillOutcome billed = BillAct(actId(), Caption());
  ShowMessages(billed.messages);
  if (billed.value.document >= 1) LoadForm();
}
