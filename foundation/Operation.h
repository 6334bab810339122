#pragma once
// The shape of every operation that writes several rows: one write transaction on the
// main database, committed only when the operation did its work, with the event journal
// written inside it and the record classes' messages held until it has ended. The
// operation returns what it came to; the window that called it shows the messages and
// then brings its grid up to date.
#include <utility>
#include <vector>

#include "Transaction.h"
#include "foundation/Globals.h"
#include "foundation/HeldMessages.h"

// What an operation came to: whether it did its work, and what the worker is to be told
// (a refusal, or what a record class reported), to be shown once its transaction has
// ended. Every posting returns one, or a Result (below) when it also hands back what it
// made. messages holds no empty Refusal.
struct Outcome {
  bool done = false;
  std::vector<Refusal> messages;

  explicit operator bool() const { return done; }

  // Not done, and r is what the worker is told (nothing when r is empty).
  static Outcome refused(Refusal r) {
    Outcome o;
    o.refuse(std::move(r));
    return o;
  }
  // Marks the outcome refused with r, the first thing the worker is told (nothing is
  // added when r is empty).
  void refuse(Refusal r) {
    done = false;
    if (r.refused()) messages.insert(messages.begin(), std::move(r));
  }
  // The refusal the worker is told first: the first message, empty when there is none.
  Refusal refusal() const { return messages.empty() ? Refusal{} : messages.front(); }
};

// An Outcome with what the posting made: the ids of the rows it stored, or the rows
// themselves. value is meaningful only where the posting's comment says so (mostly when
// done).
template <class T>
struct Result : Outcome {
  T value{};

  // Takes what the posting came to, keeping value: a body fills value as it goes
  // (`result = InOneTransaction([&] { ... result.value ... })`).
  Result& operator=(Outcome o) {
    static_cast<Outcome&>(*this) = std::move(o);
    return *this;
  }
};

// Runs body, which returns whether it did its work, in one write transaction on MainDb.
// An error takes everything back and goes to the caller, after the messages held till
// then have been shown. A record class that failed, showed its error box and let the
// body carry on takes everything back too: what was written before it must not stay.
// Run inside another operation's body, it is a savepoint of that transaction, and its
// messages come back in its own Outcome: the outer body refuses with them or tells them
// on (InOneTransactionTold below does that).
template <class Body>
Outcome InOneTransaction(Body&& body) {
  HeldMessages held;
  Outcome outcome;
  {
    dao::Transaction t(MainDb);
    outcome.done = std::forward<Body>(body)() && !held.failureReported();
    if (outcome.done) t.commit();
  }
  outcome.messages = held.take();
  return outcome;
}

// The same, for a posting whose callers know nothing of an Outcome (a record class that
// tells the worker as it goes, or a posting that hands back an id and raises on bad
// input): what the body held is told (Refusal.h) once the transaction has ended, so it
// joins the messages of the operation this one is a part of, or is shown when it stands
// alone. Whether it did its work.
template <class Body>
bool InOneTransactionTold(Body&& body) {
  const Outcome outcome = InOneTransaction(std::forward<Body>(body));
  for (const Refusal& m : outcome.messages) tell(m);
  return outcome.done;
}
