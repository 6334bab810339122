/*
 * Supplies the SQL for exercising a journal database with Access syntax: one function returns the
 * statements that create and fill it, the other returns select texts, each paired with a number.
 * Nothing is executed here; the caller has to run the schema() list in order, on an empty
 * database, before the queries() texts can work. The two lists are tied together by the seed data,
 * because the filters name the seeded ids, dates and Russian words, and each number equals the row
 * count those seeds produce. The selects share text fragments and date limits kept as constants
 * between the two functions. Changing a seed row therefore means rechecking the queries that touch
 * its table.
 */
#include "journal_queries.h"

namespace journal {

// Tables come first and inserts after them, so the order must stay. Links between rows are written
// as a plain 1: Id is a COUNTER, which starts at 1 in a new table, so the first row inserted
// anywhere gets Id 1. The model row, for example, stores Manuf 1 and Type 1, meaning 'HP' and
// 'Лазерный'. Running the list over tables whose counters have already advanced would break these
// links, and so would inserting a new row ahead of an existing seed.
QStringList schema() {
  // Neighbouring string literals with no comma between them form one list element, which is how
  // the long statements span two lines; a comma added at such a break would cut one statement into
  // two invalid ones. Column names that clash with SQL words, such as [Date], [Password] and
  // [Sum], are bracketed. Two tables get several rows on purpose-relevant ids: CartCardsTable
  // holds visit 1, closed on 4 March, and visit 2, with neither Spec nor LastDate, while the three
  // WHOutput rows all carry Id_main 1 and differ by Type.
  return {
      "CREATE TABLE CartManuf (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE CartType (Id COUNTER, Name TEXT(50), DayLimit LONG)",
      "CREATE TABLE CartModels (Id COUNTER, Name TEXT(100), Manuf LONG, Type LONG, MinZap LONG, Weight DOUBLE)",
      "CREATE TABLE ClientsGroupe (Id COUNTER, Name TEXT(50), Color LONG)",
      "CREATE TABLE Clients (Id COUNTER, Name TEXT(255), Id_main LONG)",
      "CREATE TABLE CartCards (Id COUNTER, BarCode TEXT(50), Model LONG, Client LONG, Remark MEMO, Eternal YESNO, DatePlan TEXT(20))",
      "CREATE TABLE CartCardsTable (Id COUNTER, Id_main LONG, Spec LONG, Worker LONG, Client LONG, FirstDate DATETIME, "
      "LastDate DATETIME, WorkDate DATETIME, Id_actT LONG, TestMark SHORT, Advice TEXT(50), DefectReason LONG, DatePlan TEXT(20))",
      "CREATE TABLE TovarsSpecType (Id COUNTER, Name TEXT(50), Color LONG, DayLimit LONG)",
      "CREATE TABLE TovarsSpec (Id COUNTER, Id_main LONG, Id_type LONG, Version TEXT(20), Price CURRENCY, PriceVK CURRENCY, "
      "Id_status LONG, Init DATETIME, Remark MEMO)",
      "CREATE TABLE TovarSpecStatus (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE Workers (Id COUNTER, Name TEXT(50), [Password] TEXT(50), StatusId LONG, WH LONG, Works LONG)",
      "CREATE TABLE WorkerStatus (Id COUNTER, Status TEXT(50))",
      "CREATE TABLE WH (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE WHInputT (Id COUNTER, [Date] DATETIME, Remark MEMO, WH LONG, Id_Worker LONG, Type SHORT)",
      "CREATE TABLE WHInput (Id COUNTER, Id_main LONG, Id_Tovar LONG, QTY DOUBLE, QTYout DOUBLE, Price DOUBLE, [Sum] DOUBLE, "
      "Remark MEMO, Closed YESNO)",
      "CREATE TABLE WHOutputT (Id COUNTER, [Date] DATETIME, Id_Worker LONG, Remark MEMO)",
      "CREATE TABLE WHOutput (Id COUNTER, Id_main LONG, Id_Input LONG, QTY DOUBLE, Type SHORT, Id_InputNew LONG, Init DATETIME)",
      "CREATE TABLE WHInBills (Id COUNTER, [Date] DATETIME, Id_Worker LONG, WHfrom LONG, WHTo LONG)",
      "CREATE TABLE Tovars (Id COUNTER, Name TEXT(255), Id_main LONG, Id_unit LONG, MinZap DOUBLE, TimeDeliv LONG, "
      "LastPrice DOUBLE, PriceSale DOUBLE)",
      "CREATE TABLE TovarsGroupe (Id COUNTER, Name TEXT(50), Category TEXT(50))",
      "CREATE TABLE TovarsUnit (Id COUNTER, Name TEXT(20))",
      "CREATE TABLE AppRepair (Id COUNTER, WorkerIn LONG, WorkerOut LONG)",
      "CREATE TABLE CartCardsAdvice (Id COUNTER, Name TEXT(50), [Default] YESNO, WriteOff YESNO)",
      "CREATE TABLE CartCardsDefects (ID COUNTER, Reason TEXT(100))",
      "CREATE TABLE CartBillT (Id COUNTER, DateBill DATETIME, WorkerFrom LONG, WorkerTo LONG, Remark MEMO)",
      "CREATE TABLE CartBill (Id COUNTER, Id_main LONG, Card LONG)",
      "CREATE TABLE tWWW (Id COUNTER, Id_main LONG, [Date] DATETIME, IP TEXT(50))",
      "CREATE TABLE WorkOutput (Id COUNTER, Id_main LONG, [Sum] DOUBLE)",
      "CREATE TABLE AccountT (Id COUNTER, [Number] TEXT(20), [Date] DATETIME, Id_client LONG, [Sum] DOUBLE, SumA DOUBLE, "
      "SumP DOUBLE, Remark MEMO, Id_organ LONG)",
      "CREATE TABLE AccountOrg (Id COUNTER, Prefix TEXT(10))",
      "CREATE TABLE Account (Id COUNTER, Id_main LONG, Id_groupe LONG, Id_Tovar LONG)",
      "CREATE TABLE AccountPay (Id COUNTER, Id_main LONG, [Date] DATETIME, [Sum] DOUBLE, Id_Type LONG, Remark MEMO)",
      "CREATE TABLE AccountPayType (Id COUNTER, Name TEXT(20))",
      "CREATE TABLE AccountActT (Id COUNTER, Id_main LONG, [Number] TEXT(20), [Date] DATETIME, [Sum] DOUBLE, [Yes] YESNO, "
      "Remark MEMO, TypeDoc SHORT)",
      "CREATE TABLE AccountAct (Id COUNTER, Id_main LONG, Id_groupe LONG, Id_Tovar LONG)",
      "CREATE TABLE DocsTypes (Id COUNTER, Description TEXT(50))",
      "CREATE TABLE VcartT (Id COUNTER, Type SHORT, [Number] TEXT(20), [Date] DATETIME, Id_client LONG, Id_organ LONG, "
      "Id_actT LONG, Remark MEMO)",
      "CREATE TABLE Vcart (Id COUNTER, Id_main LONG)",
      "CREATE TABLE tsk_Main (Id COUNTER, DateTask DATETIME, Worker LONG, Client LONG, Content MEMO, Execute SHORT, DateExecute DATETIME)",
      // One of everything, linked up.
      "INSERT INTO CartManuf (Name) VALUES ('HP')",
      "INSERT INTO CartType (Name, DayLimit) VALUES ('Лазерный', 5)",
      "INSERT INTO CartModels (Name, Manuf, Type, MinZap, Weight) VALUES ('Q2612A', 1, 1, 2, 650)",
      "INSERT INTO ClientsGroupe (Name, Color) VALUES ('Организации', 255)",
      "INSERT INTO Clients (Name, Id_main) VALUES ('ООО Ромашка', 1)",
      "INSERT INTO CartCards (BarCode, Model, Client, Eternal, DatePlan) VALUES ('TST000001', 1, 1, True, '15.03.2026')",
      "INSERT INTO TovarsSpecType (Name, Color) VALUES ('Заправка', 65535)",
      "INSERT INTO TovarSpecStatus (Name) VALUES ('Действует')",
      "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Price, PriceVK, Id_status, Init) VALUES (1, 1, '1', 150, 100, 1, #03/02/2026#)",
      "INSERT INTO Workers (Name, [Password], StatusId, WH) VALUES ('Петров', '1', 1, 1)",
      "INSERT INTO WorkerStatus (Status) VALUES ('Администратор')",
      "INSERT INTO WH (Name) VALUES ('Основной')",
      "INSERT INTO CartCardsAdvice (Name, WriteOff) VALUES ('Списание', True)",
      "INSERT INTO CartCardsDefects (Reason) VALUES ('Трещина')",
      "INSERT INTO CartCardsTable (Id_main, Spec, Worker, Client, FirstDate, LastDate, WorkDate, Advice, DefectReason, DatePlan) "
      "VALUES (1, 1, 1, 1, #03/03/2026 10:00:00#, #03/04/2026 12:00:00#, #03/03/2026 15:00:00#, 'Списание', 1, '15.03.2026')",
      "INSERT INTO CartCardsTable (Id_main, Worker, Client, FirstDate) VALUES (1, 1, 1, #03/20/2026 09:00:00#)",
      "INSERT INTO TovarsGroupe (Name, Category) VALUES ('Тонер', 'Товар')",
      "INSERT INTO TovarsUnit (Name) VALUES ('г')",
      "INSERT INTO Tovars (Name, Id_main, Id_unit, MinZap, TimeDeliv, LastPrice, PriceSale) VALUES ('Тонер HP', 1, 1, 500, 3, 1.5, 2)",
      "INSERT INTO WHInputT ([Date], WH, Id_Worker, Type) VALUES (#03/01/2026#, 1, 1, 3)",
      "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, [Sum], Closed) VALUES (1, 1, 1000, 80, 1.5, 1500, False)",
      "INSERT INTO WHOutputT ([Date], Id_Worker) VALUES (#03/05/2026#, 1)",
      "INSERT INTO WHOutput (Id_main, Id_Input, QTY, Type, Init) VALUES (1, 1, 80, 2, #03/03/2026 15:00:00#)",
      "INSERT INTO WHOutput (Id_main, Id_Input, QTY, Type, Init) VALUES (1, 1, 10, 1, #03/05/2026#)",
      "INSERT INTO WHInBills ([Date], Id_Worker, WHfrom, WHTo) VALUES (#03/06/2026#, 1, 1, 1)",
      "INSERT INTO WHOutput (Id_main, Id_Input, QTY, Type, Id_InputNew) VALUES (1, 1, 5, 4, 1)",
      "INSERT INTO WorkOutput (Id_main, [Sum]) VALUES (1, 50)",
      "INSERT INTO CartBillT (DateBill, WorkerFrom, WorkerTo) VALUES (#03/10/2026#, 1, 1)",
      "INSERT INTO CartBill (Id_main, Card) VALUES (1, 1)",
      "INSERT INTO tWWW (Id_main, [Date], IP) VALUES (1, #03/11/2026#, '10.0.0.1')",
      "INSERT INTO AccountOrg (Prefix) VALUES ('СЧ')",
      "INSERT INTO AccountT ([Number], [Date], Id_client, [Sum], SumA, SumP, Id_organ) VALUES ('15', #03/12/2026#, 1, 200, 200, 50, 1)",
      "INSERT INTO Account (Id_main, Id_groupe, Id_Tovar) VALUES (1, -1, 1)",
      "INSERT INTO AccountPayType (Name) VALUES ('Нал')",
      "INSERT INTO AccountPay (Id_main, [Date], [Sum], Id_Type) VALUES (1, #03/13/2026#, 50, 1)",
      "INSERT INTO DocsTypes (Description) VALUES ('Акт выполненных работ')",
      "INSERT INTO AccountActT (Id_main, [Number], [Date], [Sum], [Yes], TypeDoc) VALUES (1, '7', #03/14/2026#, 200, False, 1)",
      "INSERT INTO AccountAct (Id_main, Id_groupe, Id_Tovar) VALUES (1, -1, 1)",
      "INSERT INTO VcartT (Type, [Number], [Date], Id_client, Id_organ, Id_actT) VALUES (1, '3', #03/15/2026#, 1, 1, 1)",
      "INSERT INTO Vcart (Id_main) VALUES (1)",
      "INSERT INTO tsk_Main (DateTask, Worker, Client, Content, Execute, DateExecute) VALUES (#03/01/2026#, 1, 1, 'Позвонить', 0, #03/05/2026#)",
  };
}

// Access reads a #...# literal month first, so this is 1 March, not 3 January. Between includes
// both ends, which matters here: the WHInputT seed is dated exactly 1 March and would be lost
// under a strict comparison.
const QString kStart = QStringLiteral("#03/01/2026#");
// Upper limit for columns that store a time of day. With the last second included, a visit stamped
// 31 March 18:00 still falls within the month.
const QString kEnd = QStringLiteral("#03/31/2026 23:59:59#");
// Used as the upper limit where the filter should take in all of 31 March without spelling out a
// time. As Between is inclusive, a stamp of exactly 1 April 00:00 matches as well.
const QString kDayAfter = QStringLiteral("#04/01/2026#");
// A date literal without a time means midnight, so this limit matches a date-only value of 31
// March but not a stamp later on that day. The seeds filtered with it all lie earlier in the
// month.
const QString kEndMidnight = QStringLiteral("#03/31/2026#");

// The cartridge journal's pieces.
const QString kSum = QStringLiteral(
    " IIF(ISNULL((SELECT Sum(WHOutput.QTY*WHInput.Price) AS SS FROM WHInput INNER JOIN WHOutput ON WHInput.Id = WHOutput.Id_Input "
    "WHERE (((WHOutput.Type)=2) AND ((WHOutput.Id_main)=CartCardsTable.Id)))),0 , (SELECT Sum(WHOutput.QTY*WHInput.Price) AS SS "
    "FROM WHInput INNER JOIN WHOutput ON WHInput.Id = WHOutput.Id_Input WHERE (((WHOutput.Type)=2) AND "
    "((WHOutput.Id_main)=CartCardsTable.Id)))) + IIF(ISNULL((SELECT Sum(WorkOutput.Sum) AS [SS] FROM WorkOutput WHERE "
    "(WorkOutput.Id_main = CartCardsTable.Id))),0 , (SELECT Sum(WorkOutput.Sum) AS [SS] FROM WorkOutput WHERE "
    "(WorkOutput.Id_main = CartCardsTable.Id)))");
// Expects CartCards.Id to be put in front of it and at least one more column after it, since it
// ends in a comma. The FROM clause must supply all the tables named here, including the spec,
// client group and worker tables. In Format, nn stands for minutes because mm is already the
// month, so visit 1 shows '03.03.2026 10:00'. Spec joins type name and version: 'Заправка #1' for
// visit 1. The & operator treats Null as empty text, so a visit without a spec still yields ' #'.
const QString kWorkFields = QStringLiteral(
    "CartCards.BarCode, CartCardsTable.Id, CartManuf.Name, CartCardsTable.Id_actT, CartType.Name, CartModels.Id, CartModels.Name, "
    "Clients.Id, ClientsGroupe.Color, Clients.Name, Format(CartCardsTable.FirstDate,'dd.mm.yyyy hh:nn'), Workers.Id, "
    "Format(CartCardsTable.WorkDate,'dd.mm.yyyy hh:nn') AS DW, TovarsSpecType.Color, [TovarsSpecType].[Name] & ' #' & "
    "[TovarsSpec].[Version] AS Spec, Format(CartCardsTable.LastDate,'dd.mm.yyyy hh:nn'), ");
// Inner joins demand a card with its model, type and maker, while outer joins keep visits that
// lack a spec, worker or client. WHOutput is joined on Id_main alone, without a Type test, so
// visit 1 meets all three seeded stock rows and comes out three times. Selects built on this
// fragment therefore need DISTINCT. The nested parentheses are required, as Access accepts only
// two operands per join. There is no leading space, so callers add one.
const QString kAdminFrom = QStringLiteral(
    "FROM (((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON CartModels.Type = "
    "CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN (ClientsGroupe RIGHT JOIN (((((CartCardsTable "
    "LEFT JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = "
    "TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) LEFT JOIN WHOutput ON CartCardsTable.Id = "
    "WHOutput.Id_main) LEFT JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) LEFT JOIN Clients ON CartCardsTable.Client = "
    "Clients.ID) ON ClientsGroupe.Id = Clients.Id_main) ON CartCards.ID = CartCardsTable.Id_main");
// Differs from kAdminFrom in two ways that matter to callers. It leaves out the stock tables, so a
// visit isn't multiplied and no DISTINCT is needed, but kSum's total isn't supported by a joined
// stock row either. It also adds CartCardsAdvice, matched by its Name against the text in Advice
// rather than by id, so two advice rows with the same name would double the visit. Outer joins on
// the card side keep cards whose model, type or maker is absent.
const QString kUserFrom = QStringLiteral(
    "FROM ClientsGroupe RIGHT JOIN ((((CartModels RIGHT JOIN CartCards ON CartModels.Id = CartCards.Model) LEFT JOIN CartType ON "
    "CartModels.Type = CartType.Id) LEFT JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN ((((CartCardsTable LEFT JOIN "
    "(TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = TovarsSpec.Id) LEFT "
    "JOIN Workers ON CartCardsTable.Worker = Workers.Id) LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID) LEFT JOIN "
    "CartCardsAdvice ON CartCardsTable.Advice = CartCardsAdvice.Name) ON CartCards.ID = CartCardsTable.Id_main) ON ClientsGroupe.Id = "
    "Clients.Id_main");

// Builds the list afresh on each call, gluing fragments and date limits into finished texts with
// no placeholders left to bind. Each + needs a QString on one side, because two plain literals
// can't be added; literals that merely follow each other are joined earlier by the compiler. The
// number closing each entry is the row count from the seeds, not the value a Count returns. The
// fragments are namespace-scope objects, so a static initializer in another source file shouldn't
// call this function.
std::vector<Query> queries() {
  std::vector<Query> q;
  // Login and the current user.
  q.push_back({"SELECT Workers.Id, Workers.Name From Workers WHERE ((Workers.StatusId)<>3) AND (Len(Workers.Password)>0) ORDER BY Workers.Name", 1});
  // Relies on 'Петров' being the first worker inserted and so having Id 1. The star returns the
  // columns in table order, which makes the result depend on the CREATE TABLE statement for
  // Workers.
  q.push_back({"SELECT Workers.* From Workers WHERE Workers.Id = 1", 1});
  // Follows Workers.StatusId to the status text, giving 'Администратор'. The inner join means a
  // worker whose StatusId has no matching status returns no row at all.
  q.push_back({"SELECT WorkerStatus.Status FROM WorkerStatus INNER JOIN Workers ON WorkerStatus.Id = Workers.StatusId  WHERE (((Workers.Id)=1))", 1});
  // The 1 here is the value seeded in Workers.WH, so the lookup yields 'Основной'.
  q.push_back({"SELECT WH.Name From WH WHERE WH.Id = 1", 1});
  // Both seeded visits belong to worker 1, so the single row holds the value 2. The entry's number
  // stays 1, since a Count without GROUP BY gives one row whatever it counts.
  q.push_back({"SELECT Count(CartCardsTable.Id) AS [Count-Id] From CartCardsTable  WHERE (((CartCardsTable.Worker)=1))", 1});
  // Counts a worker's visits in the month by spec type. The inner join to TovarsSpec drops visit
  // 2, whose Spec is Null, leaving one group with Id_type 1 and count 1. Worker has to be among
  // the grouped columns because HAVING tests it, although it isn't selected.
  q.push_back({"SELECT Count(CartCardsTable.Id) AS CountOfId, TovarsSpec.Id_type FROM (CartCards INNER JOIN CartCardsTable ON "
               "CartCards.Id = CartCardsTable.Id_main) INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id  WHERE "
               "(((CartCardsTable.FirstDate) Between " + kStart + " And " + kEndMidnight + ")) GROUP BY CartCardsTable.Worker, "
               "TovarsSpec.Id_type  HAVING (((CartCardsTable.Worker)=1))", 1});
  // The same monthly count over all workers, so Worker leaves both the grouping and the HAVING.
  // With several workers sharing a spec type, their visits would merge into one row here.
  q.push_back({"SELECT Count(CartCardsTable.Id) AS CountOfId, TovarsSpec.Id_type FROM CartCards INNER JOIN (CartCardsTable INNER "
               "JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) ON CartCards.Id = CartCardsTable.Id_main WHERE "
               "(((CartCardsTable.FirstDate) Between " + kStart + " And " + kEndMidnight + ")) GROUP BY TovarsSpec.Id_type ", 1});
  // AppRepair gets no seed rows, yet the expected number is 1: an ungrouped Count over nothing
  // still returns one row, holding 0.
  q.push_back({"SELECT Count(AppRepair.Id) AS Count From AppRepair WHERE (((AppRepair.WorkerIn)= 1))", 1});
  // The cartridge journal, administrator's views 1, 6 and 17 with every filter.
  q.push_back({"SELECT DISTINCT CartCards.Id, " + kWorkFields + kSum + " AS SS, CartCards.Remark, TovarsSpec.Id_type, "
               "CartCards.Eternal,Clients.Id_main " + kAdminFrom + " WHERE CartCardsTable.FirstDate Between " + kStart + " And " +
               kEnd + " AND CartCardsTable.TestMark = 1 AND Clients.Id_main = 1 AND Clients.Id = 1 AND CartManuf.Id = 1 AND "
               "CartType.Id = 1 AND CartModels.Id = 1 AND  Workers.Id = 1 AND  TovarsSpec.ID_TYPE = 1 AND CartCards.Eternal = -1 "
               "ORDER BY CartCards.BarCode", 0});
  // Zero rows are expected because each visit fails a different condition. Visit 1 has a spec but
  // was closed on 4 March, which is neither after the month nor Null. Visit 2 is still open but
  // has no spec, so its ID_TYPE is Null. The parentheses around the Or matter: without them, the
  // Null test would bypass the date range.
  q.push_back({"SELECT DISTINCT CartCards.Id, " + kWorkFields + kSum + " AS SS, CartCards.Remark, TovarsSpec.Id_type, "
               "CartCards.Eternal,Clients.Id_main " + kAdminFrom + " WHERE CartCardsTable.FirstDate Between " + kStart + " And " +
               kEnd + " AND ((CartCardsTable.LastDate) > " + kEnd + " Or (CartCardsTable.LastDate) Is Null)  AND not  "
               "isnull(TovarsSpec.ID_TYPE) ORDER BY CartCards.BarCode DESC", 0});
  // Only visit 1 has a WorkDate, and its TestMark was never set, which is why Null is accepted
  // beside 0. The three joined stock rows collapse to one through DISTINCT, as no stock column is
  // selected. SS comes from kSum: Type 2 stock gives 80 * 1.5 = 120, WorkOutput adds 50, total
  // 170. Its ISNULL guards turn a missing part into 0, since Null plus a number would be Null.
  q.push_back({"SELECT DISTINCT CartCards.Id, " + kWorkFields + kSum + " AS SS, CartCards.Remark, TovarsSpec.Id_type, "
               "CartCards.Eternal,Clients.Id_main " + kAdminFrom + " WHERE (CartCardsTable.WorkDate) Between " + kStart + " And " +
               kEnd + " AND (((CartCardsTable.TestMark) Is Null) OR (CartCardsTable.TestMark = 0)) ORDER BY CartCards.BarCode", 1});
  // Visit 1 carries the advice text 'Списание', whose seeded row has WriteOff set, so it passes.
  // The WriteOff test also removes visits with no matching advice, in effect making kUserFrom's
  // outer join to CartCardsAdvice an inner one. The seeded name and the visit's text must stay
  // identical.
  q.push_back({"SELECT CartCards.ID, " + kWorkFields + "Workers.Name, CartCards.Remark, CartCardsTable.Id_actT, CartCards.Eternal, "
               "CartCardsTable.Id, CartCards.Eternal " + kUserFrom + " WHERE CartCardsTable.LastDate Between " + kStart + " And " + kEnd +
               "  AND CartCardsAdvice.WriteOff = True  ORDER BY CartCards.BarCode", 1});
  // Picks visits begun in the month that have neither a spec nor a closing date, which is visit 2
  // alone. The column list is written out because it departs from kWorkFields after the first
  // thirteen columns: Advice and the spec type id take the places of the work date and type
  // colour. A visit without a spec survives to be tested only because the spec tables are outer
  // joined.
  q.push_back({"SELECT CartCards.Id, CartCards.BarCode, CartCardsTable.Id, CartManuf.Name, CartCardsTable.Id_actT, CartType.Name, "
               "CartModels.Id, CartModels.Name, Clients.Id, ClientsGroupe.Color, Clients.Name, Format(CartCardsTable.FirstDate,'dd.mm.yyyy "
               "hh:nn'), Workers.Id, CartCardsTable.Advice, TovarsSpec.Id_type, '' as Spec, Workers.Name, CartCards.Remark, "
               "CartCards.Eternal, CartCards.Id FROM ClientsGroupe RIGHT JOIN ((((CartModels INNER JOIN CartCards ON CartModels.Id = "
               "CartCards.Model) INNER JOIN CartType ON CartModels.Type = CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = "
               "CartManuf.Id) INNER JOIN (((CartCardsTable LEFT JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = "
               "TovarsSpec.Id_type) ON CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) "
               "LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID) ON CartCards.ID = CartCardsTable.Id_main) ON ClientsGroupe.Id "
               "= Clients.Id_main WHERE CartCardsTable.FirstDate Between " + kStart + " And " + kEnd + " AND  isnull(TovarsSpec.ID_TYPE) "
               "AND  isnull(CartCardsTable.LastDate) ORDER BY CartCards.BarCode", 1});
  // The inner join to CartCardsDefects does the filtering: visit 2 has no DefectReason and
  // disappears, while visit 1 shows 'Трещина'. There is no date limit, and CartCards.Id >0 holds
  // for the seeded card, so it narrows nothing here.
  q.push_back({"SELECT CartCards.Id, " + kWorkFields + "Workers.Name, [CartCardsDefects].[Reason], [CartCards].[Remark], "
               "CartCardsTable.Id_actT, CartCardsTable.Id, CartCards.Eternal FROM ClientsGroupe RIGHT JOIN ((((CartModels INNER JOIN "
               "CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON CartModels.Type = CartType.Id) INNER JOIN CartManuf "
               "ON CartModels.Manuf = CartManuf.Id) INNER JOIN ((((CartCardsTable LEFT JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON "
               "TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN Workers ON "
               "CartCardsTable.Worker = Workers.Id) INNER JOIN CartCardsDefects ON CartCardsTable.DefectReason = CartCardsDefects.ID) "
               "LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID) ON CartCards.ID = CartCardsTable.Id_main) ON ClientsGroupe.Id "
               "= Clients.Id_main WHERE CartCards.Id >0  ORDER BY CartCards.BarCode", 1});
  // One row per card on a bill, with Workers joined twice because the giver and the receiver are
  // separate links; the alias Workers_1 keeps them apart. Clients is reached through the card's
  // own Client, not through a visit. The seeded bill of 10 March names worker 1 on both sides, so
  // both names read 'Петров'.
  q.push_back({"SELECT CartCards.Id, CartCards.BarCode, CartManuf.Id, CartManuf.Name, CartType.Id, CartType.Name, CartModels.Id, "
               "CartModels.Name, Clients.Id, Clients.Id_main, Clients.Name, CartBillT.DateBill, Workers.Id, Workers.Name, "
               "Workers_1.Id, CartBillT.Id, Workers_1.Name, CartBillT.Remark, CartCards.Eternal, CartCards.Id FROM (((CartBill INNER "
               "JOIN CartBillT ON CartBill.Id_main = CartBillT.Id) INNER JOIN (Clients RIGHT JOIN (((CartModels INNER JOIN CartCards ON "
               "CartModels.Id = CartCards.Model) INNER JOIN CartType ON CartModels.Type = CartType.Id) INNER JOIN CartManuf ON "
               "CartModels.Manuf = CartManuf.Id) ON Clients.Id = CartCards.Client) ON CartBill.Card = CartCards.Id) LEFT JOIN Workers "
               "ON CartBillT.WorkerFrom = Workers.Id) LEFT JOIN Workers AS Workers_1 ON CartBillT.WorkerTo = Workers_1.Id WHERE  "
               "DateBill Between " + kStart + " And " + kDayAfter + " ORDER BY DateBill", 1});
  // Keeps the same twenty-column layout as the CartBill query before it. The date is repeated five
  // times to fill positions 12 to 16, so IP lands at 17, where that query has the second worker's
  // name, and Remark, Eternal and Id at 18 to 20. Dropping a repeat would shift everything after
  // it.
  q.push_back({"SELECT CartCards.Id, CartCards.BarCode, CartManuf.Id, CartManuf.Name, CartType.Id, CartType.Name, CartModels.Id, "
               "CartModels.Name, Clients.Id, Clients.Id_main, Clients.Name, tWWW.Date, tWWW.Date, tWWW.Date, tWWW.Date, tWWW.Date, "
               "tWWW.IP, CartCards.Remark, CartCards.Eternal, CartCards.Id FROM tWWW INNER JOIN (Clients RIGHT JOIN (((CartModels "
               "INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON CartModels.Type = CartType.Id) INNER "
               "JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) ON Clients.Id = CartCards.Client) ON tWWW.Id_main = CartCards.Id "
               "WHERE  tWWW.Date Between " + kStart + " And " + kDayAfter + " ORDER BY tWWW.Date", 1});
  // TovarsSpec and exchange-fund journals.
  q.push_back({"SELECT TovarsSpec.Id, CartManuf.Id, CartManuf.Name,CartType.Id,  CartType.Name,CartModels.Id, CartModels.Name, "
               "TovarsSpecType.Name, TovarsSpec.Version, TovarSpecStatus.Name, TovarsSpec.Init, TovarsSpec.Remark , "
               "TovarsSpec.Remark,TovarsSpecType.Color  FROM CartType INNER JOIN ((TovarSpecStatus INNER JOIN (TovarsSpecType INNER "
               "JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON TovarSpecStatus.Id = TovarsSpec.Id_status) INNER JOIN "
               "(CartManuf INNER JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON TovarsSpec.Id_main = CartModels.Id) ON "
               "CartType.Id = CartModels.Type  WHERE TovarsSpec.Init Between " + kStart + " And " + kEndMidnight +
               " ORDER BY CartManuf.Name, CartType.Name, CartModels.Name", 1});
  // Lists Eternal cards whose latest visit is open and has no spec. The subquery finds the highest
  // visit Id per card, here 2, and HAVING keeps only that group, so an older open visit can't
  // bring a card in. CartCardsTable is joined a second time as CartCardsTable_1 purely for
  // counting: WHERE removes visit 1 from the first copy but not from the second, so Count-Id is 2.
  // A card with no visits fails the In test, its visit Id being Null.
  q.push_back({"SELECT DISTINCT CartCards.ID, CartManuf.Id, CartCards.BarCode, CartManuf.Name, CartType.Id, CartType.Name, "
               "ClientsGroupe.Color, CartModels.Name,Clients.Name, Count(CartCardsTable_1.Id) AS [Count-Id], "
               "CartCards.Remark,TovarsSpecType.Color,CartCards.Eternal FROM ClientsGroupe RIGHT JOIN ((Clients INNER JOIN ((CartCards "
               "LEFT JOIN (CartType RIGHT JOIN (CartManuf RIGHT JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON CartType.Id = "
               "CartModels.Type) ON CartCards.Model = CartModels.Id) LEFT JOIN CartCardsTable AS CartCardsTable_1 ON CartCards.ID = "
               "CartCardsTable_1.Id_main) ON Clients.ID = CartCards.Client) LEFT JOIN (TovarsSpecType RIGHT JOIN (CartCardsTable LEFT "
               "JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCards.ID = "
               "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main Where (((CartCardsTable.LastDate) Is Null)) AND "
               "((TovarsSpec.Id) Is Null) AND Clients.Id_main = 1 GROUP BY CartCards.ID, CartManuf.Id, CartCards.BarCode, "
               "CartManuf.Name, CartType.Id, CartType.Name, ClientsGroupe.Color, CartModels.Name,Clients.Name, CartCards.Remark, "
               "CartCardsTable.Id, CartCards.Eternal,TovarsSpecType.Color,CartCards.Eternal,CartManuf.Id, CartType.Id,CartModels.Id "
               "HAVING (((CartCardsTable.Id) In (SELECT Max(CartCardsTable.Id) AS [Max-Id] From CartCardsTable Where "
               "(((CartCardsTable.ID_main) = CartCards.ID)))) AND ((CartCards.Eternal)=True)) AND CartManuf.Id = 1 ORDER BY "
               "CartManuf.Name, CartType.Name, CartModels.Name", 1});
  // RD, PROD and RD_NO are constant zeros that only reserve their column positions; no stock is
  // read. The seeded model qualifies with MinZap 2, and a model with MinZap 0 or Null would be
  // left out.
  q.push_back({"SELECT CartManuf.Id, CartManuf.Name, CartType.Id, CartType.Name, CartModels.Id, CartModels.Name, 0 AS "
               "RD,CartModels.MinZap, 0 AS PROD,0 AS RD_NO FROM CartType INNER JOIN (CartManuf INNER JOIN CartModels ON CartManuf.Id = "
               "CartModels.Manuf) ON CartType.Id = CartModels.Type  Where (((CartModels.MinZap) > 0)) ORDER BY CartManuf.Name, "
               "CartType.Name, CartModels.Name", 1});
  // Dashboards.
  q.push_back({"SELECT AccountT.Id, Clients.Name, AccountT.Number,AccountT.Date,  [suma]-[sump] AS Borg FROM AccountT INNER JOIN "
               "Clients ON AccountT.Id_client = Clients.ID  Where ((([SumA] - [SumP]) <> 0)) ORDER BY Clients.Name", 1});
  // DateDiff counts days from the due date to the given day, so a result of 0 or more means due
  // that day or earlier: 5 March to 7 March gives 2. The second date is text, not a # literal, so
  // its reading depends on regional settings. Read month first it would be 3 July, giving 120, and
  // the seeded task would still match. Outer joins keep tasks without a worker or client.
  q.push_back({"SELECT tsk_Main.Id, tsk_Main.DateTask, Workers.Name, Clients.Name, tsk_Main.Content FROM (tsk_Main LEFT JOIN "
               "Workers ON tsk_Main.Worker = Workers.Id) LEFT JOIN Clients ON tsk_Main.Client = Clients.ID  WHERE "
               "((tsk_Main.Execute)=0) AND DateDiff('d',DateExecute,'07.03.2026')>= 0", 1});
  // DatePlan is stored as text, so IsDate tests it and CDate converts it before comparing.
  // '15.03.2026' can only mean 15 March, as there is no month 15, and it equals both ends of the
  // range. Visit 2 has no DatePlan and fails IsDate. The column must be qualified, because
  // CartCards has a DatePlan too.
  q.push_back({"SELECT CDate(CartCardsTable.DatePlan) AS DD, CartCardsTable.FirstDate, CartCardsTable.Id FROM CartCards INNER JOIN "
               "CartCardsTable ON CartCards.Id = CartCardsTable.Id_main WHERE (((IsDate(CartCardsTable.DatePlan))=True) AND "
               "((CDate(CartCardsTable.DatePlan)) Between #03/15/2026# And #03/15/2026#)) AND CartCards.Client = 1", 1});
  // Components journals.
  q.push_back({"SELECT WHInput.Id, WHInput.Id_main, WHInputT.Date, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, "
               "WHInput.Id_Tovar AS GoodId, Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN, WHInput.QTY, WHInput.QTYout, "
               "WHInput.Price, WHInput.Sum, Workers.Id AS WorkerId, Workers.Name AS WorkerN, WHInputT.Remark,WHInputT.WH  FROM "
               "(TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN (Tovars INNER JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) ON "
               "TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN (WHInputT LEFT JOIN Workers ON "
               "WHInputT.Id_Worker = Workers.Id) ON WHInput.Id_main = WHInputT.Id WHERE WHInputT.Date Between " + kStart + " And " +
               kEndMidnight + " AND Type = 3 AND TovarsGroupe.Id = 1 AND WHInput.Id_Tovar = 1 AND  Workers.Id = 1 AND  WHInputT.WH = 1 "
               "ORDER BY WHInput.Id_main", 1});
  // WHOutput.Id_main points to a different parent table depending on Type: 1 goes with WHOutputT,
  // 2 with CartCardsTable and 4 with WHInBills. All three seeds have Id_main 1, so without the
  // Type test the visit's and the transfer's rows would also attach to this document. Only the
  // quantity 10 row remains, and SS is 10 * 1.5 = 15. The price comes from the incoming batch the
  // goods were taken from.
  q.push_back({"SELECT WHOutput.Id, WHOutput.Id_main, WHOutputT.Date, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, "
               "Tovars.Id AS GoodId, Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN, WHOutput.QTY, WHInput.Price, "
               "[WHOutput].[QTY]*[WHInput].[Price] AS SS, Workers.Id, Workers.Name AS WorkerN, WHOutputT.Remark, WHOutput.Id_Input, "
               "WHInputT.WH FROM WHInputT INNER JOIN (((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = "
               "Tovars.Id_main) ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) INNER JOIN "
               "((WHOutputT LEFT JOIN Workers ON WHOutputT.Id_Worker = Workers.Id) INNER JOIN WHOutput ON WHOutputT.Id = "
               "WHOutput.Id_main) ON WHInput.Id = WHOutput.Id_Input) ON WHInputT.Id = WHInput.Id_main WHERE (WHOutputT.Date Between " +
               kStart + " And " + kEndMidnight + ") AND WHOutput.Type = 1 AND TovarsGroupe.Category = 'Товар' AND WHInputT.WH = 1 AND "
               "((WHOutput.Type)=1) ORDER BY WHOutput.Id_main", 1});
  // Stock on hand is worked out per batch as QTY minus QTYout and then summed by good and
  // warehouse. The seed gives 1000 - 80 = 920 units worth 920 * 1.5 = 1380. QTYout is a stored
  // figure, not a total of WHOutput rows, which is why it is 80 although the seeded outputs also
  // include 10 and 5. HAVING hides goods that have run out.
  q.push_back({"SELECT Tovars.Id AS GoodId, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, Tovars.Name AS GoodN, "
               "TovarsUnit.Name, Sum(([WHInput].[QTY]-[WHInput].[QTYout])*[WHInput].[Price]) AS SS, Sum(([WHInput].[QTY]-"
               "[WHInput].[QTYout])) AS QTY, Tovars.MinZap, WH.Name, WH.Id FROM (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars "
               "ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN ((WHInput INNER JOIN WHInputT ON "
               "WHInput.Id_main = WHInputT.Id) INNER JOIN WH ON WHInputT.WH = WH.Id) ON Tovars.Id = WHInput.Id_Tovar  Where Tovars.Id "
               ">0  AND TovarsGroupe.Category = 'Товар' GROUP BY Tovars.Id, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Name, "
               "TovarsUnit.Name, Tovars.MinZap, WH.Name, WH.Id Having (((Sum(([WHInput].[QTY] - [WHInput].[QTYout]))) > 0)) ORDER BY "
               "TovarsGroupe.Name, Tovars.Name ", 1});
  // Shows each batch with something left instead of a total, so one good can appear several times;
  // here Rest is 920. Goods never received pass the outer join with Null quantities, and the >0
  // test then removes them. QTY and QTYout are unqualified, which works only while WHInput is the
  // sole joined table that has them.
  q.push_back({"SELECT Tovars.Id AS GoodId,WHInput.Id,WHInputT.Date,  TovarsGroupe.Name AS GroupeN, Tovars.Name AS GoodN, "
               "TovarsUnit.Name, WHInput.QTY, [QTY]-[QTYout] AS Rest, WHInput.Price, WHInput.Sum, WH.Name, WHInput.Remark FROM "
               "(TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
               "Tovars.Id_unit) LEFT JOIN ((WHInput LEFT JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) LEFT JOIN WH ON WHInputT.WH = "
               "WH.Id) ON Tovars.Id = WHInput.Id_Tovar  Where  ([QTY]-[QTYout]) >0 AND TovarsGroupe.Category = 'Товар' ORDER BY "
               "TovarsGroupe.Name, Tovars.Name ", 1});
  // A transfer row links two batches: Id_Input is the one drawn from, Id_InputNew the one created
  // at the destination, hence WHInput and its second copy WHInput_1. Price comes from the source
  // and QTYout from the new batch. Both links are 1 in the seed, and so are both warehouses, so
  // Send reads 'Основной->Основной' and the sum is 5 * 1.5 = 7.5. Type = 4 keeps out the other
  // outputs that share Id_main 1.
  q.push_back({"SELECT DISTINCT WHOutput.Id, WHInBills.Id, WHInBills.Date, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Id, "
               "Tovars.Name, TovarsUnit.Name, WHOutput.QTY, WHInput.Price, [WHOutput]![QTY]*[WHInput]![Price] AS [Sum], Workers.Id, "
               "Workers.Name, [WH].[Name] & '->' & [wh_1].[Name] AS Send, WHInput_1.QTYout,WHInput_1.ID,WHInBills.WHfrom FROM "
               "(TovarsGroupe INNER JOIN (Tovars LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id) ON TovarsGroupe.Id = "
               "Tovars.Id_main) INNER JOIN (WHInput INNER JOIN (((((WHInBills INNER JOIN WHOutput ON WHInBills.Id = WHOutput.Id_main) "
               "INNER JOIN Workers ON WHInBills.Id_Worker = Workers.Id) INNER JOIN WH ON WHInBills.WHfrom = WH.Id) LEFT JOIN WH AS "
               "WH_1 ON WHInBills.WHTo = WH_1.Id) INNER JOIN WHInput AS WHInput_1 ON WHOutput.Id_InputNew = WHInput_1.Id) ON "
               "WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar WHERE WHInBills.Date Between " + kStart + " And " +
               kEndMidnight + " AND WHOutput.Type = 4 AND TovarsGroupe.Category = 'Товар' AND ( WHInBills.WHfrom = 1 OR "
               "WHInBills.WHto = 1) ORDER BY WHInBills.Id", 1});
  // Totals the remainder over all warehouses, as WH isn't grouped. The outer join keeps a good
  // that was never received, with a Null QTY, so it can still be listed against its MinZap. The
  // query doesn't compare the two figures: HAVING only requires a MinZap above 0, so the seeded
  // good appears with 920 in stock against 500.
  q.push_back({"SELECT Tovars.Id AS GoodId, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, Tovars.Name AS GoodN, "
               "TovarsUnit.Name, Sum(([WHInput]![QTY]-[WHInput]![QTYout])) AS QTY, Tovars.MinZap, Tovars.TimeDeliv, Tovars.LastPrice "
               "FROM (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
               "Tovars.Id_unit) LEFT JOIN (WHInputT RIGHT JOIN WHInput ON WHInputT.Id = WHInput.Id_main) ON Tovars.Id = "
               "WHInput.Id_Tovar  GROUP BY Tovars.Id, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Name, TovarsUnit.Name, "
               "Tovars.MinZap, Tovars.TimeDeliv, Tovars.LastPrice  HAVING (((Tovars.MinZap)>0)) AND TovarsGroupe.Id = 1 ORDER BY "
               "TovarsGroupe.Name, Tovars.Name ", 1});
  // Sales journals.
  q.push_back({"SELECT DISTINCT AccountT.Id,  AccountOrg.Prefix & ' ' & AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, "
               "AccountT.Sum, AccountT.SumA, AccountT.SumP, AccountT.Remark FROM ((AccountT LEFT JOIN Clients ON AccountT.Id_client = "
               "Clients.ID) LEFT JOIN Account ON AccountT.Id = Account.Id_main) LEFT JOIN AccountOrg ON AccountT.Id_organ = "
               "AccountOrg.Id WHERE AccountT.Id <>0 AND (AccountT.Date) Between " + kStart + " And " + kEndMidnight + " AND Clients.Id "
               "= 1 AND Account.Id_Tovar = 1 AND Account.Id_groupe = -1 ORDER BY AccountT.Date", 1});
  // Borg is SumA minus SumP, 200 - 50 = 150 for the seeded account. Because the test is <>0,
  // overpaid accounts with a negative Borg are listed too, while a Null in either sum excludes the
  // account. Joining Account repeats an account for each of its lines, and DISTINCT merges the
  // repeats.
  q.push_back({"SELECT DISTINCT AccountT.Id, AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, AccountT.Sum, "
               "AccountT.SumA, AccountT.SumP,(AccountT.SumA - AccountT.SumP) as Borg, AccountT.Remark FROM (AccountT LEFT JOIN Clients "
               "ON AccountT.Id_client = Clients.ID) LEFT JOIN Account ON AccountT.Id = Account.Id_main WHERE (AccountT.SumA - "
               "AccountT.SumP)<>0 ORDER BY AccountT.Date", 1});
  // One row per payment: AccountPay.Id is among the columns, so DISTINCT merges only the repeats
  // caused by several account lines, not two equal payments. The inner join to Account means
  // payments on an account without lines don't appear. Number is a text column, so '15' has to be
  // quoted.
  q.push_back({"SELECT DISTINCT AccountT.Id, AccountPay.Id, AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, "
               "AccountPay.Date, AccountPay.Sum, AccountPayType.Name, AccountPay.Remark FROM (((AccountT LEFT JOIN Clients ON "
               "AccountT.Id_client = Clients.ID) INNER JOIN Account ON AccountT.Id = Account.Id_main) INNER JOIN AccountPay ON "
               "AccountT.Id = AccountPay.Id_main) LEFT JOIN AccountPayType ON AccountPay.Id_Type = AccountPayType.Id WHERE "
               "(AccountPay.Date) Between " + kStart + " And " + kEndMidnight + " AND AccountT.Number = '15' ORDER BY AccountPay.Date", 1});
  // Access stores a true YESNO as -1 and false as 0, so [Yes]=0 selects the seeded act, and the
  // brackets keep Yes from being read as the constant. Filtering on AccountAct.Id_groupe removes
  // acts without lines despite the outer join. Both the account and the act have a Number and
  // Date, so they must stay qualified.
  q.push_back({"SELECT DISTINCT AccountT.Id, AccountActT.Id, AccountT.Number, AccountT.Date, Clients.ID, Clients.Name, "
               "DocsTypes.Description, AccountActT.Number, AccountActT.Date, AccountActT.Sum, AccountActT.[Yes], AccountActT.Remark "
               "FROM (((AccountT INNER JOIN AccountActT ON AccountT.Id = AccountActT.Id_main) LEFT JOIN Clients ON AccountT.Id_client "
               "= Clients.ID) LEFT JOIN AccountAct ON AccountActT.Id = AccountAct.Id_main) LEFT JOIN DocsTypes ON AccountActT.TypeDoc "
               "= DocsTypes.Id WHERE (AccountActT.Id)<>0 AND (AccountActT.[Yes]=0) AND (AccountActT.Date) Between " + kStart + " And " +
               kEndMidnight + " AND AccountAct.Id_groupe = -1 ORDER BY AccountActT.Date", 1});
  // AccountOrg is needed twice: once for the document's own organisation, and as AccountOrg_1 for
  // that of the account behind its linked act. The seed yields NA 'СЧ 3' and D 'СЧ 7'. Documents
  // without an act are kept by the outer joins, but the inner join to DocsTypes requires Type to
  // match a row there. Pos counts Vcart lines in a subquery, so they don't multiply the document;
  // it is 1 here.
  q.push_back({"SELECT DISTINCT VcartT.Id,VcartT.Type, DocsTypes.Description, AccountOrg.Prefix & ' '& VcartT.Number AS NA, "
               "VcartT.Date, Clients.ID, Clients.Name,  (SELECT Count(Vcart.Id) AS [Count-Id] From Vcart WHERE (((Vcart.Id_main)= "
               "VcartT.Id))) as Pos,[AccountOrg_1].[Prefix] & ' ' & [AccountActT].[Number] AS D,VcartT.Remark  FROM ((AccountT RIGHT "
               "JOIN (((VcartT LEFT JOIN Clients ON VcartT.Id_client = Clients.ID) LEFT JOIN AccountOrg ON VcartT.Id_organ = "
               "AccountOrg.Id) LEFT JOIN AccountActT ON VcartT.Id_actT = AccountActT.Id) ON AccountT.Id = AccountActT.Id_main) LEFT "
               "JOIN AccountOrg AS AccountOrg_1 ON AccountT.Id_organ = AccountOrg_1.Id) INNER JOIN DocsTypes ON VcartT.Type = "
               "DocsTypes.Id  WHERE (VcartT.Id <>0) AND (VcartT.Date) Between " + kStart + " And " + kEndMidnight + " ORDER BY "
               "VcartT.Date", 1});
  // The unit is outer joined, so a good without one still shows its prices, while a good without a
  // group is dropped. The seed gives a sale price of 2 and a last price of 1.5.
  q.push_back({"SELECT Tovars.Id, TovarsGroupe.Name, Tovars.Name, TovarsUnit.Name, Tovars.PriceSale, Tovars.LastPrice FROM "
               "(TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) LEFT JOIN TovarsUnit ON Tovars.Id_unit = "
               "TovarsUnit.Id WHERE Tovars.Id <> 0 AND TovarsGroupe.Id = 1 ORDER BY TovarsGroupe.Name, Tovars.Name", 1});
  // One row per spec rather than per model: a model with specs of two types appears twice, ordered
  // by type id, and a model with none is absent. The seed gives Price 150 and PriceVK 100.
  q.push_back({"SELECT CartModels.Id,CartType.Name, CartManuf.Name,  CartModels.Name, TovarsSpecType.Id, TovarsSpec.Price, "
               "TovarsSpec.PriceVK  FROM TovarsSpecType INNER JOIN ((CartManuf INNER JOIN (CartType INNER JOIN CartModels ON "
               "CartType.Id = CartModels.Type) ON CartManuf.Id = CartModels.Manuf) INNER JOIN TovarsSpec ON CartModels.Id = "
               "TovarsSpec.Id_main) ON TovarsSpecType.Id = TovarsSpec.Id_type  WHERE CartModels.Id <>0 AND CartModels.Manuf = 1 ORDER "
               "BY CartManuf.Name, CartModels.Name, TovarsSpecType.Id", 1});
  // The single seeded spec has PriceVK 100, so the value is 1. If no spec had a positive price,
  // there would still be one row, holding 0.
  q.push_back({"SELECT Count(TovarsSpec.Id) AS [Count] From TovarsSpec WHERE (((TovarsSpec.PriceVK)>0))", 1});
  return q;
}

}  // namespace journal
