/*
 * Builds the SQL text and column layout of each sales journal and colours loaded rows. The sales
 * section runs the query, fills the grid and then calls the painting pass, which reads cells by
 * fixed column numbers. A layout lists the SELECT fields in their order with "#" put in after the
 * first, so a field added to a query needs a column at the same place. The cartridge price list
 * differs: its rows per model and type are turned into price columns. Filter ids and dates are
 * written into the SQL text.
 */
#include "main_window/SalesJournals.h"

#include "FlexGrid.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/StatusLine.h"

namespace {

// FlexGrid alignment codes: left, centre and right, each centred vertically.
constexpr std::int16_t kLeft = 1;
constexpr std::int16_t kCentre = 4;
constexpr std::int16_t kRight = 7;
// The dark red of debts, missing documents and goods sold at a loss.
constexpr std::uint32_t kAlarmText = 204;

// "<field> Between <first day> And <last second of the last day>"
QString between(const char* field, const JournalFilters& f) {
  // The end needs its time of day: a record stamped 15:00 on the last day would fall outside a
  // range ending at that day's midnight.
  const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
  return QLatin1String(field) + " Between " + p.start + " And " + p.end;
}

// The number field compares with a document number: the typed text goes in as a bound
// value, so a quote or any other sign in it is looked for as it stands.
void addNumberFilter(JournalQuery& q, const char* piece, const QString& typed) {
  // Blank text adds neither mark nor value. Other text is bound untrimmed, and the two are added
  // together so that marks and values stay in step.
  if (typed.trimmed().isEmpty()) return;
  q.sql += QLatin1String(piece) + "?";
  q.params.push_back(vb::Variant(typed));
}

// The goods group, goods and cartridge model conditions on the lines of `table`; the
// lines of cartridge works carry the model as their goods and -1 as their group.
void addLineFilters(QString& sql, const QString& table, const JournalFilters& f) {
  const QString group = " AND " + table + ".Id_groupe = ";
  const QString goods = " AND " + table + ".Id_Tovar = ";
  if (f.goodsGroup != 0) sql += group + QString::number(f.goodsGroup);
  if (f.goods != 0) sql += goods + QString::number(f.goods);
  // Goods and models share the Id_Tovar field, so their ids can coincide: the group -1 keeps model
  // 12 from also finding the lines of goods 12.
  if (f.cart != 0) sql += goods + QString::number(f.cart) + group + "-1";
}

double cellNumber(vb::FlexGrid* grid, int row, int col) {
  const QString text = grid->TextMatrix(row, col);
  return text.isEmpty() ? 0 : vb::Variant(text).toDouble();
}

}  // namespace

// The join to the Account lines is there for the goods conditions. It repeats an account once per
// line and DISTINCT folds the copies together, so selecting a line's field would bring them back.
// LEFT JOIN keeps an account without lines as long as no line condition is set.
QString AccountJournalSql(const JournalFilters& f, std::int32_t accountId) {
  QString sql =
      QStringLiteral("SELECT DISTINCT AccountT.Id,  AccountOrg.Prefix & ' ' & AccountT.Number, AccountT.Date, Clients.ID, "
                     "Clients.Name, AccountT.Sum,") +
      " AccountT.SumA, AccountT.SumP, AccountT.Remark" +
      " FROM ((AccountT LEFT JOIN Clients ON AccountT.Id_client = Clients.ID) LEFT JOIN Account ON AccountT.Id = "
      "Account.Id_main) LEFT JOIN AccountOrg ON AccountT.Id_organ = AccountOrg.Id" +
      " WHERE AccountT.Id <>0";
  // An id replaces the period, client and goods conditions, so an account looked up by its number
  // shows even when the filters would hide it.
  if (accountId != 0) return sql + " AND AccountT.Id = " + QString::number(accountId);
  sql += " AND " + between("(AccountT.Date)", f);
  addCodeFilter(sql, u" AND Clients.Id = ", f.salesClient);
  addLineFilters(sql, QStringLiteral("Account"), f);
  return sql + " ORDER BY AccountT.Date";
}

