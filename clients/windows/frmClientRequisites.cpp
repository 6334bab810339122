// The client card's requisites tab ("Установки"): the client's legal details and its
// contract with the contract's document; and the client's address on the map.
#include <QFileInfo>

#include "Desktop.h"
#include "Dialogs.h"
#include "OptionButton.h"
#include "Recordset.h"
#include "TextBox.h"
#include "VbError.h"
#include "clients/ClientCard.h"
#include "clients/ClientDesktop.h"
#include "clients/windows/frmClient.h"
#include "foundation/DataAccess.h"
#include "foundation/FileUtils.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"

// Fills the tab from CurrentClient's row and keeps two baselines for saveRequisites: the texts as
// the boxes show them and the raw values as read. Everything is cleared first, so with no client,
// or no row for it, the tab stays blank with the second contract option chosen.
void frmClient::LoadToFormRequisites() {
  filling_ = true;
  try {
    for (vb::TextBox* box : requisites_) box->setText(QString());
    loadedRequisites_.clear();
    requisitesRead_.clear();
    loadedContract_ = false;
    opContract[1]->setValue(true);
    if (CurrentClient != 0) {
      dao::Recordset rs = MainDb.OpenRecordset(ClientRequisitesSql(), dao::dbOpenSnapshot, 0, {CurrentClient});
      if (!rs.Eof()) {
        const QStringList& fields = ClientRequisiteFields();
        for (int i = 0; i < fields.size(); ++i) requisites_.value(fields[i])->setText(textOf(rs(i).Value()));
        for (int i = 0; i < fields.size(); ++i) requisitesRead_.emplace_back(fields[i], rs(i).Value());
        // The contract follows the text fields in the query: with N fields they take columns 0 to
        // N-1 and the contract is column N. The order of ClientRequisiteFields and of the SELECT
        // must therefore agree.
        const vb::Variant contract = rs(static_cast<int>(fields.size())).Value();
        requisitesRead_.emplace_back(QStringLiteral("Contract"), contract);
        // A Null or empty contract counts as none, which selects option 1; option 0 stands for a
        // contract.
        loadedContract_ = !contract.isNull() && !contract.isEmpty() && contract.toBool();
        opContract[loadedContract_ ? 0 : 1]->setValue(true);
      }
    }
    // The baseline is taken from the boxes and not from the recordset, so a box that alters its
    // text on setText does not look changed by the worker.
    for (auto it = requisites_.constBegin(); it != requisites_.constEnd(); ++it)
      loadedRequisites_.insert(it.key(), it.value()->Text());
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadToFormRequisites")));
  }
  // Reached after a caught error too, so a failed load does not leave the flag raised.
  filling_ = false;
}

// Writes the fields whose box or option differs from the baselines, then moves the baselines
// forward.
void frmClient::saveRequisites() {
  if (CurrentClient == 0) return;
  // Only the boxes the worker changed: another workstation's changes to the others stay.
  std::vector<ClientFieldChange> changes;
  for (const QString& field : ClientRequisiteFields()) {
    const QString text = requisites_.value(field)->Text();
    if (text != loadedRequisites_.value(field)) changes.push_back({field, text, true});
  }
  const bool contract = opContract[0]->Value();
  if (contract != loadedContract_) changes.push_back({QStringLiteral("Contract"), contract});
  if (changes.empty()) return;
  // When the save is refused the baselines stay as they were, so the same fields still count as
  // changed at the next call.
  if (!SaveClientFields(CurrentClient, requisitesRead_, changes)) return;
  // The next save compares against the row as it is stored now; with the old values this window's
  // own write would look like a foreign one.
  requisitesRead_ = StoredAgain(QStringLiteral("Clients"), CurrentClient, requisitesRead_);
  for (const QString& field : ClientRequisiteFields()) loadedRequisites_.insert(field, requisites_.value(field)->Text());
  loadedContract_ = contract;
}

void frmClient::cmbFileFind_Click() {
  vb::TextBox* file = requisites_.value(QStringLiteral("DocFile"));
  // The dialog starts where the present contract lies.
  const QString folder = file->Text().isEmpty() ? QString() : QFileInfo(file->Text()).absolutePath();
  const QString chosen = ShowOpenFileDialog(QStringLiteral("Укажите файл договора"),
                                            folder.isEmpty() ? std::nullopt : std::optional<QString>(folder),
                                            std::nullopt, QStringLiteral("*.*"));
  // An empty result leaves the present path alone. The new one is only put in the box;
  // saveRequisites stores it.
  if (!chosen.isEmpty()) file->setText(chosen);
}

// Hands the file to the desktop only when ContractFileCheck reports a document; each other result
// ends in its own message.
void frmClient::cmbFileView_Click() {
  const QString path = requisites_.value(QStringLiteral("DocFile"))->Text();
  switch (ContractFileCheck(path)) {
    case ContractFile::NoPath:
      vb::MsgBox(QStringLiteral("Укажите файл!"), vb::vbInformation, vb::appTitle());
      return;
    case ContractFile::Missing:
      vb::MsgBox(QStringLiteral("Файл не найден!"), vb::vbInformation, vb::appTitle());
      return;
    case ContractFile::NotADocument:
      vb::MsgBox(QStringLiteral("Файл договора не является документом: программы и папки не открываются!"),
                 vb::vbExclamation, vb::appTitle());
      return;
    case ContractFile::Document:
      if (!xl::desktop().open(path))
        vb::MsgBox(QStringLiteral("Нет программы, которая открывает этот файл!"), vb::vbInformation, vb::appTitle());
      return;
  }
}

void frmClient::ShowMap() {
  // An address of spaces alone counts as empty.
  if (address_.trimmed().isEmpty()) {
    vb::MsgBox(QStringLiteral("Заполните поле АДРЕС клиента!"), vb::vbInformation, vb::appTitle());
    return;
  }
  if (!xl::desktop().openUrl(MapSearchUrl(address_)))
    vb::MsgBox(QStringLiteral("Не удалось открыть карту: нет браузера!"), vb::vbInformation, vb::appTitle());
}
