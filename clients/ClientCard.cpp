/*
 * Holds the database side of the client card. The functions returning SQL leave it to the caller
 * to run with the client's id, while AddClient, SaveClientFields and PasteClients each do their
 * writing in one transaction. AddClient and SaveClientFields put their journal lines in that same
 * transaction, so a line never stands without its change; PasteClients writes no journal. Saving
 * depends on the values the card read earlier, which come back as asRead and are compared with the
 * row before it is written.
 */
#include "clients/ClientCard.h"

#include <QHash>

#include "JetErrors.h"
#include "Recordset.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"

namespace {

// An empty field marks a row whose value is not a column of Clients under its own name.
struct PropertyRow {
  const char* caption;
  const char* field;
};
// Rows 1 to 14; the remark's caption leaves room for its icon.
const PropertyRow kPropertyRows[kClientPropertyRows] = {
    {"Код карты", "ID"},
    {"Дата введения", "Init"},
    {"Название", "Name"},
    {"Группа", ""},
    {"Адрес", "Adress"},
    {"Телефон", "Phone"},
    {"Факс", "Fax"},
    {"E - mail", "EMail"},
    {"Отказ от уведомлений о состоянии ремонта", "RefuseEmail"},
    {"Ответственный менеджер", "ContPerson"},
    {"Всего картриджей", "TotalCards"},
    {"Всего работ", "TotalWorks"},
    {"    Примечание", "Remark"},
    {"Ответственное лицо", "RespPerson"},
};

constexpr int kRemarkLength = 254;

// A new Clients row with the card's fields (and its ID when given); its ID and Init.
AddedClient insertClient(const NewClient& c, std::int32_t id) {
  // Opened only to add a row through it; the condition is not meant to find a client.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Clients.* FROM Clients WHERE Clients.ID = 0"),
                                           dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  // With id 0 the field is left alone and the database numbers the client.
  if (id != 0) rs(QStringLiteral("ID")) = id;
  rs(QStringLiteral("Id_main")) = c.group;
  rs(QStringLiteral("Name")) = c.name;
  rs(QStringLiteral("Adress")) = c.adress;
  rs(QStringLiteral("Phone")) = c.phone;
  rs(QStringLiteral("Fax")) = c.fax;
  rs(QStringLiteral("EMail")) = c.email;
  rs(QStringLiteral("ContPerson")) = c.contPerson;
  rs(QStringLiteral("Remark")) = StoredRemark(c.remark);
  rs(QStringLiteral("RespPerson")) = c.respPerson;
  rs(QStringLiteral("RefuseEmail")) = c.refuseEmail;
  rs.Update();
  // After Update the new row is not the current one. The bookmark moves to it, so that the ID and
  // Init given by the database can be read.
  rs.SetBookmark(rs.LastModified());
  return AddedClient{rs(QStringLiteral("ID")).Value().toLong(), rs(QStringLiteral("Init")).Value()};
}

}  // namespace

// Rows count from 1 and the array from 0: row 3 reads entry 2, "Название". Rows 0 and 15 give an
// empty string.
QString ClientPropertyCaption(int row) {
  return row >= 1 && row <= kClientPropertyRows ? QString::fromUtf8(kPropertyRows[row - 1].caption) : QString();
}

// An empty result means either the group's row (4) or a row out of range; the caller cannot tell
// them apart by it.
QString ClientPropertyField(int row) {
  return row >= 1 && row <= kClientPropertyRows ? QString::fromLatin1(kPropertyRows[row - 1].field) : QString();
}

// Column numbers are the row numbers less one: the remark, row 13, is column 12. The group's id
// follows the last row as column 14, so a new column belongs before it only together with a new
// row.
QString ClientPropertiesSql() {
  return QStringLiteral(
      "SELECT Clients.Id, Clients.Init, Clients.Name,  ClientsGroupe.Name AS Groupe,Clients.Adress, Clients.Phone, "
      "Clients.Fax, Clients.EMail, Clients.RefuseEmail, Clients.ContPerson,Clients.TotalCards, Clients.TotalWorks, "
      "Clients.Remark,Clients.RespPerson,ClientsGroupe.Id FROM ClientsGroupe INNER JOIN Clients ON ClientsGroupe.Id = "
      "Clients.Id_main WHERE Clients.Id = ?");
}

