/*
 * Keeps one client's row open and answers from it, from fields copied at loading, or from queries
 * by the client's id. setInit comes first: it opens the row and copies the address, e-mail, notice
 * refusal and price column, which the setters then change apart from the row. The program-wide
 * CurrentClient carries the choice from the client card to GetClientName, and Name clears it when
 * no row is held. Discount sums the client's accounts over a period and looks the sum up in a
 * scale of thresholds.
 */
#include "clients/clsClient.h"

#include <cmath>
#include <optional>

#include "Clock.h"
#include "Dialogs.h"
#include "Transaction.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Operation.h"
#include "foundation/LikePattern.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/WorkText.h"
#include "foundation/clsExcel.h"
#include "foundation/Registry.h"
#include "foundation/RowAsRead.h"

namespace {

// Empty until setCardStepSource is called, and shared by all clsClient objects.
// PrognozNextWorkStepModel raises an error while it is empty.
std::function<std::int32_t(std::int32_t)> g_cardStep;

}  // namespace

// Null and Empty are tested before the conversion, so a missing answer counts as a refusal and
// does not depend on how toBool would read it.
bool RefusesNotices(const vb::Variant& refuseEmail) {
  return refuseEmail.isNull() || refuseEmail.isEmpty() || refuseEmail.toBool();
}

void setCardStepSource(std::function<std::int32_t(std::int32_t cardId)> step) { g_cardStep = std::move(step); }

void clsClient::setInit(std::int32_t id) {
  row_ = MainDb.OpenRecordset(QStringLiteral("SELECT Clients.* From Clients WHERE Clients.Id = ?"), dao::dbOpenDynaset,
                              dao::dbSeeChanges, {id});
  // row_ has already been replaced here, but init_ and the copied fields still belong to the
  // client loaded before. With client 7 loaded, setInit(99) for a missing row leaves Init() at 7
  // and holdsRow() false.
  if (row_.Eof()) return;
  init_ = row_(QStringLiteral("ID")).Value().toLong();
  adress_ = textOf(heldField("Adress"));
  email_ = textOf(heldField("EMail"));
  refuseFromEmail_ = RefusesNotices(heldField("RefuseEmail"));
  priceColumn_ = longOf(heldField("PriceColumn"));
}

// isOpen goes first, so that a recordset not yet opened is not asked for its position.
bool clsClient::holdsRow() const { return row_.isOpen() && !row_.Eof() && !row_.Bof(); }

vb::Variant clsClient::heldField(const char* name) {
  const QString field = QString::fromLatin1(name);
  if (!holdsRow() || row_.fieldIndex(field) < 0) return vb::Variant(vb::NullValue{});
  return row_(field).Value();
}

bool clsClient::Contract() {
  if (init_ < 1) return false;
  const vb::Variant contract = heldField("Contract");
  return !contract.isNull() && !contract.isEmpty() && contract.toBool();
}

QString clsClient::ContractText() { return init_ < 1 ? QString() : textOf(heldField("ContractText")); }

std::int32_t clsClient::GroupeCode() { return init_ < 1 ? 0 : longOf(heldField("Id_main")); }

// Three cases differ: no client gives an empty text, a missing group or a Null name gives "No",
// and any other stored name is returned as it is.
QString clsClient::GroupeName() {
  if (init_ <= 0) return QString();
  dao::Recordset rs =
      MainDb.OpenRecordset(QStringLiteral("SELECT ClientsGroupe.Name From ClientsGroupe WHERE ClientsGroupe.Id = ?"),
                           dao::dbOpenSnapshot, 0, {GroupeCode()});
  if (rs.Eof()) return QStringLiteral("No");
  const vb::Variant name = rs(0).Value();
  return name.isNull() ? QStringLiteral("No") : name.toString();
}

std::int32_t clsClient::SetCountWork() {
  const std::int32_t works = CountOf(
      QStringLiteral("SELECT Count(CartCardsTable.Id) AS [Count] FROM CartCards INNER JOIN CartCardsTable ON "
                     "CartCards.Id = CartCardsTable.Id_main GROUP BY CartCards.Client HAVING CartCards.Client = ?"),
      {init_});
  // Without a row the works are still counted and returned, only not stored; SetCountCarts gives 0
  // in that case.
  if (!holdsRow()) return works;
  EditAsStored(row_);
  row_(QStringLiteral("TotalWorks")) = works;
  row_.Update();
  return works;
}

std::int32_t clsClient::SetCountCarts() {
  if (init_ == 0 || !holdsRow()) return 0;
  const std::int32_t cards = CountOf(
      QStringLiteral("SELECT Count(CartCards.Id) AS [Count] From CartCards GROUP BY CartCards.Client "
                     "HAVING CartCards.Client = ?"),
      {init_});
  EditAsStored(row_);
  row_(QStringLiteral("TotalCards")) = cards;
  row_.Update();
  return cards;
}

