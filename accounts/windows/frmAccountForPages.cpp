// The account window's controls as its pages ask for them: a page reads and shows what it
// needs of the header, the sums, the buttons and the popup through these, and never names
// one of the window's controls itself.
#include "BoundCombo.h"
#include "DTPicker.h"
#include "Menu.h"
#include "SSTab.h"
#include "TextBox.h"
#include "Label.h"
#include "CheckBox.h"
#include "accounts/AccountCard.h"
#include "accounts/windows/frmAccount.h"

using accounts::accountcard::numberText;
using accounts::accountcard::typedNumber;

int frmAccount::shownTab() const { return tbDoc->Tab(); }

void frmAccount::showTab(int tab) { tbDoc->setTab(tab); }

// The tag is the client's code as text. Empty or "0" means no client is chosen, which is how
// mayStartNewRow reads it.
QString frmAccount::clientTag() const { return txClient->Tag(); }

QString frmAccount::clientName() const { return txClient->Text(); }

QString frmAccount::accountNumber() const { return Number->Text(); }

vb::Variant frmAccount::accountDate() const { return dpDate->Value(); }

QString frmAccount::vatText() const { return PDV->Text(); }

QString frmAccount::discountText() const { return tDisc->Text(); }

void frmAccount::showPositionsTotal(double total) { Sum->setText(numberText(total)); }

// The debt is worked out from the paid sum as its box shows it, an unreadable or empty one
// counting as 0: a total of 500 with 200 in SumP leaves 300 in txBorg. showPaid does the same from
// the other side, so the two may be called in either order and the later call settles the debt.
void frmAccount::showDocumentsTotal(double total) {
  SumA->setText(numberText(total));
  txBorg->setText(numberText(total - typedNumber(SumP->Text()).value_or(0)));
}

void frmAccount::showPaid(double paid) {
  SumP->setText(numberText(paid));
  txBorg->setText(numberText(typedNumber(SumA->Text()).value_or(0) - paid));
}

// The ticked box is itself the adding mode; listChosen and paymentDateChosen test the same box.
bool frmAccount::adding() const { return chNew->Value() == vb::vbChecked; }

void frmAccount::tickNew(bool on) { chNew->setValue(on ? vb::vbChecked : vb::vbUnchecked); }

std::int32_t frmAccount::listCode() const { return cbmWork->Code(); }

void frmAccount::closeList() { cbmWork->control()->setVisible(false); }

int frmAccount::goalLabelTop() const { return lbWork[2]->Top(); }

int frmAccount::goalLabelRight() const { return lbWork[2]->Left() + lbWork[2]->Width(); }

// Hiding leaves the old caption in place, so the caption passed matters only when the label is
// shown.
void frmAccount::showGoalLabel(bool shown, const QString& caption) {
  if (shown) lbWork[2]->setCaption(caption);
  lbWork[2]->setVisible(shown);
}

void frmAccount::enableDelete(bool enabled) { mnuDelete->setEnabled(enabled); }

// Whatever is not one of the three named items falls to mnuWH. An empty caption keeps the one the
// item already has.
void frmAccount::showPopupItem(PopupItem which, bool shown, const QString& caption) {
  vb::Menu* item = which == PopupItem::Select    ? mnuActSelect
                   : which == PopupItem::Create  ? mnuActCreate
                   : which == PopupItem::HandPicked ? mnuActHandle
                                                    : mnuWH;
  item->setVisible(shown);
  if (!caption.isEmpty()) item->setCaption(caption);
}

void frmAccount::onPopupAdd(const QString& objectName, std::function<void()> click) {
  mnuAdd->setObjectName(objectName);
  mnuAdd->Click = std::move(click);
}
