#pragma once
// The program's globals: the state that windows and modules hand to each other.
//
// The program is single-threaded; these variables are read and written only from the
// forms runtime's event loop. A window that opens another sets the hand-over value
// first and shows the window, which reads it when it loads.
//
// The program's message-box title (AppTitle) is vb::appTitle().
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "Database.h"

// ---------------------------------------------------------------------------------------
// The databases and the program folder.

// The main database, shared by every workstation; opened at start and reopened after a
// compaction or in background mode.
extern dao::Database MainDb;
// This workstation's settings file, held open exclusively for the whole run (a second
// copy of the program started from the same folder cannot open it).
extern dao::Database SettingsDb;

// The folder the program lies in, where the settings file and, by default, the main
// database are (App.Path). Tests and the installer may point it elsewhere.
QString ProgramFolder();
void setProgramFolder(const QString& folder);

// ---------------------------------------------------------------------------------------
// The current worker and the workstation.

// The logged-in worker's status: 1 administrator, 2 worker, 3 never offered at login,
// 4 restricted.
extern std::int16_t UserStatus;
// The logged-in worker's warehouse, the default for stock operations, and its name.
extern std::int32_t UserWH;
extern QString UserWHName;
// The warehouse a stock operation works in: the one it names, else (0) the worker's.
inline std::int32_t WarehouseOrUserWH(std::int32_t wh) { return wh == 0 ? UserWH : wh; }

// The current worker lives in the main window's worker menu item (its Tag holds the id
// as text, its Caption the name). The main window installs the readers when it loads;
// until then both give an empty text.
QString CurrentWorkerId();
QString CurrentWorkerName();
void setCurrentWorkerSource(std::function<QString()> id, std::function<QString()> name);

// Language of printed forms: 0 Russian, 1 Ukrainian; added to the base id of every
// printed-form text.
extern std::int16_t DocLanguage;

// True while the main window fills itself at load: column widths are not stored then.
extern bool MainFormLoading;

// ---------------------------------------------------------------------------------------
// Hand-over globals: the row a window opens (0 = a new record; for accounts any value
// below 1 opens a new account).

extern std::int32_t CurrentClient;
extern std::int32_t CurrentCartCard;
extern std::int32_t CurrentAppCard;
extern std::int32_t CurrentAccount;
extern std::int32_t CurrentWHInput;
extern std::int32_t CurrentWHOutput;
extern std::int32_t CurrentWHInBill;
extern std::int32_t CurrentCartBill;
extern std::int32_t CurrentVcart;
extern std::int32_t CurrentTask;
// Always an existing model.
extern std::int32_t CurrentCartModel;
// The discount scale that the discount window edits: 0 the common scale, else the
// client's own.
extern std::int32_t DiscountScaleClient;
// Set when a card or document was opened from a journal row: a document window that
// closes empty gives the focus back to the journal. A card opened from another card
// clears it afterwards.
extern bool OpenedFromJournal;
// The cartridge card opened from an account's stock list: it can only be looked at.
extern bool CartCardFromAccount;
// The apparatus card opened from an account: it can only be looked at; the card sets it
// back when it closes.
extern bool AppCardFromAccount;
// The tab page and the row that the opened window selects.
extern std::int16_t OpenTab;
extern std::int32_t OpenRowId;
// The goods batch (WHInput.Id) whose history the batch history dialog shows.
extern std::int32_t HistoryParty;
// The good (Tovars.Id) whose analogs the analogs dialog edits.
extern std::int32_t AnalogsGoods;
// The good (Tovars.Id) whose спецификация lines the applicability dialog lists.
extern std::int32_t SpecUseGoods;
// The barcode last scanned or composed; a new card or apparatus card takes it.
extern QString ScannedBarCode;
// The work mode of the main window's barcode field: 1 work, 2 reception, 3 barcode
// control (the cartridge card follows it too).
extern std::int16_t WorkRegime;
// The batch choice dialog: its warehouse (0 = the worker's UserWH) and whether it lists
// the batches of the good's analogs too. Cleared when the dialog unloads.
extern std::int32_t PartyWH;
extern bool PartyWithAnalogs;
// The model and the client whose unbound works or repairs the pickers of a document
// line list.
extern std::int32_t PartyModel;
extern std::int32_t PartyClient;
// Where a grid's in-place editor goes over a cell, and which column was clicked last
// (the grid helpers set it; the barcode registration reads the column).
struct GridCellPos {
  std::int16_t Row = 0;
  std::int16_t Col = 0;
  std::int32_t Left = 0;   // twips
  std::int32_t Top = 0;    // twips
  std::int32_t Width = 0;  // twips
};
extern GridCellPos EditCell;

