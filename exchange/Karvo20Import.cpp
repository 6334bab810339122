/*
 * Moves workers, clients, cartridge cards and works from an old Karvo 2.0 base into the main
 * database, replacing what is there. LoadKarvo20 reads the five old tables into memory, and
 * importFrom first has every old model mapped to a present one, then asks for an archive copy and
 * runs Karvo20Copy. That copy is one outer transaction with a smaller one for each card, so a bad
 * card can be dropped alone while any other error undoes everything. Old worker and client ids are
 * kept, which is how the copied cards and works still find their people.
 */
#include "exchange/Karvo20Import.h"

#include <QDir>
#include <QSet>
#include <map>
#include <unordered_map>

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "exchange/ArchiveCopies.h"
#include "exchange/DatabaseClearing.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/FileUtils.h"
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/Registry.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"

namespace {

// The setting that remembers the old base's file between runs; it is emptied when that file cannot
// be opened or read.
constexpr std::int16_t kOldBasePath = 42;

// What every refusal of the import adds: the main database is as it was.
const QString kNotChanged = QStringLiteral("Данные Karvo 3.1 не изменены.");

// These are the table names inside the old base, used both for reading it and in error texts, so
// they must match that base letter for letter.
const QString kOldModels = QStringLiteral("Товары");
const QString kOldWorkers = QStringLiteral("Refiller");
const QString kOldClients = QStringLiteral("Клиенты");
const QString kOldCards = QStringLiteral("LabRecycl");
const QString kOldWorks = QStringLiteral("LabsDate");

// The errors after which a card is skipped rather than the import stopped: a value the
// old base left empty where one is needed, and a key met twice.
bool skipsTheCard(int number) {
  // An error with any other number makes copyCards stop the whole import.
  return number == vb::err::InvalidUseOfNull || number == 3021 || number == 3022;
}

// The stored password of the worker who imports, as a hash (an older database may still
// hold it in clear); "" when he has none.
QString runnersPassword(std::int32_t runner) {
  const QString stored = textOf(firstValue(QStringLiteral("SELECT Workers.Password FROM Workers WHERE Workers.Id = ?"),
                                           {vb::Variant(runner)}));
  if (stored.isEmpty()) return {};
  // A password still held in clear is hashed here, so copyWorkers writes only hashes or an empty
  // text.
  return IsPasswordHash(stored) ? stored : HashPassword(stored);
}

// These two turn an old value into a text or a long before it is bound to a query, whatever type
// the old column had.
vb::Variant oldText(const vb::Variant& v) { return vb::Variant(textOf(v)); }
vb::Variant oldLong(const vb::Variant& v) { return vb::Variant(longOf(v)); }

// The fields that tell an old record, with their values: "IdCode 7, NameRec Сидоров".
QString recordKey(const OldTable& t, std::size_t r, const QStringList& fields) {
  QStringList parts;
  for (const QString& f : fields) {
    const vb::Variant v = t.value(r, t.column(f));
    // An empty field is spelled out as "Null", so the message shows which part of the key was
    // lacking.
    parts << f + u' ' + (v.isNull() ? QStringLiteral("Null") : v.toString());
  }
  return parts.join(QStringLiteral(", "));
}

// The error of a write, naming the old table and the record (from 1) it came from.
vb::Error atRecord(const vb::Error& e, const QString& table, const OldTable& t, std::size_t r, const QStringList& fields,
                   const QString& source) {
  // The error number is kept, so a handler further up can still judge the error by it; only the
  // description and the source change.
  return vb::Error(e.number(),
                   QStringLiteral("таблица «%1», запись %2 (%3): ").arg(table).arg(r + 1).arg(recordKey(t, r, fields)) +
                       e.description(),
                   source);
}

// Empties Workers and WH, then adds the old workers under their old ids, because the copied works
// go on naming them by IdCode. The fields read from the old table include no password, so each
// worker gets the one passed in. A failing row is not skipped: it stops the import.
std::int32_t copyWorkers(const OldTable& old, const QString& password) {
  MainDb.Execute(QStringLiteral("DELETE * FROM Workers"), dao::dbFailOnError);
  MainDb.Execute(QStringLiteral("DELETE * FROM WH"), dao::dbFailOnError);
  MainDb.Execute(QStringLiteral("INSERT INTO WH (Name) VALUES (?)"), dao::dbFailOnError,
                 {vb::Variant(QStringLiteral("Заправки"))});
  // Taken right after the warehouse is added; every copied worker is assigned to this one row.
  const vb::Variant wh(static_cast<std::int32_t>(MainDb.LastIdentity()));
  const int code = old.column(QStringLiteral("IdCode")), name = old.column(QStringLiteral("NameRec")),
            init = old.column(QStringLiteral("DateRec"));
  std::int32_t n = 0;
  for (std::size_t r = 0; r < old.rows.size(); ++r) {
    try {
      MainDb.Execute(QStringLiteral("INSERT INTO Workers (Id, Name, Init, StatusId, Password, WH) VALUES (?, ?, ?, 1, ?, ?)"),
                     dao::dbFailOnError,
                     {old.value(r, code), oldText(old.value(r, name)), old.value(r, init), vb::Variant(password), wh});
    } catch (const vb::Error& e) {
      throw atRecord(e, kOldWorkers, old, r, {QStringLiteral("IdCode"), QStringLiteral("NameRec")}, e.source());
    }
    ++n;
  }
  return n;
}

// Puts all old clients into one new group "Karvo20" and keeps КодФирмы as their ID, since copied
// cards and works refer to clients by that number. The result counts only the rows written;
// nameless ones are counted in copied.
std::int32_t copyClients(const OldTable& old, Karvo20Copied& copied) {
  MainDb.Execute(QStringLiteral("INSERT INTO ClientsGroupe (Name) VALUES (?)"), dao::dbFailOnError,
                 {vb::Variant(QStringLiteral("Karvo20"))});
  const vb::Variant group(static_cast<std::int32_t>(MainDb.LastIdentity()));
  MainDb.Execute(QStringLiteral("DELETE * FROM Clients"), dao::dbFailOnError);
  auto col = [&](const char16_t* f) { return old.column(QString::fromUtf16(f)); };
  const int id = col(u"КодФирмы"), name = col(u"Имя компании"), init = col(u"Дата внесения"), adress = col(u"Адрес"),
            phone = col(u"Телефоны"), fax = col(u"Факс"), email = col(u"E-mail"), remark = col(u"Примечание");
  std::int32_t n = 0;
  for (std::size_t r = 0; r < old.rows.size(); ++r) {
    const QString clientName = textOf(old.value(r, name));
    // A client without a name is no one the centre could find again.
    if (clientName.trimmed().isEmpty()) {
      ++copied.clientsWithoutName;
      continue;
    }
    try {
      MainDb.Execute(QStringLiteral("INSERT INTO Clients (ID, Id_main, Init, Name, Adress, Phone, Fax, EMail, Remark) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     dao::dbFailOnError,
                     {old.value(r, id), group, old.value(r, init), vb::Variant(clientName), oldText(old.value(r, adress)),
                      oldText(old.value(r, phone)), oldText(old.value(r, fax)), oldText(old.value(r, email)),
                      oldText(old.value(r, remark))});
    } catch (const vb::Error& e) {
      // The source ends up as the title of the message Karvo20Copy builds. For the row at index 4
      // it ends in the client's name and 5, the same record number as in the text.
      throw atRecord(e, kOldClients, old, r, {QStringLiteral("КодФирмы"), QStringLiteral("Имя компании")},
                     QStringLiteral("Karvo20CopyClients ") + clientName + u' ' + QString::number(r + 1));
    }
    ++n;
  }
  return n;
}

// The works of each old card, by the card's IdWork, in the order the base holds them.
std::unordered_map<std::int32_t, std::vector<std::size_t>> worksByCard(const OldTable& works) {
  // Holds positions in works.rows, not ids. If the rows have IdWork 7, 9, 7, card 7 gets {0, 2}
  // and card 9 gets {1}.
  std::unordered_map<std::int32_t, std::vector<std::size_t>> byCard;
  const int card = works.column(QStringLiteral("IdWork"));
  for (std::size_t r = 0; r < works.rows.size(); ++r) byCard[longOf(works.value(r, card))].push_back(r);
  return byCard;
}

// The state shared by copyCards and the copying of one card. It refers to the two old tables
// without owning them, so they must outlive it, and copyCards fills it by position, so the order
// of the first fields matters.
struct CardCopy {
  const OldTable& cards;
  const OldTable& works;
  std::unordered_map<std::int32_t, std::vector<std::size_t>> worksOf;
  // Specification ids by model and type. An id may come from a row inserted in the current card's
  // transaction, so the map must be emptied whenever a card is rolled back; otherwise later works
  // would point to a specification that no longer exists.
  std::map<std::pair<std::int32_t, std::int16_t>, std::int32_t> specs;
  // The old work being copied (its row in LabsDate); -1 while the card itself is.
  std::ptrdiff_t work = -1;

  // The model's specification of the type, found or made once per import.
  std::int32_t spec(std::int32_t model, std::int16_t type) {
    const auto key = std::make_pair(model, type);
    const auto found = specs.find(key);
    if (found != specs.end()) return found->second;
    // The right side is evaluated first, so if Specification throws, no entry with a zero id is
    // left in the map.
    return specs[key] = Specification(model, type);
  }

  // Copies card r with its works when it is taken; whether it was.
  bool copy(std::size_t r, std::int32_t model) {
    const int idWork = cards.column(QStringLiteral("IdWork")), init = cards.column(QStringLiteral("InitDate")),
              hatch = cards.column(QStringLiteral("Hatch")), description = cards.column(QStringLiteral("Description")),
              client = cards.column(QStringLiteral("КодФирмы")), countDo = cards.column(QStringLiteral("CountDo")),
              countRemDo = cards.column(QStringLiteral("CountRemDo"));
    // The old works carry no client among the fields read, so each work below takes the client of
    // its card.
    const vb::Variant clientId = oldLong(cards.value(r, client));
    MainDb.Execute(QStringLiteral("INSERT INTO CartCards (Init, BarCode, Model, Remark, Client, CountDo, CountRemDo, SynhAdd) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   dao::dbFailOnError,
                   {cards.value(r, init), cards.value(r, hatch), vb::Variant(model),
                    vb::Variant(textOf(cards.value(r, description)).left(50)), clientId,
                    oldLong(cards.value(r, countDo)), oldLong(cards.value(r, countRemDo)), vb::Variant(SynhStamp())});
    // Must be read before the works are written: their inserts, and a specification added by
    // spec(), would each bring a newer identity.
    const vb::Variant cardId(static_cast<std::int32_t>(MainDb.LastIdentity()));
    const int last = works.column(QStringLiteral("LastDate")), worker = works.column(QStringLiteral("IdCode")),
              type = works.column(QStringLiteral("Type"));
    const auto own = worksOf.find(longOf(cards.value(r, idWork)));
    // A card without works is still a card to take.
    if (own == worksOf.end()) return true;
    for (const std::size_t w : own->second) {
      // Set before any value of the work is read, so that an error from here on is reported
      // against this row of LabsDate.
      work = static_cast<std::ptrdiff_t>(w);
      const QString kind = textOf(works.value(w, type));
      // A work of any other kind is copied too, with a Null specification.
      vb::Variant spec = vb::Variant::null();
      if (kind == QStringLiteral("Заправка")) spec = this->spec(model, 1);
      if (kind == QStringLiteral("Рециклинг")) spec = this->spec(model, 2);
      // The old base gives a work one date, which serves as both its first and its last.
      const vb::Variant date = works.value(w, last);
      MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, LastDate, Worker, Client, Spec, SynhAdd) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     dao::dbFailOnError,
                     {cardId, date, date, works.value(w, worker), clientId, spec, vb::Variant(SynhStamp())});
    }
    // Reset once the works are through, so that an error at the end of the transaction is not
    // blamed on the last work.
    work = -1;
    return true;
  }
};

// Takes the old cards one by one, counting each skipped card under exactly one reason. It runs
// within the transaction of Karvo20Copy, so an error thrown from here also undoes the workers and
// clients already copied.
std::int32_t copyCards(const OldTable& cards, const OldTable& works, Karvo20Copied& copied) {
  // The works go first because their Id_main refers to the cards deleted next.
  MainDb.Execute(QStringLiteral("DELETE * FROM CartCardsTable"), dao::dbFailOnError);
  MainDb.Execute(QStringLiteral("DELETE * FROM CartCards"), dao::dbFailOnError);
  StatSetInfor(QStringLiteral("Импорт карт катриджей"));
  CardCopy copy{cards, works, worksByCard(works), {}};
  const int model = cards.column(QStringLiteral("Код товара")), hatch = cards.column(QStringLiteral("Hatch")),
            idWork = cards.column(QStringLiteral("IdWork"));
  // With no cards there is nothing to measure, so the meter is not started with a maximum of 0.
  if (!cards.rows.empty()) StatInitMeter(QStringLiteral("Загрузка карт картриджей"), static_cast<std::int32_t>(cards.rows.size()));
  for (std::size_t r = 0; r < cards.rows.size(); ++r) {
    const vb::Variant barcode = cards.value(r, hatch);
    if (barcode.isNull()) {
      ++copied.cardsWithoutBarcode;
      continue;
    }
    try {
      const std::int32_t mapped = Karvo20Remodel(longOf(cards.value(r, model)));
      // Possible even after every listed model was mapped: a card can carry a model code that the
      // old model table lacks.
      if (mapped == 0) {
        ++copied.cardsUnmapped;
        continue;
      }
      // Of several old cards with one barcode only the first is taken.
      const QString code = textOf(barcode);
      // "12" is refused and "123" accepted; the short ones are counted together with the missing
      // ones, as the summary says.
      if (code.size() < 3) {
        ++copied.cardsWithoutBarcode;
        continue;
      }
      // CartCards was emptied above, so a match is a card written earlier in this run. An earlier
      // old card that was skipped does not block a later one with the same barcode.
      if (Karvo20BarCodePresent(code)) {
        ++copied.cardsRepeated;
        continue;
      }
      // The card with its works, or nothing of it.
      copy.work = -1;
      if (!InOneTransaction([&] { return copy.copy(r, mapped); }).done) {
        // The card was undone, and with it perhaps a specification whose id is still in the map.
        copy.specs.clear();
        ++copied.cardsUnwritable;
        continue;
      }
      ++copied.cards;
      // Works are counted only once their card is written, so those of a card rolled back stay out
      // of the total.
      const auto own = copy.worksOf.find(longOf(cards.value(r, idWork)));
      if (own != copy.worksOf.end()) copied.works += static_cast<std::int32_t>(own->second.size());
    } catch (const vb::Error& e) {
      // A specification made for the card went back with it.
      copy.specs.clear();
      if (skipsTheCard(e.number())) {
        ++copied.cardsUnwritable;
        continue;
      }
      // Becomes the title of the error message: how many cards had been taken so far, and the
      // IdWork of the one that failed.
      const QString title = QStringLiteral("Запись ") + QString::number(copied.cards) +
                            QStringLiteral(" код картриджа в Karvo 2.0 ") + textOf(cards.value(r, idWork));
      // A work index means the card itself was already inserted and one of its works failed, so
      // the message names LabsDate and that work's fields.
      if (copy.work >= 0)
        throw atRecord(e, kOldWorks, works, static_cast<std::size_t>(copy.work),
                       {QStringLiteral("IdWork"), QStringLiteral("LastDate"), QStringLiteral("Type")}, title);
      throw atRecord(e, kOldCards, cards, r, {QStringLiteral("IdWork"), QStringLiteral("Hatch")}, title);
    }
    StatUpdateMeter(copied.cards);
  }
  // Whatever was not copied, including works whose IdWork matches no old card. With 50 works in
  // the old base and 46 copied this is 4.
  copied.worksLeft = static_cast<std::int32_t>(works.rows.size()) - copied.works;
  return copied.cards;
}

}  // namespace