std::vector<GridColSpec> AccountJournalColumns(std::int32_t gridWidth) {
  // The visible widths add up to the 10 units: 1/4 + 1 + 1 + 3 + 1 + 1 + 1 + 1 3/4. The remark
  // gives up the quarter that "#" takes.
  const double u = widthUnit(gridWidth, 10);
  // The section reads column 0 as the account id and column 3 as its date when it deletes a row,
  // so these positions must hold.
  return {hiddenColumn("AccountT.Id"),
          shownColumn("#", u / 4, kCentre),
          shownColumn("Номер счета", u, kCentre),
          shownColumn("Дата счета", u, kCentre),
          hiddenColumn("КлиентКод"),
          shownColumn("Клиент", 3 * u, kLeft),
          shownColumn("Сумма счета", u, kRight),
          shownColumn("Сумма докум", u, kRight),
          shownColumn("Сумма проплат", u, kRight),
          shownColumn("Примечание", 2 * u - u / 4, kLeft)};
}

// Debt is documents less payments, not the account's own Sum: SumA 500 and SumP 300 give 200, SumP
// 650 gives -150. A null in either sum makes the difference null, and the WHERE then drops the
// account.
QString DebtJournalSql(const JournalFilters& f, std::int32_t accountId) {
  QString sql = QStringLiteral("SELECT DISTINCT AccountT.Id, AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, AccountT.Sum,") +
                " AccountT.SumA, AccountT.SumP,(AccountT.SumA - AccountT.SumP) as Borg, AccountT.Remark" +
                " FROM (AccountT LEFT JOIN Clients ON AccountT.Id_client = Clients.ID) LEFT JOIN Account ON AccountT.Id = "
                "Account.Id_main" +
                " WHERE (AccountT.SumA - AccountT.SumP)<>0";
  // The condition on the difference stays in force here, so the id of a settled account gives an
  // empty journal.
  if (accountId != 0) return sql + " AND AccountT.Id = " + QString::number(accountId);
  addCodeFilter(sql, u" AND Clients.Id = ", f.salesClient);
  addLineFilters(sql, QStringLiteral("Account"), f);
  return sql + " ORDER BY AccountT.Date";
}

std::vector<GridColSpec> DebtJournalColumns(std::int32_t gridWidth) {
  // The debt column's unit comes from the client column, 2 units here, which keeps the total at
  // 10.
  const double u = widthUnit(gridWidth, 10);
  return {hiddenColumn("AccountT.Id"),
          shownColumn("#", u / 4, kCentre),
          shownColumn("Номер счета", u, kCentre),
          shownColumn("Дата счета", u, kCentre),
          hiddenColumn("КлиентКод"),
          shownColumn("Клиент", 2 * u, kLeft),
          shownColumn("Сумма счета", u, kRight),
          shownColumn("Сумма докум", u, kRight),
          shownColumn("Сумма проплат", u, kRight),
          shownColumn("Долг", u, kRight),
          shownColumn("Примечание", 2 * u - u / 4, kLeft)};
}

void PaintDebts(vb::FlexGrid* grid) {
  // Position of "Долг" in DebtJournalColumns, counted from 0 with the hidden columns.
  constexpr int kDebt = 9;
  StatInitMeter(QStringLiteral("Анализ долгов клиентов"), grid->Rows() - 1);
  grid->setRedraw(false);
  for (int r = 1; r < grid->Rows(); ++r) {
    double debt = 0;
    // Empty or non-numeric text fails to parse and leaves the cell in its usual colour.
    if (vb::parseNumber(grid->TextMatrix(r, kDebt), debt) && debt != 0) {
      // The cell colour applies to the grid's current cell, so row and column are set first; the
      // pass therefore moves the current cell.
      grid->setRow(r);
      grid->setCol(kDebt);
      grid->setCellForeColor(debt > 0 ? kAlarmText : kColorBlueText);
    }
    StatUpdateMeter(r);
  }
  grid->setRedraw(true);
  StatClearMeter();
}

// The payment's own date is held to the period, not the account's. AccountPay.Id among the fields
// keeps two equal payments of one account apart under DISTINCT. The inner join to Account leaves
// out payments of an account without lines.
JournalQuery PaymentJournalSql(const JournalFilters& f) {
  JournalQuery q;
  q.sql = QStringLiteral(
              "SELECT DISTINCT AccountT.Id, AccountPay.Id, AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, "
              "AccountPay.Date, AccountPay.Sum, AccountPayType.Name, AccountPay.Remark") +
          " FROM (((AccountT LEFT JOIN Clients ON AccountT.Id_client = Clients.ID) INNER JOIN Account ON AccountT.Id = "
          "Account.Id_main) INNER JOIN AccountPay ON AccountT.Id = AccountPay.Id_main) LEFT JOIN AccountPayType ON "
          "AccountPay.Id_Type = AccountPayType.Id" +
          " WHERE " + between("(AccountPay.Date)", f);
  addCodeFilter(q.sql, u" AND Clients.Id = ", f.salesClient);
  addNumberFilter(q, " AND AccountT.Number = ", f.barCode);
  addLineFilters(q.sql, QStringLiteral("Account"), f);
  q.sql += " ORDER BY AccountPay.Date";
  return q;
}

