/*
 * Replaces the client list with the counterparties of a 1C catalogue. Comutator asks the worker,
 * gets the folder, reads the catalogue whole and hands its elements to LoadClients1C, then shows
 * the messages and the summary. LoadClients1C loads clients and groups into hashes, walks the
 * elements in order while remembering the current group, and only then deletes what the catalogue
 * did not name. Client ids are computed from 1C's codes, so changing that computation would detach
 * existing clients from their elements.
 */
#include "exchange/Import1C.h"

#include <QHash>
#include <QSet>

#include "Recordset.h"
#include "Cp1251.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/FileUtils.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"

QString PathTo1C() {
  const QString folder =
      BrowseForFolder(0, ReadPar(41, vb::Variant(QStringLiteral("C:\\"))), QStringLiteral("Укажите каталог 1С"));
  // A path shorter than two characters counts as no choice, and setting 41 keeps its former value.
  if (folder.size() < 2) return QString();
  SetPar(41, folder);
  return folder;
}

// Builds the digits character by character. For example "А-12" with a Cyrillic А (byte 192 in code
// page 1251) gives "2" for the letter, nothing for the dash, then "12": "212".
QString CodeFrom1C(const QString& code) {
  QString digits;
  bool anyDigit = false;
  for (const QChar c : code) {
    if (c >= u'0' && c <= u'9') {
      digits += c;
      anyDigit = true;
    } else if (c == u'-' || c == u'/' || c == u'\\') {
      continue;
    } else {
      // A character outside the page is taken as "?", byte 63, and so adds a 3.
      const unsigned char ansi = cp1251::byteOf(c).value_or('?');
      digits += QChar(u'0' + ansi % 10);
    }
  }
  // A code of letters only has filled digits by now, yet it still gives "0", which ClientIdFrom1C
  // turns into the id that the import skips.
  return anyDigit ? digits : QStringLiteral("0");
}

std::int32_t ClientIdFrom1C(const QString& code) {
  const QString trimmed = code.trimmed();
  // An empty code is not counted as all digits; it goes through CodeFrom1C, comes back as "0" and
  // ends as id 0.
  bool allDigits = !trimmed.isEmpty();
  for (const QChar c : trimmed) allDigits = allDigits && c >= u'0' && c <= u'9';
  QString digits = allDigits ? trimmed : CodeFrom1C(trimmed);
  // Nine digits make at most 999999999, which fits a 32-bit integer, so toInt cannot overflow.
  // "1234567890" becomes 234567890.
  if (digits.size() > 9) digits = digits.right(9);
  return digits.toInt();
}

namespace {

const QString kOneGroup = QStringLiteral("Клиенты");

// Every client that a document, a card or a task names: such a client must keep his id.
QSet<std::int32_t> clientsNamedByDocuments() {
  // The delete loop of LoadClients1C spares only the ids found here, so a further table that
  // refers to clients has to join this UNION, or its clients can be deleted.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Client FROM CartCards UNION SELECT Client FROM CartCardsTable "
                     "UNION SELECT Id_client FROM AccountT UNION SELECT Client FROM AppCards "
                     "UNION SELECT Client FROM AppRepair UNION SELECT Id_client FROM VcartT "
                     "UNION SELECT Client FROM tsk_Main UNION SELECT Client FROM tsk_Routes "
                     "UNION SELECT Client FROM Discount"),
      dao::dbOpenSnapshot);
  QSet<std::int32_t> ids;
  for (; !rs.Eof(); rs.MoveNext()) ids.insert(longOf(rs(0).Value()));
  return ids;
}

// A client as the Clients table holds it at this moment of the import; comparing with it saves the
// write when nothing changed.
struct ClientRow {
  QString name;
  std::int32_t group = 0;
};

constexpr qsizetype kClientNameLength = 255;
constexpr qsizetype kGroupNameLength = 100;

}  // namespace

