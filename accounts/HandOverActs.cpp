#include "accounts/HandOverActs.h"

#include <QStringList>
#include <algorithm>
#include <set>

#include "Clock.h"
#include "Dialogs.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "accounts/AccPos.h"
#include "accounts/Numbering.h"
#include "accounts/clsAccount.h"
#include "cartridges/clsCart.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"
#include "foundation/TestPeriod.h"

namespace {

Refusal refusal(const QString& text, int icon) { return Refusal{text, icon, vb::appTitle()}; }

QString cartridgeText(const QString& code, const char16_t* tail) {
  return QStringLiteral("Картридж со штрих-кодом ") + code + QString::fromUtf16(tail);
}
Refusal notTheClients(const QString& code, const QString& clientName, int icon) {
  return refusal(QStringLiteral("Картридж со штрих-кодом ") + code + QStringLiteral(" не принадлежит клиенту ") + clientName +
                     u'!',
                 icon);
}

// The issue date of the card's newest work; Null while it is not issued.
vb::Variant issueDate(std::int32_t workId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartCardsTable.LastDate FROM CartCardsTable WHERE CartCardsTable.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {workId});
  return rs.Eof() ? vb::Variant::null() : rs(0).Value();
}
bool issued(std::int32_t workId) {
  const vb::Variant d = issueDate(workId);
  return !d.isNull() && !d.isEmpty();
}

bool ownedBy(clsCart& card, std::int32_t clientId) { return longOf(vb::Variant(card.ClientCode())) == clientId; }

// Adds the act's header row with the next number of its organisation; the header as stored.
ActHeader insertHeader(const ActHeader& header) {
  ActHeader stored = header;
  // Both kinds of act of an organisation count in one sequence; the number is taken in
  // the same write transaction as the row, so no other workstation can take it too.
  stored.id = InsertNumbered(NumberSeries::HandOverActs, header.organId, [&](const QString& number) {
    stored.number = number;
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT VcartT.* FROM VcartT WHERE VcartT.Id = 0"),
                                             dao::dbOpenDynaset, dao::dbSeeChanges);
    rs.AddNew();
    const std::int32_t id = rs("Id").Value().toLong();
    rs("Number") = vb::Variant(number);
    rs("Date") = vb::Variant(header.date);
    rs("Id_worker") = vb::Variant(header.workerId);
    rs("Id_client") = vb::Variant(header.clientId);
    rs("Id_organ") = vb::Variant(header.organId);
    rs("Remark") = vb::Variant(header.remark);
    rs("Type") = vb::Variant(static_cast<std::int16_t>(header.kind));
    rs.Update();
    return id;
  });
  return stored;
}

// The client, the organisation and the worker the act names are there (0: not chosen
// yet). A stored act keeps the worker it names already, also one whose record has gone.
void requireActParties(const ActHeader& header) {
  bounds::requireRowOrNone(QStringLiteral("Clients"), header.clientId, QStringLiteral("Клиент № %1 не найден"));
  bounds::requireRowOrNone(QStringLiteral("AccountOrg"), header.organId, QStringLiteral("Организация № %1 не найдена"));
  const bool kept = header.id != 0 && longOf(firstValue(QStringLiteral("SELECT VcartT.Id_worker FROM VcartT WHERE VcartT.Id = ?"),
                                                        {header.id}, vb::Variant(-1))) == header.workerId;
  if (!kept) bounds::requireWorker(header.workerId);
}

// The model and the two works a line names are there (0: that side is empty).
void requireLineRows(const ActLine& line) {
  bounds::requireRowOrNone(QStringLiteral("CartModels"), line.modelId, QStringLiteral("Модель картриджа № %1 не найдена"));
  for (const std::int32_t work : {line.workIn, line.workOut})
    bounds::requireRowOrNone(QStringLiteral("CartCardsTable"), work, QStringLiteral("Работа картриджа № %1 не найдена"));
}

Refusal noWorker() {
  return refusal(QStringLiteral("Укажите работника принявшего накладную!"), vb::vbExclamation);
}