std::vector<GridColSpec> PaymentJournalColumns(std::int32_t gridWidth) {
  const double u = widthUnit(gridWidth, 10);
  // Column 2 carries the payment id, which the section passes on when it opens the account at this
  // payment.
  return {hiddenColumn("AccountT.Id"),
          shownColumn("#", u / 4, kCentre),
          hiddenColumn("AccountPay.Id"),
          shownColumn("Номер счета", u, kCentre),
          shownColumn("Дата счета", u, kCentre),
          hiddenColumn("КлиентКод"),
          shownColumn("Клиент", 3 * u, kLeft),
          shownColumn("Дата платежа", u, kCentre),
          shownColumn("Сумма платежа", u, kRight),
          shownColumn("Вид платежа", u, kLeft),
          shownColumn("Примечание", 2 * u - u / 4, kLeft)};
}

// The inner join limits the journal to accounts that have documents. The AccountAct lines are
// joined for the goods conditions, and DISTINCT folds the repeats they cause.
JournalQuery DocumentJournalSql(const JournalFilters& f, std::int32_t docId, bool missingOnly) {
  JournalQuery q;
  q.sql = QStringLiteral(
              "SELECT DISTINCT AccountT.Id, AccountActT.Id, AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, "
              "DocsTypes.Description, AccountActT.Number, AccountActT.Date, AccountActT.Sum, AccountActT.[Yes], "
              "AccountActT.Remark") +
          " FROM (((AccountT INNER JOIN AccountActT ON AccountT.Id = AccountActT.Id_main) LEFT JOIN Clients ON "
          "AccountT.Id_client = Clients.ID) LEFT JOIN AccountAct ON AccountActT.Id = AccountAct.Id_main) LEFT JOIN DocsTypes "
          "ON AccountActT.TypeDoc = DocsTypes.Id" +
          " WHERE (AccountActT.Id)<>0";
  // A document id overrides everything after it, missingOnly included, and returns with no bound
  // values because no "?" has been added.
  if (docId != 0) {
    q.sql += " AND (AccountActT.Id) = " + QString::number(docId);
    return q;
  }
  // Yes is a constant in Access SQL, so the field name needs its brackets.
  if (missingOnly) q.sql += " AND (AccountActT.[Yes]=0)";
  q.sql += " AND " + between("(AccountActT.Date)", f);
  addCodeFilter(q.sql, u" AND Clients.Id = ", f.salesClient);
  addNumberFilter(q, " AND AccountActT.Number = ", f.barCode);
  // The goods conditions look at the document's own lines here, not at those of its account.
  addLineFilters(q.sql, QStringLiteral("AccountAct"), f);
  q.sql += " ORDER BY AccountActT.Date";
  return q;
}

std::vector<GridColSpec> DocumentJournalColumns(std::int32_t gridWidth) {
  // Number, date and sum take 2/3 of a unit each, 2 together, which keeps the visible total at 10.
  const double u = widthUnit(gridWidth, 10);
  return {hiddenColumn("AccountT.Id"),
          shownColumn("#", u / 4, kCentre),
          hiddenColumn("AccountActT.Id"),
          shownColumn("Номер счета", u, kCentre),
          shownColumn("Дата счета", u, kCentre),
          hiddenColumn("КлиентКод"),
          shownColumn("Клиент", 2 * u, kLeft),
          shownColumn("Тип документа ", 2 * u, kLeft),
          shownColumn("Номер ", 2 * u / 3, kCentre),
          shownColumn("Дата ", 2 * u / 3, kCentre),
          shownColumn("Сумма ", 2 * u / 3, kRight),
          hiddenColumn("Получен"),
          shownColumn("Примечание", 2 * u - u / 4, kLeft)};
}

void PaintMissingDocuments(vb::FlexGrid* grid) {
  // Position of the hidden "Получен" column in DocumentJournalColumns; a column inserted before it
  // moves this number.
  constexpr int kReceived = 11;
  grid->setRedraw(false);
  for (int r = 1; r < grid->Rows(); ++r) {
    // The flag may be shown as 0 or as False, and an empty cell counts as not received.
    const QString received = grid->TextMatrix(r, kReceived).isEmpty() ? QStringLiteral("0") : grid->TextMatrix(r, kReceived);
    if (received == QLatin1String("0") || received == QLatin1String("False")) SetRowForeColor(grid, r, kAlarmText);
  }
  grid->setRedraw(true);
}