// More than a getter: without a row it changes the program-wide current client, so calling it
// merely to show a text can drop the worker's choice.
QString clsClient::Name() {
  if (!holdsRow()) {
    CurrentClient = 0;
    return QStringLiteral("Клиент не выбран");
  }
  return textOf(row_(QStringLiteral("Name")).Value());
}

bool clsClient::NameExist(const QString& name) {
  return orErrorBox(
      [&] {
        bool found = false;
        const qsizetype quote = name.indexOf(u'"');
        if (quote < 0) {
          // The database's equality ignores letter case: "ооо вектор" is "ООО Вектор".
          dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Clients.Id From Clients WHERE Clients.Name = ?"),
                                                   dao::dbOpenSnapshot, 0, {name});
          found = !rs.Eof();
        } else {
          // Names with quotes («ООО "Вектор"») are compared exactly, among the names that
          // begin as this one does up to its first quote.
          dao::Recordset rs = MainDb.OpenRecordset(
              QStringLiteral("SELECT Clients.Id,Clients.Name From Clients WHERE Clients.Name LIKE ?"), dao::dbOpenSnapshot,
              0, {LikeLiteral(name.left(quote)) + u'*'});
          for (; !rs.Eof() && !found; rs.MoveNext()) found = textOf(rs(1).Value()) == name;
        }
        if (found)
          vb::MsgBox(QStringLiteral("Имя клиента '") + name + QStringLiteral("' уже присутствует в базе!"),
                     vb::vbExclamation, QStringLiteral("Измените имя!"));
        return found;
      },
      [] { return QStringLiteral("clsClient: NameExist"); }, false);
}

std::int32_t clsClient::ClientsInGroupe(std::int32_t groupId) {
  return CountOf(QStringLiteral("SELECT Count(Clients.Id) AS [Count] From Clients WHERE Clients.Id_main = ?"), {groupId});
}

// Averages the steps of the client's cards for the model, each card weighing the same however many
// works it has. Gives 0 when no card has a step yet.
std::int32_t clsClient::PrognozNextWorkStepModel(std::int32_t modelId, std::int32_t clientId) {
  return orErrorBox(
      [&]() -> std::int32_t {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT CartCards.Id From CartCards WHERE CartCards.Model = ? AND CartCards.Client = ?"),
            dao::dbOpenSnapshot, 0, {modelId, clientId == 0 ? init_ : clientId});
        // Tested before the loop, so a program started without the source fails even for a client
        // with no cards.
        if (!g_cardStep) throw vb::Error(vb::err::ObjectRequired, vb::standardDescription(vb::err::ObjectRequired));
        double total = 0;
        int counted = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
          // A card with one work has no step yet and does not pull the mean down.
          const std::int32_t step = g_cardStep(rs(0).Value().toLong());
          if (step <= 0) continue;
          total += step;
          ++counted;
        }
        if (counted == 0) return 0;
        // Halves go to the even number: steps 30, 0 and 35 count two cards, mean 32.5, result 32;
        // steps 30 and 41 give 35.5, result 36.
        return static_cast<std::int32_t>(rounding::halfEven(total / counted, 0));
      },
      [] { return QStringLiteral("PrognozNextWorkStepModel"); }, std::int32_t{0});
}

