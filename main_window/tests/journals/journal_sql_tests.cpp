// The SQL texts of the journals, built without a window, against the texts the journals
// are known to run: the pieces below are the program's own, in their order, with the
// period ending at the last second of its last day in every journal.
#include <gtest/gtest.h>

#include "VbError.h"
#include "main_window/CartridgeJournal.h"
#include "main_window/Dashboards.h"
#include "main_window/ServiceJournals.h"
#include "main_window/SpecJournals.h"
#include "main_window/TaskJournal.h"
#include "testutils.h"
#include "../journal_period.h"

namespace {

using journaltest::kEnd;
using journaltest::kStart;
using journaltest::march;

JournalFilters everyFilter(std::int16_t userStatus = 1) {
  JournalFilters f = march(userStatus);
  f.mark = 4;
  f.clientGroup = 2;
  f.client = 3;
  f.manuf = 5;
  f.type = 6;
  f.cart = 7;
  f.worker = 8;
  return f;
}

// ---- the cartridge journal

const QString kGoodsCost =
    "(SELECT Sum(WHOutput.QTY*WHInput.Price) AS SS FROM WHInput INNER JOIN WHOutput ON WHInput.Id = WHOutput.Id_Input WHERE "
    "(((WHOutput.Type)=2) AND ((WHOutput.Id_main)=CartCardsTable.Id)))";
const QString kWorksCost = "(SELECT Sum(WorkOutput.Sum) AS [SS] FROM WorkOutput WHERE (WorkOutput.Id_main = CartCardsTable.Id))";
const QString kCost = " IIF(ISNULL(" + kGoodsCost + "),0 , " + kGoodsCost + ") + IIF(ISNULL(" + kWorksCost + "),0 , " +
                      kWorksCost + ")";

QString workFields(const QString& id0, const QString& id8) {
  return id0 + ", CartCards.BarCode, CartCardsTable.Id, CartManuf.Name, CartCardsTable.Id_actT, CartType.Name, CartModels.Id, "
               "CartModels.Name, " + id8 + ", ClientsGroupe.Color, Clients.Name, Format(CartCardsTable.FirstDate,'dd.mm.yyyy "
               "hh:nn'), Workers.Id, Format(CartCardsTable.WorkDate,'dd.mm.yyyy hh:nn') AS DW, TovarsSpecType.Color, "
               "[TovarsSpecType].[Name] & '#'& [TovarsSpec].[Version] AS Spec, Format(CartCardsTable.LastDate,'dd.mm.yyyy hh:nn')";
}

const QString kAdminSelect = "SELECT DISTINCT " + workFields("CartCards.Id", "Clients.Id") + ", " + kCost +
                             " AS SS, CartCards.Remark, TovarsSpec.Id_type, CartCards.Eternal";
const QString kUserSelect = "SELECT " + workFields("CartCards.ID", "Clients.ID") +
                            ", Workers.Name, CartCards.Remark, CartCardsTable.Id_actT, CartCards.Eternal, CartCardsTable.Id, "
                            "CartCards.Eternal";

const QString kAdminFrom =
    "FROM (((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON CartModels.Type = "
    "CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN (ClientsGroupe RIGHT JOIN (((((CartCardsTable "
    "LEFT JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = "
    "TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) LEFT JOIN WHOutput ON CartCardsTable.Id = "
    "WHOutput.Id_main) LEFT JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) LEFT JOIN Clients ON CartCardsTable.Client = "
    "Clients.ID) ON ClientsGroupe.Id = Clients.Id_main) ON CartCards.ID = CartCardsTable.Id_main";
const QString kAdminFrom19 =
    "FROM ClientsGroupe RIGHT JOIN ((((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON "
    "CartModels.Type = CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN ((((((CartCardsTable LEFT "
    "JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = "
    "TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) LEFT JOIN WHOutput ON CartCardsTable.Id = "
    "WHOutput.Id_main) LEFT JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) LEFT JOIN Clients ON CartCardsTable.Client = "
    "Clients.ID) LEFT JOIN CartCardsAdvice ON CartCardsTable.Advice = CartCardsAdvice.Name) ON CartCards.ID = "
    "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
const QString kUserFrom =
    "FROM ClientsGroupe RIGHT JOIN ((((CartModels RIGHT JOIN CartCards ON CartModels.Id = CartCards.Model) LEFT JOIN CartType ON "
    "CartModels.Type = CartType.Id) LEFT JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN ((((CartCardsTable LEFT "
    "JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = "
    "TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) LEFT JOIN Clients ON CartCardsTable.Client = "
    "Clients.ID) LEFT JOIN CartCardsAdvice ON CartCardsTable.Advice = CartCardsAdvice.Name) ON CartCards.ID = "
    "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
const QString kUndoneFrom =
    "FROM ClientsGroupe RIGHT JOIN ((((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON "
    "CartModels.Type = CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN (((CartCardsTable LEFT "
    "JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = "
    "TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) LEFT JOIN Clients ON CartCardsTable.Client = "
    "Clients.ID) ON CartCards.ID = CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
const QString kDefectsFrom =
    "FROM ClientsGroupe RIGHT JOIN ((((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON "
    "CartModels.Type = CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN ((((CartCardsTable LEFT "
    "JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = "
    "TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) INNER JOIN CartCardsDefects ON "
    "CartCardsTable.DefectReason = CartCardsDefects.ID) LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID) ON CartCards.ID = "
    "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
const QString kTransfersFrom =
    "FROM (((CartBill INNER JOIN CartBillT ON CartBill.Id_main = CartBillT.Id) INNER JOIN (Clients RIGHT JOIN (((CartModels INNER "
    "JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON CartModels.Type = CartType.Id) INNER JOIN CartManuf "
    "ON CartModels.Manuf = CartManuf.Id) ON Clients.Id = CartCards.Client) ON CartBill.Card = CartCards.Id) LEFT JOIN Workers ON "
    "CartBillT.WorkerFrom = Workers.Id) LEFT JOIN Workers AS Workers_1 ON CartBillT.WorkerTo = Workers_1.Id";
const QString kWebFrom =
    "FROM tWWW INNER JOIN (Clients RIGHT JOIN (((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN "
    "CartType ON CartModels.Type = CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) ON Clients.Id = "
    "CartCards.Client) ON tWWW.Id_main = CartCards.Id";
const QString kCardFields =
    "CartCards.Id, CartCards.BarCode, CartManuf.Id, CartManuf.Name, CartType.Id, CartType.Name, CartModels.Id, CartModels.Name, "
    "Clients.Id, Clients.Id_main, Clients.Name, ";
const QString kCommonFilters = " AND Clients.Id_main = 2 AND Clients.Id = 3 AND CartManuf.Id = 5 AND CartType.Id = 6 AND "
                               "CartModels.Id = 7";

struct CartridgeCase {
  const char* name;
  std::int16_t kind;
  JournalFilters filters;
  std::int32_t card;
  QString expected;
};

std::vector<CartridgeCase> cartridgeCases() {
  std::vector<CartridgeCase> c;
  {
    JournalFilters f = everyFilter();
    f.exchangeFundOnly = true;
    c.push_back({"administrator, all works, every filter and ВК", kJournalAll, f, 0,
                 kAdminSelect + ",Clients.Id_main " + kAdminFrom + " WHERE CartCardsTable.FirstDate Between " + kStart +
                     " And " + kEnd + " AND CartCardsTable.TestMark = 4" + kCommonFilters +
                     " AND  Workers.Id = 8 AND CartCards.Eternal = -1 ORDER BY CartCards.BarCode"});
  }
  {
    JournalFilters f = march();
    f.dateBasis = 1;  // the unissued view lists by reception all the same
    f.barCodeDescending = true;
    c.push_back({"administrator, unissued, issue basis, barcodes descending", kJournalUnissued, f, 0,
                 kAdminSelect + ",Clients.Id_main " + kAdminFrom + " WHERE CartCardsTable.FirstDate Between " + kStart +
                     " And " + kEnd + " AND ((CartCardsTable.LastDate) > " + kEnd +
                     " Or (CartCardsTable.LastDate) Is Null)  AND not  isnull(TovarsSpec.ID_TYPE) ORDER BY CartCards.BarCode DESC"});
  }
  {
    JournalFilters f = march();
    f.dateBasis = 2;
    f.mark = -1;
    f.exchangeFundOnly = true;  // no effect outside the view "Все"
    c.push_back({"administrator, written off, work basis, works without a mark", kJournalWrittenOff, f, 0,
                 kAdminSelect + " ,Clients.Id_main " + kAdminFrom19 + " WHERE (CartCardsTable.WorkDate) Between " + kStart +
                     " And " + kEnd + "  AND CartCardsAdvice.WriteOff = True  AND (((CartCardsTable.TestMark) Is Null) OR "
                                      "(CartCardsTable.TestMark = 0)) ORDER BY CartCards.BarCode"});
  }
  {
    JournalFilters f = march(2);
    f.dateBasis = 1;
    f.worker = 8;
    f.specType = 3;
    c.push_back({"worker, one TovarsSpecType, issue basis", kJournalSpecType, f, 0,
                 kUserSelect + " " + kUserFrom + " WHERE CartCardsTable.LastDate Between " + kStart + " And " + kEnd +
                     " AND  Workers.Id = 8 AND  TovarsSpec.ID_TYPE = 3 ORDER BY CartCards.BarCode"});
  }
  {
    JournalFilters f = march();
    f.dateBasis = 1;
    c.push_back({"undone, issue basis taken as reception", kJournalUndone, f, 0,
                 "SELECT " + workFields("CartCards.Id", "Clients.Id").section(", Format(CartCardsTable.WorkDate", 0, 0) +
                     ", CartCardsTable.Advice, TovarsSpec.Id_type, '' as Spec, Workers.Name, CartCards.Remark, "
                     "CartCards.Eternal, CartCards.Id " + kUndoneFrom + " WHERE CartCardsTable.FirstDate Between " + kStart +
                     " And " + kEnd + " AND  isnull(TovarsSpec.ID_TYPE) AND  isnull(CartCardsTable.LastDate) ORDER BY "
                                      "CartCards.BarCode"});
  }
  {
    JournalFilters f = everyFilter();
    f.barCode = " 000123";
    c.push_back({"defects of the card a barcode found: no period, no filters", kJournalDefects, f, 42,
                 "SELECT " + workFields("CartCards.Id", "Clients.Id") +
                     ", Workers.Name, [CartCardsDefects].[Reason], [CartCards].[Remark], CartCardsTable.Id_actT, "
                     "CartCardsTable.Id, CartCards.Eternal " + kDefectsFrom + " WHERE CartCards.Id = 42 ORDER BY CartCards.BarCode"});
  }
  {
    JournalFilters f = everyFilter();
    c.push_back({"transfers: no mark filter, the worker who handed over", kJournalTransfers, f, 0,
                 "SELECT " + kCardFields +
                     "CartBillT.DateBill, Workers.Id, Workers.Name, Workers_1.Id, CartBillT.Id, Workers_1.Name, "
                     "CartBillT.Remark, CartCards.Eternal, CartCards.Id " + kTransfersFrom + " WHERE DateBill Between " +
                     kStart + " And " + kEnd + kCommonFilters + " AND  Workers.Id = 8 ORDER BY DateBill"});
  }
  {
    JournalFilters f = everyFilter();
    c.push_back({"web views: neither the mark nor the worker", kJournalWebViews, f, 0,
                 "SELECT " + kCardFields +
                     "tWWW.Date, tWWW.Date, tWWW.Date, tWWW.Date, tWWW.Date, tWWW.IP, CartCards.Remark, CartCards.Eternal, "
                     "CartCards.Id " + kWebFrom + " WHERE tWWW.Date Between " + kStart + " And " + kEnd + kCommonFilters +
                     " ORDER BY tWWW.Date"});
  }
  {
    JournalFilters f = everyFilter(4);
    f.barCode = "XYZ";
    c.push_back({"a barcode that found no card lists every card", kJournalAll, f, 0,
                 kUserSelect + " " + kUserFrom + " WHERE CartCards.Id >0  ORDER BY CartCards.BarCode"});
  }
  {
    JournalFilters f = march();
    f.costSums = false;
    c.push_back({"administrator without cost sums sees the TovarsSpec price", kJournalAll, f, 0,
                 kAdminSelect.section(", " + kCost, 0, 0) + ", [TovarsSpec].[Price] AS SS, CartCards.Remark, "
                     "TovarsSpec.Id_type, CartCards.Eternal,Clients.Id_main " + kAdminFrom +
                     " WHERE CartCardsTable.FirstDate Between " + kStart + " And " + kEnd + " ORDER BY CartCards.BarCode"});
  }
  return c;
}

TEST(CartridgeJournalSql, EachViewAndFilterSet) {
  for (const CartridgeCase& c : cartridgeCases())
    EXPECT_EQ(CartridgeJournalSql(c.kind, c.filters, c.card), c.expected) << c.name;
}

TEST(CartridgeJournalSql, ATovarsSpecTypeViewWithoutATypeFails) {
  try {
    CartridgeJournalSql(kJournalSpecType, march());
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 381);
  }
  JournalFilters byCard = march();
  byCard.barCode = "TST1";
  EXPECT_NO_THROW(CartridgeJournalSql(kJournalSpecType, byCard, 5));  // the list is not read then
}

