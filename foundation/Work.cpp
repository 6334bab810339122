#include "foundation/Work.h"

#include "VbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

void AddCartToArrey(std::int32_t id) {
  doOrErrorBox(
      [&] {
        // A list that batch mode never set up has no element 0 to fill.
        if (PackCartIds.empty()) vb::raise(vb::err::SubscriptOutOfRange);
        if (PackCartIds.size() > 1 || PackCartIds[0] != 0)
          PackCartIds.push_back(id);
        else
          PackCartIds[0] = id;
      },
      [] { return QStringLiteral(" AddCartToArrey"); });
}
