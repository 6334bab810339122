/*
 * Lays down the rows and the clock that the posting tests start from, so that a test adds just
 * what it alone uses. SetUp inserts the rows; the clock is a member and so already stands when
 * SetUp runs. The two helpers turn messages and journal rows into string lists that a test
 * compares whole. A derived fixture with its own SetUp calls this one first, because its rows
 * refer to these ids.
 */
#pragma once
// Two apparatus cards of two clients, one who takes notices and one who refuses them,
// with repairs received this month, the states of the reference and a worker; the
// clock stands on 10 March 2026.
#include <QStringList>

#include "MainDatabase.h"
#include "foundation/Operation.h"

class CardTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    // Card 5 has repairs 50 and 51, card 6 has 60 and card 7 none: a newest repair, another card's
    // repair and a card without any. SynhUpd starts at 7, so a posting that touched it would show.
    run({"INSERT INTO Clients (ID, Name, EMail, RefuseEmail) VALUES (1, 'Ромашка', 'office@romashka.by', False)",
         "INSERT INTO Clients (ID, Name, EMail, RefuseEmail) VALUES (2, 'Отказник', 'no@no.by', True)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'Кэнон & Ко')", "INSERT INTO AppTypes (Id, Name) VALUES (1, 'МФУ')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'M<1>', 1, 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (5, 1, 'SN-5', 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (6, 1, 'SN-6', 2)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (7, 1, 'SN-7', 1)",
         "INSERT INTO AppRepair (Id, Cart, Number, DateFirst, Id_state, SynhUpd) VALUES (50, 5, 0, #03/01/2026#, 0, 7)",
         "INSERT INTO AppRepair (Id, Cart, Number, DateFirst, Id_state, SynhUpd) VALUES (51, 5, 0, #03/02/2026#, 0, 7)",
         "INSERT INTO AppRepair (Id, Cart, Number, DateFirst, Id_state, SynhUpd) VALUES (60, 6, 0, #03/02/2026#, 0, 7)",
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (101, 'Диагностика', 255, 0)",
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (102, 'Готов', 0, 1)",
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (103, 'Старое', 0, 0)",
         "INSERT INTO Workers (Id, Name, StatusId) VALUES (3, 'Иванов', 2)"});
  }

  // Keeps the order and number of the messages, so a comparison also catches an extra one.
  static QStringList texts(const Outcome& o) {
    QStringList out;
    for (const Refusal& m : o.messages) out << m.text;
    return out;
  }
  static QStringList journal() { return rows("SELECT DocId, DocType, TextG FROM Jrn ORDER BY Id"); }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 10, 11, 15)};
};