// AccountOrg is joined twice: once for the prefix of the act's organisation, once as AccountOrg_1
// for that of the account behind the completed work. The & operator treats null as empty text, so
// an act without such a document gets a lone blank in D. Positions are counted in a subquery,
// which avoids joining the lines.
QString HandOverJournalSql(const JournalFilters& f, std::int32_t actId) {
  QString sql =
      QStringLiteral(
          "SELECT DISTINCT VcartT.Id,VcartT.Type, DocsTypes.Description, AccountOrg.Prefix & ' '& VcartT.Number AS NA, "
          "VcartT.Date, Clients.ID, Clients.Name, ") +
      " (SELECT Count(Vcart.Id) AS [Count-Id] From Vcart WHERE (((Vcart.Id_main)= VcartT.Id))) as Pos,[AccountOrg_1].[Prefix] "
      "& ' ' & [AccountActT].[Number] AS D,VcartT.Remark " +
      " FROM ((AccountT RIGHT JOIN (((VcartT LEFT JOIN Clients ON VcartT.Id_client = Clients.ID) LEFT JOIN AccountOrg ON "
      "VcartT.Id_organ = AccountOrg.Id) LEFT JOIN AccountActT ON VcartT.Id_actT = AccountActT.Id) ON AccountT.Id = "
      "AccountActT.Id_main) LEFT JOIN AccountOrg AS AccountOrg_1 ON AccountT.Id_organ = AccountOrg_1.Id) INNER JOIN DocsTypes "
      "ON VcartT.Type = DocsTypes.Id " +
      " WHERE (VcartT.Id <>0)";
  if (actId != 0) return sql + " AND VcartT.Id = " + QString::number(actId);
  // Only the period and the client narrow this journal; the goods, model and number filters have
  // no effect on it.
  sql += " AND " + between("(VcartT.Date)", f);
  addCodeFilter(sql, u" AND Clients.Id = ", f.salesClient);
  return sql + " ORDER BY VcartT.Date";
}

std::vector<GridColSpec> HandOverJournalColumns(std::int32_t gridWidth) {
  const double u = widthUnit(gridWidth, 10);
  // The hidden type in column 2 decides which window a row opens, 14 or 15, and how it is deleted;
  // deletion also reads the date from column 5.
  return {hiddenColumn("VcartT.Id"),
          shownColumn("#", u / 4, kCentre),
          hiddenColumn("Type"),
          shownColumn("Документ", u + u / 2, kLeft),
          shownColumn("Номер", u, kCentre),
          shownColumn("Дата", u, kCentre),
          hiddenColumn("КлиентКод"),
          shownColumn("Клиент", 2 * u, kLeft),
          shownColumn("Позиций", u, kRight),
          shownColumn("Акт выполненных работ", u + u / 2, kLeft),
          shownColumn("Примечание", 2 * u - u / 4, kLeft)};
}

// A current price list has no period. Goods without a group row are left out by the inner join,
// while goods without a unit stay.
QString GoodsPriceSql(const JournalFilters& f) {
  QString sql = QStringLiteral(
                    "SELECT Tovars.Id, TovarsGroupe.Name, Tovars.Name, TovarsUnit.Name, Tovars.PriceSale, Tovars.LastPrice") +
                " FROM (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) LEFT JOIN TovarsUnit ON "
                "Tovars.Id_unit = TovarsUnit.Id" +
                " WHERE Tovars.Id <> 0";
  // These filters test the group and goods tables directly, so addLineFilters, made for document
  // lines, is not used.
  addCodeFilter(sql, u" AND TovarsGroupe.Id = ", f.goodsGroup);
  addCodeFilter(sql, u" AND Tovars.Id = ", f.goods);
  return sql + " ORDER BY TovarsGroupe.Name, Tovars.Name";
}

std::vector<GridColSpec> GoodsPriceColumns(std::int32_t gridWidth) {
  const double u = widthUnit(gridWidth, 10);
  return {hiddenColumn("Tovars.Id"),
          shownColumn("#", u / 4, kCentre),
          shownColumn("Группа", 2 * u, kLeft),
          shownColumn("Наименование", 5 * u - u / 2, kLeft),
          shownColumn("Ед.изм", u / 2, kCentre),
          shownColumn("Продажная цена", u, kRight),
          shownColumn("Последняя входная цена", u + u / 2, kRight)};
}

