#pragma once
// The lists of the card window's goods, quality, exchange-fund and web-views tabs: the
// query of each (the card id bound), its columns, and the saving of what the worker
// edited in it. Each save is one posting: every row of it, or none.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"
#include "foundation/GridColumns.h"
#include "foundation/Operation.h"

namespace cartridges::cardtabs {

// --- Goods ("Комплектовка/Работы") ----------------------------------------------------

// Goods grid columns.
enum GoodsCol : int {
  kGoodsId = 0, kGoodsNumber = 1, kGoodsGroup = 2, kGoodsDate = 3, kGoodsItem = 4, kGoodsName = 5, kGoodsUnit = 6,
  kGoodsQty = 7, kGoodsPrice = 8, kGoodsPriceOut = 9, kGoodsSum = 10, kGoodsBatch = 11, kGoodsColor = 12,
  kGoodsWork = 13
};
// The row data of a line whose date was changed in the grid, which the tab's save stores.
inline constexpr std::int32_t kNewDateMark = -1963;
// A line recorded without stock shows its name after these blanks, the "WORK" picture
// before them.
inline const QString kWorkNameGap = QStringLiteral("    ");

// The goods written off into the card's works and the works recorded on them, ordered by
// work: line id, group, date, item, name, unit, quantity, input price, selling price, sum,
// batch (0 for a recorded work), colour of the work's спецификация type, work. Bind the
// card id twice.
QString goodsSql();
// Prices and sums are an administrator's: other workers get them at width 0 and a wider
// name.
std::vector<GridColSpec> goodsColumns(std::int32_t gridWidth, bool administrator);

// The lists a hand-made line is picked from (the warehouse's id and the chosen group go
// into the text; both are the program's own numbers): "Groupe" the groups with an open
// batch in the warehouse and every work group; "Goods" the group's items in stock there,
// with their stock; "Works" the group's items. The unit is each list's fourth column.
// Empty for another name.
// A line's own group (groupId) opens "Groupe" on its row, by its code: the line's cell
// shows its good, not the group.
struct GoodsList {
  QString sql;
  std::vector<double> widths;
  std::optional<QString> text{};
  std::int32_t code = 0;
};
std::optional<GoodsList> goodsList(const QString& name, std::int32_t groupId, std::int32_t wh);

// The fields of a goods line the tab writes (its date here, its quantity and selling
// price as they are entered, cartridges/HandGoods.h), and the list's fields they are read
// from: a recorded work's (WorkOutput) with its price, a stock row's (WHOutput) without,
// its price being its batch's.
std::vector<FieldRead> goodsFieldsAsRead(bool workLine);
// The table of a goods line.
QString goodsLineTable(bool workLine);

// A line whose date the worker changed.
struct DatedLine {
  std::int32_t lineId = 0;
  bool workLine = false;  // a recorded work (WorkOutput), else a stock row (WHOutput)
  vb::Date date;
  QString dateText;       // as the grid shows it, for the journal
  QString name;
  FieldValues asRead{};   // the line as the tab read it (goodsFieldsAsRead); none: never read
};
// Saves the goods tab: the batches the card's goods came from recounted from their rows,
// the card's spent total (CartCards.TotalSum: its stock rows at their batches' prices,
// each to 5 decimals; recorded works do not count; warehouse::ledger::storeOwnerTotal, error
// 5 naming the row that takes it past the greatest sum), and the dates changed, each with the
// journal line "Установка даты работы для <name> в <date>". A line another workstation
// changed since the tab read it, or took away, refuses the saving whole as a stale edit
// (3197, 3167), nothing written.
Outcome saveGoods(std::int32_t cardId, const std::vector<DatedLine>& dated);
// The card's spent total as saveGoods stores it.
double goodsTotal(std::int32_t cardId);

// --- Quality ("Контроль качества") --------------------------------------------------------

enum QualityCol : int {
  kQualityId = 0, kQualityNumber = 1, kQualityWorkDate = 2, kQualityWeightIn = 3, kQualityWeightOut = 4,
  kQualityDelta = 5, kQualityTesterId = 6, kQualityTester = 7, kQualityTestDate = 8, kQualityMarkId = 9,
  kQualityMark = 10, kQualityColor = 11, kQualityEtalon = 12
};
// Its fields past the columns: the work's date and tester as stored, for the row as read.
enum QualityField : int { kQualityWorkDateAsRead = 12, kQualityTesterAsRead = 13 };
QString qualitySql();
std::vector<GridColSpec> qualityColumns(std::int32_t gridWidth);
// The fields of a work the quality tab writes, and the list's fields they are read from.
std::vector<FieldRead> qualityFieldsAsRead();

// How the deviation of a work's output weight from the model's shows: below 0 in
// 9411825 and bold, above 0 in 4227072 with "+" in front; 0 or no number unchanged.
struct DeltaLook {
  bool changed = false;
  std::uint32_t colour = 0;
  bool bold = false;
  QString text;
};
DeltaLook deltaLook(const QString& cellText);
// The deviation as the grid computes it after a weight is typed: output less reference,
// each 0 when empty.
QString deltaText(const QString& weightOut, const QString& etalon);

// One work's row of the quality tab as the worker left it (texts of the grid), and as
// the tab read it (qualityFieldsAsRead).
struct QualityRow {
  std::int32_t workId = 0;
  QString workDate, weightIn, weightOut, testDate, testerId, markId;
  FieldValues asRead{};
};
// Writes into each work of the card that the grid shows what the worker changed of it
// since the tab read it, and stamps every work shown for the web exchange, changed or not
// (SynhUpd = shared setting 30 + 1):
// work date and test date (empty as Null), weights, tester and mark (empty as 0). A work
// another workstation changed since, or took away, refuses the saving whole as a stale
// edit (3197, 3167), nothing written. Works not shown are left alone. Raises 5,
// nothing written, with the text in the description, for a date that is not a day of the
// calendar, a weight that is no number, negative or beyond the bound of quantities, and a
// tester or mark other than the work's stored one that names no row (read inside the
// transaction). The journal lines of the tab's edits go in with them, and only with them.
Outcome saveQuality(std::int32_t cardId, const std::vector<QualityRow>& rows, const QStringList& journal = {});

// Whether the worker may choose a work's tester: administrators, anyone while "Добавить"
// is ticked or shared setting 35 is set.
bool mayChooseTester(std::int16_t userStatus, bool adding, const QString& setting35);

// --- Exchange fund ("Вечный картридж") and web views ("Интернет") ---------------------------

enum FundCol : int {
  kFundId = 0, kFundNumber = 1, kFundFirstDate = 2, kFundLastDate = 3, kFundClientId = 4, kFundClient = 5,
  kFundBarCode = 6, kFundRemark = 7, kFundColor = 8
};
// Its field past the columns: the issue date as stored, for the row as read.
enum FundField : int { kFundLastDateAsRead = 8 };
QString fundSql();
std::vector<GridColSpec> fundColumns(std::int32_t gridWidth);
std::vector<FieldRead> fundFieldsAsRead();

struct FundRow {
  std::int32_t workId = 0;
  QString lastDate, clientId, barCode, remark;
  FieldValues asRead{};  // as the tab read it (fundFieldsAsRead)
};
// Writes what the worker changed of each shown work's issue date (empty as Null), client,
// barcode and remark since the tab read it, with no web stamp; a work another
// workstation changed since, or took away, refuses the saving whole as a stale edit
// (3197, 3167), nothing written. The client of the last row (the latest work by reception) becomes the card's
// owner. Raises 5, nothing written, with the text in the description, for an issue date
// that is not a day of the calendar and a client other than the work's stored one that
// names no row (read inside the transaction).
Outcome saveFund(std::int32_t cardId, const std::vector<FundRow>& rows);
// An issue date before the reception day is refused: "Дата приема не может быть позже
// даты выдачи!".
bool issueBeforeReception(const QString& receptionText, vb::Date issue);

QString webViewsSql();
std::vector<GridColSpec> webViewsColumns(std::int32_t gridWidth);

}  // namespace cartridges::cardtabs