// ---- TovarsSpec rows, exchange fund and goods spent on cartridges

const QString kModelFilters = " AND CartManuf.Id = 5 AND CartType.Id = 6 AND CartModels.Id = 7";
const QString kByModel = " ORDER BY CartManuf.Name, CartType.Name, CartModels.Name";

TEST(SpecJournalSql, TovarsSpecRowsOfThePeriodUpToItsLastSecond) {
  EXPECT_EQ(SpecJournalSql(everyFilter()),
            "SELECT TovarsSpec.Id, CartManuf.Id, CartManuf.Name,CartType.Id,  CartType.Name,CartModels.Id, CartModels.Name, "
            "TovarsSpecType.Name, TovarsSpec.Version, TovarSpecStatus.Name, TovarsSpec.Init, TovarsSpec.Remark , "
            "TovarsSpec.Remark,TovarsSpecType.Color  FROM CartType INNER JOIN ((TovarSpecStatus INNER JOIN (TovarsSpecType INNER "
            "JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON TovarSpecStatus.Id = TovarsSpec.Id_status) INNER JOIN "
            "(CartManuf INNER JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON TovarsSpec.Id_main = CartModels.Id) ON "
            "CartType.Id = CartModels.Type  WHERE TovarsSpec.Init Between " + kStart + " And " + kEnd + kModelFilters + kByModel);
}

