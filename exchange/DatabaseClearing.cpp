#include "exchange/DatabaseClearing.h"

#include <array>

#include "Dialogs.h"
#include "Recordset.h"
#include "clients/CentreRecord.h"
#include "exchange/ArchiveCopies.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/PasswordHash.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"

namespace {

// The documents, in the order they are emptied (both depths).
constexpr std::array kDocuments = {
    "WHOutput",         "WHOutputT",       "WHInBills",   "CartBillT",  "CartBill",    "CartNorm",
    "tsk_MainStadies",  "WorkOutput",      "CartCardsTable",  "CartCards",   "WHInput",    "WHInputT",    "Clients",
    "ClientsGroupe",    "Periods",         "AppRepaireTovars", "AppRepaireAccs", "AppRepair", "AppCards", "AccountPay",
    "AccountActT",      "AccountAct",      "AccountT",    "Account",    "tWWW",        "tsk_Main",
    "VcartT",           "Vcart",           "Jrn",         "AppCounters", "CartApp",    "DocsDelete",
    "WHInputCorrect"};
// The references, emptied after the documents by the full clearing.
constexpr std::array kReferences = {"TovarsSpec", "TovarSpecContent", "Tovars",         "TovarsGroupe", "CartModels",
                                    "AppModels",  "CartManuf",        "Discount",       "ReportsParts", "TovarAnalogs",
                                    "TovarsSpecType", "TovarsUnit",   "AppAccess",      "AppTypes",     "AccountOrg"};
constexpr std::array kServiceDocuments = {"AppRepaireTovars", "AppRepaireAccs", "AppRepair", "AppCards"};
constexpr std::array kServiceReferences = {"AppAccess", "AppTypes", "AppModels"};

void emptyTable(const char* table) {
  // The names are the program's own, never the worker's.
  MainDb.Execute(QStringLiteral("DELETE * FROM ") + QLatin1String(table), dao::dbFailOnError);
}

template <std::size_t N>
void emptyTables(const std::array<const char*, N>& tables, const QString& caption, bool tellEach) {
  StatInitMeter(caption, static_cast<std::int32_t>(N) - 1);
  std::int32_t position = 0;
  for (const char* table : tables) {
    if (tellEach) StatSetInfor(QStringLiteral("Очистка ") + QLatin1String(table));
    emptyTable(table);
    StatUpdateMeter(position++);
  }
}

// The stored password of the worker who clears, as a hash: an older database may still
// hold it in clear. "" when he has none.
QString clearingWorkersPassword(std::int32_t worker) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Workers.Password FROM Workers WHERE Workers.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(worker)});
  if (rs.Eof()) return {};
  const vb::Variant stored = rs(0).Value();
  const QString text = stored.isNull() ? QString() : stored.toString();
  if (text.isEmpty()) return {};
  return IsPasswordHash(text) ? text : HashPassword(text);
}

// The question of the depth. The documents' clearing names everything it takes and what
// it puts back, so that nobody clears the documents and finds the workers and warehouses
// gone too; both say that an archive copy comes first.
QString clearingQuestion(std::int16_t mode) {
  const QString head =
      mode == 1
          ? QStringLiteral(
                "Подтверждаете необратимое удаление из базы:\n"
                "- всех документов: приходов, расходов, перемещений, счетов, актов и оплат, карт картриджей и "
                "аппаратов с их работами, ремонтами и счетчиками, заданий, актов обменного фонда, просмотров сайта;\n"
                "- всех клиентов и групп клиентов;\n"
                "- всех работников и складов;\n"
                "- периодов, норм времени и журнала событий;\n"
                "- реквизитов организации, номера следующей этикетки, общих настроек программы (в том числе почты) и "
                "части настроек этого рабочего места;\n"
                "- спецификаций без строк, примечаний спецификаций, минимальных запасов, сроков поставки и "
                "последних цен товаров?\n"
                "Товары, модели и другие справочники останутся. Будут созданы склад «Заправки», работники "
                "«Администратор» (с Вашим паролем) и «Работник» (без пароля), группа «Клиенты» с клиентом «Клиент».")
          : QStringLiteral("Подтверждаете необратимое удаление всей информации из базы?");
  return head + QStringLiteral("\nПеред удалением будет сделана архивная копия базы.");
}

}  // namespace

void ClearService(std::int16_t mode) {
  if (mode != 1 && mode != 2) return;
  emptyTables(kServiceDocuments, QStringLiteral("Очистка документов"), false);
  if (mode == 2) emptyTables(kServiceReferences, QStringLiteral("Очистка справочников"), true);
}

void WorkersInit(const QString& administratorPassword) {
  emptyTable("WH");
  MainDb.Execute(QStringLiteral("INSERT INTO WH (Name) VALUES (?)"), dao::dbFailOnError,
                 {vb::Variant(QStringLiteral("Заправки"))});
  const vb::Variant wh(static_cast<std::int32_t>(MainDb.LastIdentity()));
  emptyTable("Workers");
  MainDb.Execute(QStringLiteral("INSERT INTO Workers (Name, StatusId, Password, WH) VALUES (?, 1, ?, ?)"),
                 dao::dbFailOnError, {vb::Variant(QStringLiteral("Администратор")), vb::Variant(administratorPassword), wh});
  // Without a password the worker is not offered at login until one is given him.
  MainDb.Execute(QStringLiteral("INSERT INTO Workers (Name, StatusId, Password, WH) VALUES (?, 2, Null, ?)"),
                 dao::dbFailOnError, {vb::Variant(QStringLiteral("Работник")), wh});
}

