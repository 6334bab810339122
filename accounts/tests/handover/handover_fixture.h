/*
 * Builds the database for the hand-over act tests and the helpers they share. SetUp inserts the
 * clients, organisations, models and prices first, then calls card() for each cartridge, which
 * adds the card and its works. Tests take an unsaved act from header(), pass it to the functions
 * under test and read the refusals with texts(). The card ids and states are relied on by number
 * in the tests, so a changed row can alter which refusal comes first.
 */
#pragma once
// A main database with two clients, two own organisations and the cartridges the
// hand-over acts meet: the exchange fund's, ready, held, never issued, written off,
// without works, of another model, and the clients' own, ready, unfinished, issued.
#include <gtest/gtest.h>

#include "MainDatabase.h"
#include "accounts/AccPos.h"
#include "accounts/HandOverActs.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace handover {

// The tables where a write is made to fail in turn while linking or deleting a line; one left out
// of the list would go untested.
inline const QStringList kCardTables = {"VcartT", "Vcart", "CartCards", "CartCardsTable", "Jrn"};
inline const QStringList kBillTables = {"AccountT", "Account", "AccountActT", "AccountAct", "AccountWork", "CartCardsTable",
                                 "TovarsSpecType", "VcartT", "Jrn"};

// Keeps the order of the messages; an empty list with done false is a silent refusal.
inline QStringList texts(const Outcome& o) {
  QStringList out;
  for (const Refusal& m : o.messages) out << m.text;
  return out;
}

class HandOverActTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    setCurrentWorkerSource([] { return QStringLiteral("3"); }, [] { return QStringLiteral("Сидоров"); });
    // TovarsSpec 1 prices work on model 1 at 120.5 and TovarsSpec 2 work on model 2 at 90. The
    // advice row has WriteOff set, and card 13's work bears its name.
    run({"INSERT INTO Workers (Id, Name) VALUES (3, 'Сидоров')", "INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Офисы')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Иванов', 1)",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (2, 'Петров', 1)",
         "INSERT INTO AccountOrg (Id, Name, Prefix) VALUES (11, 'Вектор', 'ВК')",
         "INSERT INTO AccountOrg (Id, Name) VALUES (12, 'Сигма')", "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (1, 'Q2612A', 1, 1)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (2, 'CE285A', 1, 1)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (101, 'Заправка', 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status, Price, PriceVK) VALUES (1, 1, 101, 1, 120.5, 100)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status, Price, PriceVK) VALUES (2, 2, 101, 1, 90, 80)",
         "INSERT INTO CartCardsAdvice (ID, Name, WriteOff) VALUES (14, 'Списать', True)"});
    // The exchange fund: card, barcode, model, holder; its newest work: TovarsSpec, issue date.
    card(10, "F10", 1, 1, true, {{100, 1, "#02/01/2026#"}});    // held by Иванов
    card(11, "F11", 1, 2, true, {{110, 1, "Null"}});            // ready, last held by Петров
    card(12, "F12", 1, 0, true, {{120, 0, "Null"}});            // not done
    card(13, "F13", 1, 1, false, {{130, 1, "Null", "Списать"}});  // written off
    card(14, "F14", 1, 1, true, {});                             // no work
    card(15, "F15", 1, 1, true, {{150, 1, "Null"}});            // Иванов's, never issued
    card(16, "F16", 1, 2, true, {{160, 1, "#02/01/2026#"}});    // Петров's
    card(17, "F17", 2, 0, true, {{170, 2, "Null"}});            // another model, ready
    // The clients' own cartridges.
    card(20, "C20", 1, 1, false, {{200, 1, "Null"}});
    card(21, "C21", 1, 1, false, {{210, 0, "Null"}});
    card(22, "C22", 1, 2, false, {{220, 1, "Null"}});
    card(23, "C23", 1, 1, false, {{230, 1, "#02/20/2026 10:15:00#"}});
    card(24, "C24", 1, 1, false, {});
    // Differs from the 11 that header() gives by default, so a test can tell which of the two
    // organisations was used.
    SetPar(71, QStringLiteral("12"));
    // AccPos is global; a fresh record drops what an earlier test left there.
    AccPos = AccPosRecord();
  }
  void TearDown() override { setCurrentWorkerSource(nullptr, nullptr); }

  struct Work {
    // A spec of 0 means the work is not done yet.
    int id, spec;
    // Pasted into the SQL as it stands, so it must be Null or a complete #month/day/year# literal.
    const char* lastDate;
    const char* advice = "Заправка";
  };
  static void card(int id, const char* code, int model, int client, bool fund, std::initializer_list<Work> works) {
    run({QStringLiteral("INSERT INTO CartCards (ID, BarCode, Model, Client, Eternal) VALUES (%1, '%2', %3, %4, %5)")
             .arg(id)
             .arg(QLatin1String(code))
             .arg(model)
             .arg(client)
             .arg(fund ? "True" : "False")});
    // The works take the card's client as their own, so a seeded card and its works agree on the
    // holder.
    for (const Work& w : works)
      run({QStringLiteral("INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Client, Advice, Id_actT) "
                          "VALUES (%1, %2, %3, #01/10/2026#, %4, %5, '%6', 0)")
               .arg(w.id)
               .arg(id)
               .arg(w.spec)
               .arg(QLatin1String(w.lastDate))
               .arg(client)
               .arg(QString::fromUtf8(w.advice))});
  }

  static ActHeader header(ActKind kind, std::int32_t client = 1, std::int32_t organ = 11) {
    // The id is not set, so the act counts as new. Its time, 11:00, differs from the clock's 14:30
    // to show which of the two a stored date came from.
    ActHeader h;
    h.kind = kind;
    h.date = vb::Date::fromParts(2026, 3, 10, 11, 0);
    h.workerId = 3;
    h.clientId = client;
    h.organId = organ;
    return h;
  }
  static QString numberOf(const LinkOutcome& o) { return o.value.header.number; }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 10, 14, 30)};
};

}  // namespace handover
