#pragma once
// A procedure without arguments or result as a job (foundation/Registry.h).
#include "foundation/Registry.h"

inline Job procedureJob(void (*run)()) {
  return [run](const JobArgs&) {
    run();
    return vb::Variant();
  };
}
