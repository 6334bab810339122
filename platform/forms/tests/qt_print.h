#pragma once
// Readable Qt texts in GoogleTest's failure messages.
#include <QStringList>
#include <ostream>

#include "testutils.h"

inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
  *os << '}';
}
