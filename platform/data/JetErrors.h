#pragma once
// The database engine's error numbers, as the program tests and shows them. Every
// failure of the data layer is a vb::Error carrying one of these numbers and a
// Russian description, so the program's error boxes read as they always did.
#include <QString>

#include "VbError.h"

struct sqlite3;

namespace dao::err {

constexpr int ReservedError = 3000;
constexpr int InvalidArgument = 3001;
constexpr int UpdateWithoutEdit = 3020;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateInIndex = 3022;
constexpr int FileNotFound = 3024;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;
constexpr int DiskOrNetworkError = 3043;
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;
constexpr int CannotOpenFile = 3051;
constexpr int TooFewParameters = 3061;
constexpr int CannotExecuteSelect = 3065;
constexpr int UnknownFieldInCriteria = 3070;
constexpr int SyntaxInExpression = 3075;
constexpr int SyntaxInCriteria = 3077;
constexpr int TableNotFound = 3078;
constexpr int AmbiguousField = 3079;
constexpr int UndefinedFunction = 3085;
constexpr int NoDeleteTable = 3128;
constexpr int InvalidSqlStatement = 3129;
constexpr int SyntaxInFrom = 3131;
constexpr int SyntaxInInsert = 3134;
constexpr int CharactersAfterEnd = 3142;
constexpr int SyntaxInUpdate = 3144;
constexpr int FieldTooSmall = 3163;
constexpr int FieldCannotBeUpdated = 3164;
constexpr int RecordDeleted = 3167;
constexpr int WriteConflict = 3197;
constexpr int TableExists = 3010;
constexpr int ObjectExists = 3012;
constexpr int TooManyFields = 3190;
constexpr int DuplicateFieldName = 3191;
constexpr int RelatedRecordRequired = 3201;
constexpr int DatabaseExists = 3204;
constexpr int RecordLocked = 3218;
constexpr int InvalidOperation = 3219;
constexpr int OperationNotSupported = 3251;
constexpr int NoFieldsDefined = 3264;
constexpr int ItemNotFound = 3265;
constexpr int FieldInIndex = 3280;
constexpr int PrimaryKeyExists = 3283;
constexpr int PartOfRelationship = 3303;
constexpr int RequiredField = 3314;
constexpr int ZeroLengthString = 3315;
constexpr int UnionColumnsDiffer = 3307;
constexpr int ValuesAndFieldsDiffer = 3346;
constexpr int QueryTooComplex = 3360;
constexpr int UnrecognizedFormat = 3343;
constexpr int NumericOverflow = 3349;
constexpr int ExclusivelyOpenedByOther = 3356;
constexpr int IndexNotFound = 3371;
constexpr int IndexExists = 3375;
constexpr int ObjectInvalid = 3420;
constexpr int TypeMismatchInCriteria = 3464;

// The Russian description of a number; %1 in it is replaced by the argument.
QString description(int number, const QString& argument = {});
// Raises the error with its description.
[[noreturn]] void raise(int number, const QString& argument = {});

// Raises the Jet error that matches what SQLite reported on this connection
// (a result code from open, prepare or step).
[[noreturn]] void raiseFromSqlite(sqlite3* db, int resultCode);

// The statement stop (setStatementStop) gave up the running statement: the interruption
// SQLite reports next raises vb::Stopped instead of an error.
void noteStatementStopped();

}  // namespace dao::err
