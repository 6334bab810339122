// The steps of the barcode work mode: each one tells the worker what to scan next and
// puts the open card window where that scan goes.
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/BarCodeCard.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"

namespace {

// Holding the finder in a function-local static means it is constructed on first use, so setting
// it does not depend on the order in which globals are initialised.
BarCodeCardFinder& cardFinder() {
  static BarCodeCardFinder finder;
  return finder;
}

// An unset finder and a finder that returns null look the same to step(): there is no card window
// to act on.
std::unique_ptr<BarCodeCard> loadedCard() { return cardFinder() ? cardFinder()() : nullptr; }

const QString kReceive = QStringLiteral("Режим: приемка");
const QString kWork = QStringLiteral("Режим: работа");
const QString kIssue = QStringLiteral("Режим: выдача");

}  // namespace

void setBarCodeCardFinder(BarCodeCardFinder finder) { cardFinder() = std::move(finder); }

// Runs the step that regime_ and step_ name; the step itself then sets the one to follow. In issue
// mode, step 1 runs StepOuput1, which leaves 2 for an exchange-fund cartridge and 3 for another,
// so the next call goes to StepOuput2 or straight to StepFinish. A pair without a case, such as
// reception at step 1, does nothing.
void clsRegBarCode::StepNext(std::int32_t idCart) {
  switch (regime_) {
    case 1:
      switch (step_) {
        case 2:
          // A card stored just now holds its reception work still open: the worker and
          // the recommendation are scanned into it rather than into a second work.
          if (receptionWorkOpen(CurrentCartCard))
            StepInput21();
          else
            StepInput2();
          break;
        case 21: StepInput21(); break;
        case 3: StepInput3(); break;
        case 4: StepFinish(); break;
        default: break;
      }
      break;
    case 2:
      switch (step_) {
        case 1: StepWork1(); break;
        case 2: StepWork2(); break;
        case 3: StepWork3(); break;
        case 4: StepFinish(); break;
        default: break;
      }
      break;
    case 3:
      switch (step_) {
        case 1: StepOuput1(idCart); break;
        case 2: StepOuput2(); break;
        case 3: StepFinish(); break;
        default: break;
      }
      break;
    default: break;
  }
}

// Shared body of the scanning steps. On a vb::Error both regime_ and step_ return to their values
// on entry, so the next StepNext repeats the failed step instead of skipping it; the status text
// already set is not put back.
void clsRegBarCode::step(const QString& title, const QString& regimeText, const QString& actionText,
                         std::int16_t next, const std::function<void(BarCodeCard&)>& onCard) {
  const std::int16_t regimeBefore = regime_, stepBefore = step_;
  try {
    StatSetMes(regimeText, actionText);
    // The step moves on before the card is touched: the card may call back at once (a
    // picker awaited) and must find the next step then.
    step_ = next;
    // Without a card window the message is still shown and the step still moves on.
    if (std::unique_ptr<BarCodeCard> card = loadedCard()) onCard(*card);
  } catch (const vb::Error& e) {
    regime_ = regimeBefore;
    step_ = stepBefore;
    vb::showError(e, title);
  }
}

// Goes on in the last work row, where StepInput2 starts a new one. The mode is set before step()
// saves it, so a failure restores reception and not the mode held on entry.
void clsRegBarCode::StepInput21() {
  regime_ = 1;
  step(QStringLiteral("cRBCl:StepInput21 "), kReceive, QStringLiteral("Действие: введите штрих-код рекомендации"), 3,
       [](BarCodeCard& card) {
         card.selectTab(BarCodeCard::kWorks);
         card.lastRowOnTop();
         card.scanInto(BarCodeCard::kWorkWorker, false, true);
       });
}

// Both this and StepInput21 lead to step 3, so the two ways into reception meet at the weighing.
void clsRegBarCode::StepInput2() {
  step(QStringLiteral("cRBCl:StepInput2 "), kReceive, QStringLiteral("Действие: введите штрих-код работника"), 3,
       [](BarCodeCard& card) {
         card.selectTab(BarCodeCard::kWorks);
         card.startNewWork();
       });
}

void clsRegBarCode::StepInput3() {
  step(QStringLiteral("cRBCl:StepInput3 "), kReceive, QStringLiteral("Действие: введите вес пустого картриджа"), 4,
       [](BarCodeCard& card) {
         card.selectTab(BarCodeCard::kQuality);
         card.lastRowCurrent();
         card.scanInto(BarCodeCard::kWeightEmpty, true, false);
       });
}