// ---------------------------------------------------------------------------------------
// Report request, read by the print container when it is shown.

// 2 a report, 1 a barcode label sheet.
extern std::int16_t ReportMode;
extern std::int16_t ReportCode;
extern std::int32_t ReportParam;
extern std::int32_t ReportParam2;
extern QString ReportTitle;
// The talons: the client a talon is printed for, and the A4 talon's layout (1 one sheet,
// 2 split into pages).
extern std::int32_t TalonClient;
extern std::int16_t TalonA4Layout;
// Set when the print container closes in report mode: the main window then shows the
// calling card or document window again.
extern bool ReportJustClosed;
// The view of the main window's cartridge journal (1 at load and when the journal
// filters are cleared); the works journal's printout takes its layout from it.
extern std::int16_t JournalKind;
// The rating window's kind: 1 cartridges, 2 apparatus (the rating's printout follows it).
extern std::int16_t RatingKind;
// Whether Excel can be used (Excel buttons and items show only then); set when the main
// window loads.
extern bool ExcelPresent;

// ---------------------------------------------------------------------------------------
// The event journal viewer shows the journal of this document.

extern std::int32_t JrnDocId;
extern std::int16_t JrnDocType;

// ---------------------------------------------------------------------------------------
// Batch mode.

// Card ids collected by batch mode. Batch mode resets it to one element holding 0;
// empty means it was never set up.
extern std::vector<std::int32_t> PackCartIds;
// The card batch mode handles now: from the scan, or the new card that the cartridge
// card has just saved.
extern std::int32_t PackCartId;

// ---------------------------------------------------------------------------------------
// Fixed texts.

// Caption of the first row of worker lists that stands for every worker (item data 0).
extern const QString AllWorkersText;

// ---------------------------------------------------------------------------------------
// The main window.

// The section shown in the main window: 1 cartridges, 2 components, 3 service centre,
// 6 sales, 7 tasks.
extern std::int16_t ActiveModule;
// The tray icon's tip: the date and time, then today's issued cartridges and received
// apparatus, on three lines.
extern QString UnitsSummary;
// A worker id taken from a scanned worker barcode: the login dialog offers that worker
// first, once, and sets it back to 0.
extern std::int32_t ScannedWorker;

// ---------------------------------------------------------------------------------------
// The system's globals that live elsewhere: beside the code that fills them, as their
// types belong to a subsystem or to a window, or below the foundation. This is the one
// list of them: a header that declares a global names it here (tests/sources keeps it).
//
// Hand-over records:
//   WriteOffParams (warehouse/WriteOffRequest.h): the stock write-off request that the
//     goods class and the batch dialog share.
//   LastRepair (service_centre/clsCartApp.h): the apparatus card's last repair.
//   AccPos (accounts/AccPos.h): the account position on its way into an account.
//   CartLifeInfo (cartridges/CartLife.h): what a card's life-cycle scale is drawn from.
//   GradusCells (cartridges/CartLife.h): the cartridge's life as the passport prints it.
//   GridCols (foundation/ui/GridFill.h): the columns of the grid a filler fills next.
// The works chart's figures, filled by the chart's query and read by its drawing:
//   ChartMonths, ChartQty, ChartQtyR, ChartQtyE, WorkStats (foundation/WorksChart.h).
// The barcode: the prefix of the centre's codes, the barcode control mode's instance,
// and the Code 128 symbol sets built once:
//   BarCodePrefix (clients/CentreRecord.h).
//   RegBarCode (cartridges/clsRegBarCode.h).
//   Code128SetA, Code128SetB, Code128SetC, Code128Patterns, Code128Built
//     (cartridges/mdBarCode.h).
// The web exchange's server, its login and the running exchange's client and answer:
//   WWWServer, WWWLoginName, WWWPassword (exchange/WebServer.h).
//   WWWHttp, WWWAnswer (exchange/WebExchange.h).
// The main window's own:
//   SkipExitQuestion, PackRegime, SortAscendingOnce (main_window/MainWindowGlobals.h).
// Constants:
//   kBatchFields (warehouse/LedgerRows.h): the fields a stock batch is read from.
//   kMyComboBoxVariant, kOcxComboBoxVariant (platform/combo/BoundCombo.h): the two
//     combo boxes' ways.
