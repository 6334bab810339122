// The members of HandOverActForm that load the act into the grid and save it.
#include "accounts/windows/HandOverActForm.h"

#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "JetErrors.h"
#include "Keys.h"
#include "Menu.h"
#include "Recordset.h"
#include "VbError.h"
#include "accounts/Numbering.h"
#include "accounts/clsAccount.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/WorkForms.h"

// Loading.

void HandOverActForm::Form_Load() {
  try {
    InitAdds();
    InitCheck();
    SetSize(this, geometrySetting());
    // The lists take their column widths from the grid as laid out.
    layoutControls();
    LoadForm();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Load")));
  }
}

// Shows the act whose id is in ID and works for reloading as well: writeHeader calls it again
// after a conflict. The order matters, because ID has to be settled before the header copy and the
// lines are read; both go by actId().
void HandOverActForm::LoadForm() {
  loading_ = true;
  try {
    fgrWork->setRows(1);
    // Only an ID of "0" takes CurrentVcart. A window already showing act 57 keeps 57 on a reload,
    // even if the global has moved to another act.
    if (ID->Text() == QLatin1String("0")) ID->setText(QString::number(CurrentVcart));
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT VcartT.Id, VcartT.Number, VcartT.Remark, VcartT.Date, VcartT.Id_worker, Workers.Name, "
                       "VcartT.Id_client, Clients.Name, VcartT.Id_organ, AccountOrg.Name, AccountOrg.Prefix, "
                       "VcartT.Id_actT, AccountActT.Number FROM (((VcartT LEFT JOIN Workers ON VcartT.Id_worker = "
                       "Workers.Id) LEFT JOIN Clients ON VcartT.Id_client = Clients.ID) LEFT JOIN AccountOrg ON "
                       "VcartT.Id_organ = AccountOrg.Id) LEFT JOIN AccountActT ON VcartT.Id_actT = AccountActT.Id "
                       "WHERE VcartT.Id = ?"),
        dao::dbOpenSnapshot, 0, {actId()});
    // This copy is what writeHeader later hands to the saving as the header the worker started
    // from, so it is taken together with the fields shown.
    headerAsRead_ = ActHeaderAsStored(actId());
    // No row means a new act, or an id that is not in the table. Both fall back to ID 0, so the
    // next line entered stores a new act.
    if (rs.Eof()) {
      ID->setText(QStringLiteral("0"));
      SetOrganParams();
      txWorker->setTag(CurrentWorkerId().isEmpty() ? QStringLiteral("0") : CurrentWorkerId());
      txWorker->setText(CurrentWorkerName());
      // The client proposed for a new act comes from parameter 4, 0 when there is none. It also
      // replaces the global CurrentClient.
      CurrentClient = longOf(ReadPar(4, vb::Variant(0)));
      txClient->setTag(QString::number(CurrentClient));
      if (CurrentClient != 0) {
        clsClient client;
        client.setInit(CurrentClient);
        txClient->setText(client.Name());
      }
      // An act without lines offers no document button; AddLink shows it once the first cartridge
      // is linked.
      cmbDoc[kDocument]->setVisible(false);
      frDoc->setVisible(false);
      lbAct->setTag(QStringLiteral("0"));
      dpDate->setValue(vb::Variant(vb::Now()));
    } else {
      auto t = [&](int i) { return textOf(rs(i).Value()); };
      // An empty id becomes "0", so the tags of client, organisation and worker hold a number for
      // the checks that compare them with 0.
      auto tag = [&](int i) { return t(i).isEmpty() ? QStringLiteral("0") : t(i); };
      ID->setText(t(0));
      Number->setText(t(1));
      Remark->setText(t(2));
      dpDate->setValue(rs(3).Value().isNull() ? vb::Variant(vb::Now()) : rs(3).Value());
      txWorker->setTag(tag(4));
      txWorker->setText(t(5));
      txClient->setTag(tag(6));
      txClient->setText(t(7));
      txOrgan->setTag(tag(8));
      txOrgan->setText(t(9));
      lbNumber->setCaption(t(10).trimmed().isEmpty() ? QStringLiteral("Номер") : QStringLiteral("Номер: ") + t(10));
      // A stored act shows either the frame with its linked document or the button, not both:
      // Id_actT 0 gives the button, any other id the frame.
      const std::int32_t document = longOf(t(11));
      if (document == 0) {
        frDoc->setVisible(false);
        lbAct->setTag(QStringLiteral("0"));
        cmbDoc[kDocument]->setVisible(true);
      } else {
        lbAct->setTag(QString::number(document));
        lbAct->setCaption(QStringLiteral("Акт выполенных работ № ") + t(12));
        frDoc->setVisible(true);
        cmbDoc[kDocument]->setVisible(false);
      }
    }
    if (tbDoc->Tab() != 0) tbDoc->setTab(0);
    // Called even when tab 0 was already current, since the lines must be those of the act now in
    // ID.
    reloadTab(0);
    SetCapture();
    // Cleared after the fields are filled, so that filling them does not count as an edit. For a
    // new act this also keeps newRecord() at None until the worker changes something.
    headerDirty_ = false;
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadForm")));
  }
  loading_ = false;
}