// Lists what the old base must contain, and Karvo20MissingPart checks exactly this before anything
// is read. A copy function that starts to use another column needs it added here. The card table
// spells its model column "Код товара" with a blank, while the model table has "КодТовара".
const std::vector<OldTableFields>& Karvo20Tables() {
  static const std::vector<OldTableFields> tables = {
      {kOldModels, {QStringLiteral("КодТовара"), QStringLiteral("Наименование товара")}},
      {kOldWorkers, {QStringLiteral("IdCode"), QStringLiteral("NameRec"), QStringLiteral("DateRec")}},
      {kOldClients,
       {QStringLiteral("КодФирмы"), QStringLiteral("Имя компании"), QStringLiteral("Дата внесения"), QStringLiteral("Адрес"),
        QStringLiteral("Телефоны"), QStringLiteral("Факс"), QStringLiteral("E-mail"), QStringLiteral("Примечание")}},
      {kOldCards,
       {QStringLiteral("IdWork"), QStringLiteral("Код товара"), QStringLiteral("Hatch"), QStringLiteral("InitDate"),
        QStringLiteral("Description"), QStringLiteral("КодФирмы"), QStringLiteral("CountDo"), QStringLiteral("CountRemDo")}},
      {kOldWorks, {QStringLiteral("IdWork"), QStringLiteral("LastDate"), QStringLiteral("IdCode"), QStringLiteral("Type")}}};
  return tables;
}

