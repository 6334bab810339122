#include "foundation/InstallDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include "JetErrors.h"
#include "TableDefs.h"
#include "VbError.h"
#include "foundation/DataBaseFields.h"
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"

using namespace fld;

namespace {

struct BaseTable {
  QString name;
  QString key;  // the counter key, "" for none
  std::vector<dao::FieldDef> fields;
  std::vector<dao::IndexDef> indexes;
};

dao::IndexDef plainIndex(const QString& field) { return {field, {field}, false, false, false}; }

const QString kNow = QStringLiteral("=Now()");
const QString kZero = QStringLiteral("0");

// The base tables. Their fields are those the program reads and writes; a kind that no
// query of the program fixes is taken as a 32-bit number for whole numbers, a double for
// amounts and a text of up to 255 characters for names and remarks. Detail tables
// carry an index on the field that points to their header, the journals on the dates
// they are filtered by.
std::vector<BaseTable> baseTables() {
  return {
      {"CartCards", "ID",
       {Text("BarCode", 50), Long("Model"), Long("Client"), Text("Remark", 255), Double("TotalSum"), DateTime("Init", kNow),
        Integer("CountDo"), Integer("CountRemDo")},
       // Installed unique; the upgrade makes it non-unique, since free barcodes may repeat.
       {{"BarCode", {"BarCode"}, false, true, true}, plainIndex("Model"), plainIndex("Client")}},
      {"CartCardsTable", "Id",
       {Long("Id_main"), Long("Spec"), DateTime("FirstDate"), DateTime("LastDate"), Long("Worker"), Long("DefectReason")},
       {plainIndex("Id_main"), plainIndex("FirstDate"), plainIndex("LastDate")}},
      {"CartModels", "Id",
       {Text("Name", 100), Long("Manuf"), Long("Type"), Long("Cycles"), Long("TotalCards"), Long("TotaSpec"), DateTime("Init", kNow)},
       {}},
      {"CartManuf", "Id", {Text("Name", 100)}, {}},
      {"CartType", "Id", {Text("Name", 100), Long("DayLimit")}, {}},
      {"CartCardsDefects", "ID", {Text("Reason", 255)}, {}},
      {"TovarsSpec", "Id",
       {Long("Id_main"), Long("Id_type"), Integer("Version"), Long("Id_status"), DateTime("Init", kNow), Text("Remark", 255)},
       {plainIndex("Id_main")}},
      {"TovarSpecContent", "Id", {Long("Id_main"), Long("Id_tovar"), Double("QTY"), Text("Remark", 255)}, {plainIndex("Id_main")}},
      {"TovarsSpecType", "Id", {Text("Name", 100), Long("DayLimit")}, {}},
      {"TovarSpecStatus", "Id", {Text("Name", 50)}, {}},
      {"Tovars", "Id",
       {Text("Name", 255), Long("Id_main"), Long("Id_unit"), Double("LastPrice"), Double("MinZap"), Long("TimeDeliv")},
       {plainIndex("Id_main")}},
      {"TovarsGroupe", "Id", {Text("Name", 100), Long("Old")}, {}},
      {"TovarsUnit", "Id", {Text("Name", 50)}, {}},
      {"WH", "Id", {Text("Name", 100)}, {}},
      {"WHInputT", "Id",
       {DateTime("Date"), Long("WH"), Long("Id_Worker"), Text("Remark", 255), Integer("Type"), Double("Sum")},
       {plainIndex("Date")}},
      // A new batch has taken nothing yet and is open.
      {"WHInput", "Id",
       {Long("Id_main"), Long("Id_Tovar"), Double("QTY"), Double("QTYout", kZero), Double("Price"), Double("Sum"),
        YesNo("Closed", kZero), DateTime("DateClosed")},
       // Id_TovarClosed: a good's stock is read from its open batches.
       {plainIndex("Id_main"), plainIndex("Id_Tovar"), {"Id_TovarClosed", {"Id_Tovar", "Closed"}, false, false, false}}},
      {"WHOutputT", "Id", {DateTime("Date"), Long("Id_Worker"), Long("WH"), Text("Remark", 255), Double("Sum")}, {plainIndex("Date")}},
      {"WHOutput", "Id",
       {Long("Id_main"), Long("Id_Input"), Integer("Type"), Double("QTY"), Long("Id_InputNew"), DateTime("Init", kNow)},
       // Id_InputNew: a transferred batch is traced back to the batch it came from.
       {plainIndex("Id_main"), plainIndex("Id_Input"), plainIndex("Id_InputNew"),
        {"Id_mainType", {"Id_main", "Type"}, false, false, false}}},
      {"WHInBills", "Id",
       {DateTime("Date"), Long("Id_Worker"), Long("WHfrom"), Long("WHTo"), Text("Remark", 255), Double("Sum"), Long("Id_inpT")},
       {}},
      {"WHInputCorrect", "Id", {Long("Party"), Double("QTYold"), Double("QTYnew")}, {}},
      // Password holds a salted hash, never the password itself.
      {"Workers", "Id",
       {Text("Name", 50), Long("StatusId"), Text("Password", 255), DateTime("Init", kNow), Long("Works"), Long("WH")},
       {}},
      {"WorkerStatus", "Id", {Text("Status", 50)}, {}},
      {"Clients", "ID",
       {Text("Name", 255), Long("Id_main"), DateTime("Init", kNow), Text("Adress", 255), Text("Phone", 100), Text("Fax", 100),
        Text("EMail", 100), YesNo("RefuseEmail"), Text("ContPerson", 100), Text("Remark", 255), Long("TotalCards"),
        Long("TotalWorks")},
       {plainIndex("Id_main"), plainIndex("Name")}},
      {"ClientsGroupe", "Id", {Text("Name", 100)}, {}},
      {"Organization", "Id", {Text("Name", 255), Text("Adress", 255), Text("Phones", 255), Text("IdBarCode", 20)}, {}},
      {"DocsTypes", "Id", {Text("Description", 100)}, {}},
      {"Periods", "ID", {Integer("Year"), Integer("Month"), Integer("Closed", kZero), Long("Works")}, {}},
      {"WorkTexts", "Id", {Memo("TextGarant")}, {}},
      {"CartPar", "", {Integer("Doc"), Text("Proc", 255)}, {}},
      {"CartModelsReplaceKarvo20", "Id", {Long("CodeKarvo20"), Text("NameKarvo20", 255), Long("CodeKarvo30")}, {}},
      {"MailSend", "Id", {Long("ActionCode"), Integer("Module"), Integer("Type")}, {}},
  };
}

// The rows every installation starts with.
const char* const kSeedRows[] = {
    "INSERT INTO WorkerStatus (Id, Status) VALUES (1, 'ADMIN')",
    "INSERT INTO WorkerStatus (Id, Status) VALUES (2, 'User')",
    "INSERT INTO WorkerStatus (Id, Status) VALUES (3, 'User_hidden')",
    "INSERT INTO DocsTypes (Id, Description) VALUES (1, 'Выдача со склада')",
    "INSERT INTO DocsTypes (Id, Description) VALUES (2, 'Работа по картриджу')",
    "INSERT INTO DocsTypes (Id, Description) VALUES (3, 'Приходная накладная')",
    "INSERT INTO DocsTypes (Id, Description) VALUES (4, 'Перемещение между складами')",
    "INSERT INTO TovarSpecStatus (Id, Name) VALUES (1, 'АКТИВНА')",
    "INSERT INTO TovarSpecStatus (Id, Name) VALUES (2, 'НЕАКТИВНА')",
    "INSERT INTO TovarSpecStatus (Id, Name) VALUES (3, 'ОТКЛЮЧЕНА')",
    "INSERT INTO Organization (Name, Adress, Phones, IdBarCode) VALUES ('Укажите название Вашей организации', '', '', 'TST')",
    "INSERT INTO WorkTexts (Id, TextGarant) VALUES (1, 'Гарантия на выполненные работы - 14 дней со дня выдачи.')",
    "INSERT INTO WorkTexts (Id, TextGarant) VALUES (2, 'Гарантія на виконані роботи - 14 днів з дня видачі.')",
};

void build(dao::Database& db, const QString& administratorPassword) {
  dao::TableDefs tables(db);
  for (const BaseTable& b : baseTables()) {
    dao::TableDef t(b.name);
    if (!b.key.isEmpty()) t.AppendField(Counter(b.key));
    for (const dao::FieldDef& f : b.fields) t.AppendField(f);
    if (!b.key.isEmpty()) t.AppendIndex({QStringLiteral("PrimaryKey"), {b.key}, true, true, false});
    for (const dao::IndexDef& i : b.indexes) t.AppendIndex(i);
    tables.Append(t);
  }
  for (const char* sql : kSeedRows) db.Execute(QString::fromUtf8(sql), dao::dbFailOnError);
  db.Execute(QStringLiteral("INSERT INTO Workers (Name, StatusId, Password, Works, WH) VALUES (?, 1, ?, 0, 0)"), dao::dbFailOnError,
             {InstalledAdministratorName(), HashPassword(administratorPassword)});
  const int rc = sqlite3_exec(db.handle(), TestOutSpisViewSql(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) dao::err::raiseFromSqlite(db.handle(), rc);
}

void removeFile(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QStringLiteral(".lock"));
}

}  // namespace