// The act's checks of the cartridge and the change of its card; a refusal leaves the card
// as it was (the caller's transaction takes back what a failing step wrote).
Refusal linkCard(clsCart& card, const ActHeader& header, ActSide side, const QString& clientName, const QString& caption,
                 LinkedCartridge& linked) {
  const QString code = card.BarCode();
  const bool fundAct = header.kind == ActKind::ExchangeFund;
  if (fundAct) {
    // A written-off cartridge is named as such before anything else is said of it.
    if (card.WriteOff()) return refusal(QStringLiteral("Картридж списан!"), vb::vbInformation);
    if (!card.ExchangeFond()) return refusal(cartridgeText(code, u" не принадлежит обменному фонду!"), vb::vbCritical);
  } else if (!ownedBy(card, header.clientId)) {
    return notTheClients(code, clientName, vb::vbCritical);
  }
  const std::int32_t last = card.WorkLast();
  if (last < 1) return refusal(cartridgeText(code, u" не имеет выполненных работ!"), vb::vbCritical);
  if (fundAct && side == ActSide::Reception) {
    if (!ownedBy(card, header.clientId)) return notTheClients(code, clientName, vb::vbCritical);
    if (!issued(last)) return refusal(cartridgeText(code, u" не имеет даты выдачи!"), vb::vbCritical);
    // The fund's cartridge comes back for its next work.
    if (card.AddWork(caption) == 0) return {};
  } else {
    if (card.WorkLastType() < 1) return refusal(cartridgeText(code, u" не имеет выполненной работы!"), vb::vbCritical);
    // An issued cartridge goes to the act's client, whoever held it; a work issued
    // before keeps its date.
    card.ClientUpdate(last, header.clientId);
    if (!issued(last)) card.WorkUpdateDateOut(last, header.date);
  }
  linked.workId = last;
  linked.barCode = code;
  linked.modelId = card.ModelCode();
  linked.modelName = card.Model();
  linked.manufName = card.ManufName();
  return {};
}

}  // namespace

LinkOutcome StoreNewAct(const ActHeader& header) {
  LinkOutcome result;
  result.value.header = header;
  result = InOneTransaction([&] {
    if (header.workerId == 0) return refuse(noWorker());
    requireActParties(header);
    result.value.header = insertHeader(header);
    // Refused for its date's period (told): nothing written.
    return result.value.header.id != 0;
  });
  if (!result.done) result.value.header = header;
  return result;
}

LinkOutcome LinkCartridge(const ActHeader& header, const ActLine& line, std::int32_t cardId, ActSide side,
                          const QString& clientName, const QString& caption) {
  LinkOutcome result;
  LinkedLine& linked = result.value;
  linked.header = header;
  linked.line = line;
  // Without a client there is nobody to hand the cartridge to; the window asks for one.
  if (header.clientId == 0) return result;
  result = InOneTransaction([&] {
    bounds::requireRow(QStringLiteral("CartCards"), cardId, QStringLiteral("Карточка картриджа № %1 не найдена"));
    if (header.id != 0) bounds::requireRow(QStringLiteral("VcartT"), header.id, QStringLiteral("Акт № %1 не найден"));
    requireActParties(header);
    clsCart card;
    card.setInit(cardId);
    if (const Refusal refused = linkCard(card, header, side, clientName, caption, linked.cartridge); refused.refused())
      return refuse(refused);
    if (linked.cartridge.workId == 0) return false;
    if (linked.header.id == 0) {
      if (header.workerId == 0) return refuse(noWorker());
      linked.header = insertHeader(header);
      if (linked.header.id == 0) return false;
    }
    ActLine& stored = linked.line;
    stored.modelId = linked.cartridge.modelId;
    (side == ActSide::Reception ? stored.workIn : stored.workOut) = linked.cartridge.workId;
    if (stored.id == 0) {
      dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Vcart.* FROM Vcart WHERE Vcart.Id = 0"),
                                               dao::dbOpenDynaset, dao::dbSeeChanges);
      rs.AddNew();
      stored.id = rs("Id").Value().toLong();
      rs("Id_main") = vb::Variant(linked.header.id);
      rs("Id_model") = vb::Variant(stored.modelId);
      // An issue act has no received side.
      if (header.kind == ActKind::ExchangeFund) rs("Id_cartIn") = vb::Variant(stored.workIn);
      rs("Id_cartOut") = vb::Variant(stored.workOut);
      rs("Remark") = vb::Variant(stored.remark);
      rs.Update();
    } else {
      // The line's other side and remark stay as stored: only the model and the side just
      // filled go in, and only while the line holds what the window read.
      const bool reception = side == ActSide::Reception;
      const FieldValues now{{QStringLiteral("Id_model"), vb::Variant(stored.modelId)},
                            {reception ? QStringLiteral("Id_cartIn") : QStringLiteral("Id_cartOut"),
                             vb::Variant(reception ? stored.workIn : stored.workOut)}};
      RequireRowStillThere(QStringLiteral("Vcart"), stored.id, line.asRead);
      WriteChangedFields(QStringLiteral("Vcart"), stored.id, line.asRead, now);
    }
    return true;
  });
  if (!result.done) linked = {{}, line, header};
  return result;
}