QString Karvo20MissingPart(const OldBase& base) {
  // Stops at the first gap, so the worker is told of one missing table or field at a time.
  for (const OldTableFields& t : Karvo20Tables())
    if (QString lack = base.missing(t.table, t.fields); !lack.isEmpty()) return lack;
  return {};
}

// Checks the structure, then loads all five tables. A missing part or a damaged base comes back as
// a refusal; any other error is thrown on to LoadKarvo20.
Result<Karvo20Base> ReadKarvo20Base(const OldBase& base) {
  Result<Karvo20Base> read;
  const auto refused = [&](const QString& why) {
    read.refuse(Refusal{why + u' ' + kNotChanged, vb::vbExclamation, vb::appTitle()});
    return read;
  };
  try {
    // A dot in the name marks a field: "LabsDate.Type" is announced as a field, "LabsDate" as a
    // table.
    if (const QString lack = Karvo20MissingPart(base); !lack.isEmpty())
      return refused(QStringLiteral("В базе Karvo 2.0 нет ") +
                     (lack.contains(u'.') ? QStringLiteral("поля ") : QStringLiteral("таблицы ")) + lack + u'.');
    // Every table before any row is written anywhere: a damaged one stops all of it.
    read.value = Karvo20Base{base.table(kOldModels), base.table(kOldWorkers), base.table(kOldClients),
                             base.table(kOldCards), base.table(kOldWorks)};
  } catch (const vb::Error& e) {
    // Only this number is reported as a damaged base; everything else keeps its own error and goes
    // up.
    if (e.number() != 3343) throw;
    return refused(QStringLiteral("База Karvo 2.0 повреждена: ") + e.description() + u'.');
  }
  // Set only after all five tables are in memory, so a result marked done is complete.
  read.done = true;
  return read;
}

