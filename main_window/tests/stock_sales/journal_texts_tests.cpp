// The SQL texts of the components and sales journals against the texts these journals
// have always run, with every filter set; and every text, also with the period ending at
// midnight and the number typed in quotes as the older texts had it, run through the data
// layer on a database of the current schema.
#include "main_window/GoodsJournals.h"
#include "main_window/SalesJournals.h"
#include "upgraded_fixture.h"
#include "../journal_period.h"

namespace {

using journaltest::kEnd;
using journaltest::kStart;

// Gives the filter fields set here distinct numbers, so a value that lands in the wrong condition
// changes the built text and shows up in the comparison. For example 11 may only appear against a
// goods group and 13 only against a warehouse. The one overlap is the typed number "12" and goods
// 12, but the typed number never stands in a built text: it travels as a parameter behind a
// question mark. Changing a number here means changing it in the expected texts below as well.
JournalFilters everyFilter() {
  JournalFilters f = journaltest::march(0);
  f.goodsGroup = 11;
  f.goods = 12;
  f.worker = 8;
  f.wh = 13;
  f.manuf = 5;
  f.type = 6;
  f.cart = 7;
  f.salesClient = 3;
  f.barCode = "12";
  return f;
}

// One journal text to check. The name only labels failures, built is what the production function
// returned, expected is the literal it has to equal character for character, and params holds the
// values for the question marks in built. Entries are filled by position, so the order of the
// fields matters to both tables below.
struct Text {
  const char* name;
  QString built;
  QString expected;
  dao::Params params;
};

// Pairs each components journal with its literal text. All filters are handed to every function,
// and the literals show which ones a journal takes up: the two stock texts, the open batches and
// the reorder list have no period and no worker condition, for instance. None of these texts uses
// the typed number, so all parameter lists are empty and the numeric filters stand in the SQL as
// plain digits.
std::vector<Text> goodsTexts() {
  const JournalFilters f = everyFilter();
  // Stock over all goods: the left joins from Tovars to WHInput, WHInputT and WH keep goods that
  // have no receipt lines. With a warehouse filter such goods still drop out, because their WH.Id
  // is Null and Null = 13 is not true.
  const QString stockFrom =
      " FROM (((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
      "Tovars.Id_unit) LEFT JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) LEFT JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) "
      "LEFT JOIN WH ON WHInputT.WH = WH.Id ";
  // Stock in hand: inner joins to the receipt lines and the warehouse, so goods without a receipt
  // never reach the grouping. The Having clause added to this variant further down then removes
  // groups whose remaining quantity is zero or less.
  const QString inStockFrom =
      " FROM (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
      "Tovars.Id_unit) INNER JOIN ((WHInput INNER JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) INNER JOIN WH ON WHInputT.WH = "
      "WH.Id) ON Tovars.Id = WHInput.Id_Tovar ";
  // Quantity left is QTY less QTYout summed over the receipt lines, and SS values each line at its
  // own price before summing. Two lines with 2 left at 10 and 1 left at 20 give QTY 3 and SS 40.
  const QString stockSelect =
      "SELECT Tovars.Id AS GoodId, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, Tovars.Name AS GoodN, "
      "TovarsUnit.Name, Sum(([WHInput].[QTY]-[WHInput].[QTYout])*[WHInput].[Price]) AS SS, Sum(([WHInput].[QTY]-[WHInput].[QTYout])) "
      "AS QTY, Tovars.MinZap, WH.Name, WH.Id";
  // Shared by both stock texts. The GROUP BY has to name every column of the select above that is
  // not a sum, otherwise the engine rejects the query; a new plain column there needs an entry
  // here. WH.Id is among them, so goods held in two warehouses give two rows.
  const QString stockWhere =
      " Where Tovars.Id >0  AND TovarsGroupe.Category = 'Товар' AND TovarsGroupe.Id = 11 AND Tovars.Id = 12 AND WH.Id = 13 GROUP "
      "BY Tovars.Id, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Name, TovarsUnit.Name, Tovars.MinZap, WH.Name, WH.Id";
  // The double spaces, the missing spaces after commas and the mixed case inside the literals are
  // part of the comparison, so tidying a literal makes the test fail. Two entries differ in the
  // way they filter: transfers accept warehouse 13 as either the source or the target, and the
  // reorder list puts its goods conditions into HAVING, after the grouping.
  return {
      {"Поставки", ReceiptsJournalSql(f),
       "SELECT WHInput.Id, WHInput.Id_main, WHInputT.Date, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, "
       "WHInput.Id_Tovar AS GoodId, Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN, WHInput.QTY, WHInput.QTYout, WHInput.Price, "
       "WHInput.Sum, Workers.Id AS WorkerId, Workers.Name AS WorkerN, WHInputT.Remark,WHInputT.WH  FROM (TovarsUnit RIGHT JOIN "
       "(TovarsGroupe INNER JOIN (Tovars INNER JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) ON TovarsGroupe.Id = Tovars.Id_main) "
       "ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN (WHInputT LEFT JOIN Workers ON WHInputT.Id_Worker = Workers.Id) ON "
       "WHInput.Id_main = WHInputT.Id WHERE WHInputT.Date Between " + kStart + " And " + kEnd +
           " AND Type = 3 AND TovarsGroupe.Id = 11 AND WHInput.Id_Tovar = 12 AND  Workers.Id = 8 AND  WHInputT.WH = 13 ORDER BY "
           "WHInput.Id_main",
       {}},
      {"Расход", IssuesJournalSql(f),
       "SELECT WHOutput.Id, WHOutput.Id_main, WHOutputT.Date, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, Tovars.Id "
       "AS GoodId, Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN, WHOutput.QTY, WHInput.Price, [WHOutput].[QTY]*[WHInput].[Price] "
       "AS SS, Workers.Id, Workers.Name AS WorkerN, WHOutputT.Remark, WHOutput.Id_Input, WHInputT.WH FROM WHInputT INNER JOIN "
       "(((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
       "Tovars.Id_unit) INNER JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) INNER JOIN ((WHOutputT LEFT JOIN Workers ON "
       "WHOutputT.Id_Worker = Workers.Id) INNER JOIN WHOutput ON WHOutputT.Id = WHOutput.Id_main) ON WHInput.Id = "
       "WHOutput.Id_Input) ON WHInputT.Id = WHInput.Id_main WHERE (WHOutputT.Date Between " + kStart + " And " + kEnd +
           ") AND WHOutput.Type = 1 AND TovarsGroupe.Category = 'Товар' AND TovarsGroupe.Id = 11 AND Tovars.Id = 12 AND Workers.Id "
           "= 8 AND WHInputT.WH = 13 AND ((WHOutput.Type)=1) ORDER BY WHOutput.Id_main",
       {}},
      {"Склад общий", StockJournalSql(f, false), stockSelect + stockFrom + stockWhere + " ORDER BY TovarsGroupe.Name, Tovars.Name ",
       {}},
      {"Склад наличие", StockJournalSql(f, true),
       stockSelect + inStockFrom + stockWhere +
           " Having (((Sum(([WHInput].[QTY] - [WHInput].[QTYout]))) > 0)) ORDER BY TovarsGroupe.Name, Tovars.Name ",
       {}},
      {"Склад партии", OpenBatchesSql(f),
       "SELECT Tovars.Id AS GoodId,WHInput.Id,WHInputT.Date,  TovarsGroupe.Name AS GroupeN, Tovars.Name AS GoodN, TovarsUnit.Name, "
       "WHInput.QTY, [QTY]-[QTYout] AS Rest, WHInput.Price, WHInput.Sum, WH.Name, WHInput.Remark FROM (TovarsUnit RIGHT JOIN "
       "(TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = Tovars.Id_unit) LEFT JOIN "
       "((WHInput LEFT JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) LEFT JOIN WH ON WHInputT.WH = WH.Id) ON Tovars.Id = "
       "WHInput.Id_Tovar  Where  ([QTY]-[QTYout]) >0 AND TovarsGroupe.Category = 'Товар' AND TovarsGroupe.Id = 11 AND Tovars.Id = "
       "12 AND WH.Id = 13 ORDER BY TovarsGroupe.Name, Tovars.Name ",
       {}},
      {"Перемещение", TransfersSql(f),
       "SELECT DISTINCT WHOutput.Id, WHInBills.Id, WHInBills.Date, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Id, Tovars.Name, "
       "TovarsUnit.Name, WHOutput.QTY, WHInput.Price, [WHOutput]![QTY]*[WHInput]![Price] AS [Sum], Workers.Id, Workers.Name, "
       "[WH].[Name] & '->' & [wh_1].[Name] AS Send, WHInput_1.QTYout,WHInput_1.ID,WHInBills.WHfrom FROM (TovarsGroupe INNER JOIN "
       "(Tovars LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id) ON TovarsGroupe.Id = Tovars.Id_main) INNER JOIN (WHInput "
       "INNER JOIN (((((WHInBills INNER JOIN WHOutput ON WHInBills.Id = WHOutput.Id_main) INNER JOIN Workers ON "
       "WHInBills.Id_Worker = Workers.Id) INNER JOIN WH ON WHInBills.WHfrom = WH.Id) LEFT JOIN WH AS WH_1 ON WHInBills.WHTo = "
       "WH_1.Id) INNER JOIN WHInput AS WHInput_1 ON WHOutput.Id_InputNew = WHInput_1.Id) ON WHInput.Id = WHOutput.Id_Input) ON "
       "Tovars.Id = WHInput.Id_Tovar WHERE WHInBills.Date Between " + kStart + " And " + kEnd +
           " AND WHOutput.Type = 4 AND TovarsGroupe.Category = 'Товар' AND TovarsGroupe.Id = 11 AND Tovars.Id = 12 AND Workers.Id "
           "= 8 AND ( WHInBills.WHfrom = 13 OR WHInBills.WHto = 13) ORDER BY WHInBills.Id",
       {}},
      {"Заказ", ReorderSql(f),
       "SELECT Tovars.Id AS GoodId, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, Tovars.Name AS GoodN, "
       "TovarsUnit.Name, Sum(([WHInput]![QTY]-[WHInput]![QTYout])) AS QTY, Tovars.MinZap, Tovars.TimeDeliv, Tovars.LastPrice FROM "
       "(TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
       "Tovars.Id_unit) LEFT JOIN (WHInputT RIGHT JOIN WHInput ON WHInputT.Id = WHInput.Id_main) ON Tovars.Id = WHInput.Id_Tovar  "
       "GROUP BY Tovars.Id, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Name, TovarsUnit.Name, Tovars.MinZap, Tovars.TimeDeliv, "
       "Tovars.LastPrice  HAVING (((Tovars.MinZap)>0)) AND TovarsGroupe.Id = 11 AND Tovars.Id = 12 ORDER BY TovarsGroupe.Name, "
       "Tovars.Name ",
       {}},
  };
}

// Conditions on the positions of an account, shared by the accounts, debts and payments texts. The
// cartridge filter gives two conditions, the model in Id_Tovar and -1 in Id_groupe, which is how
// cartridge work is told from goods. Set together with a goods group they contradict each other,
// since one row cannot have Id_groupe 11 and -1. The texts that carry them therefore return no
// rows here, and running them only proves that the engine accepts them.
const QString kLineFilters = " AND Account.Id_groupe = 11 AND Account.Id_Tovar = 12 AND Account.Id_Tovar = 7 AND Account.Id_groupe = -1";
// The join to Account is there for the position filters alone, as no column of it is selected. It
// repeats an account once per position, and DISTINCT folds the repeats back into one row. Being a
// left join, it also keeps accounts without positions. The condition Id <>0 gives the later
// conditions a WHERE to attach to with AND.
const QString kAccountSelect =
    "SELECT DISTINCT AccountT.Id,  AccountOrg.Prefix & ' ' & AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, "
    "AccountT.Sum, AccountT.SumA, AccountT.SumP, AccountT.Remark FROM ((AccountT LEFT JOIN Clients ON AccountT.Id_client = "
    "Clients.ID) LEFT JOIN Account ON AccountT.Id = Account.Id_main) LEFT JOIN AccountOrg ON AccountT.Id_organ = AccountOrg.Id "
    "WHERE AccountT.Id <>0";
// A debt is SumA less SumP, and the test against zero keeps overpayments, which come out negative,
// while dropping settled accounts. With 100 and 40 Borg is 60; with 30 and 80 it is -50.
const QString kDebtSelect =
    "SELECT DISTINCT AccountT.Id, AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, AccountT.Sum, AccountT.SumA, "
    "AccountT.SumP,(AccountT.SumA - AccountT.SumP) as Borg, AccountT.Remark FROM (AccountT LEFT JOIN Clients ON "
    "AccountT.Id_client = Clients.ID) LEFT JOIN Account ON AccountT.Id = Account.Id_main WHERE (AccountT.SumA - AccountT.SumP)<>0";
// Starts from accounts that have at least one document, through the inner join to AccountActT.
// AccountAct is joined only so that its lines can be filtered, and DISTINCT again removes the
// repeats this causes.
const QString kDocumentSelect =
    "SELECT DISTINCT AccountT.Id, AccountActT.Id, AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, "
    "DocsTypes.Description, AccountActT.Number, AccountActT.Date, AccountActT.Sum, AccountActT.[Yes], AccountActT.Remark FROM "
    "(((AccountT INNER JOIN AccountActT ON AccountT.Id = AccountActT.Id_main) LEFT JOIN Clients ON AccountT.Id_client = "
    "Clients.ID) LEFT JOIN AccountAct ON AccountActT.Id = AccountAct.Id_main) LEFT JOIN DocsTypes ON AccountActT.TypeDoc = "
    "DocsTypes.Id WHERE (AccountActT.Id)<>0";
// Pos is counted by a subquery for each act, so the lines need no join and cannot multiply the
// rows. AccountOrg appears twice: once for the prefix of the act's own number and once, as
// AccountOrg_1, for the prefix belonging to the account of the bound document. The left joins keep
// acts that have no bound document, but an act whose type is missing from DocsTypes is not listed.
const QString kHandOverSelect =
    "SELECT DISTINCT VcartT.Id,VcartT.Type, DocsTypes.Description, AccountOrg.Prefix & ' '& VcartT.Number AS NA, VcartT.Date, "
    "Clients.ID, Clients.Name,  (SELECT Count(Vcart.Id) AS [Count-Id] From Vcart WHERE (((Vcart.Id_main)= VcartT.Id))) as "
    "Pos,[AccountOrg_1].[Prefix] & ' ' & [AccountActT].[Number] AS D,VcartT.Remark  FROM ((AccountT RIGHT JOIN (((VcartT LEFT "
    "JOIN Clients ON VcartT.Id_client = Clients.ID) LEFT JOIN AccountOrg ON VcartT.Id_organ = AccountOrg.Id) LEFT JOIN "
    "AccountActT ON VcartT.Id_actT = AccountActT.Id) ON AccountT.Id = AccountActT.Id_main) LEFT JOIN AccountOrg AS AccountOrg_1 "
    "ON AccountT.Id_organ = AccountOrg_1.Id) INNER JOIN DocsTypes ON VcartT.Type = DocsTypes.Id  WHERE (VcartT.Id <>0)";

// The sales counterpart of the table above. Passing an id, 21 here, makes a function drop the
// period, the client, the position filters and the sorting, and ask for that one record. The debts
// text has no period even without an id, and the hand-over text takes only the period and the
// client.
std::vector<Text> salesTexts() {
  const JournalFilters f = everyFilter();
  // Payments and documents return the SQL together with its parameters, because the typed number
  // is bound and not written into the text. They are built once up front so that the text and the
  // parameters in an entry come from the same call.
  const JournalQuery payments = PaymentJournalSql(f);
  // The 0 means no single record, and true asks only for documents not yet received back, which
  // adds the condition on the Yes column.
  const JournalQuery documents = DocumentJournalSql(f, 0, true);
  const JournalQuery oneDocument = DocumentJournalSql(f, 21);
  return {
      {"Счета", AccountJournalSql(f),
       kAccountSelect + " AND (AccountT.Date) Between " + kStart + " And " + kEnd + " AND Clients.Id = 3" + kLineFilters +
           " ORDER BY AccountT.Date",
       {}},
      {"Счет", AccountJournalSql(f, 21), kAccountSelect + " AND AccountT.Id = 21", {}},
      {"Долги", DebtJournalSql(f), kDebtSelect + " AND Clients.Id = 3" + kLineFilters + " ORDER BY AccountT.Date", {}},
      {"Долг", DebtJournalSql(f, 21), kDebtSelect + " AND AccountT.Id = 21", {}},
      {"Проплаты", payments.sql,
       "SELECT DISTINCT AccountT.Id, AccountPay.Id, AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, AccountPay.Date, "
       "AccountPay.Sum, AccountPayType.Name, AccountPay.Remark FROM (((AccountT LEFT JOIN Clients ON AccountT.Id_client = "
       "Clients.ID) INNER JOIN Account ON AccountT.Id = Account.Id_main) INNER JOIN AccountPay ON AccountT.Id = AccountPay.Id_main) "
       "LEFT JOIN AccountPayType ON AccountPay.Id_Type = AccountPayType.Id WHERE (AccountPay.Date) Between " + kStart + " And " +
           kEnd + " AND Clients.Id = 3 AND AccountT.Number = ?" + kLineFilters + " ORDER BY AccountPay.Date",
       payments.params},
      {"Отсутствие документов", documents.sql,
       kDocumentSelect + " AND (AccountActT.[Yes]=0) AND (AccountActT.Date) Between " + kStart + " And " + kEnd +
           " AND Clients.Id = 3 AND AccountActT.Number = ? AND AccountAct.Id_groupe = 11 AND AccountAct.Id_Tovar = 12 AND "
           "AccountAct.Id_Tovar = 7 AND AccountAct.Id_groupe = -1 ORDER BY AccountActT.Date",
       documents.params},
      {"Документ", oneDocument.sql, kDocumentSelect + " AND (AccountActT.Id) = 21", oneDocument.params},
      {"Отгрузка", HandOverJournalSql(f),
       kHandOverSelect + " AND (VcartT.Date) Between " + kStart + " And " + kEnd + " AND Clients.Id = 3 ORDER BY VcartT.Date", {}},
      {"Акт", HandOverJournalSql(f, 21), kHandOverSelect + " AND VcartT.Id = 21", {}},
      {"Прайс комплектовка", GoodsPriceSql(f),
       "SELECT Tovars.Id, TovarsGroupe.Name, Tovars.Name, TovarsUnit.Name, Tovars.PriceSale, Tovars.LastPrice FROM (TovarsGroupe "
       "INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id WHERE "
       "Tovars.Id <> 0 AND TovarsGroupe.Id = 11 AND Tovars.Id = 12 ORDER BY TovarsGroupe.Name, Tovars.Name",
       {}},
      {"Прайс картриджи", CartPriceSql(f),
       "SELECT CartModels.Id,CartType.Name, CartManuf.Name,  CartModels.Name, TovarsSpecType.Id, TovarsSpec.Price, "
       "TovarsSpec.PriceVK  FROM TovarsSpecType INNER JOIN ((CartManuf INNER JOIN (CartType INNER JOIN CartModels ON CartType.Id "
       "= CartModels.Type) ON CartManuf.Id = CartModels.Manuf) INNER JOIN TovarsSpec ON CartModels.Id = TovarsSpec.Id_main) ON "
       "TovarsSpecType.Id = TovarsSpec.Id_type  WHERE CartModels.Id <>0 AND CartModels.Manuf = 5 AND CartModels.Type = 6 AND "
       "CartModels.Id = 7 ORDER BY CartManuf.Name, CartModels.Name, TovarsSpecType.Id",
       {}},
      {"Типы спецификаций", CartPriceTypesSql(), "SELECT TovarsSpecType.Id, TovarsSpecType.Name From TovarsSpecType ", {}},
      {"Цены ВК", CartPriceExchangeFundSql(),
       "SELECT Count(TovarsSpec.Id) AS [Count] From TovarsSpec WHERE (((TovarsSpec.PriceVK)>0))", {}},
  };
}

using JournalTexts = UpgradedDatabaseTest;

// Collects both tables into one list, compares each built text with its literal, then runs the
// built and the older form against the database. Rows are not checked here, so an empty result
// passes; what the journals return is a matter for tests with data.
TEST_F(JournalTexts, ComponentsAndSalesTextsAreTheJournalsOwnAndRunOnTheCurrentSchema) {
  std::vector<Text> texts = goodsTexts();
  for (Text& t : salesTexts()) texts.push_back(std::move(t));
  for (const Text& t : texts) {
    // A non-fatal check, so after a mismatch the text is still run and the remaining journals are
    // still covered.
    EXPECT_EQ(t.built, t.expected) << t.name;
    // The older forms: midnight of the last day, the typed number in quotes.
    QString older = t.expected;
    // Works on a copy of the expected text. A journal without a period or a number is left as it
    // is and simply runs in the same form again. The document number needs its own replacement on
    // the next line, because "AccountT.Number" does not occur inside "AccountActT.Number".
    older.replace(kEnd, "#03/31/2026#").replace("AccountT.Number = ?", "AccountT.Number = '12'");
    older.replace("AccountActT.Number = ?", "AccountActT.Number = '12'");
    // The older form is paired with an empty parameter list since the replacements leave no
    // question mark in it. Both pairs must have the same type, QString with dao::Params, or the
    // braced list does not compile.
    for (const auto& [sql, params] : {std::pair{t.built, t.params}, std::pair{older, dao::Params{}}}) {
      try {
        dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
        // Reads through to the end, so an error raised only while moving over the rows reaches the
        // same handler as one raised on opening.
        for (; !rs.Eof(); rs.MoveNext()) {
        }
      } catch (const vb::Error& e) {
        // Adds a failure that names the journal and prints the SQL, then goes on with the next
        // form. Only vb::Error is handled in this way.
        ADD_FAILURE() << t.name << ": " << e.number() << " " << e.description().toStdString() << "\n" << sql.toStdString();
      }
    }
  }
  // Index 4 is the payments entry, counted from 0, so inserting an entry before it in salesTexts
  // breaks this check. The parameters are copied because the vector is a temporary that is gone
  // after this statement.
  const dao::Params typed = salesTexts()[4].params;
  // Has to be fatal, because the next line reads element 0. The value must arrive as typed,
  // without the quotes that the older text put around it.
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].toString(), "12");
}

}  // namespace