Refusal IssueScanRefusal(std::int32_t cardId, const QString& code, std::int32_t clientId, const QString& clientName) {
  clsCart card;
  card.setInit(cardId);
  if (card.WriteOff()) return refusal(QStringLiteral("Картридж списан!"), vb::vbInformation);
  if (!ownedBy(card, clientId)) return notTheClients(code, clientName, vb::vbInformation);
  const std::int32_t last = card.WorkLast();
  if (last > 0 && issued(last))
    return refusal(QStringLiteral("Повторная выдача картриджа со штрих-кодом ") + code + QStringLiteral(" запрещена!\r\n") +
                       QStringLiteral("Картридж выдан ") + issueDate(last).toString(),
                   vb::vbInformation);
  if (card.ExchangeFond()) return refusal(cartridgeText(code, u" принадлежит обменному фонду!"), vb::vbInformation);
  return {};
}

Refusal IssueTypedRefusal(std::int32_t cardId, const QString& code, std::int32_t clientId, const QString& clientName) {
  clsCart card;
  card.setInit(cardId);
  if (!ownedBy(card, clientId)) return notTheClients(code, clientName, vb::vbInformation);
  if (card.ExchangeFond()) return refusal(cartridgeText(code, u" принадлежит обменному фонду!"), vb::vbInformation);
  const std::int32_t last = card.WorkLast();
  if (last > 0 && issued(last)) return refusal(cartridgeText(code, u" не подлежит выдаче!"), vb::vbInformation);
  return {};
}

Refusal ModelMismatchRefusal(std::int32_t cardId, std::int32_t lineModelId) {
  if (lineModelId == 0) return {};
  clsCart card;
  card.setInit(cardId);
  if (card.ModelCode() != lineModelId) return refusal(QStringLiteral("Модели не совпадают!"), vb::vbInformation);
  return {};
}

namespace {

// The act's organisation, number and date as stored; nothing when there is no such act.
struct StoredAct {
  std::int32_t organId = 0;
  QString number;
  int year = 0;
  std::optional<vb::Date> date;
};
std::optional<StoredAct> storedAct(std::int32_t actId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT VcartT.Id_organ, VcartT.Number, VcartT.Date FROM VcartT "
                                                          "WHERE VcartT.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(actId)});
  if (rs.Eof()) return std::nullopt;
  const vb::Variant date = rs(2).Value();
  if (date.isNull()) return StoredAct{longOf(rs(0).Value()), textOf(rs(1).Value()), 0, std::nullopt};
  return StoredAct{longOf(rs(0).Value()), textOf(rs(1).Value()), date.toDate().toQDate().year(), date.toDate()};
}

int actYear(const ActHeader& header) { return header.date.toQDate().year(); }

// The header's fields the window shows and writes, with the number the act takes.
FieldValues headerFields(const ActHeader& h, const QString& number) {
  return {{QStringLiteral("Number"), vb::Variant(number)},       {QStringLiteral("Date"), vb::Variant(h.date)},
          {QStringLiteral("Id_worker"), vb::Variant(h.workerId)}, {QStringLiteral("Id_client"), vb::Variant(h.clientId)},
          {QStringLiteral("Id_organ"), vb::Variant(h.organId)},   {QStringLiteral("Remark"), vb::Variant(h.remark)}};
}
QStringList fieldNames(const FieldValues& fields) {
  QStringList names;
  for (const auto& [name, value] : fields) names << name;
  return names;
}

// A line's fields the grid shows and writes: an issue act's lines have no received side.
FieldValues lineFields(const ActLine& line) {
  FieldValues fields{{QStringLiteral("Id_model"), vb::Variant(line.modelId)},
                     {QStringLiteral("Id_cartOut"), vb::Variant(line.workOut)},
                     {QStringLiteral("Remark"), vb::Variant(line.remark)}};
  const bool received = line.asRead.empty() || std::any_of(line.asRead.begin(), line.asRead.end(), [](const auto& f) {
                          return f.first == QLatin1String("Id_cartIn");
                        });
  if (received) fields.emplace_back(QStringLiteral("Id_cartIn"), vb::Variant(line.workIn));
  return fields;
}

}  // namespace