// Adds the old models not yet in the mapping table and returns true only when every row there
// points to an existing model. Rows already present are left alone, so the mapping done by the
// worker survives a repeated run.
bool Karvo20CopyModels(const Karvo20Base& base) {
  const OldTable& models = base.models;
  const int code = models.column(QStringLiteral("КодТовара")), name = models.column(QStringLiteral("Наименование товара"));
  // A transaction of its own, finished before the import's begins: the list must be stored for the
  // mapping window even though the import itself does not go on.
  InOneTransactionTold([&] {
    QSet<std::int32_t> known;
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT CartModelsReplaceKarvo20.CodeKarvo20 FROM CartModelsReplaceKarvo20"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) known.insert(longOf(rs(0).Value()));
    for (std::size_t r = 0; r < models.rows.size(); ++r) {
      const std::int32_t old = longOf(models.value(r, code));
      if (known.contains(old)) continue;
      try {
        MainDb.Execute(QStringLiteral("INSERT INTO CartModelsReplaceKarvo20 (CodeKarvo20, NameKarvo20) VALUES (?, ?)"),
                       dao::dbFailOnError, {vb::Variant(old), oldText(models.value(r, name))});
      } catch (const vb::Error& e) {
        throw atRecord(e, kOldModels, models, r, {QStringLiteral("КодТовара"), QStringLiteral("Наименование товара")},
                       e.source());
      }
      // A code that occurs twice in the old table is thus added once, with the name from its first
      // row.
      known.insert(old);
    }
    return true;
  });
  // A row without a model, or with one deleted since, sends the worker to the window.
  return CountOf(QStringLiteral("SELECT Count(*) FROM CartModelsReplaceKarvo20 LEFT JOIN CartModels ON "
                                "CartModelsReplaceKarvo20.CodeKarvo30 = CartModels.Id WHERE CartModels.Id Is Null")) == 0;
}

