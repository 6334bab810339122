// The client card's properties tab (one row a property of the client) and the in-place
// editors of the card, which serve it and the groups tab.
#include <QPalette>

#include "Clipboard.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Recordset.h"
#include "VbError.h"
#include "clients/ClientCard.h"
#include "clients/ClientGroups.h"
#include "clients/clsClient.h"
#include "clients/windows/frmClient.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/WorkText.h"
#include "foundation/ui/myComboBox.h"

namespace {

// The property rows the card writes back (the group besides, by its code).
constexpr int kWrittenProperties[] = {kPropName,       kPropAdress, kPropPhone,  kPropFax,       kPropEmail,
                                      kPropRefuseEmail, kPropContPerson, kPropRemark, kPropRespPerson};

constexpr int kCode = 1;   // the hidden column: the group's id (row 4), the refusal flag (row 9)
constexpr int kValue = 3;  // the values

// The rows a worker edits as text.
bool isTextRow(int row) {
  // The group and refusal rows are absent because they are picked from lists, and the remark is
  // absent too, so editorFor opens no in-place editor on it.
  switch (row) {
    case kPropName:
    case kPropAdress:
    case kPropPhone:
    case kPropFax:
    case kPropEmail:
    case kPropContPerson:
    case kPropRespPerson: return true;
    default: return false;
  }
}

// A hidden code as a number; 0 for an empty cell.
std::int32_t codeOf(const QString& cell) {
  // Spaces are trimmed first, so " 12 " gives 12. An empty cell and the "0" of a blank new client
  // both give 0, which callers read as "no group" or "no client".
  const vb::Variant v(cell.trimmed());
  return !cell.trimmed().isEmpty() && v.isNumeric() ? v.toLong() : 0;
}

// The grid takes its colours with red in the lowest byte, the reverse of the usual RGB order: red
// 0x10, green 0x20, blue 0x30 becomes 0x302010.
std::uint32_t bgrOf(const QColor& c) {
  return static_cast<std::uint32_t>(c.blue()) << 16 | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.red());
}

}  // namespace

QString frmClient::property(int row) const { return fgrWork->TextMatrix(row, kValue); }
QString frmClient::propertyCode(int row) const { return fgrWork->TextMatrix(row, kCode); }

// Rebuilds the grid from nothing, since the same fgrWork also serves the other tabs with their own
// columns and rows. Values and codes are left empty; the callers fill them and set the loaded
// values they are compared with.
void frmClient::clearProperties() {
  fgrWork->setRedraw(false);
  fgrWork->Clear();
  fgrWork->setCols(4);
  // One row more than there are properties, for the header, so a property's number is also its
  // grid row.
  fgrWork->setRows(kClientPropertyRows + 1);
  fgrWork->setFixedRows(1);
  // Three fixed columns leave column 3, the value, as the only one outside the captions.
  fgrWork->setFixedCols(3);
  const char* headers[] = {"#", "", "Параметр", "Значение"};
  for (int c = 0; c < 4; ++c) fgrWork->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
  fgrWork->setColAlignment(0, vb::flexAlignCenterCenter);
  for (int c = 1; c < 4; ++c) fgrWork->setColAlignment(c, vb::flexAlignLeftCenter);
  // The properties nobody edits are shaded like the captions.
  const std::uint32_t shade = bgrOf(fgrWork->palette().color(QPalette::Button));
  for (int r = 1; r <= kClientPropertyRows; ++r) {
    fgrWork->setTextMatrix(r, 0, QString::number(r));
    fgrWork->setTextMatrix(r, 2, ClientPropertyCaption(r));
    fgrWork->setRow(r);
    fgrWork->setCol(0);
    fgrWork->setCellAlignment(vb::flexAlignCenterCenter);
    const bool shaded = r == kPropId || r == kPropInit || r == kPropTotalCards || r == kPropTotalWorks;
    fgrWork->setRow(r);
    fgrWork->setCol(kValue);
    fgrWork->setCellBackColor(shaded ? shade : kZebraOdd);
  }
  // Cell pictures go to the current cell, so the remark's caption is made current first;
  // afterwards the current cell is put on the first value.
  fgrWork->setRow(kPropRemark);
  fgrWork->setCol(2);
  fgrWork->setCellPicture(imRem->Picture());
  fgrWork->setRow(1);
  fgrWork->setCol(kValue);
  columnWidths(kProperties);
  fgrWork->setRedraw(true);
}

