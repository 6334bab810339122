#pragma once
// DAO's numeric constants, with the values the program passes.
namespace dao {

enum RecordsetType : int {
  dbOpenTable = 1,
  dbOpenDynaset = 2,
  dbOpenSnapshot = 4,
  dbOpenForwardOnly = 8,
};

enum RecordsetOption : int {
  dbReadOnly = 4,
  dbFailOnError = 128,
  dbSeeChanges = 512,
};

enum EditModeValue : int {
  dbEditNone = 0,
  dbEditInProgress = 1,
  dbEditAdd = 2,
};

// Field types (Field.Type).
enum DataType : int {
  dbBoolean = 1,
  dbByte = 2,
  dbInteger = 3,
  dbLong = 4,
  dbCurrency = 5,
  dbSingle = 6,
  dbDouble = 7,
  dbDate = 8,
  dbBinary = 9,
  dbText = 10,
  dbLongBinary = 11,
  dbMemo = 12,
};

// Field attribute of a counter.
constexpr int dbAutoIncrField = 16;

}  // namespace dao