// Gives the present model's id for an old code; copyCards takes 0 to mean that the card has no
// model to go to.
std::int32_t Karvo20Remodel(std::int32_t code) {
  return longOf(firstValue(QStringLiteral("SELECT CartModelsReplaceKarvo20.CodeKarvo30 ,CartModelsReplaceKarvo20.NameKarvo20 "
                                          "From CartModelsReplaceKarvo20 WHERE CartModelsReplaceKarvo20.CodeKarvo20 = ?"),
                           {vb::Variant(code)}));
}

bool Karvo20BarCodePresent(const QString& barcode) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCards.ID, CartCards.BarCode From CartCards WHERE (((CartCards.BarCode)=?))"),
      dao::dbOpenSnapshot, 0, {vb::Variant(barcode)});
  return !rs.Eof();
}

// Returns the model's specification of this type, whatever its status, and adds one only when
// there is none. The insert belongs to the caller's transaction and disappears with it, so a
// remembered id is valid only as long as that transaction stands.
std::int32_t Specification(std::int32_t model, std::int16_t type) {
  const vb::Variant found = firstValue(
      QStringLiteral("SELECT TovarsSpec.Id From TovarsSpec WHERE TovarsSpec.Id_main = ? AND TovarsSpec.Id_type = ?"),
      {vb::Variant(model), vb::Variant(type)});
  if (!found.isNull()) return longOf(found);
  // Not the active specification (status 1): it has no lines yet.
  MainDb.Execute(QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Id_status, Version, Remark) VALUES (?, ?, 2, 1, ?)"),
                 dao::dbFailOnError, {vb::Variant(model), vb::Variant(type), vb::Variant(QStringLiteral("Импорт из Karvo20"))});
  return static_cast<std::int32_t>(MainDb.LastIdentity());
}

