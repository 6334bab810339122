#pragma once
// Deleting a task: the task and its journal entry in one operation. Who may delete it
// (only its creator) the caller has checked against the task it shows.
#include <cstdint>

#include "foundation/Operation.h"

Outcome DeleteTask(std::int32_t taskId);
