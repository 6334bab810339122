#pragma once
// The staff task tracker as the login sees it: whether the worker who has just logged
// in has tasks that are due or overdue.
#include <QString>

#include "Database.h"

class clsTask {
 public:
  // True when a task not yet done is due today or earlier: for an administrator any
  // worker's, for anyone else only the tasks whose executor he is. False when no worker
  // is logged in.
  bool IsExistTaskDebt();
};

// The due tasks that the current user may see, as the condition that follows WHERE;
// the current worker's id, for a user who is not an administrator, goes into params.
// The overdue list shows exactly the tasks that the login counted.
QString TaskDebtCondition(dao::Params& params);