QString StoredRemark(const QString& remark) { return remark.left(kRemarkLength); }

// Everything but these two spellings counts as refusing, an empty text included. " false " is
// trimmed and compared without case, so it means not refusing.
bool RefuseEmailFromCode(const QString& code) {
  const QString c = code.trimmed();
  return !(c == QLatin1String("0") || c.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0);
}

AddedClient AddClient(const NewClient& client) {
  AddedClient added;
  InOneTransactionTold([&] {
    try {
      added = insertClient(client, 0);
    } catch (const vb::Error& e) {
      // Only a taken key is tried again; other errors leave the transaction at once, and so does a
      // failure of the second attempt.
      if (e.number() != dao::err::DuplicateInIndex) throw;
      // The counter gave a key that is taken already: the client goes after the highest.
      added = insertClient(client, CountOf(QStringLiteral("SELECT Max(Clients.ID) AS [Max-ID] FROM Clients")) + 1);
    }
    // Needs the id the insert returned, so it cannot come earlier. If it fails, the client is not
    // kept either.
    AppendJournalRow(added.id, 11, QStringLiteral("Ввод в базу"));
    return true;
  });
  return added;
}

namespace {

// A refusal of notices never answered (Null, as an import leaves it) is read as a refusal;
// the card's explicit «Нет» is an answer of its own, though a flag compares Null as No.
void answerRefusal(std::int32_t id, const vb::Variant& answer) {
  // The condition on Null keeps this from touching an answer that is already stored.
  MainDb.Execute(QStringLiteral("UPDATE Clients SET RefuseEmail = ? WHERE ID = ? AND RefuseEmail IS NULL"),
                 dao::dbFailOnError, {answer, vb::Variant(id)});
}

}  // namespace

// Reads the row as it stands now, prepares the new values and journal texts, writes the fields,
// then the journal. The stored values have to be taken before the write, since both the journal
// and the refusal flag are judged by what was there before.
bool SaveClientFields(std::int32_t id, const FieldValues& asRead, const std::vector<ClientFieldChange>& changes,
                      const QStringList& heldJournal) {
  return InOneTransactionTold([&] {
    QStringList fields;
    for (const ClientFieldChange& change : changes) fields << change.field;
    // Asked for in the order of the changes, because stored[i] is used below as the old value of
    // changes[i].
    const FieldValues stored = StoredFields(QStringLiteral("Clients"), id, fields);
    if (stored.empty()) {
      // A missing row has two meanings: a client never read gives a plain false, while one that
      // was read must have been deleted since and raises the error.
      if (asRead.empty()) return false;
      dao::err::raise(dao::err::RecordDeleted);
    }
    QStringList journal;
    FieldValues now;
    for (std::size_t i = 0; i < changes.size(); ++i) {
      const ClientFieldChange& change = changes[i];
      vb::Variant value = change.value;
      // Cut before it joins the values to write, so the caller may pass a remark of any length.
      if (change.field.compare(QLatin1String("Remark"), Qt::CaseInsensitive) == 0) value = StoredRemark(textOf(value));
      now.emplace_back(change.field, value);
      // Compared as text: a stored "12" changed to "15" leaves "Установка 15", and the same text
      // again leaves nothing.
      if (change.journal && textOf(stored[i].second) != textOf(change.value))
        journal << QStringLiteral("Установка ") + textOf(change.value);
    }
    WriteChangedFields(QStringLiteral("Clients"), id, asRead, now);
    // Runs after the general write, which takes Null and No as equal and so would drop an explicit
    // No. The earlier copy in stored still tells that the field was Null.
    for (std::size_t i = 0; i < changes.size(); ++i)
      if (changes[i].field.compare(QLatin1String("RefuseEmail"), Qt::CaseInsensitive) == 0 && stored[i].second.isNull())
        answerRefusal(id, changes[i].value);
    // Lines held from earlier edits go in ahead of those made by this saving, which keeps the
    // journal in order.
    for (const QString& text : heldJournal) AppendJournalRow(id, 11, text);
    for (const QString& text : journal) AppendJournalRow(id, 11, text);
    return true;
  });
}

