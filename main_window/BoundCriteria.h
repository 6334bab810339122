#pragma once
// Typed texts in the journals' and lists' SQL. What a worker types reaches the query only
// as a bound value, so a quote in a client's name or an account number with "*" or "#"
// in it is looked for as it stands and cannot change the query.
#include <QString>

#include "Database.h"

// The text as a Like pattern that matches only itself: Jet's *, ?, # and [ each go in
// brackets.
QString LikeLiteral(const QString& text);
// The Like pattern of a name that contains the text somewhere.
QString LikeContains(const QString& text);

// Appends `piece` (e.g. " AND (Clients.Name LIKE ") followed by "?" and `closing`, and
// the pattern to `params`.
void addLikeFilter(QString& sql, dao::Params& params, const QString& piece, const QString& pattern,
                   const QString& closing = QStringLiteral(")"));
