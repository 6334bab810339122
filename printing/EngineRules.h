#pragma once
// What the layout engine must know of each report code: which arrays a group row is
// made of, which group row a page break leaves current, and what the page footer says,
// all from the code's row (ReportCodes.h).
// The container hands these to the engine (print::ReportRules) before the builder runs;
// the code's refill of a continuation page comes with its builder.
#include "ReportLayout.h"

namespace printing {

enum class FooterKind { None, Time, Page, TimeAndPage };

// The footer of a code's pages, from the report code table (ReportCodes.h): none for the
// labels and the tape and A5 talons (22, 34, 47, 51), the print time only for the works
// diagram, the repair talon and the recommendations (11, 17, 31), the page text only for
// the goods reports 7, 8 and 35 in the Belarusian layout, both otherwise (and for a code
// not in the table).
FooterKind footerOf(int reportCode, bool belarus);

// The engine's rules of the code: group arrays (lbGroup1 and those of the code's row: the
// subtotal cells lbGroupS1 and lbGroupS2 of the goods reports, the group levels of the
// wage reports and the basis for an invoice), the group row a break leaves current, and
// the footer.
print::ReportRules engineRules(int reportCode, bool belarus);

}  // namespace printing