// Gives a new act the organisation clsAccount supplies. The tag carries the id that AddNewT and
// mayStartNewRow test; the text is only for show.
void HandOverActForm::SetOrganParams() {
  clsAccount account;
  const std::int32_t organ = account.OrganCode();
  txOrgan->setTag(QString::number(organ));
  txOrgan->setText(account.OrganName(organ));
  const QString prefix = account.OrganPref().trimmed();
  lbNumber->setCaption(prefix.isEmpty() ? QStringLiteral("Номер") : QStringLiteral("Номер:") + account.OrganPref());
  SetCapture();
}

// The prefix is taken from the label, so lbNumber and Number must be set first. Label "Номер: АБ"
// with number 15 gives "… № АБ 15"; plain "Номер" has no colon and gives "… № 15".
void HandOverActForm::SetCapture() {
  QString caption = fund() ? QStringLiteral("Акт приема-передачи картриджей № ") : QStringLiteral("Акт выдачи картриджей № ");
  const QString label = lbNumber->Caption();
  const int colon = static_cast<int>(label.indexOf(u':'));
  // The label shows the prefix after «Номер:» with or without a blank: the caption shows
  // it once, a blank on each side, as the account's does.
  if (colon >= 0) caption += label.mid(colon + 1).trimmed() + u' ';
  setCaption(caption + Number->Text());
}

void HandOverActForm::fillList(const ActListQuery& q, const std::vector<GridColSpec>& cols, int colourCol,
                                RowObserver observer) {
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  GridCols = cols;
  // A colourCol of 0 turns the colour argument after it to 0 as well. The observer is given for
  // tab 0 only; the lists of tabs 1 and 2 leave linesAsRead_ untouched.
  RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(0), static_cast<std::int16_t>(colourCol),
                    static_cast<std::int16_t>(colourCol > 0 ? 1 : 0), 0, 0, 0, 0, 0, 0, std::move(observer));
}

void HandOverActForm::LoadToFormContent() {
  // The observer keeps each line as it was read while the grid fills; lineFromRow attaches that
  // copy for the saving to compare with.
  fillList(ActLinesSql(kind_, actId()), ActLinesColumns(kind_, fgrWork->Width()), fund() ? 0 : 8,
           linesAsRead_.reading());
}

void HandOverActForm::loadTab(int tab) {
  if (tab == 0) {
    LoadToFormContent();
  } else if (fund()) {
    // The flag is true on tab 2 here but on tab 1 for the issue act below, so the two calls cannot
    // be merged as they stand. Both lists are filtered by the client now in the header.
    fillList(FundCartridgesSql(tab == 2, clientId()), FundCartridgesColumns(fgrWork->Width()), 8);
  } else {
    fillList(ClientCartridgesSql(tab == 1, clientId()), ClientCartridgesColumns(tab == 1, fgrWork->Width()), 9);
  }
}

// ---------------------------------------------------------------------------------------
// Saving.

std::vector<ActLine> HandOverActForm::linesFromGrid() const {
  std::vector<ActLine> lines;
  // Row 0 is the heading. A row whose column 0 is empty or 0 was never stored and is left out: ids
  // 41, 0, 42 give two lines.
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (cellNumber(r, 0) != 0) lines.push_back(lineFromRow(r));
  return lines;
}

ActLine HandOverActForm::lineFromRow(int row) const {
  // Column numbers differ by kind and must agree with those AddLink writes. An appended row yields
  // id 0, which is how AddLink passes on a line not stored yet.
  ActLine line;
  line.id = cellNumber(row, 0);
  line.modelId = cellNumber(row, 2);
  if (fund()) {
    line.workIn = cellNumber(row, 4);
    line.workOut = cellNumber(row, 6);
  } else {
    line.workOut = cellNumber(row, 5);
  }
  line.remark = fgrWork->TextMatrix(row, remarkCol());
  line.asRead = linesAsRead_.of(line.id);
  return line;
}

void HandOverActForm::saveTab(int tab) {
  // Only while the grid holds the act's lines.
  if (tab != 0 || currentTab() != 0 || actId() == 0) return;
  const std::vector<ActLine> lines = linesFromGrid();
  SaveActLines(actId(), lines);
  // The copies are renewed only after the save succeeded; otherwise the next save would compare
  // with values this window itself has replaced. An error leaves the old copies in place.
  for (const ActLine& line : lines) linesAsRead_.reread(line.id);
}