// Runs the whole replacement in one transaction: clearing, then workers, clients and cards with
// their works. A vb::Error from any step is turned into a refusal instead of being thrown, so the
// caller has only the result to look at.
Result<Karvo20Copied> Karvo20Copy(const Karvo20Base& base, std::int32_t runner) {
  const OldTable& workers = base.workers;
  const OldTable& clients = base.clients;
  const OldTable& cards = base.cards;
  const OldTable& works = base.works;
  Result<Karvo20Copied> result;
  try {
    result = InOneTransaction([&] {
      result.value = Karvo20Copied{};
      // Has to come before the clearing and copyWorkers, which empties the table this password is
      // read from.
      const QString password = runnersPassword(runner);
      StatSetInfor(QStringLiteral("Очистка Karvo 3.1"));
      const Outcome cleared = ClearMainDatabase(1, runner);
      if (!cleared) {
        // A refused clearing passes its messages on and ends the transaction with false, so no
        // copying starts.
        for (const Refusal& m : cleared.messages) tell(m);
        return false;
      }
      StatSetInfor(QStringLiteral("Импорт работников"));
      result.value.workers = copyWorkers(workers, password);
      StatSetInfor(QStringLiteral("Импорт клиентов"));
      result.value.clients = copyClients(clients, result.value);
      // Its count is not taken from the return value: it writes cards, works and the skipped ones
      // into result.value itself.
      copyCards(cards, works, result.value);
      return true;
    });
  } catch (const vb::Error& e) {
    // Everything went back: the worker learns where in the old base it stopped.
    QString why = e.description().trimmed();
    // Closes the sentence, because kNotChanged follows as a sentence of its own.
    if (!why.endsWith(u'.')) why += u'.';
    result.refuse(Refusal{QStringLiteral("Импорт Karvo 2.0 остановлен, ошибка %1: ").arg(e.number()) + why + u' ' + kNotChanged,
                          vb::vbCritical, e.source().isEmpty() ? QStringLiteral("mnuLoadKarvo20_Click") : e.source()});
  }
  StatClearMeter();
  return result;
}

