#include "Transaction.h"

#include "Database.h"
#include "DatabaseImpl.h"
#include "JetErrors.h"

namespace dao {

namespace {
QByteArray savepoint(int depth) { return "dao_tx" + QByteArray::number(depth); }
}  // namespace

Transaction::Transaction(const Database& db) : db_(db.impl()) {
  if (!db_) err::raise(err::ObjectInvalid);
  db_->ensureOpen();
  depth_ = db_->transactionDepth;
  // Prepared once each: a posting that calls the ledger line by line opens and ends a
  // savepoint for every line.
  if (depth_ == 0) db_->writeWaitingForLock([&] { db_->execKept(QByteArrayLiteral("BEGIN IMMEDIATE")); });
  else db_->execKept("SAVEPOINT " + savepoint(depth_));
  ++db_->transactionDepth;
}

Transaction::~Transaction() {
  if (done_ || !db_->db) return;
  try {
    rollback();
  } catch (...) {
    // A destructor must not throw; the connection's own rollback covers what is left.
  }
}

void Transaction::commit() {
  if (done_) err::raise(err::InvalidOperation);
  db_->ensureOpen();
  if (depth_ == 0) db_->execKept(QByteArrayLiteral("COMMIT"));
  else db_->execKept("RELEASE " + savepoint(depth_));
  done_ = true;
  --db_->transactionDepth;
}

void Transaction::rollback() {
  if (done_) return;
  done_ = true;
  --db_->transactionDepth;
  if (!db_->db) return;
  if (depth_ == 0) {
    db_->exec("ROLLBACK");
  } else {
    const QByteArray sp = savepoint(depth_);
    db_->exec(("ROLLBACK TO " + sp + "; RELEASE " + sp).constData());
  }
}

}  // namespace dao
