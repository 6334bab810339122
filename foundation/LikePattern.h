#pragma once
// Typed texts as Like patterns. What a worker types reaches a query only as a bound
// value, and as a pattern that matches the text as it stands: a quote, or Jet's
// wildcard characters *, ?, # and [ in a name or an account number, are looked for
// as themselves and never change what the query finds.
#include <QString>

// The pattern that matches only the text itself: each wildcard character in brackets.
QString LikeLiteral(const QString& text);
// The pattern of a text that holds the given one somewhere.
QString LikeContains(const QString& text);