// True when the properties tab shows no client id and some text has been typed. A group or a
// refusal picked alone does not count, as neither row is among those looked at.
bool frmClient::newClientTyped() const {
  // The row count is tested before a cell is read: the grid may not hold the properties list yet.
  if (currentTab() != kProperties || fgrWork->Rows() <= kClientPropertyRows) return false;
  if (!property(kPropId).isEmpty()) return false;
  for (int r : {kPropName, kPropAdress, kPropPhone, kPropFax, kPropEmail, kPropContPerson, kPropRemark, kPropRespPerson})
    if (!property(r).trimmed().isEmpty()) return true;
  // Text still in the open editor has not reached its cell, so the editor is asked as well.
  return txtWork[0]->Visible() && !txtWork[0]->Text().trimmed().isEmpty();
}

bool frmClient::hasUnsavedNewClient() const { return draft_.has_value() || newClientTyped(); }

// Yes forgets the kept draft only; what stands in the grid stays there for the caller to
// overwrite. "No" is the default button, so a hasty Enter keeps the new client.
bool frmClient::mayDropNewClient() {
  if (!hasUnsavedNewClient()) return true;
  // The draft comes first because, with another tab open, the grid's cells belong to that tab's
  // list.
  const QString name = draft_ ? draft_->values[kPropName] : property(kPropName);
  if (vb::MsgBox(QStringLiteral("Новый клиент") + (name.trimmed().isEmpty() ? QString() : QStringLiteral(" '") + name + u'\'') +
                     QStringLiteral(" не записан в базу: не указана группа. Отказаться от него?"),
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return false;
  draft_.reset();
  return true;
}

// newClientTyped looks at the current tab and the grid, so the draft can be taken only before the
// next tab is read into the grid. The usual saving then decides whether the switch goes on; it
// writes nothing for the new client, as saveProperties stops at an empty id.
bool frmClient::saveOnTabSwitch(int previousTab) {
  // The new client's typed values wait for the worker's return (its editor was written
  // into its cell before this).
  if (previousTab == kProperties && newClientTyped()) {
    NewClientDraft d;
    // Rows count from 1, so element 0 of both arrays stays unused.
    for (int r = 1; r <= kClientPropertyRows; ++r) {
      d.values[r] = property(r);
      d.codes[r] = propertyCode(r);
    }
    draft_ = d;
  }
  return GridEditorForm::saveOnTabSwitch(previousTab);
}

// Fills the tab from one of three sources: the kept draft of a new client, else CurrentClient,
// else the client remembered in setting 16. When the query finds no row the captions stand alone,
// and the empty id makes the tab behave as for a new client.
void frmClient::LoadToFormProperty() {
  try {
    if (draft_) {
      // Back to the new client begun before: as the worker left it, its group next.
      CurrentClient = 0;
      clearProperties();
      for (int r = 1; r <= kClientPropertyRows; ++r) {
        fgrWork->setTextMatrix(r, kValue, draft_->values[r]);
        fgrWork->setTextMatrix(r, kCode, draft_->codes[r]);
        // The values to compare with are those of a blank client, not the draft's: nothing of it
        // is stored yet.
        loadedValues_[r].clear();
        loadedCodes_[r] = QStringLiteral("0");
      }
      address_ = property(kPropAdress);
      loadedName_.clear();
      fgrWork->setRow(kPropGroup);
      fgrWork->setCol(kValue);
      return;
    }
    if (CurrentClient == 0) CurrentClient = vb::Variant(ReadPar(16, vb::Variant(QStringLiteral("0")))).toLong();
    clearProperties();
    propertiesRead_.clear();
    heldJournal_.remove(kProperties);
    loadedValues_.fill(QString());
    loadedCodes_.fill(QString());
    address_.clear();
    loadedName_.clear();
    dao::Recordset rs = MainDb.OpenRecordset(ClientPropertiesSql(), dao::dbOpenSnapshot, 0, {CurrentClient});
    if (rs.Eof()) {
      // Nobody to show (a client without a group is not shown either).
      CurrentClient = 0;
      return;
    }
    // The query's columns follow the order of the rows but count from 0: row 1 takes column 0.
    // Column 14, past the shown ones, carries the group's id, which goes to the hidden cell beside
    // the group's name.
    for (int r = 1; r <= kClientPropertyRows; ++r) fgrWork->setTextMatrix(r, kValue, textOf(rs(r - 1).Value()));
    fgrWork->setTextMatrix(kPropGroup, kCode, textOf(rs(14).Value()));
    propertiesRead_.clear();
    // The field values are kept as the database gave them, not as the grid's text, because the
    // saving compares them with what is stored at that moment.
    for (int r : kWrittenProperties) propertiesRead_.emplace_back(ClientPropertyField(r), rs(r - 1).Value());
    propertiesRead_.emplace_back(QStringLiteral("Id_main"), rs(14).Value());
    const vb::Variant refuse = rs(kPropRefuseEmail - 1).Value();
    // A refusal never answered shows «Да», as the notices read it; its code stays empty,
    // so that saving the card without touching the row writes nothing there.
    const bool refuses = RefusesNotices(refuse);
    fgrWork->setTextMatrix(kPropRefuseEmail, kCode,
                           refuse.isNull() || refuse.isEmpty() ? QString() : refuses ? QStringLiteral("True")
                                                                                     : QStringLiteral("False"));
    fgrWork->setTextMatrix(kPropRefuseEmail, kValue, refuses ? QStringLiteral("Да") : QStringLiteral("Нет"));
    // The counts are taken afresh and stored with the client.
    clsClient counted;
    // The counting methods work on the client given to setInit, so it has to come first.
    counted.setInit(CurrentClient);
    fgrWork->setTextMatrix(kPropTotalCards, kValue, QString::number(counted.SetCountCarts()));
    fgrWork->setTextMatrix(kPropTotalWorks, kValue, QString::number(counted.SetCountWork()));
    // Taken only after the refusal's code and the counts are in place. Taken earlier, the
    // refusal's code would differ from its loaded one and be written by a saving that never
    // touched it.
    for (int r = 1; r <= kClientPropertyRows; ++r) {
      loadedValues_[r] = property(r);
      loadedCodes_[r] = propertyCode(r);
    }
    address_ = property(kPropAdress);
    loadedName_ = property(kPropName);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadToFormProperty")));
  }
}

// The id is read from the grid and not from CurrentClient, so the edits go to the client whose
// values are on show. An empty group or name throws SavingRefused, which stops the action that
// asked for the saving.
void frmClient::saveProperties() {
  // A client not written yet is written by AddNewClient, not here.
  const std::int32_t client = codeOf(property(kPropId));
  if (client == 0) return;
  const std::int32_t group = codeOf(propertyCode(kPropGroup));
  if (group == 0) {
    vb::MsgBox(QStringLiteral("Группа клиента не может быть пустой!"), vb::vbExclamation, vb::appTitle());
    throw SavingRefused{};
  }
  if (property(kPropName).isEmpty()) {
    vb::MsgBox(QStringLiteral("Название клиента не может быть пустым!"), vb::vbExclamation, vb::appTitle());
    throw SavingRefused{};
  }
  // Only what the worker changed: another workstation's changes to the other fields stay.
  std::vector<ClientFieldChange> changes;
  // The refusal is left out here because its text cannot tell the cases apart: unanswered and
  // "True" both show «Да». Its code can: choosing «Да» on an unanswered row turns the empty code
  // into "1", and the change is written.
  for (int r : kWrittenProperties)
    if (r != kPropRefuseEmail && property(r) != loadedValues_[r]) changes.push_back({ClientPropertyField(r), property(r)});
  // Compared by id and not by name: going from group 3 to group 7 writes Id_main = 7.
  if (propertyCode(kPropGroup) != loadedCodes_[kPropGroup])
    changes.push_back({QStringLiteral("Id_main"), group});
  if (propertyCode(kPropRefuseEmail) != loadedCodes_[kPropRefuseEmail])
    changes.push_back({QStringLiteral("RefuseEmail"), RefuseEmailFromCode(propertyCode(kPropRefuseEmail))});
  // A tab whose every edit ended on what was stored changed nothing: its lines tell of
  // no change and go with it.
  if (!changes.empty() && !SaveClientFields(client, propertiesRead_, changes, heldJournal_.value(kProperties))) return;
  heldJournal_.remove(kProperties);
  // The next saving has to compare with the values just written; against the old ones the window's
  // own change would look like somebody else's.
  if (!changes.empty()) propertiesRead_ = StoredAgain(QStringLiteral("Clients"), client, propertiesRead_);
  // Id and Init are read back to show them as stored. If the row is no longer found, the cells and
  // CurrentClient keep what they had.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Clients.ID, Clients.Init FROM Clients WHERE Clients.ID = ?"),
                                           dao::dbOpenSnapshot, 0, {client});
  if (!rs.Eof()) {
    fgrWork->setTextMatrix(kPropId, kValue, textOf(rs(0).Value()));
    fgrWork->setTextMatrix(kPropInit, kValue, textOf(rs(1).Value()));
    CurrentClient = rs(0).Value().toLong();
  }
  // From here the shown values count as unchanged, so a second saving without edits finds nothing
  // to write.
  for (int r = 1; r <= kClientPropertyRows; ++r) {
    loadedValues_[r] = property(r);
    loadedCodes_[r] = propertyCode(r);
  }
}

// Called after an edit of the name or the group and from addNewRecord. The name, the group, an id
// already given, a repeated name and the question are gone through in that order, and failing one
// leaves the database untouched.
void frmClient::AddNewClient() {
  try {
    const QString name = property(kPropName);
    const std::int32_t group = codeOf(propertyCode(kPropGroup));
    if (name.isEmpty()) {
      vb::MsgBox(QStringLiteral("Укажите название клиента!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    if (group == 0) {
      vb::MsgBox(QStringLiteral("Укажите группу клиента!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    // An id means the client is already stored. afterCommit comes here for stored clients too, and
    // this is where their edits turn back, to be written by saveProperties.
    if (!property(kPropId).isEmpty()) return;
    // A repeated name is emptied, so the worker has to type another before the client can be
    // written.
    if (clsClient().NameExist(name)) {
      fgrWork->setTextMatrix(kPropName, kValue, QString());
      return;
    }
    if (vb::MsgBox(QStringLiteral("Подтверждаете ввод в базу клиента ") + name + QStringLiteral("?"),
                   vb::vbYesNo + vb::vbQuestion, vb::appTitle()) != vb::vbYes)
      return;
    ::NewClient client;
    client.name = name;
    client.group = group;
    client.adress = property(kPropAdress);
    client.phone = property(kPropPhone);
    client.fax = property(kPropFax);
    client.email = property(kPropEmail);
    // The code and not the shown text is converted, the same way as saveProperties does it.
    client.refuseEmail = RefuseEmailFromCode(propertyCode(kPropRefuseEmail));
    client.contPerson = property(kPropContPerson);
    client.remark = property(kPropRemark);
    client.respPerson = property(kPropRespPerson);
    const AddedClient added = AddClient(client);
    // Dropped only once AddClient has returned. If it throws, the draft and the empty id remain
    // and the worker can try again.
    draft_.reset();
    // The new client's entry is its journal line; the edits before it tell of no stored row.
    heldJournal_.remove(kProperties);
    // Filling the id ends the "new client" state: newClientTyped turns false and later edits go
    // through saveProperties.
    fgrWork->setTextMatrix(kPropId, kValue, QString::number(added.id));
    fgrWork->setTextMatrix(kPropInit, kValue, textOf(added.init));
    CurrentClient = added.id;
    loadedName_ = name;
    // What the card now shows is what is stored: the next saving writes only later edits.
    for (int r = 1; r <= kClientPropertyRows; ++r) {
      loadedValues_[r] = property(r);
      loadedCodes_[r] = propertyCode(r);
    }
    // The remark is compared with its stored form. Where that differs from the text in the cell,
    // the next saving treats the remark as changed.
    loadedValues_[kPropRemark] = StoredRemark(property(kPropRemark));
    storedAsShown(kProperties);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("AddNewClient"));
  }
}

// Tells whether the client was written by the id cell, which AddNewClient fills on success. A
// refused check or a "No" to its question leaves the cell empty and gives false.
bool frmClient::addNewRecord() {
  // A new client kept while the worker is on another tab is shown again first.
  if (currentTab() != kProperties) tbDoc->setTab(kProperties);
  // The switch to the properties may not have taken place, and AddNewClient reads its values from
  // that tab's grid.
  if (currentTab() != kProperties) return false;
  InitAdds();
  AddNewClient();
  return !property(kPropId).isEmpty();
}

// Empties the cells in place and keeps the captions, so the properties list must already be in the
// grid. A saving that is refused leaves the shown client as it was.
void frmClient::NewClient() {
  if (!saveIfDirty(kProperties)) return;
  draft_.reset();
  CurrentClient = 0;
  for (int r = 1; r <= kClientPropertyRows; ++r) {
    fgrWork->setTextMatrix(r, kValue, QString());
    // "0" is read by codeOf as no group, and the same "0" in the loaded codes keeps untouched rows
    // from looking edited.
    fgrWork->setTextMatrix(r, kCode, QStringLiteral("0"));
    loadedValues_[r].clear();
    loadedCodes_[r] = QStringLiteral("0");
  }
  address_.clear();
  loadedName_.clear();
  fgrWork->setRow(kPropName);
  // The editor is opened by the program and not by a click, so the cell it is to write to is named
  // here before ViewText.
  EditCell.Row = kPropName;
  EditCell.Col = kValue;
  txtWork[0]->setAlignment(0);
  ViewText(kValue, 0);
}

void frmClient::DeleteClient() {
  try {
    const std::int32_t id = codeOf(property(kPropId));
    if (id == 0) return;
    clsClient client;
    client.setInit(id);
    if (client.Init() == 0) return;
    // The order matters: the short circuit keeps DeleteClient from running unless TestDelete has
    // agreed. After a deletion the tab is left blank for a new client.
    if (!client.TestDelete() || !client.DeleteClient()) return;
    InitCheck();
    NewClient();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

// The group comes from the combo above the tabs and not from the shown client's group row.
void frmClient::PasteClients() {
  try {
    const std::int32_t group = cbmGroupe->Code();
    if (group == 0) {
      vb::MsgBox(QStringLiteral("Укажите группу клиентов, в которую будут добавляться записи!"), vb::vbInformation,
                 vb::appTitle());
      return;
    }
    ::PasteClients(group, vb::Clipboard::GetText());
    // Clearing the clipboard and disabling the button keep a second press from adding the same
    // clients again. An error skips both, so the text is still there for another try.
    vb::Clipboard::Clear();
    cmbDoc[kPasteOrReport]->setEnabled(false);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

// ---------------------------------------------------------------------------------------
// The in-place editors of the properties and of the groups.

GridEditorForm::CellEditor frmClient::editorFor(int tab, int col) const {
  if (tab == kProperties && col == kValue) {
    // The kind of editor depends on the row here, but only the column is passed in, so the grid's
    // current row must already be the one to edit.
    const int row = fgrWork->Row();
    if (isTextRow(row)) return CellEditor::text();
    // The second argument names the hidden column with the group's id, from which the saving takes
    // the group.
    if (row == kPropGroup) return CellEditor::choice(QStringLiteral("groups"), kCode);
    if (row == kPropRefuseEmail) return CellEditor::choice(QStringLiteral("yesno"));
  }
  if (tab == kGroups) {
    if (col == 2) return CellEditor::text();
    // Column 4 shows the warehouse's name, while its id stands in column 3, where saveGroups reads
    // it.
    if (col == 4) return CellEditor::choice(QStringLiteral("warehouses"), 3);
  }
  return CellEditor::none();
}

GridEditorForm::ListSource frmClient::listSource(const QString& listName) const {
  // False marks a ready list of code and text pairs, here 1 for «Да» and 0 for «Нет»; true marks a
  // query. Any name not tested here gets the list of groups.
  if (listName == QLatin1String("yesno")) return {false, QStringLiteral("1;Да;0;Нет")};
  if (listName == QLatin1String("warehouses")) return {true, ClientGroupWarehousesSql()};
  return {true, ClientGroupChoiceSql()};
}

// Besides checking, it remembers the cell's text while the old one is still there; textWritten
// needs it to tell whether anything changed. An empty e-mail is accepted, so an address can be
// removed.
std::optional<GridEditorForm::CellRefusal> frmClient::checkText(int tab, int row, int col, QString& text) {
  oldText_ = fgrWork->TextMatrix(row, col);
  if (tab == kProperties && row == kPropEmail && !text.trimmed().isEmpty() && !IsEmailText(text))
    return CellRefusal{QStringLiteral("Укажите правильно электронный адресс!"), text};
  if (tab == kGroups && col == 2)
    return repeatedName(row, 2, text, ClientGroupName().message);
  return std::nullopt;
}

// Text and code are set together: the worker sees the text, but the saving compares and writes the
// code. A warehouse gets no journal line here.
void frmClient::listChosen(int tab, int row, int col, std::int32_t code, const QString& text) {
  oldText_ = fgrWork->TextMatrix(row, col);
  if (tab == kProperties) {
    fgrWork->setTextMatrix(row, kValue, text);
    fgrWork->setTextMatrix(row, kCode, QString::number(code));
    // A choice from a list is journalled by the saving that writes it.
    journalChange(kProperties, QStringLiteral("Установка ") + ClientPropertyCaption(row) + QStringLiteral(" в ") + text);
    return;
  }
  if (tab == kGroups && col == 4) {
    fgrWork->setTextMatrix(row, 3, QString::number(code));
    fgrWork->setTextMatrix(row, 4, text);
    return;
  }
  GridEditorForm::listChosen(tab, row, col, code, text);
}

// Runs when the cell already holds the new text. Retyping the same text equals oldText_ and adds
// no journal line.
void frmClient::textWritten(int tab, int row, int col) {
  const QString text = fgrWork->TextMatrix(row, col);
  if (tab == kProperties) {
    if (isTextRow(row) && text != oldText_)
      journalChange(kProperties, QStringLiteral("Установка ") + ClientPropertyCaption(row) + QStringLiteral(" в ") + text);
    // Keeps the map on the address as edited, before it is saved.
    if (row == kPropAdress) address_ = text;
    return;
  }
  if (tab == kGroups && col == 2 && text != oldText_)
    journalChange(kGroups, QStringLiteral("Установка ") + oldText_ + QStringLiteral(" в ") + text);
}

// Leads a new client from its name to its group and then to AddNewClient. Either may be given
// first: a group chosen with no name yet waits for the name.
void frmClient::afterCommit(int tab, int row, int) {
  if (tab != kProperties) return;
  if (row == kPropName) {
    // A new client needs its group before it is written.
    if (codeOf(propertyCode(kPropGroup)) == 0) {
      fgrWork->setRow(kPropGroup);
      EditCell.Row = kPropGroup;
      EditCell.Col = kValue;
      // The list opens on the code already in the hidden cell.
      ViewCombo(kValue, QStringLiteral("groups"), FlexRowCode(fgrWork, kPropGroup, kCode));
      return;
    }
    AddNewClient();
  } else if (row == kPropGroup && !property(kPropName).isEmpty()) {
    AddNewClient();
  }
}