bool clsClient::DeleteClient() {
  if (!holdsRow()) return false;
  // The second button, No, is the default, and only Yes goes on, so Enter pressed by habit or
  // Cancel keeps the client. Name() is called with a row held and so leaves CurrentClient alone.
  if (vb::MsgBox(QStringLiteral("Подтверждаете удаление из базы клиента ") + Name() + QStringLiteral("?"),
                 vb::vbYesNoCancel + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return false;
  // The row and its journal line go together; a journal that cannot be written keeps
  // the client.
  return InOneTransactionTold([&] {
    row_.Delete();
    // init_ outlives the deleted row, which lets the journal line still name the client.
    WriteJRN(init_, 11, QStringLiteral("Удаление"));
    return true;
  });
}

// Counts the references in all four tables without stopping at the first, so one message shows the
// worker everything to clear. With 3 cartridge cards and 1 account it has two lines. The fallback
// is false, so a failed count does not pass for permission to delete.
bool clsClient::TestDelete() {
  return orErrorBox(
      [&] {
        struct Reference {
          const char* text;
          const char* sql;
        };
        static const Reference references[] = {
            {"На клиента заведено карт картриджей: ",
             "SELECT Count(CartCards.Id) AS [Count] From CartCards WHERE CartCards.Client = ?"},
            {"Ссылок во вкладке ВЕЧНЫЙ КАРТРИДЖ: ",
             "SELECT Count(CartCardsTable.Id) AS [Count] From CartCardsTable WHERE CartCardsTable.Client = ?"},
            {"Ссылок во счетах: ", "SELECT Count(AccountT.Id) AS [Count] From AccountT WHERE AccountT.Id_client = ?"},
            {"Ссылок в сервис - картах: ", "SELECT Count(AppCards.Id) AS [Count] From AppCards WHERE AppCards.Client = ?"},
        };
        QString lines;
        for (const Reference& r : references) {
          const std::int32_t n = CountOf(QString::fromUtf8(r.sql), {init_});
          if (n != 0) lines += QString::fromUtf8(r.text) + QString::number(n) + QStringLiteral("\r\n");
        }
        if (lines.isEmpty()) return true;
        vb::MsgBox(QStringLiteral("Удаление невозможно!\r\n") + lines, vb::vbExclamation, vb::appTitle());
        return false;
      },
      [] { return QStringLiteral("clsClient:TestDelete "); }, false);
}

// Measures how far the planned date lies from the actual one, in whole days either way. Works
// without a valid planned date are left out by the query. Errors go to the caller, with no error
// box here.
double clsClient::ПроцентПрогноза() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCards.Client, CartCardsTable.FirstDate, CartCardsTable.DatePlan FROM CartCards INNER JOIN "
                     "CartCardsTable ON CartCards.Id = CartCardsTable.Id_main "
                     "WHERE CartCards.Client = ? AND IsDate(CartCardsTable.DatePlan) = True"),
      dao::dbOpenSnapshot, 0, {init_});
  int works = 0, cameTrue = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    ++works;
    const vb::Variant accepted = rs(1).Value();
    // The work is already counted in works, so one without FirstDate lowers the percentage instead
    // of being left out.
    if (accepted.isNull() || accepted.isEmpty()) continue;
    const double days = rs(2).Value().toDate().dateOnly().serial() - accepted.toDate().dateOnly().serial();
    // The limit is inclusive: FirstDate 1 May with DatePlan 31 May is 30 days and counts, while
    // DatePlan 1 June is 31 and does not.
    if (std::fabs(days) <= 30) ++cameTrue;
  }
  if (works == 0) return 0;
  // 2 of 3 works give 66.67, rounded to 67; 1 of 8 gives 12.5, which goes to the even 12.
  return rounding::halfEven(cameTrue * 100.0 / works, 0);
}

// Reads the row directly, without heldField's tests, so the name has to be a field that the
// Clients table has.
vb::Variant clsClient::Field(const QString& name) {
  if (init_ == 0) return vb::Variant();
  return row_(name).Value();
}

// Newest means the highest Id, not the latest date.
std::int32_t clsClient::AccountLast(std::int32_t clientId) {
  return orErrorBox(
      [&]() -> std::int32_t {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Max(AccountT.Id) AS [Max-Id] From AccountT WHERE (((AccountT.Id_client)=?))"),
            dao::dbOpenSnapshot, 0, {clientId == 0 ? init_ : clientId});
        if (rs.Eof()) return -1;
        const vb::Variant last = rs(0).Value();
        // Max over no rows still returns one row, holding Null, so this test and not Eof is what
        // finds a client without accounts.
        return last.isNull() ? -1 : last.toLong();
      },
      [] { return QStringLiteral("clsClient:AccountLast"); }, std::int32_t{0});
}

// Walks the steps in rising order of sum and keeps the percent of the last one reached. With steps
// 0 at 2%, 10000 at 5% and 50000 at 10%, a paid sum of 9999 gives 2 and 10000 gives 5. Here
// clientId 0 means the common scale, not the loaded client as in AccountLast.
double clsClient::DiscountClient(std::int32_t clientId, double paid) {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Discount.Id, Discount.Sum, Discount.Percent From Discount WHERE Discount.Client = ?  "
                           "ORDER BY Discount.Sum"),
            dao::dbOpenSnapshot, 0, {clientId});
        // A step's sum is the threshold from which its percent applies.
        double percent = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
          const vb::Variant sum = rs(1).Value();
          // The break relies on the query's ORDER BY: once one threshold is above the paid sum,
          // the later ones are too. A Null sum counts as 0.
          if ((sum.isNull() ? 0.0 : sum.toDouble()) > paid) break;
          const vb::Variant p = rs(2).Value();
          percent = p.isNull() ? 0.0 : p.toDouble();
        }
        return percent;
      },
      [] { return QStringLiteral("clsClient:DiscountClient"); }, 0.0);
}

