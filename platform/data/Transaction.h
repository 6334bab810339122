#pragma once
// A write transaction for a posting that changes several rows: it takes the
// database's write lock at once (BEGIN IMMEDIATE), so two workstations posting
// together wait for each other instead of failing half-way, and it rolls back unless
// commit() is called. Inside another transaction it is a savepoint of it.
#include <memory>

namespace dao {

class Database;
class DatabaseImpl;

class Transaction {
 public:
  explicit Transaction(const Database& db);  // 3218 when the lock cannot be had in time
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();
  void rollback();

 private:
  std::shared_ptr<DatabaseImpl> db_;
  int depth_ = 0;
  bool done_ = false;
};

}  // namespace dao