// The list is built once and lives as long as the program, so the reference may be kept. Its
// places match the columns of ClientRequisitesSql from 0, and the two change together.
const QStringList& ClientRequisiteFields() {
  static const QStringList fields = {
      QStringLiteral("NameFull"),    QStringLiteral("IndCode"),      QStringLiteral("Account"),
      QStringLiteral("AccountCorr"), QStringLiteral("Bank"),         QStringLiteral("MFO"),
      QStringLiteral("KPP"),         QStringLiteral("LS"),           QStringLiteral("CodeOld"),
      QStringLiteral("ContractText"), QStringLiteral("OKPO1"),       QStringLiteral("SvidNumber"),
      QStringLiteral("DocFile"),     QStringLiteral("NameBrief")};
  return fields;
}

// Gives 0 both for NameFull and for a name not in the table. The lookup minds case, so "kpp" also
// gives 0.
int ClientRequisiteLength(const QString& field) {
  static const QHash<QString, int> lengths = {
      {QStringLiteral("NameFull"), 0},       {QStringLiteral("IndCode"), 50},     {QStringLiteral("Account"), 100},
      {QStringLiteral("AccountCorr"), 100},  {QStringLiteral("Bank"), 255},       {QStringLiteral("MFO"), 20},
      {QStringLiteral("KPP"), 50},           {QStringLiteral("LS"), 50},          {QStringLiteral("CodeOld"), 50},
      {QStringLiteral("ContractText"), 150}, {QStringLiteral("OKPO1"), 50},       {QStringLiteral("SvidNumber"), 150},
      {QStringLiteral("DocFile"), 255},      {QStringLiteral("NameBrief"), 100}};
  return lengths.value(field, 0);
}

QString ClientRequisitesSql() {
  return QStringLiteral(
      "SELECT Clients.NameFull, Clients.IndCode, Clients.Account, Clients.AccountCorr,  Clients.Bank, Clients.MFO, "
      "Clients.KPP, Clients.LS, Clients.CodeOld, Clients.ContractText, Clients.OKPO1, Clients.SvidNumber,Clients.DocFile, "
      "Clients.NameBrief, Clients.Contract From Clients WHERE (((Clients.ID)=?))");
}

// With CR LF as the break, the lines "A", "", "B" and an unfinished "C" give "A" and "B". A single
// name without a break gives nothing. The names keep their outer spaces, as trimming is used only
// to find blank lines.
QStringList PastedClientNames(const QString& text) {
  QStringList lines = text.split(QStringLiteral("\r\n"));
  // What follows the last line break is no whole line.
  lines.removeLast();
  QStringList names;
  for (const QString& line : lines)
    if (!line.trimmed().isEmpty()) names << line;
  return names;
}

// The count is that of the names found, returned only after the transaction ends without an error.
// A list with no whole line gives 0.
int PasteClients(std::int32_t group, const QString& text) {
  const QStringList names = PastedClientNames(text);
  InOneTransactionTold([&] {
    for (const QString& name : names) {
      MainDb.Execute(QStringLiteral("INSERT INTO Clients (Id_main, Name, Remark, RefuseEmail) VALUES (?, ?, ?, ?)"),
                     dao::dbSeeChanges, {group, name, QStringLiteral("Вставка из буфера"), true});
    }
    return true;
  });
  return static_cast<int>(names.size());
}