TEST(SpecJournalSql, ExchangeFundByState) {
  const QString base =
      "SELECT DISTINCT CartCards.ID, CartManuf.Id, CartCards.BarCode, CartManuf.Name, CartType.Id, CartType.Name, "
      "ClientsGroupe.Color, CartModels.Name,Clients.Name, Count(CartCardsTable_1.Id) AS [Count-Id], "
      "CartCards.Remark,TovarsSpecType.Color,CartCards.Eternal FROM ClientsGroupe RIGHT JOIN ((Clients INNER JOIN ((CartCards LEFT "
      "JOIN (CartType RIGHT JOIN (CartManuf RIGHT JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON CartType.Id = "
      "CartModels.Type) ON CartCards.Model = CartModels.Id) LEFT JOIN CartCardsTable AS CartCardsTable_1 ON CartCards.ID = "
      "CartCardsTable_1.Id_main) ON Clients.ID = CartCards.Client) LEFT JOIN (TovarsSpecType RIGHT JOIN (CartCardsTable LEFT JOIN "
      "TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCards.ID = "
      "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
  const QString groups =
      " AND Clients.Id_main = 2 AND Clients.Id = 3 AND  CartCardsTable.Worker = 8 GROUP BY CartCards.ID, CartManuf.Id, "
      "CartCards.BarCode, CartManuf.Name, CartType.Id, CartType.Name, ClientsGroupe.Color, CartModels.Name,Clients.Name, "
      "CartCards.Remark, CartCardsTable.Id, CartCards.Eternal,TovarsSpecType.Color,CartCards.Eternal,CartManuf.Id, "
      "CartType.Id,CartModels.Id HAVING (((CartCardsTable.Id) In (SELECT Max(CartCardsTable.Id) AS [Max-Id] From CartCardsTable "
      "Where (((CartCardsTable.ID_main) = CartCards.ID)))) AND ((CartCards.Eternal)=True))" + kModelFilters + kByModel;
  const struct {
    ExchangeFundState state;
    std::int16_t kind;
    QString where;
  } cases[] = {
      {ExchangeFundState::All, kJournalFundAll, " Where (((CartCardsTable.LastDate) Is  Null))"},
      {ExchangeFundState::Ready, kJournalFundReady,
       " Where (((CartCardsTable.LastDate) Is Null))  AND ((TovarsSpec.Id) Is Not Null) AND CartCardsTable.TestMark = 4"},
      {ExchangeFundState::NotReady, kJournalFundNotReady,
       " Where (((CartCardsTable.LastDate) Is Null)) AND ((TovarsSpec.Id) Is Null)"},
      {ExchangeFundState::AtClient, kJournalFundAtClient,
       " Where (((CartCardsTable.LastDate) Is Not Null)) AND ((TovarsSpec.Id) Is Not Null) AND CartCardsTable.TestMark = 4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExchangeFundStateOfKind(c.kind), c.state);
    EXPECT_EQ(ExchangeFundSql(c.state, everyFilter()), base + c.where + groups) << c.kind;
  }
}

TEST(SpecJournalSql, ExchangeFundMinimumAndGoodsSpentOnCartridges) {
  EXPECT_EQ(ExchangeFundMinimumSql(everyFilter()),
            "SELECT CartManuf.Id, CartManuf.Name, CartType.Id, CartType.Name, CartModels.Id, CartModels.Name, 0 AS "
            "RD,CartModels.MinZap, 0 AS PROD,0 AS RD_NO FROM CartType INNER JOIN (CartManuf INNER JOIN CartModels ON CartManuf.Id = "
            "CartModels.Manuf) ON CartType.Id = CartModels.Type  Where (((CartModels.MinZap) > 0))" + kModelFilters + kByModel);

  JournalFilters f = everyFilter();
  f.goodsGroup = 11;
  f.goods = 12;
  f.wh = 13;
  f.exchangeFundSpendOnly = true;
  EXPECT_EQ(CartridgeGoodsSql(f),
            "SELECT WHOutput.Id, WHOutput.Init, CartModels.Name, CartCards.BarCode, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name "
            "AS GroupeN, Tovars.Id AS GoodId, Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN, WHOutput.QTY, WHInput.Price, "
            "WHOutput.QTY*WHInput.Price AS SS,Clients.Name, Workers.Id, Workers.Name AS WorkerN, WHOutput.Id_main, "
            "TovarsSpecType.Color, WHInputT.WH FROM ((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER "
            "JOIN ((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
            "Tovars.Id_unit) INNER JOIN ((WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main) INNER JOIN (TovarsSpecType "
            "RIGHT JOIN (((CartCardsTable LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) INNER JOIN WHOutput ON "
            "CartCardsTable.Id = WHOutput.Id_main) LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) ON "
            "TovarsSpecType.Id = TovarsSpec.Id_type) ON WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar) ON "
            "CartCards.ID = CartCardsTable.Id_main) LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID WHERE WHOutput.Init "
            "Between " + kStart + " And " + kEnd + " AND TovarsGroupe.Id = 11 AND Tovars.Id = 12 AND  Workers.Id = 8 AND  "
            "WHInputT.WH = 13 AND ((WHOutput.Type)=2) AND ((CartCards.Eternal)= -1) ORDER BY WHOutput.Id_main");
}

// ---- the service centre

const QString kRepairsSelect =
    "SELECT AppCards.ID, AppCards.Serial, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, AppRepair.DateFirst, "
    "AppRepair.DateLast, AppState.Name, AppRepair.Remark, AppRepair.Ready, AppRepair.Id, AppRepair.Id_actT, Clients.ID, "
    "ClientsGroupe.Color AS ColorGroupe, AppState.Color AS ColorState FROM ((AppTypes INNER JOIN (CartManuf INNER JOIN (AppModels "
    "INNER JOIN (AppCards INNER JOIN AppRepair ON AppCards.ID = AppRepair.Cart) ON AppModels.Id = AppCards.Model) ON "
    "CartManuf.Id = AppModels.Manuf) ON AppTypes.Id = AppModels.Type) INNER JOIN (ClientsGroupe INNER JOIN Clients ON "
    "ClientsGroupe.Id = Clients.Id_main) ON AppCards.Client = Clients.ID) LEFT JOIN AppState ON AppRepair.Id_state = "
    "AppState.Id ";
const QString kApparatusFilters =
    " AND CartManuf.Id = 5 AND AppTypes.Id = 6 AND AppModels.Id = 7 AND Clients.Id_main = 2 AND Clients.Id = 3";

TEST(ServiceJournalSql, RepairsByViewBasisAndSerial) {
  JournalFilters f = everyFilter();
  f.serviceOption = kServiceInRepair;
  EXPECT_EQ(ServiceJournalSql(f), kRepairsSelect + " Where (((AppRepair.DateFirst) between " + kStart + " AND " + kEnd + "))" +
                                      kApparatusFilters +
                                      " AND  (AppRepair.WorkerOut = 8) AND  AppRepair.Out = 0  AND  AppRepair.Ready = 0 ORDER "
                                      "BY AppRepair.DateFirst DESC");
  f = march();
  f.serviceDateBasis = 1;
  f.serviceOption = kServiceUnpaid;
  EXPECT_EQ(ServiceJournalSql(f), kRepairsSelect + " Where (((AppRepair.DateLast) between " + kStart + " AND " + kEnd + "))" +
                                      " AND  AppRepair.Pay = 0  ORDER BY AppRepair.DateFirst DESC");
  f = everyFilter();
  f.serviceOption = kServiceReadyNotIssued;
  f.barCode = "SN-1";
  EXPECT_EQ(ServiceJournalSql(f, 9), kRepairsSelect + " WHERE AppCards.Id = 9");
  EXPECT_EQ(ServiceJournalSql(f, 0), kRepairsSelect + " WHERE AppCards.Id > 0 ");
}

TEST(ServiceJournalSql, GoodsStockIssuesAndAccessories) {
  const JournalFilters f = everyFilter();
  EXPECT_EQ(ServiceGoodsSql(f),
            "SELECT AppCards.Id, AppCards.Serial, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, "
            "AppRepaireTovars.Init, TovarsGroupe.Name, Tovars.Name FROM (((AppTypes INNER JOIN (CartManuf INNER JOIN (AppModels "
            "INNER JOIN AppCards ON AppModels.Id = AppCards.Model) ON CartManuf.Id = AppModels.Manuf) ON AppTypes.Id = "
            "AppModels.Type) INNER JOIN (ClientsGroupe INNER JOIN Clients ON ClientsGroupe.Id = Clients.Id_main) ON "
            "AppCards.Client = Clients.Id) INNER JOIN AppRepaireTovars ON AppCards.Id = AppRepaireTovars.ID_main) INNER JOIN "
            "(Tovars INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) ON AppRepaireTovars.Tovar = Tovars.Id Where "
            "(((AppRepaireTovars.Init) between " + kStart + " AND " + kEnd + "))" + kApparatusFilters +
                " ORDER BY AppRepaireTovars.Init DESC");
  EXPECT_EQ(ServiceStockIssuesSql(f),
            "SELECT AppCards.ID, WHOutputT.Date, Clients.Name, AppModels.Name, AppCards.Serial, TovarsGroupe.Name, Tovars.Id, "
            "Tovars.Name, TovarsUnit.Name, WHOutput.QTY, WHInput.Price, [WHoutput.QTY]*[WHInput.Price] AS SS, "
            "WHOutputT.Id_Worker,WHInput.ID, Workers.Name FROM Workers INNER JOIN (TovarsUnit RIGHT JOIN ((TovarsGroupe INNER "
            "JOIN (Clients INNER JOIN (AppCards INNER JOIN (Tovars INNER JOIN (WHInput INNER JOIN (WHOutputT INNER JOIN WHOutput "
            "ON WHOutputT.Id = WHOutput.Id_main) ON WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar) ON "
            "AppCards.ID = WHOutputT.Id_srvT) ON Clients.ID = AppCards.Client) ON TovarsGroupe.Id = Tovars.Id_main) INNER JOIN "
            "AppModels ON AppCards.Model = AppModels.Id) ON TovarsUnit.Id = Tovars.Id_unit) ON Workers.Id = WHOutputT.Id_Worker  "
            "Where (((WHOutputT.Date) between " + kStart + " AND " + kEnd + ") AND (WHOutput.Type) = 1) AND AppModels.Manuf = 5 "
            "AND AppModels.Type = 6 AND AppModels.Id = 7 AND Clients.Id_main = 2 AND Clients.Id = 3 ORDER BY WHOutputT.Date DESC");
  EXPECT_EQ(ServiceAccessoriesSql(f),
            "SELECT AppCards.Id, AppCards.Serial, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, "
            "AppRepair.DateFirst, AppRepair.DateLast, AppAccess.Name, AppRepair.Ready FROM (((AppTypes INNER JOIN (CartManuf "
            "INNER JOIN (AppModels INNER JOIN (AppCards INNER JOIN AppRepair ON AppCards.Id = AppRepair.Cart) ON AppModels.Id = "
            "AppCards.Model) ON CartManuf.Id = AppModels.Manuf) ON AppTypes.Id = AppModels.Type) INNER JOIN (ClientsGroupe INNER "
            "JOIN Clients ON ClientsGroupe.Id = Clients.Id_main) ON AppCards.Client = Clients.Id) INNER JOIN AppRepaireAccs ON "
            "AppRepair.Id = AppRepaireAccs.ID_main) INNER JOIN AppAccess ON AppRepaireAccs.Access = AppAccess.Id  Where "
            "(((AppRepair.DateFirst) between " + kStart + " AND " + kEnd + "))" + kApparatusFilters +
                " AND  (AppRepair.WorkerIn = 8 OR AppRepair.WorkerOut = 8) ORDER BY AppRepair.DateFirst DESC");
}

// ---- tasks, dashboards and profit

TEST(TaskJournalSql, TheJournalOfThePeriodAndOneTask) {
  const QString select =
      "SELECT tsk_Main.Id,tsk_Main.Id,  Modules.Name, tsk_Main.DateTask, tsk_Type.Name, tsk_Priority.Name, tsk_Status.Name, "
      "Clients.Name, tsk_Main.Content,Workers.Id, Workers.Name, Workers_1.Name, tsk_Main.DateExecute, "
      "tsk_Main.Execute,tsk_Status.Color FROM ((((((tsk_Main INNER JOIN Modules ON tsk_Main.Module = Modules.Code) INNER JOIN "
      "tsk_Type ON tsk_Main.Type = tsk_Type.Id) INNER JOIN tsk_Priority ON tsk_Main.Priority = tsk_Priority.Id) INNER JOIN "
      "tsk_Status ON tsk_Main.Status = tsk_Status.Id) INNER JOIN Workers ON tsk_Main.User = Workers.Id) LEFT JOIN Workers AS "
      "Workers_1 ON tsk_Main.Worker = Workers_1.Id) LEFT JOIN Clients ON tsk_Main.Client = Clients.ID";
  JournalFilters f = everyFilter();
  f.module = -1;
  EXPECT_EQ(TaskJournalSql(f), select + " WHERE (((tsk_Main.DateTask) between " + kStart + " AND " + kEnd +
                                   ")) AND tsk_Main.Module = -1 AND tsk_Main.Client = 3 AND tsk_Main.Worker = 8 ORDER BY "
                                   "tsk_Main.DateTask DESC");
  EXPECT_EQ(TaskJournalSql(f, 17), select + " WHERE tsk_Main.Id = 17");
}

TEST(DashboardSql, FixedTextsAndTodayAsADate) {
  EXPECT_EQ(LimitsCartTypesSql(), "SELECT CartType.Id, CartType.Name, CartType.DayLimit,CartType.DayLimit as D1, CartType.DayLimit "
                                  "as D2,  CartType.DayLimit as D3 From CartType  ORDER BY CartType.Name ");
  EXPECT_EQ(LimitsSpecTypesSql(), "SELECT  TovarsSpecType.Id, TovarsSpecType.Name, TovarsSpecType.DayLimit,  "
                                  "TovarsSpecType.DayLimit as D1, TovarsSpecType.DayLimit as D2,TovarsSpecType.DayLimit as D3 "
                                  "FROM TovarsSpecType");
  EXPECT_EQ(MovingSql(), "SELECT WH.Id, WH.Name, '0' as D1, '0' as D2, '0' as D3  From WH ORDER BY WH.Name ");
  EXPECT_EQ(BorgsSql(), "SELECT AccountT.Id, Clients.Name, AccountT.Number,AccountT.Date,  [suma]-[sump] AS Borg FROM AccountT "
                        "INNER JOIN Clients ON AccountT.Id_client = Clients.ID  Where ((([SumA] - [SumP]) <> 0)) ORDER BY "
                        "Clients.Name");
  EXPECT_EQ(TaskBorgsSql(vb::Date::fromParts(2026, 3, 7, 15, 30)),
            "SELECT tsk_Main.Id, tsk_Main.DateTask, Workers.Name, Clients.Name, tsk_Main.Content FROM (tsk_Main LEFT JOIN "
            "Workers ON tsk_Main.Worker = Workers.Id) LEFT JOIN Clients ON tsk_Main.Client = Clients.ID  WHERE "
            "((tsk_Main.Execute)=0) AND DateDiff('d',DateExecute,#03/07/2026#)>= 0");
}

TEST(DashboardSql, ProfitOfThreePartsWithTheirFilters) {
  JournalFilters f = everyFilter();
  f.goodsGroup = 11;
  f.goods = 12;
  const QString goods =
      "SELECT WHOutput.Id, Tovars.Id_main AS Type, AccountActT.Number AS IDD, WHOutputT.Date AS D, TovarsGroupe.Name AS BC, "
      "Tovars.Name AS N, TovarsUnit.Name AS U, WHOutput.QTY AS Q, WHInput.Price AS PriceIn, [WHOutput].[QTY]*[WHInput].[Price] AS "
      "SumIn, AccountAct.Price AS PriceOut, AccountAct.Sum AS SumOut, AccountAct.Sum-[WHOutput].[QTY]*[WHInput].[Price] AS PROF, "
      "IIf(([WHOutput].[QTY]*[WHInput].[Price])=0,0,(AccountAct.Sum-[WHOutput].[QTY]*[WHInput].[Price])/([WHOutput].[QTY]*"
      "[WHInput].[Price])*100) AS REN, AccountActT.Id_main FROM (TovarsGroupe INNER JOIN (Tovars LEFT JOIN TovarsUnit ON "
      "Tovars.Id_unit = TovarsUnit.Id) ON TovarsGroupe.Id = Tovars.Id_main) INNER JOIN (WHInput INNER JOIN (AccountActT INNER JOIN "
      "((WHOutputT INNER JOIN WHOutput ON WHOutputT.Id = WHOutput.Id_main) INNER JOIN AccountAct ON WHOutput.Id_act = "
      "AccountAct.Id) ON AccountActT.Id = AccountAct.Id_main) ON WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = "
      "WHInput.Id_Tovar  WHERE (((WHOutput.Type)=1)) AND (WHOutputT.Date) Between " + kStart + " And " + kEnd +
      " AND  WHOutput.Id_srv=0 AND TovarsGroupe.Id = 11 AND Tovars.Id = 12 AND WHOutput.Id = 0";
  const QString works =
      " SELECT CartCardsTable.Id,-1 AS Type,AccountActT.Number AS IDD,   CartCardsTable.LastDate AS D, CartCards.BarCode AS BC, "
      "CartModels.Name AS N, 'шт' AS U, 1 AS Q, 0 AS PriceIn, 0 AS SumIn, AccountAct.Price AS PriceOut, AccountAct.Price AS "
      "SumOut, 0 AS PROF, 0 AS REN,AccountActT.Id_main FROM AccountActT INNER JOIN ((CartCards INNER JOIN CartModels ON "
      "CartCards.Model = CartModels.Id) INNER JOIN (CartCardsTable INNER JOIN AccountAct ON CartCardsTable.Id_actT = "
      "AccountAct.Id) ON CartCards.ID = CartCardsTable.Id_main) ON AccountActT.Id = AccountAct.Id_main WHERE "
      "(CartCardsTable.LastDate) Between " + kStart + " And " + kEnd +
      " AND CartModels.Manuf = 5 AND CartModels.Type = 6 AND CartModels.Id = 7";
  const QString repairs =
      " SELECT AppRepair.Id, -2 AS Type,AccountActT.Number AS IDD,   AppRepair.DateLast AS D, AppCards.Serial AS "
      "BC,AppTypes.Name + '  '  + CartManuf.Name + ' ' + AppModels.Name AS N, 'шт' AS U, 1 AS Q, 0 AS PriceIn, 0 AS SumIn, "
      "AccountAct.Price AS PriceOut, AccountAct.Price AS SumOut, 0 AS PROF, 0 AS REN,AccountActT.Id_main FROM CartManuf RIGHT "
      "JOIN (AppTypes RIGHT JOIN (AccountActT INNER JOIN (((AppCards INNER JOIN AppRepair ON AppCards.ID = AppRepair.Cart) INNER "
      "JOIN AppModels ON AppCards.Model = AppModels.Id) INNER JOIN AccountAct ON AppRepair.Id_actT = AccountAct.Id) ON "
      "AccountActT.Id = AccountAct.Id_main) ON AppTypes.Id = AppModels.Type) ON CartManuf.Id = AppModels.Manuf WHERE "
      "(AppRepair.DateLast) Between " + kStart + " And " + kEnd + " AND AppModels.Manuf = 5 AND AppRepair.Id = 0";
  EXPECT_EQ(ProfitSql(f), goods + " UNION " + works + " UNION " + repairs + " ORDER BY D");
}

}  // namespace
