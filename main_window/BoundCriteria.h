#pragma once
// Typed texts in the journals' and lists' SQL. What a worker types reaches the query only
// as a bound value, so a quote in a client's name or an account number with "*" or "#"
// in it is looked for as it stands and cannot change the query.
#include <QString>

#include "Database.h"
#include "foundation/LikePattern.h"

// Appends `piece` (e.g. " AND (Clients.Name LIKE ") followed by "?" and `closing`, and
// the pattern to `params`.
void addLikeFilter(QString& sql, dao::Params& params, const QString& piece, const QString& pattern,
                   const QString& closing = QStringLiteral(")"));
