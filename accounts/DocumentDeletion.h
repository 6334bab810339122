#pragma once
// Deleting the documents of the sales side: a line of a goods issue or the whole issue
// (their goods go back to their batches), an account, a hand-over act. Each deletion is
// one operation with its journal entries, all or nothing; a refusal comes back in the
// outcome.
#include <cstdint>

#include "VbDate.h"
#include "foundation/Operation.h"

// The issue line: its quantity goes back to its batch; the issue goes with its last
// line (whatever a journal happens to show of it). kind is the line's kind of issue.
Outcome DeleteIssueLine(std::int32_t lineId, std::int32_t kind, double quantity, std::int32_t issueId);
// Every line of the issue as above, then the issue.
Outcome DeleteIssue(std::int32_t issueId);
// The account dated that day: refused in a closed editing period, and for an account
// with documents or payments, which would go with it.
Outcome DeleteAccount(std::int32_t accountId, const vb::Date& date);
// The hand-over act of that kind (14 exchange, 15 issue) dated that day: refused in a
// closed editing period.
Outcome DeleteAct(std::int32_t actId, std::int16_t actType, const vb::Date& date);
