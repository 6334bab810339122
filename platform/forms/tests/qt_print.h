#pragma once
// Readable Qt texts in GoogleTest's failure messages (tests/support/testutils.h).
#include "testutils.h"