Result<ClientsFrom1C> LoadClients1C(const std::vector<Counterparty>& elements, bool oneGroup) {
  Result<ClientsFrom1C> result;
  result = InOneTransaction([&] {
    ClientsFrom1C& n = result.value;
    QHash<std::int32_t, ClientRow> clients;
    {
      // The whole table is read once, so that each element is compared in memory instead of by a
      // query of its own.
      dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT ID, Name, Id_main FROM Clients"), dao::dbOpenSnapshot);
      for (; !rs.Eof(); rs.MoveNext())
        clients.insert(longOf(rs(0).Value()), ClientRow{textOf(rs(1).Value()), longOf(rs(2).Value())});
    }
    QHash<QString, std::int32_t> groupsByName;
    {
      // Ordered by Id so that, of several groups whose trimmed names are equal, the one with the
      // lowest Id is the one used.
      dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id, Name FROM ClientsGroupe ORDER BY Id"),
                                               dao::dbOpenSnapshot);
      for (; !rs.Eof(); rs.MoveNext()) {
        const QString name = textOf(rs(1).Value()).trimmed();
        if (!groupsByName.contains(name)) groupsByName.insert(name, longOf(rs(0).Value()));
      }
    }
    // These sets protect rows from the deletes below, and their sizes become the counts of the
    // summary, so a repeated group or client counts once.
    QSet<std::int32_t> groupsNamed, clientsNamed;
    // A group of the catalogue is the centre's group of that name: its warehouse and
    // colour stay with it.
    const auto groupOf = [&](const QString& name) {
      auto it = groupsByName.find(name);
      if (it == groupsByName.end()) {
        MainDb.Execute(QStringLiteral("INSERT INTO ClientsGroupe (Name) VALUES (?)"), dao::dbFailOnError,
                       {name.left(kGroupNameLength)});
        // The new Id goes into the hash at once, so a later element with the same group name finds
        // it and adds no second row.
        it = groupsByName.insert(name, static_cast<std::int32_t>(MainDb.LastIdentity()));
      }
      groupsNamed.insert(*it);
      return *it;
    };

    // This is running state: a client goes to the last group element before it, so the order of
    // the elements decides the membership. Without oneGroup, clients ahead of the first group get
    // 0.
    std::int32_t group = oneGroup ? groupOf(kOneGroup) : 0;
    for (const Counterparty& e : elements) {
      // 1C 7.7 pads its names with blanks.
      const QString whole = e.name.trimmed();
      if (whole.isEmpty()) continue;
      if (e.isGroup && !oneGroup) {
        // The name is cut before the lookup. A 120-character name looked up whole would not match
        // the 100 characters stored by an earlier import, and the group would be added again.
        if (whole.size() > kGroupNameLength) ++n.namesCut;
        group = groupOf(whole.left(kGroupNameLength));
        continue;
      }
      const std::int32_t id = ClientIdFrom1C(e.code);
      if (id == 0) continue;
      if (whole.size() > kClientNameLength) ++n.namesCut;
      const QString name = whole.left(kClientNameLength);
      // Marked before the comparison, so that a client who needs no write is still spared by the
      // delete loop.
      clientsNamed.insert(id);
      // The hash follows each write below, so when two codes give one id the second element is
      // compared with what the first left, and the later one wins.
      auto it = clients.find(id);
      if (it == clients.end()) {
        MainDb.Execute(QStringLiteral("INSERT INTO Clients (ID, Name, Id_main) VALUES (?, ?, ?)"), dao::dbFailOnError,
                       {id, name, group});
        clients.insert(id, ClientRow{name, group});
      } else if (it->name != name || it->group != group) {
        MainDb.Execute(QStringLiteral("UPDATE Clients SET Name = ?, Id_main = ? WHERE ID = ?"), dao::dbFailOnError,
                       {name, group, id});
        *it = ClientRow{name, group};
      }
    }

    if (clientsNamed.isEmpty())
      return refuse(Refusal{QStringLiteral("В каталоге 1С нет ни одного клиента. Клиенты не изменены."),
                            vb::vbExclamation, vb::appTitle()});
    const QSet<std::int32_t> named = clientsNamedByDocuments();
    // The hash also holds the clients added above; their ids are in clientsNamed, so they are
    // passed over.
    for (auto it = clients.cbegin(); it != clients.cend(); ++it) {
      if (clientsNamed.contains(it.key())) continue;
      if (named.contains(it.key())) {
        ++n.kept;
        continue;
      }
      MainDb.Execute(QStringLiteral("DELETE FROM Clients WHERE ID = ?"), dao::dbFailOnError, {it.key()});
    }
    {
      std::vector<std::int32_t> empty;
      // Runs after the clients are deleted, so that groups emptied by this import are found too.
      // The Is Not Null is needed because NOT IN against a list containing Null is never true, and
      // no group would come back.
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT Id FROM ClientsGroupe WHERE Id NOT IN (SELECT Id_main FROM Clients WHERE Id_main Is Not Null)"),
          dao::dbOpenSnapshot);
      for (; !rs.Eof(); rs.MoveNext()) empty.push_back(longOf(rs(0).Value()));
      for (const std::int32_t id : empty)
        if (!groupsNamed.contains(id))
          MainDb.Execute(QStringLiteral("DELETE FROM ClientsGroupe WHERE Id = ?"), dao::dbFailOnError, {id});
    }
    n.groups = static_cast<std::int32_t>(groupsNamed.size());
    n.clients = static_cast<std::int32_t>(clientsNamed.size());
    // The summary parts its lines with "\r\n"; the journal gets it as one line, "\n" turned into a
    // blank and "\r" removed.
    AppendJournalRow(0, 11, QStringLiteral("Загрузка клиентов из 1С. ") + ClientsFrom1CSummary(n).replace(u'\n', u' ').remove(u'\r'));
    return true;
  });
  return result;
}