HandOverActForm::HeaderWrite HandOverActForm::writeHeader(bool withLines) {
  try {
    ActHeader h = headerFromForm();
    // A number typed far past its series' next: «Нет» writes nothing, the worker mends it.
    if (const std::optional<QString> far = FarNumberQuestion(NumberSeries::HandOverActs, h.organId, h.date.toQDate().year(),
                                                             h.number, textOf(FieldAsRead(headerAsRead_, QStringLiteral("Number"))))) {
      if (vb::MsgBox(*far, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
        return HeaderWrite::Declined;
      // The consent travels inside h, so the numbering check and the saving below both receive it.
      h.farNumberAgreed = true;
    }
    // Empty when the typed number can stay. Otherwise it holds the new number, which is written
    // only after the worker agrees.
    const std::optional<accounts::accountcard::Renumbered> renumbered = PlannedActNumber(h);
    if (renumbered) {
      const QString question = accounts::accountcard::renumberingQuestion(
          QStringLiteral("Номер %1 уже занят в организации «%2» за %3 год. Номер изменится:")
              .arg(h.number, txOrgan->Text())
              .arg(h.date.toQDate().year()),
          {*renumbered}, QStringLiteral("номера"));
      if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
        return HeaderWrite::Declined;
    }
    if (withLines) {
      const std::vector<ActLine> lines = linesFromGrid();
      // A false result leaves the copies and the dirty marks as they were, so the edits are still
      // pending.
      if (!SaveActWithLines(h, headerAsRead_, renumbered, lines)) return HeaderWrite::Failed;
      for (const ActLine& line : lines) linesAsRead_.reread(line.id);
      storedAsShown(0);
    } else {
      SaveActHeader(h, headerAsRead_, renumbered);
    }
    // Read back after the write, so a second save from this window is compared with what the first
    // one stored.
    headerAsRead_ = ActHeaderAsStored(h.id);
    if (renumbered) {
      // The number the act took is no edit of the worker's.
      loading_ = true;
      Number->setText(renumbered->newNumber);
      loading_ = false;
      SetCapture();
    }
    // Reached only after a successful write. After a "No" the flag stays set, and the next save
    // asks again.
    headerDirty_ = false;
    return HeaderWrite::Written;
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadFromForm")));
    if (RowChangedElsewhere(e)) {
      // The act and its lines as stored now: the edits refused are gone.
      LoadForm();
      storedAsShown(0);
    }
    return HeaderWrite::Failed;
  }
}

// With header and lines both edited, one writeHeader(true) does everything. With only the header
// edited, it is written alone; with only lines edited, saveIfDirty(0) writes them. False means
// something was declined or failed.
bool HandOverActForm::SaveActChanges() {
  // The header and the lines edited both are written together.
  const bool lines = currentTab() == 0 && isDirty(0);
  if (headerDirty_ && actId() != 0) {
    if (writeHeader(lines) != HeaderWrite::Written) return false;
    if (lines) return true;
  }
  // Only an act with no id can arrive here with the flag set. Its header is not written by this
  // method; AddNewT is what stores it.
  headerDirty_ = false;
  // On tabs 1 and 2 the grid holds cartridges, not lines, so there is nothing to save from it.
  return currentTab() != 0 || saveIfDirty(0);
}

bool HandOverActForm::saveOnTabSwitch(int previousTab) { return previousTab != 0 || SaveActChanges(); }

bool HandOverActForm::AddNewT() {
  // Client and organisation are demanded here only while chNew is ticked; mayStartNewRow demands
  // them in any case before it calls this.
  if (clientId() == 0 && chNew->Value() == vb::vbChecked) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (longOf(txOrgan->Tag()) == 0 && chNew->Value() == vb::vbChecked) {
    vb::MsgBox(QStringLiteral("Выберите организацию!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  const LinkOutcome stored = StoreNewAct(headerFromForm());
  // Shown before the result is tested, so messages of a successful store appear too.
  ShowMessages(stored.messages);
  if (!stored.done) return false;
  showStored(stored.value.header);
  return true;
}

void HandOverActForm::showStored(const ActHeader& header) {
  // The stored number replaces whatever was typed; it is no edit of the worker's.
  loading_ = true;
  // From here actId() is no longer 0, so further lines join this act instead of creating another.
  ID->setText(QString::number(header.id));
  Number->setText(header.number);
  loading_ = false;
  CurrentVcart = header.id;
  headerAsRead_ = ActHeaderAsStored(header.id);
  SetCapture();
}