std::optional<accounts::accountcard::Renumbered> PlannedActNumber(const ActHeader& header) {
  const std::optional<StoredAct> stored = storedAct(header.id);
  if (!stored || header.number != stored->number) return std::nullopt;
  if (header.organId == stored->organId && actYear(header) == stored->year) return std::nullopt;
  if (NumberHolder(NumberSeries::HandOverActs, header.organId, actYear(header), header.number, header.id).isEmpty())
    return std::nullopt;
  accounts::accountcard::Renumbered r;
  r.documentId = header.id;
  r.type = static_cast<std::int32_t>(header.kind);
  r.kind = header.kind == ActKind::Issue ? QStringLiteral("Акт выдачи картриджей")
                                         : QStringLiteral("Акт приема-передачи картриджей");
  r.date = header.date;
  // Given in another year, the old number is named with the date it was given with.
  if (actYear(header) != stored->year) r.oldDate = stored->date;
  r.oldNumber = header.number;
  r.newNumber = NextNumber(NumberSeries::HandOverActs, header.organId, actYear(header));
  // A number that would stay as it is changes nothing: nothing to ask or journal.
  if (SameNumber(NumberSeries::HandOverActs, header.organId, r.newNumber, r.oldNumber)) return std::nullopt;
  return r;
}

FieldValues ActHeaderAsStored(std::int32_t actId) {
  return StoredFields(QStringLiteral("VcartT"), actId, fieldNames(headerFields(ActHeader{}, QString())));
}

bool SaveActHeader(const ActHeader& header, const FieldValues& asRead,
                   const std::optional<accounts::accountcard::Renumbered>& agreed) {
  if (header.id == 0) return true;
  return InOneTransactionTold([&] {
    requireActParties(header);
    const std::optional<StoredAct> stored = storedAct(header.id);
    // A number typed over, read as its series reads every number ("АБ 7" is number 7).
    QString number = NumberToWrite(NumberSeries::HandOverActs, header.organId, actYear(header), header.number,
                                   stored ? stored->number : header.number, header.farNumberAgreed);
    if (agreed) {
      // Another workstation may have taken the number agreed to, or freed the one kept.
      if (PlannedActNumber(header) != agreed) dao::err::raise(dao::err::WriteConflict);
      number = agreed->newNumber;
      AppendJournalRow(header.id, static_cast<std::int16_t>(agreed->type),
                       QStringLiteral("%1: № %2 → № %3")
                           .arg(stored && stored->organId != header.organId ? QStringLiteral("Смена организации")
                                                                            : QStringLiteral("Смена года"),
                                agreed->oldNumber, number));
    }
    // An act of a closed month is not changed nor moved out of it, and none moved in.
    if (WriteChangedFields(QStringLiteral("VcartT"), header.id, asRead, headerFields(header, number)) &&
        !DatesInOpenPeriods(stored ? stored->date : std::nullopt, header.date))
      return false;
    // Both kinds of act of an organisation and year share one series: a number given by
    // hand, or kept in another series, must be free there.
    if (stored && (number != stored->number || header.organId != stored->organId || actYear(header) != stored->year))
      RequireNumberFree(NumberSeries::HandOverActs, header.organId, actYear(header), number, header.id);
    return true;
  });
}

bool SaveActLines(std::int32_t actId, const std::vector<ActLine>& lines) {
  return InOneTransactionTold([&] {
    for (const ActLine& line : lines) requireLineRows(line);
    std::set<std::int32_t> stored;
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Vcart.Id FROM Vcart WHERE Vcart.Id_main = ?"),
                                             dao::dbOpenSnapshot, 0, {actId});
    for (; !rs.Eof(); rs.MoveNext()) stored.insert(longOf(rs(0).Value()));
    bool wrote = false;
    for (const ActLine& line : lines) {
      if (stored.count(line.id) != 0)
        wrote = WriteChangedFields(QStringLiteral("Vcart"), line.id, line.asRead, lineFields(line)) || wrote;
      else
        RequireRowStillThere(QStringLiteral("Vcart"), line.id, line.asRead);
    }
    // The lines of an act of a closed month stay as they are.
    if (const std::optional<StoredAct> act = storedAct(actId); wrote && act) return DatesInOpenPeriods(act->date, std::nullopt);
    return true;
  });
}

bool SaveActWithLines(const ActHeader& header, const FieldValues& asRead,
                      const std::optional<accounts::accountcard::Renumbered>& agreed, const std::vector<ActLine>& lines) {
  // Each saving runs as a part of this one posting: what either refuses takes back both.
  return InOneTransactionTold([&] { return SaveActHeader(header, asRead, agreed) && SaveActLines(header.id, lines); });
}

