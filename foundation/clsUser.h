#pragma once
// One worker (a row of Workers): the login, the current user's status and warehouse,
// and the workers editor read and change him through this class.
#include <QString>
#include <array>
#include <cstdint>

#include "Recordset.h"
#include "VbDate.h"

class clsUser {
 public:
  clsUser() = default;
  clsUser(const clsUser&) = delete;
  clsUser& operator=(const clsUser&) = delete;

  // Opens the worker's row; when there is no such worker the id stays as it was (0 for
  // a new object) and no row is open.
  void setInit(std::int32_t id);
  std::int32_t Init() const { return id_; }

  // False, after telling the user what refers to him, while any cartridge work, goods
  // receipt, stock issue or apparatus repair names the worker.
  bool TestDeleteUser();
  // Deletes the open row (run TestDeleteUser first).
  void DeleteUser();
  // The stored password text, "" when there is none. It holds a salted hash; a worker
  // brought over from an older database may still hold his password in clear until he
  // next logs in.
  QString Password();
  // Stores a password text in the worker's row as it is given.
  void setPassword(const QString& text);
  QString StatusName();
  // Cartridge works started between the two dates, by TovarsSpecType: element 0
  // for type 1, 1 for type 2, 2 for type 3. With Init 0, every worker's.
  std::array<std::int32_t, 3> TotalWorksBtweenDates(vb::Date from, vb::Date to);
  // The worker's status (1 administrator, 2 worker, 3 not offered at login,
  // 4 restricted), 0 when unknown or no row is open.
  std::int32_t StatusCode();
  // Counts the worker's cartridge works, stores the count in his row and returns it.
  std::int32_t TotalWorks();
  // The worker's own warehouse (0 when none or no row is open).
  std::int32_t WH();
  void setWH(std::int32_t warehouse);
  QString Name();
  void setName(const QString& name);
  // The name of the worker's warehouse, "" when it does not exist.
  QString WHName();
  // Deletes a tariff grade; false when there is no such grade.
  bool DeleteClass(std::int32_t gradeId);

 private:
  bool rowOpen() const { return rs_.isOpen() && !rs_.Eof() && !rs_.Bof(); }
  std::int32_t countOf(const QString& sql);

  dao::Recordset rs_;
  dao::Recordset rsWork_;
  QString sql_;
  std::int32_t id_ = 0;
};

// The current user's status from the worker who logged in last (local setting 25).
void SetUserStatus();
// The current user's warehouse and its name, from the same worker.
void InitUserWH();