// The same text goes to the worker's message and to the journal row, so a change here shows in
// both.
QString ClientsFrom1CSummary(const ClientsFrom1C& n) {
  return QStringLiteral("Переписано из 1С групп клиентов: ") + QString::number(n.groups) +
         QStringLiteral(" клиентов: ") + QString::number(n.clients) +
         QStringLiteral("\r\nОставлено клиентов, которых нет в 1С, но на которых есть документы: ") +
         QString::number(n.kept) +
         (n.namesCut == 0 ? QString()
                          : QStringLiteral("\r\nСокращено слишком длинных названий (клиента до 255 знаков, группы до "
                                           "100): ") +
                                QString::number(n.namesCut));
}

namespace {

QString version1CCaption() {
  const QString version = ReadPar(100, vb::Variant(QStringLiteral("0")));
  if (version == u"1") return QStringLiteral("Версия 1С 8.1");
  if (version == u"2") return QStringLiteral("Версия 1С 8.2");
  // Any value other than "1" or "2", the default "0" included, is shown as 7.7.
  return QStringLiteral("Версия 1С 7.7");
}

// The 1C folder: the last one when the worker keeps it, else one chosen now; "" ends.
QString folderOf1C() {
  // The default is empty here, unlike in PathTo1C, so the question is asked only when a folder has
  // really been stored.
  QString folder = ReadPar(41, vb::Variant(QString()));
  if (!folder.isEmpty() && vb::MsgBox(QStringLiteral("Использовать путь последней загрузки клиентов?"),
                                      vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton1) == vb::vbYes)
    return folder;
  return PathTo1C();
}

}  // namespace

void Comutator() {
  doOrErrorBox(
      [] {
        const QString caption = version1CCaption();
        // "No" is the default button, so pressing Enter alone does not start the import.
        if (vb::MsgBox(QStringLiteral("Подтверждаете загрузку клиентов c 1C?"),
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, caption) != vb::vbYes)
          return;
        const QString folder = folderOf1C();
        if (folder.isEmpty()) return;
        StatSetInfor(QStringLiteral("Подключение к 1С"));
        const Counterparties catalogue = CatalogueFileSource(folder).read();
        if (catalogue.refusal.refused()) {
          StatClearStatus();
          Refusal r = catalogue.refusal;
          r.title = caption;
          r.show();
          return;
        }
        StatSetInfor(QStringLiteral("Загрузка клиентов с 1С"));
        const bool oneGroup = ReadParTotal(25, vb::Variant(QStringLiteral("0"))).trimmed() == u"1";
        Result<ClientsFrom1C> loaded;
        // The status line is cleared before the error travels on to doOrErrorBox; otherwise the
        // loading text would stay behind the error box.
        try {
          loaded = LoadClients1C(catalogue.elements, oneGroup);
        } catch (...) {
          StatClearStatus();
          throw;
        }
        StatClearStatus();
        // Messages are copied because their title is replaced by the 1C version. They are shown
        // whether or not the import was done; the summary only when it was.
        for (Refusal m : loaded.messages) {
          m.title = caption;
          m.show();
        }
        if (loaded.done) vb::MsgBox(ClientsFrom1CSummary(loaded.value), vb::vbInformation, caption);
      },
      [] { return QStringLiteral("md1C:Comutator"); });
}
