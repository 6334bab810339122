/*
 * Gives the program's shared state its storage and its starting values. Most of it is plain
 * variables that other code sets and reads directly, so a value stays until something overwrites
 * it. The program folder and the current worker go through functions instead, because each has a
 * fallback while nothing has been set.
 */
#include "foundation/Globals.h"

#include <QCoreApplication>

dao::Database MainDb;
dao::Database SettingsDb;

namespace {
QString g_programFolder;
}  // namespace

QString ProgramFolder() {
  // An empty text means "not set", so setting an empty folder brings back the executable's own
  // folder. That fallback needs the Qt application object to exist already.
  if (g_programFolder.isEmpty()) return QCoreApplication::applicationDirPath();
  return g_programFolder;
}
void setProgramFolder(const QString& folder) { g_programFolder = folder; }

std::int16_t UserStatus = 0;
std::int32_t UserWH = 0;
QString UserWHName;

namespace {
std::function<QString()> g_workerId;
std::function<QString()> g_workerName;
}  // namespace

// The reader runs at each call, so a change of worker shows at once; the test matters because
// calling an empty std::function throws.
QString CurrentWorkerId() { return g_workerId ? g_workerId() : QString(); }
QString CurrentWorkerName() { return g_workerName ? g_workerName() : QString(); }
void setCurrentWorkerSource(std::function<QString()> id, std::function<QString()> name) {
  g_workerId = std::move(id);
  g_workerName = std::move(name);
}

std::int16_t DocLanguage = 0;
bool MainFormLoading = false;

std::int32_t CurrentClient = 0;
std::int32_t CurrentCartCard = 0;
std::int32_t CurrentAppCard = 0;
std::int32_t CurrentAccount = 0;
std::int32_t CurrentWHInput = 0;
std::int32_t CurrentWHOutput = 0;
std::int32_t CurrentWHInBill = 0;
std::int32_t CurrentCartBill = 0;
std::int32_t CurrentVcart = 0;
std::int32_t CurrentTask = 0;
std::int32_t CurrentCartModel = 0;
std::int32_t PartyModel = 0;
std::int32_t PartyClient = 0;
GridCellPos EditCell;
std::int32_t DiscountScaleClient = 0;
std::int16_t OpenTab = 0;
std::int32_t OpenRowId = 0;
std::int32_t HistoryParty = 0;
bool OpenedFromJournal = false;
std::int32_t PartyWH = 0;
bool PartyWithAnalogs = false;
std::int32_t AnalogsGoods = 0;
std::int32_t SpecUseGoods = 0;
QString ScannedBarCode;
// Starts at 1, as the modes are numbered from 1 and 0 is none of them.
std::int16_t WorkRegime = 1;
bool CartCardFromAccount = false;
bool AppCardFromAccount = false;
std::int32_t PackCartId = 0;

std::int16_t ReportMode = 0;
std::int16_t ReportCode = 0;
std::int32_t ReportParam = 0;
std::int32_t ReportParam2 = 0;
QString ReportTitle;
std::int32_t TalonClient = 0;
std::int16_t TalonA4Layout = 1;
bool ReportJustClosed = false;
std::int16_t JournalKind = 1;
std::int16_t RatingKind = 0;
bool ExcelPresent = false;

std::int32_t JrnDocId = 0;
std::int16_t JrnDocType = 0;

std::vector<std::int32_t> PackCartIds;

const QString AllWorkersText = QStringLiteral("Все работники");

std::int16_t ActiveModule = 0;
QString UnitsSummary;
std::int32_t ScannedWorker = 0;
