#include "foundation/SchemaConversions.h"

#include "VbError.h"

namespace {

// A conversion that was never handed over fails its step, which is then taken back,
// instead of leaving old rows unconverted behind a field that says they are done.
template <typename R, typename... A>
void refuseWhenMissing(std::function<R(A...)>& f) {
  if (f) return;
  f = [](A...) -> R { throw vb::Error(vb::err::ObjectRequired, vb::standardDescription(vb::err::ObjectRequired)); };
}

SchemaConversions complete(SchemaConversions c) {
  refuseWhenMissing(c.fillCardTableClients);
  refuseWhenMissing(c.setWorkDate);
  refuseWhenMissing(c.repairOfGoodsLine);
  refuseWhenMissing(c.newestCartWork);
  return c;
}

SchemaConversions g_conversions = complete({});

}  // namespace

void setSchemaConversions(SchemaConversions conversions) { g_conversions = complete(std::move(conversions)); }

const SchemaConversions& schemaConversions() { return g_conversions; }