const char* TestOutSpisViewSql() {
  // Compared at the ledger's five decimals: a batch taken in parts of 0.1 and 0.2 has
  // taken its 0.3, whatever the last binary digit of the sums says.
  return "CREATE VIEW TestOutSpis AS SELECT WHInput.Id AS Id, WHInput.QTY AS QTY, WHInput.QTYout AS QTYout, "
         "o.Taken AS \"Sum-QTY\" FROM WHInput LEFT JOIN (SELECT Id_Input, Sum(QTY) AS Taken FROM WHOutput GROUP BY "
         "Id_Input) AS o ON o.Id_Input = WHInput.Id "
         "WHERE round(coalesce(WHInput.QTYout, 0) * 100000) <> round(coalesce(o.Taken, 0) * 100000)";
}

QString InstalledMainDatabasePath() { return QDir(ProgramFolder()).filePath(QStringLiteral("Server/server.yex")); }

QString InstalledAdministratorName() { return QStringLiteral("Администратор"); }

void InstallMainDatabase(const QString& path, const QString& administratorPassword) {
  // A worker without a password is never offered at login.
  if (administratorPassword.isEmpty()) throw vb::Error(5, vb::standardDescription(5));
  if (QFileInfo::exists(path)) dao::err::raise(dao::err::DatabaseExists);
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) dao::err::raise(dao::err::InvalidPath, path);
  // Built beside its place and moved there when complete: a failed installation leaves
  // no half-made database for the program to open.
  const QString part = path + QStringLiteral(".part");
  removeFile(part);
  try {
    dao::Database db = dao::CreateDatabase(part);
    build(db, administratorPassword);
    db.Close();
  } catch (...) {
    removeFile(part);
    throw;
  }
  QFile::remove(part + QStringLiteral(".lock"));
  if (!QFile::rename(part, path)) {
    removeFile(part);
    dao::err::raise(dao::err::DatabaseExists);
  }
}