QString Karvo20Summary(const Karvo20Copied& c) {
  QString out = QStringLiteral("Перенесено: работников %1, клиентов %2, карт картриджей %3, работ %4.")
                    .arg(c.workers)
                    .arg(c.clients)
                    .arg(c.cards)
                    .arg(c.works);
  QStringList left;
  const auto add = [&](std::int32_t n, const QString& what) {
    // Reasons with a zero count are left out, and when all are zero the second sentence of the
    // summary is dropped altogether.
    if (n > 0) left << what + QStringLiteral(": ") + QString::number(n);
  };
  add(c.clientsWithoutName, QStringLiteral("клиентов без названия"));
  add(c.cardsWithoutBarcode, QStringLiteral("карт картриджей без штрихкода или со штрихкодом короче 3 знаков"));
  add(c.cardsUnmapped, QStringLiteral("карт картриджей с несопоставленной моделью"));
  add(c.cardsRepeated, QStringLiteral("карт картриджей с повторяющимся штрихкодом"));
  add(c.cardsUnwritable, QStringLiteral("карт картриджей, не записанных из-за пустого значения или повтора ключа"));
  add(c.worksLeft, QStringLiteral("работ неперенесенных карт"));
  if (!left.isEmpty()) out += QStringLiteral("\nНе перенесено по правилам импорта: ") + left.join(QStringLiteral("; ")) + u'.';
  return out;
}

QString Karvo20MappingSql() {
  // The outer joins keep each mapping row in the list even when no model has been chosen or the
  // chosen one is gone; with inner joins the rows still to be mapped would be the ones missing.
  return QStringLiteral(
      "SELECT CartModelsReplaceKarvo20.Id,CartManuf.Id, CartManuf.Name, CartModels.Id, CartModels.Name,"
      " CartModelsReplaceKarvo20.CodeKarvo20, CartModelsReplaceKarvo20.NameKarvo20, CartModelsReplaceKarvo20.CodeKarvo30"
      " FROM CartManuf RIGHT JOIN (CartModelsReplaceKarvo20 LEFT JOIN CartModels ON CartModelsReplaceKarvo20.CodeKarvo30 = "
      "CartModels.Id) ON CartManuf.Id = CartModels.Manuf "
      " ORDER BY CartManuf.Name, CartModels.Name ");
}