double clsClient::Discount() {
  return orErrorBox(
      [&] {
        const int period = vb::Variant(ReadParTotal(36, vb::Variant("0"))).toInt();
        // Without an accumulation period only steps from 0 apply, and only the client's own.
        if (period == 0) return DiscountClient(init_, 0);
        // Taken once, so that both ends of the period are reckoned from the same day even around
        // midnight.
        const vb::Date today = vb::Today();
        std::optional<vb::Date> from;
        switch (period) {
          case 1: from = today.addMonths(-1); break;
          case 2: from = today.addMonths(-12); break;
          case 3: from = today.addMonths(-24); break;
          case 4: from = vb::Date::fromParts(2000, 1, 1); break;
          // Any other setting leaves from empty, and the query then starts at the year 100, in
          // effect taking in all accounts up to today.
          default: break;
        }
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Sum(AccountT.SumP) AS [SS] From AccountT WHERE AccountT.Id_client = ? AND "
                           "AccountT.Date Between ? And ?"),
            dao::dbOpenSnapshot, 0,
            {init_, from ? vb::Variant(*from) : vb::Variant(vb::Date::fromParts(100, 1, 1)), vb::Variant(today)});
        const vb::Variant sum = rs.Eof() ? vb::Variant() : rs(0).Value();
        const double paid = sum.isNull() || sum.isEmpty() ? 0 : sum.toDouble();
        // With nothing paid in the period no scale is looked at, so even a step starting from 0
        // gives nothing here, unlike the case without a period above.
        if (paid <= 0) return 0.0;
        const double own = DiscountClient(init_, paid);
        // A result of 0 from the client's own scale, whether it has no steps, none reached or a
        // step of 0 percent, passes on to the common one: own 0 and common 3 give 3.
        return own != 0 ? own : DiscountClient(0, paid);
      },
      [] { return QStringLiteral("clsClient:Discount"); }, 0.0);
}

std::int32_t clsClient::WH() {
  if (init_ == 0) return 0;
  return longOf(ReturnValueFromRecordset(
      QStringLiteral("SELECT ClientsGroupe.WH From ClientsGroupe WHERE (((ClientsGroupe.Id)=?))"), QStringLiteral("0"),
      {GroupeCode()}));
}

// 16777215 is white; it is handed over as the value for a group that is not found, whereas an
// object without a client gets 0 before any query.
std::int32_t clsClient::ClientColor() {
  if (init_ == 0) return 0;
  return longOf(ReturnValueFromRecordset(
      QStringLiteral("SELECT ClientsGroupe.Color From ClientsGroupe WHERE (((ClientsGroupe.Id)=?))"),
      QStringLiteral("16777215"), {GroupeCode()}));
}

QString clsClient::GetClientName() {
  return orErrorBox(
      [&] {
        // Refused before anything is touched, so the current client stays as it was.
        if (UserStatus == 4) {
          vb::MsgBox(QStringLiteral("Нет прав на открытие формы клиента!"), vb::vbInformation, vb::appTitle());
          return QString();
        }
        // A fresh card: one left open elsewhere would not report the choice to this caller.
        UnloadForm(QStringLiteral("frmClient"));
        // The card reports the choice through this variable. Without the reset, closing the card
        // with no choice would return the client that was current before.
        CurrentClient = 0;
        if (!ShowFormAndWait(QStringLiteral("frmClient"))) return QString();
        if (CurrentClient == 0) return QString();
        // The chosen row may be gone by now; Name() then returns its "not chosen" text and clears
        // CurrentClient again.
        setInit(CurrentClient);
        return Name();
      },
      [&] { return Name() + QStringLiteral(" OpenForm"); }, QString());
}

// Judges the object's copies, so values given through setEmail and setRefuseFromEmail count
// without being stored. On an object with no client loaded, the empty address fails the length
// test.
bool clsClient::IsReadyForMail() const { return !refuseFromEmail_ && LenTrim(email_) >= 4 && IsEmailText(email_); }

// Covers the whole client table and does not depend on the loaded client, so it can be called on
// an object without Init.
void clsClient::ExportClientsListToExcel() {
  doOrErrorBox(
      [&] {
        // Clients without a group stay out of the list.
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT ClientsGroupe.Name, Clients.Name, Clients.Adress, Clients.Phone, Clients.Fax, "
                           "Clients.EMail, Clients.ContPerson, Clients.Remark FROM ClientsGroupe INNER JOIN Clients ON "
                           "ClientsGroupe.Id = Clients.Id_main"),
            dao::dbOpenSnapshot);
        clsExcel excel;
        excel.PrintRecordset(rs, false);
      },
      [] { return QStringLiteral("clsClient:ExportClientsListToExcel"); });
}

void clsClient::setPriceColumn(std::int32_t column, std::int32_t asRead) {
  // The write goes first: if it throws, priceColumn_ keeps the old column and the object does not
  // show a price column that was not stored.
  WriteFieldAsRead(QStringLiteral("Clients"), init_, QStringLiteral("PriceColumn"), asRead, column);
  priceColumn_ = column;
}
