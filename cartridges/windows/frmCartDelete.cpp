// Deleting from the card ("Удалить", the popup's "Удалить строку", the Delete key): the
// whole card on the properties tab, the current work on the works tab, the current line
// on the goods tab. The questions come first; each deletion is one posting of the core
// (cartridges/CardDeletion.h), whose messages show once it has ended.
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Runtime.h"
#include "VbError.h"
#include "cartridges/CardDeletion.h"
#include "cartridges/CardTabs.h"
#include "cartridges/clsCart.h"
#include "cartridges/windows/CartPage.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/HeldMessages.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/TestPeriod.h"

namespace {
// The row's id when the cell holds a number, else 0.
std::int32_t idIn(const QString& text) {
  double v = 0;
  return vb::parseNumber(text.trimmed(), v) ? static_cast<std::int32_t>(v) : 0;
}
// The delete questions carry the program's default title.
bool ask(const QString& question) {
  return vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2) == vb::vbYes;
}
}  // namespace

void frmCart::mnuDelete_Click() {
  try {
    hideEditors();
    DeleteRecord();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDelete_Click"));
  }
}

void frmCart::DeleteRecord() {
  try {
    switch (tbDoc->Tab()) {
      case kProperties: deleteCard(); return;
      case kWorks: deleteWorkRow(); return;
      default:
        if (CartPage* p = page(tbDoc->Tab())) p->deleteRow(fgrWork->Row());
        return;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" DeleteRecord"));
  }
}

void frmCart::deleteCard() {
  if (CurrentCartCard == 0) return;
  const std::int32_t card = CurrentCartCard;
  if (const Refusal works = carddel::cardRefusal(card); works.refused()) {
    works.show();
    return;
  }
  if (!ask(QStringLiteral("Вы подтверждаете удаление карты картриджа № ") + QString::number(card))) return;
  clsCart cart;
  cart.setInit(card);
  if (!cart.DeleteCart()) return;  // refused with its own message: the window stays
  const bool fromJournal = OpenedFromJournal;
  Unload();
  if (ActiveModule == 1 && fromJournal) {
    dropMainJournalRow(0);
    OpenedFromJournal = false;
  }
}

void frmCart::deleteWorkRow() {
  const int row = fgrWork->Row();
  if (row < 1 || row >= fgrWork->Rows()) return;
  const std::int32_t id = idIn(fgrWork->TextMatrix(row, kWId));
  if (id == 0) return;
  if (!WorkerAllowAction()) return;
  // The card keeps its only work: "Удалить" takes its спецификация away instead.
  if (fgrWork->Rows() == 2) {
    if (fgrWork->TextMatrix(row, kWSpecText).size() > 2) mnuDeleteSpec_Click();
    return;
  }
  if (!fgrWork->TextMatrix(row, kWDefectName).trimmed().isEmpty()) {
    vb::MsgBox(QStringLiteral("Нельзя удалять работу с отметкой о браке!"), vb::vbExclamation,
               QStringLiteral("Снимите отметку!"));
    return;
  }
  const std::optional<vb::Date> received = vb::Date::parse(fgrWork->TextMatrix(row, kWFirstDate).trimmed());
  if (!TestPeriod(received.value_or(vb::Date()), -1)) return;
  if (!ask(QStringLiteral("Вы подтверждаете удаление строчки № ") + QString::number(row))) return;
  const Outcome out = carddel::deleteWork(CurrentCartCard, id);
  ShowMessages(out.messages);
  if (!out.done) return;
  fgrWork->setRow(row);
  RemoveRow(fgrWork);
  DrawGraficGradusCart();
  setDirty(kWorks);
}
