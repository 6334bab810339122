// What a card changes of itself in several rows at once: its deletion, its move to
// another client, a work's issue date. Each goes in one write transaction with its
// journal line: all of it or nothing.
#include "Dialogs.h"
#include "JetErrors.h"
#include "Transaction.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"

// Returns true only when the deletion went through. No held card, materials still written off into
// the card, or an error give false.
bool clsCart::DeleteCart() {
  if (init_ == 0) return false;
  return orErrorBox(
      [&] {
        const std::int32_t card = init_;
        const bool deleted = InOneTransactionTold([&] {
          // Goods of the warehouse written off into a work would stay written off a
          // cartridge that no longer exists: they are returned first.
          if (CountDebitTransactions() > 0) {
            vb::MsgBox(QStringLiteral("В картридж были списаны материалы!"), vb::vbInformation,
                       QStringLiteral("Верните списание!"));
            return false;
          }
          // Works go before their card, so that no step leaves works whose Id_main names a card
          // already gone.
          MainDb.Execute(QStringLiteral("DELETE FROM CartCardsTable WHERE CartCardsTable.Id_main = ?"), dao::dbFailOnError,
                         {card});
          MainDb.Execute(QStringLiteral("DELETE FROM CartCards WHERE CartCards.ID = ?"), dao::dbFailOnError, {card});
          AppendJournalRow(card, 9, QStringLiteral("Удаление карты картриджа"));
          // The web exchange deletes the card on the server at its next run.
          MainDb.Execute(QStringLiteral("INSERT INTO DocsDelete (DocId, DocType, SynhDel) VALUES (?, 9, ?)"),
                         dao::dbFailOnError, {card, SynhStamp()});
          return true;
        });
        // The held row is dropped after the transaction and only on success: a refused or failed
        // deletion leaves the object showing its card.
        if (deleted) card_ = dao::Recordset();
        return deleted;
      },
      [] { return QStringLiteral("clsCart:DeleteCart"); }, false);
}

// The work is found by workId alone and the card by init_, so the caller must pass a work of the
// held card. Both rows get the same client, which keeps the card's owner in step with the work.
void clsCart::ClientUpdate(std::int32_t workId, std::int32_t clientId) {
  doOrErrorBox(
      [&] {
        {
          InOneTransactionTold([&] {
            MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.Client = ? WHERE CartCardsTable.Id = ?"),
                           dao::dbFailOnError, {clientId, workId});
            MainDb.Execute(QStringLiteral("UPDATE CartCards SET CartCards.Client = ? WHERE CartCards.ID = ?"),
                           dao::dbFailOnError, {clientId, init_});
            // The client is loaded only for its name in the journal line.
            clsClient client;
            client.setInit(clientId);
            AppendJournalRow(init_, 9, QStringLiteral("Установка клиента в ") + client.Name());
            return true;
          });
        }
        // The held row shows the new owner.
        if (init_ != 0) setInit(init_);
      },
      [] { return QStringLiteral("clsCart:ClientUpdate"); });
}

// Sets the issue date whatever stood there before, so it also serves to correct a date. IssueWork
// is the one that refuses a work already issued. The journal line goes under the held card, which
// must therefore be the work's own.
void clsCart::WorkUpdateDateOut(std::int32_t workId, vb::Date moment) {
  InOneTransactionTold([&] {
    MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.LastDate = ? WHERE CartCardsTable.Id = ?"),
                   dao::dbFailOnError, {moment, workId});
    AppendJournalRow(init_, 9, QStringLiteral("Установка даты выдачи ") + moment.toDisplayText() +
                                   QStringLiteral(".Работа ") + QString::number(workId));
    return true;
  });
}

// Issues a work once: it reads the row, refuses if an issue date is there, and otherwise writes
// the date and the journal line in the same transaction. The result goes back to the caller as an
// Outcome, with the refusal's message in it.
Outcome clsCart::IssueWork(std::int32_t workId, vb::Date moment) {
  return InOneTransaction([&] {
    const FieldValues stored =
        StoredFields(QStringLiteral("CartCardsTable"), workId, {QStringLiteral("Id_main"), QStringLiteral("LastDate")});
    // A work whose row is gone is raised as an error and not refused, since there is no issue date
    // to report.
    if (stored.empty()) dao::err::raise(dao::err::RecordDeleted);
    const vb::Variant issued = FieldAsRead(stored, QStringLiteral("LastDate"));
    if (!issued.isNull() && !issued.isEmpty())
      return refuse({QStringLiteral("Картридж уже выдан ") +
                         (issued.isDate() ? issued.toDate().toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                          : textOf(issued)) +
                         u'.',
                     vb::vbExclamation, vb::appTitle()});
    // The Null is the value the field was read with: the test above lets only an unset date come
    // this far.
    WriteFieldAsRead(QStringLiteral("CartCardsTable"), workId, QStringLiteral("LastDate"), vb::Variant::null(),
                     vb::Variant(moment));
    // The card comes from the work's own row and not from init_, so the journal line is right even
    // when this object holds another card or none.
    AppendJournalRow(longOf(FieldAsRead(stored, QStringLiteral("Id_main"))), 9,
                     QStringLiteral("Установка даты выдачи ") + moment.toDisplayText() + QStringLiteral(".Работа ") +
                         QString::number(workId));
    return true;
  });
}

// With LastDate back at Null the work counts as not issued, and IssueWork accepts it again.
void clsCart::WorkClearDateOut(std::int32_t workId) {
  InOneTransactionTold([&] {
    MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.LastDate = NULL WHERE CartCardsTable.Id = ?"),
                   dao::dbFailOnError, {workId});
    AppendJournalRow(init_, 9, QStringLiteral("Удаление даты выдачи.Работа ") + QString::number(workId));
    return true;
  });
}
