/*
 * Turns class identifiers into the registry's text form and back by way of QUuid, which has the
 * same fields as GUID.
 */
#include "Com.h"

#include <QUuid>

namespace com {

QString toString(const GUID& g) {
  const QUuid u(g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5],
                g.Data4[6], g.Data4[7]);
  return u.toString(QUuid::WithBraces).toUpper();
}

std::optional<GUID> guidFromString(QStringView text) {
  const QUuid u = QUuid::fromString(text);
  // QUuid gives a null id both for unreadable text and for the zero identifier, so the zero text
  // is recognised separately and accepted.
  if (u.isNull() && text.trimmed().compare(u"{00000000-0000-0000-0000-000000000000}", Qt::CaseInsensitive) != 0)
    return std::nullopt;
  GUID g;
  g.Data1 = u.data1;
  g.Data2 = u.data2;
  g.Data3 = u.data3;
  for (int i = 0; i < 8; ++i) g.Data4[i] = u.data4[i];
  return g;
}

}  // namespace com
