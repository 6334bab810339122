#pragma once
// Reads a Jet SQL text into its parsed form. String literals and bracketed names
// are taken as they stand; a syntax error raises the Jet error for it (3075, 3131,
// 3144, 3134, 3129, 3142).
#include <QStringView>

#include "JetSqlAst.h"

namespace dao::jet {

Statement parseStatement(QStringView sql);
// A bare expression (a FindFirst criterion, a default value); `?` parameters are
// numbered from firstParam.
ExprPtr parseExpression(QStringView text, int& paramCount);

}  // namespace dao::jet