// Stores the worker's choices all together: when one row fails, none of the others is kept.
Outcome Karvo20StoreMapping(const std::vector<Karvo20Mapped>& rows) {
  return InOneTransaction([&] {
    const QString table = QStringLiteral("CartModelsReplaceKarvo20");
    for (const Karvo20Mapped& row : rows) {
      // The check stands before the write and both get the row as it was read, so a choice is not
      // written for a mapping row that has gone.
      RequireRowStillThere(table, row.id, row.asRead);
      WriteChangedFields(table, row.id, row.asRead, {{QStringLiteral("CodeKarvo30"), vb::Variant(row.model)}});
    }
    return true;
  });
}

namespace {

// The old base's file: the stored one, else the worker's choice in the open-file dialog,
// which starts in his home folder. "" when he chose none. LoadKarvo20 stores the choice
// once its base has been read whole.
QString oldBasePath() {
  const QString path = ReadPar(kOldBasePath, vb::Variant(QString())).trimmed();
  if (!path.isEmpty()) return path;
  return ShowOpenFileDialog(QStringLiteral("Выбор файла Karvo2.0"), QDir::homePath(), std::nullopt,
                            QStringLiteral("Karvo_baza.mdb;*.mdb"));
}

// A file that is no usable base is not kept: the next run asks for the file again
// instead of repeating the same error for ever.
void forgetOldBasePath() { SetPar(kOldBasePath, QString()); }

// Goes from the harmless steps to the destructive one. Each step before Karvo20Copy can end the
// run, and up to then only the mapping list may have grown.
void importFrom(const Karvo20Base& base) {
  // Every old model mapped first: nothing is cleared while the worker still has to map.
  StatSetInfor(QStringLiteral("Импорт названий картриджей"));
  // The run ends after the window closes, even when all models were mapped in it; the worker
  // starts the command again to import.
  if (!Karvo20CopyModels(base)) {
    StatClearStatus();
    ShowForm(QStringLiteral("frmKarvo20"), 1);  // modal
    return;
  }
  if (!ArhiveCreateAsked(QStringLiteral("Данные Karvo 2.0 не загружены. ") + kNotChanged)) return;
  const Result<Karvo20Copied> copied = Karvo20Copy(base, CurrentWorkerId().toInt());
  StatClearStatus();
  // Shown before the result is tested, because a refused copy explains itself only through these
  // messages.
  ShowMessages(copied.messages);
  if (!copied) return;
  DeleteParsAbove94();
  vb::MsgBox(QStringLiteral("Импорт данных с Karvo 2.0 завершен!") + QStringLiteral("\n") +
                 QStringLiteral(" Перезапустите программу!") + QStringLiteral("\n\n") + Karvo20Summary(copied.value),
             vb::vbInformation, vb::appTitle());
}

}  // namespace

// The command itself: confirms, finds the old file, reads it completely, and only then lets
// importFrom touch the main database. Errors that escape are shown by doOrErrorBox.
void LoadKarvo20() {
  doOrErrorBox(
      [] {
        // "No" is the default button, since agreeing leads to the replacement of all present data.
        if (vb::MsgBox(QStringLiteral("Подтверждаете загрузку данных с Karvo 2.0?"),
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2,
                       QStringLiteral("Внимание!Все данные  Karvo3.0 будут удалены!")) != vb::vbYes)
          return;
        const QString path = oldBasePath();
        if (path.isEmpty()) return;
        StatSetInfor(QStringLiteral("Подключение к Karvo 2.0"));
        Result<Karvo20Base> read;
        try {
          // The opened base is used in this one statement only; from here on the import works from
          // the tables held in read.value.
          read = ReadKarvo20Base(*OpenOldBaseFile(path));
        } catch (const vb::Error&) {
          StatClearStatus();
          // The stored path is dropped before the error goes on, so the next run opens the file
          // dialog instead of failing on the same file.
          forgetOldBasePath();
          throw;
        }
        if (!read) {
          StatClearStatus();
          forgetOldBasePath();
          ShowMessages(read.messages);
          return;
        }
        // Stored before the import, so that a run broken off for the mapping window does not ask
        // for the file again next time.
        SetPar(kOldBasePath, path);
        importFrom(read.value);
      },
      [] { return QStringLiteral("mnuLoadKarvo20_Click"); });
}