// StepInit comes last: an error thrown by the calls before it skips the reset.
void clsRegBarCode::StepFinish() {
  doOrErrorBox(
      [this] {
        UnloadForm(QStringLiteral("frmCart"));
        // The cartridge journal shows again, with the barcode field ready for the next
        // cartridge.
        Jobs::runIfPresent(QStringLiteral("frmStartN.vmMain_MenuItemClick"), {vb::Variant(1), vb::Variant(1)});
        StepInit();
      },
      [] { return QStringLiteral("cRBCl:StepInput4 "); });
}

// Names step 1 as its own successor, so StepNext repeats this prompt until step_ is set elsewhere.
void clsRegBarCode::StepWork1() {
  step(QStringLiteral("cRBCl:StepWork1 "), kWork, QStringLiteral("Действие: введите спецификацию"), 1,
       [](BarCodeCard& card) {
         card.selectTab(BarCodeCard::kWorks);
         card.lastRowOnTop();
         card.scanInto(BarCodeCard::kWorkSpec, false, true);
       });
}

void clsRegBarCode::StepWork3() {
  step(QStringLiteral("cRBCl:StepWork3 "), kWork, QStringLiteral("Действие: введите вес полного картриджа"), 4,
       [](BarCodeCard& card) {
         card.selectTab(BarCodeCard::kQuality);
         card.lastRowCurrent();
         card.scanInto(BarCodeCard::kWeightFull, true, false);
       });
}

// Nothing is scanned here: the worker looks over the goods in the focused grid, and the next
// StepNext asks for the full weight.
void clsRegBarCode::StepWork2() {
  step(QStringLiteral("cRBCl:StepWork2 "), kWork, QStringLiteral("Действие: контроль списанной комплектовки"), 3,
       [](BarCodeCard& card) {
         card.selectTab(BarCodeCard::kGoods);
         card.lastRowOnTop();
         card.focusGrid();
       });
}

// The card is read before step() is called because the successor depends on it: 2 (change of
// owner) for an exchange-fund cartridge, 3 (finish) for others. If the reading fails, the error is
// shown and the prompt is not.
void clsRegBarCode::StepOuput1(std::int32_t idCart) {
  const std::int16_t stepBefore = step_;
  std::int16_t next = 3;
  try {
    // An exchange-fund cartridge changes its owner when it is issued.
    clsCart card;
    card.setInit(idCart);
    // A card that did not load has Init() of 0 and is not asked about the fund; it takes the
    // ordinary path.
    if (card.Init() != 0 && card.ExchangeFond()) next = 2;
  } catch (const vb::Error& e) {
    step_ = stepBefore;
    vb::showError(e, QStringLiteral("cRBCl:StepOuput1 "));
    return;
  }
  step(QStringLiteral("cRBCl:StepOuput1 "), kIssue, QStringLiteral("Действие: введите дату выдачи"), next,
       [](BarCodeCard& card) {
         card.selectTab(BarCodeCard::kWorks);
         card.lastRowOnTop();
         card.doubleClick(BarCodeCard::kWorkIssue);
       });
}

void clsRegBarCode::StepOuput2() {
  step(QStringLiteral("cRBCl:StepOuput2 "), kIssue, QStringLiteral("Действие: смена владельца картриджа"), 3,
       [](BarCodeCard& card) {
         card.selectTab(BarCodeCard::kEternal);
         card.lastRowOnTop();
         card.doubleClick(BarCodeCard::kFundClient);
       });
}

// Tests the newest work for the same state in which SetRegime chooses step 21. With id 0 or no
// work row the answer is false, and StepNext then has a new work started.
bool clsRegBarCode::receptionWorkOpen(std::int32_t cardId) {
  if (cardId == 0) return false;
  return orErrorBox(
      [cardId] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TOP 1 CartCardsTable.LastDate, CartCardsTable.Spec, CartCardsTable.Advice FROM "
                           "CartCardsTable WHERE CartCardsTable.Id_main = ? ORDER BY CartCardsTable.Id DESC"),
            dao::dbOpenSnapshot, 0, {vb::Variant(cardId)});
        if (rs.Eof()) return false;
        const vb::Variant spec = rs("Spec").Value();
        const vb::Variant advice = rs("Advice").Value();
        // A row with no LastDate, Spec 0 and an Advice of blanks is open. A null Spec is not, and
        // the check on it comes first so that toLong is not reached.
        return !rs("LastDate").Value().isDate() && !spec.isNull() && spec.toLong() == 0 &&
               (advice.isNull() || advice.toString().trimmed().isEmpty());
      },
      [] { return QStringLiteral("cRBCl:StepInput2 "); }, false);
}