void ClientsInit() {
  emptyTable("ClientsGroupe");
  MainDb.Execute(QStringLiteral("INSERT INTO ClientsGroupe (Name) VALUES (?)"), dao::dbFailOnError,
                 {vb::Variant(QStringLiteral("Клиенты"))});
  const vb::Variant group(static_cast<std::int32_t>(MainDb.LastIdentity()));
  emptyTable("Clients");
  MainDb.Execute(QStringLiteral("INSERT INTO Clients (Name, Id_main) VALUES (?, ?)"), dao::dbFailOnError,
                 {vb::Variant(QStringLiteral("Клиент")), group});
}

void ClearEmptySpecs() {
  MainDb.Execute(QStringLiteral("UPDATE TovarSpecContent SET TovarSpecContent.Remark = ''"), dao::dbFailOnError);
  MainDb.Execute(QStringLiteral("UPDATE TovarsSpec SET TovarsSpec.Remark = ''"), dao::dbFailOnError);
  MainDb.Execute(QStringLiteral("DELETE TovarsSpec.* FROM TovarsSpec LEFT JOIN TovarSpecContent ON "
                                "TovarSpecContent.Id_main = TovarsSpec.Id WHERE TovarSpecContent.Id_main Is Null"),
                 dao::dbFailOnError);
}

Outcome ClearMainDatabase(std::int16_t mode, std::int32_t clearingWorker) {
  if (mode != 1 && mode != 2) return {};
  return InOneTransaction([&] {
    const QString password = clearingWorkersPassword(clearingWorker);
    if (password.isEmpty())
      return refuse(Refusal{QStringLiteral("Очистка базы невозможна: у работника, который ее выполняет, нет пароля, "
                                           "и новому администратору нечем будет войти в программу."),
                            vb::vbExclamation, vb::appTitle()});
    emptyTables(kDocuments, QStringLiteral("Очистка документов"), false);
    if (mode == 1) {
      // The goods and models stay, their figures of the documents gone do not.
      MainDb.Execute(QStringLiteral("UPDATE Tovars SET Tovars.MinZap = 0, Tovars.TimeDeliv = 0, Tovars.LastPrice = 0"),
                     dao::dbFailOnError);
      MainDb.Execute(QStringLiteral("UPDATE CartModels SET CartModels.TotalCards = 0"), dao::dbFailOnError);
      MainDb.Execute(QStringLiteral("UPDATE AppModels SET AppModels.TotalCards = 0"), dao::dbFailOnError);
      MainDb.Execute(QStringLiteral("UPDATE AppTypes SET AppTypes.TotalCards = 0"), dao::dbFailOnError);
      // The clients' own discount scales go with the clients; the common one (Client 0)
      // stays with the other references.
      MainDb.Execute(QStringLiteral("DELETE FROM Discount WHERE Discount.Client <> 0"), dao::dbFailOnError);
      ClearService(1);
    } else {
      emptyTables(kReferences, QStringLiteral("Очистка справочников"), true);
      // What stays of the cartridges' lists names no row of the references gone: a
      // recommendation keeps its name but no specification type, and the older program's
      // models are matched anew at the next import.
      MainDb.Execute(QStringLiteral("UPDATE CartCardsAdvice SET CartCardsAdvice.TovarsSpecType = 0"), dao::dbFailOnError);
      emptyTable("CartModelsReplaceKarvo20");
      StatClearStatus();
    }
    OrganizationInit();
    WorkersInit(password);
    ClearEmptySpecs();
    ClientsInit();
    ResetParTotal();
    return true;
  });
}

bool ClearDatabase(std::int16_t mode, bool ask) {
  return orErrorBox(
      [&] {
        // Written before the question: a refused clearing is in the journal too.
        WriteJRN(0, 0, QStringLiteral("Очистка базы.Режим - ") + QString::number(mode));
        if (mode != 1 && mode != 2) return false;
        if (ask) {
          if (vb::MsgBox(clearingQuestion(mode), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::appTitle()) !=
              vb::vbYes)
            return false;
        }
        // Whatever the depth, nothing is deleted that no copy keeps; the worker who said
        // yes is told why nothing was.
        if (!ArhiveCreateAsked(QStringLiteral("Очистка базы не выполнена."))) return false;
        const Outcome cleared = ClearMainDatabase(mode, CurrentWorkerId().toInt());
        ShowMessages(cleared.messages);
        StatClearStatus();
        if (!cleared) return false;
        DeleteParsAbove94();
        if (ask) vb::MsgBox(QStringLiteral("Удаление завершено"), vb::vbInformation, vb::appTitle());
        // The worker who cleared is gone with the other workers: the program asks who
        // works now, and shows the cleared base in every view.
        if (ask)
          Jobs::runIfPresent(QStringLiteral("frmStartN.loginAfterClearing"));
        else
          Jobs::runIfPresent(QStringLiteral("frmStartN.vmMain_MenuItemClick"), {vb::Variant(1), vb::Variant(1)});
        StatClearStatus();
        return true;
      },
      [] { return QStringLiteral(" ClearDatabase"); }, false);
}