void MarkGoodsSoldBelowCost(vb::FlexGrid* grid) {
  // Positions in GoodsPriceColumns; the section also opens column 5 for editing the selling price.
  constexpr int kSale = 5, kLastInput = 6;
  StatInitMeter(QStringLiteral("Анализ цен"), grid->Rows() - 1);
  grid->setRedraw(false);
  for (int r = 1; r < grid->Rows(); ++r) {
    // SetRowFontColor takes no row number, so the row to be marked must be made current first.
    grid->setRow(r);
    const double sale = cellNumber(grid, r, kSale);
    // A selling price of 0 is taken as not set and is not marked. With a last input price of 120,
    // a sale at 100 is marked and one at 120 is not.
    if (sale > 0 && cellNumber(grid, r, kLastInput) > sale) SetRowFontColor(grid, kAlarmText, true);
    StatUpdateMeter(r);
  }
  grid->setRedraw(true);
}

// Gives one record per TovarsSpec row, so a model with three priced types comes three times and a
// model with none is absent. The loader reads the type id and price as fields 4 and 5, which fixes
// the field order.
QString CartPriceSql(const JournalFilters& f) {
  QString sql = QStringLiteral(
                    "SELECT CartModels.Id,CartType.Name, CartManuf.Name,  CartModels.Name, TovarsSpecType.Id, TovarsSpec.Price, "
                    "TovarsSpec.PriceVK ") +
                " FROM TovarsSpecType INNER JOIN ((CartManuf INNER JOIN (CartType INNER JOIN CartModels ON CartType.Id = "
                "CartModels.Type) ON CartManuf.Id = CartModels.Manuf) INNER JOIN TovarsSpec ON CartModels.Id = "
                "TovarsSpec.Id_main) ON TovarsSpecType.Id = TovarsSpec.Id_type " +
                " WHERE CartModels.Id <>0";
  addCodeFilter(sql, u" AND CartModels.Manuf = ", f.manuf);
  addCodeFilter(sql, u" AND CartModels.Type = ", f.type);
  addCodeFilter(sql, u" AND CartModels.Id = ", f.cart);
  // Type id is the last sort key, so the order of two rows for the same model and type is open;
  // the loader keeps the price of the last one read.
  return sql + " ORDER BY CartManuf.Name, CartModels.Name, TovarsSpecType.Id";
}

// No order is requested, so the price columns stand in whatever order the database returns the
// types.
QString CartPriceTypesSql() { return QStringLiteral("SELECT TovarsSpecType.Id, TovarsSpecType.Name From TovarsSpecType "); }

// Counts over the whole table, regardless of the filters, so the extra column can appear even when
// no model listed has such a price.
QString CartPriceExchangeFundSql() {
  return QStringLiteral("SELECT Count(TovarsSpec.Id) AS [Count] From TovarsSpec WHERE (((TovarsSpec.PriceVK)>0))");
}

std::vector<GridColSpec> CartPriceColumns(std::int32_t gridWidth, const std::vector<std::pair<std::int32_t, QString>>& types,
                                          bool exchangeFundPrice) {
  // Each type counts 2 for its hidden and price columns, and half the sum goes into the divisor.
  // With 4 types and the fund price, priced is 9 and the divisor 11.5, so a width of 11500 gives v
  // of about 1000; the visible columns then use 6.25 + 4 + 1 = 11.25 units.
  const double priced = 2.0 * static_cast<double>(types.size()) + (exchangeFundPrice ? 1 : 0);
  const double v = twips(gridWidth / (7 + priced / 2));
  // Columns 0 to 4 belong to the model, and a double click on them opens its specification; type
  // pairs begin at 5, so the second type has its id in 7 and its price in 8.
  std::vector<GridColSpec> cols = {hiddenColumn("CartModels.Id"), shownColumn("#", v / 4, kCentre),
                                   shownColumn("Тип", v, kLeft), shownColumn("Производитель", 2 * v - v / 4, kLeft),
                                   shownColumn("Картридж", 4 * v - 3 * v / 4, kLeft)};
  for (const auto& [id, name] : types) {
    // The pivot finds a type's price column by the hidden id before it.
    cols.push_back(hiddenColumn(QString::number(id)));
    cols.push_back(shownColumn(name, v, kRight));
  }
  // The section recognises this column by its caption and by its being the last one, so both must
  // stay as they are.
  if (exchangeFundPrice) cols.push_back(shownColumn("Веч картридж", v, kRight));
  return cols;
}