Outcome DeleteActLine(ActKind kind, std::int32_t lineId, std::int32_t workOut) {
  return InOneTransaction([&] {
    // The cartridge of a line taken off an issue act was not handed over after all; it
    // stays with the client it was written to.
    if (kind == ActKind::Issue && workOut > 0 && issued(workOut)) {
      clsCart card;
      card.InitByWork(workOut);
      card.WorkClearDateOut(workOut);
    }
    MainDb.Execute(QStringLiteral("DELETE FROM Vcart WHERE Vcart.Id = ?"), dao::dbFailOnError, {lineId});
    return true;
  });
}

std::int32_t IssuedLines(std::int32_t actId) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(Vcart.Id) FROM Vcart WHERE Vcart.Id_main = ? AND Vcart.Id_cartOut > 0"), dao::dbOpenSnapshot,
      0, {actId});
  return rs.Eof() ? 0 : longOf(rs(0).Value());
}

BillOutcome BillAct(std::int32_t actId, const QString& caption) {
  BillOutcome result;
  result = InOneTransaction([&] {
    dao::Recordset act = MainDb.OpenRecordset(QStringLiteral("SELECT VcartT.Id_client, VcartT.Id_organ FROM VcartT WHERE VcartT.Id = ?"),
                                              dao::dbOpenSnapshot, 0, {actId});
    const std::int32_t client = act.Eof() ? 0 : longOf(act(0).Value());
    if (client == 0) return refuse(refusal(QStringLiteral("Укажите клиента!"), vb::vbExclamation));
    clsAccount account;
    // The document belongs to the organisation that made out the act.
    std::int32_t organ = longOf(act(1).Value());
    if (organ == 0) organ = account.OrganCode();
    if (organ == 0) return refuse(refusal(QStringLiteral("Выберите организацию!"), vb::vbExclamation));

    struct Issued {
      std::int32_t work, card;
    };
    std::vector<Issued> works;
    QStringList billedElsewhere;
    dao::Recordset lines = MainDb.OpenRecordset(
        QStringLiteral("SELECT Vcart.Id_cartOut, CartCardsTable.Id_main, CartCards.BarCode, AccountAct.Id FROM ((Vcart INNER "
                       "JOIN CartCardsTable ON Vcart.Id_cartOut = CartCardsTable.Id) LEFT JOIN CartCards ON "
                       "CartCardsTable.Id_main = CartCards.ID) LEFT JOIN AccountAct ON CartCardsTable.Id_actT = "
                       "AccountAct.Id WHERE Vcart.Id_main = ? AND Vcart.Id_cartOut > 0 ORDER BY Vcart.Id"),
        dao::dbOpenSnapshot, 0, {actId});
    for (; !lines.Eof(); lines.MoveNext()) {
      // A work on a document already would be billed twice.
      if (!lines(3).Value().isNull()) {
        billedElsewhere << textOf(lines(2).Value());
        continue;
      }
      works.push_back({longOf(lines(0).Value()), longOf(lines(1).Value())});
    }
    if (!billedElsewhere.isEmpty())
      tell(refusal(QStringLiteral("Картриджи уже включены в другие документы и в акт не вошли: ") +
                       billedElsewhere.join(QStringLiteral(", ")),
                   vb::vbInformation));
    if (works.empty()) {
      if (billedElsewhere.isEmpty()) return refuse(refusal(QStringLiteral("Нет выданных картриджей!"), vb::vbInformation));
      return false;
    }

    AccPos = AccPosRecord();
    AccPos.Client = client;
    for (std::size_t i = 0; i < works.size(); ++i) {
      AccPosAddCart(works[i].card, works[i].work, 0);
      if (i == 0) {
        result.value.account = account.AddT(client, QStringLiteral("Автосоздание из ") + caption, organ);
        // An account or document refused (today's period told) takes no line.
        if (result.value.account == 0) return false;
        account.AddPos();
        result.value.document = account.AddTAct(organ);
        if (result.value.document == 0) return false;
      } else {
        account.AddPos();
      }
      account.AddPosAct();
      account.AddCartToPos(works[i].work);
    }
    account.UpdateSums();
    if (result.value.document >= 1)
      MainDb.Execute(QStringLiteral("UPDATE VcartT SET VcartT.Id_actT = ? WHERE VcartT.Id = ?"), dao::dbFailOnError,
                     {result.value.document, actId});
    return true;
  });
  if (!result.done) result.value = {};
  return result;
}
