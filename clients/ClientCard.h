#pragma once
// What the client card reads and writes of a client (Clients, its group in
// ClientsGroupe): the properties its first tab lists, a new client with its journal
// line, the fields a tab writes back, the requisites of the "Установки" tab, and clients
// pasted from a list. Every value reaches the database as a bound parameter.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "Variant.h"
#include "foundation/DataAccess.h"

// ---- the properties tab: one row a property ----

// The rows of the properties list, 1 to 14, in the order the card shows them.
enum ClientPropertyRow : int {
  kPropId = 1,         // "Код карты"
  kPropInit,           // "Дата введения"
  kPropName,           // "Название"
  kPropGroup,          // "Группа" (the group's id in the hidden column)
  kPropAdress,         // "Адрес"
  kPropPhone,          // "Телефон"
  kPropFax,            // "Факс"
  kPropEmail,          // "E - mail"
  kPropRefuseEmail,    // "Отказ от уведомлений о состоянии ремонта" (the flag in the hidden column)
  kPropContPerson,     // "Ответственный менеджер"
  kPropTotalCards,     // "Всего картриджей"
  kPropTotalWorks,     // "Всего работ"
  kPropRemark,         // "    Примечание"
  kPropRespPerson,     // "Ответственное лицо"
};
constexpr int kClientPropertyRows = 14;

// The caption of a property row and the Clients field it shows ("" for the group, whose
// field Id_main comes from the hidden column).
QString ClientPropertyCaption(int row);
QString ClientPropertyField(int row);

// The client's row with its group's name and id, fields in the order of the rows, then
// ClientsGroupe.Id; one parameter, the client's id. A client without a group is not found.
QString ClientPropertiesSql();

// A remark as the card stores it: its first 254 characters.
QString StoredRemark(const QString& remark);
// The refusal flag as the hidden column of its row holds it: "True"/"False" as loaded,
// "1"/"0" after a choice in the list. Only 0 and "False" are "not refusing".
bool RefuseEmailFromCode(const QString& code);

// A client as the card writes it the first time.
struct NewClient {
  QString name;
  std::int32_t group = 0;
  QString adress;
  QString phone;
  QString fax;
  QString email;
  bool refuseEmail = false;
  QString contPerson;
  QString remark;  // cut to 254 characters when written
  QString respPerson;
};
struct AddedClient {
  std::int32_t id = 0;
  vb::Variant init;  // the date of entry the database gave it
};
// Writes the new client and its journal line "Ввод в базу", both or neither. Errors go
// to the caller.
AddedClient AddClient(const NewClient& client);

// ---- writing back the fields a tab changed ----

struct ClientFieldChange {
  QString field;
  vb::Variant value;
  // Whether a stored text that differs from the new one leaves the journal line
  // "Установка " and the new text.
  bool journal = false;
};
// Writes the fields into the client's row and their journal lines, all or nothing; the
// other fields keep what is stored, whoever wrote it. asRead holds the fields the tab
// shows as it read them: when another workstation changed one of them since, nothing is
// written, error 3197 (3167 for a client deleted since), and the tab reads the client
// again. False, with nothing written, when a client never read (asRead empty) is gone.
// The journal lines the tab held of its edits go in with them. Errors go to the caller.
bool SaveClientFields(std::int32_t id, const FieldValues& asRead, const std::vector<ClientFieldChange>& changes,
                      const QStringList& heldJournal = {});

// ---- the requisites tab ----

// The text fields of the requisites, each shown in a box of the same name, in the
// order of ClientRequisitesSql's fields; Contract follows them there.
const QStringList& ClientRequisiteFields();
// The longest text each requisite field holds.
int ClientRequisiteLength(const QString& field);
// The requisites of one client; one parameter, the client's id.
QString ClientRequisitesSql();

// ---- clients pasted from a list ----

// The names of a pasted list: one a line, each line ended by CR LF; the text after the
// last CR LF is not a name, nor is a line of blanks.
QStringList PastedClientNames(const QString& text);
// Adds a client of the group for every name of the list, with the remark
// "Вставка из буфера" and refusing e-mail notices, all or none; how many. Errors go to
// the caller.
int PasteClients(std::int32_t group, const QString& text);
