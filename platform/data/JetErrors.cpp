/*
 * Builds the exceptions for database errors: a number becomes a vb::Error with its Russian text,
 * and an SQLite failure is first mapped to such a number. raise() and raiseFromSqlite() do not
 * return, so their cases need no break. raiseFromSqlite() goes from the precise to the vague: the
 * extended result code, then the primary one, then the wording of SQLite's message. One flag is
 * shared: noteStatementStopped() sets it, and raiseFromSqlite() uses it up when it turns an
 * interrupt into vb::Stopped.
 */
#include "JetErrors.h"

#include <sqlite3.h>

namespace dao::err {

namespace {
// Gives the bare text, with %1 left in place for description() to fill. A number without a case
// falls out of the switch to the two lines at its end.
QString text(int number) {
  switch (number) {
    case InvalidArgument: return QStringLiteral("Недопустимый аргумент.");
    case UpdateWithoutEdit: return QStringLiteral("Update или CancelUpdate без AddNew или Edit.");
    case NoCurrentRecord: return QStringLiteral("Нет текущей записи.");
    case DuplicateInIndex:
      return QStringLiteral(
          "Изменения не были успешными, так как они создают повторяющиеся значения в индексе, основном "
          "ключе или связи. Измените данные в одном или нескольких полях, содержащих повторяющиеся "
          "данные, удалите индекс или переопределите его, чтобы разрешить повторяющиеся записи, и "
          "повторите попытку.");
    case FileNotFound: return QStringLiteral("Не удается найти файл '%1'.");
    case DiskFull: return QStringLiteral("Недостаточно места на диске.");
    case ReadOnly: return QStringLiteral("Невозможно обновить. База данных или объект доступны только для чтения.");
    case DiskOrNetworkError: return QStringLiteral("Ошибка диска или сети.");
    case InvalidPath: return QStringLiteral("'%1' не является допустимым путем.");
    case FileInUse: return QStringLiteral("Не удается использовать '%1'; файл уже используется.");
    case CannotOpenFile:
      return QStringLiteral("Не удается открыть файл '%1'. Нет разрешения на доступ к нему.");
    case TooFewParameters: return QStringLiteral("Слишком мало параметров. Требуется %1.");
    case CannotExecuteSelect: return QStringLiteral("Нельзя выполнить запрос на выборку.");
    case UnknownFieldInCriteria:
      return QStringLiteral("'%1' не распознается как допустимое имя поля или выражение.");
    case SyntaxInExpression: return QStringLiteral("Синтаксическая ошибка в выражении запроса '%1'.");
    case SyntaxInCriteria: return QStringLiteral("Синтаксическая ошибка в выражении '%1'.");
    case TableNotFound:
      return QStringLiteral(
          "Не удается найти входную таблицу или запрос '%1'. Убедитесь, что он существует и что его "
          "имя введено без ошибок.");
    case AmbiguousField:
      return QStringLiteral(
          "Указанное поле '%1' может относиться к нескольким таблицам, перечисленным в предложении FROM "
          "инструкции SQL.");
    case UndefinedFunction: return QStringLiteral("Неопределенная функция '%1' в выражении.");
    case NoDeleteTable: return QStringLiteral("Укажите таблицу, содержащую записи, которые следует удалить.");
    case InvalidSqlStatement:
      return QStringLiteral(
          "Недопустимая инструкция SQL; предполагалось 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' или "
          "'UPDATE'.");
    case SyntaxInFrom: return QStringLiteral("Синтаксическая ошибка в предложении FROM.");
    case SyntaxInInsert: return QStringLiteral("Синтаксическая ошибка в инструкции INSERT INTO.");
    case CharactersAfterEnd: return QStringLiteral("Обнаружены символы после окончания инструкции SQL.");
    case SyntaxInUpdate: return QStringLiteral("Синтаксическая ошибка в инструкции UPDATE.");
    case TableExists: return QStringLiteral("Таблица '%1' уже существует.");
    case ObjectExists: return QStringLiteral("Объект '%1' уже существует.");
    case NoFieldsDefined: return QStringLiteral("Поля не определены - невозможно добавить объект TableDef или Index.");
    case FieldInIndex: return QStringLiteral("Невозможно удалить поле, являющееся частью индекса или необходимое системе.");
    case PrimaryKeyExists: return QStringLiteral("Ключевое поле уже существует.");
    case PartOfRelationship: return QStringLiteral("Невозможно удалить '%1': объект участвует в одной или нескольких связях.");
    case FieldTooSmall:
      return QStringLiteral("Размер поля слишком мал для принятия такого количества добавляемых данных. "
                            "Попробуйте вставить меньшее количество данных.");
    case FieldCannotBeUpdated: return QStringLiteral("Невозможно обновить поле.");
    case RecordDeleted: return QStringLiteral("Запись удалена.");
    case WriteConflict:
      return QStringLiteral(
          "Процесс остановлен, так как вы и другой пользователь пытаетесь одновременно изменить одни и те же "
          "данные.");
    case TooManyFields: return QStringLiteral("Определено слишком много полей.");
    case DuplicateFieldName: return QStringLiteral("Нельзя определить поле более одного раза.");
    case RelatedRecordRequired:
      return QStringLiteral(
          "Невозможно добавить или изменить запись, поскольку связанная запись требуется в другой "
          "таблице.");
    case DatabaseExists: return QStringLiteral("База данных уже существует.");
    case RecordLocked: return QStringLiteral("Не удается обновить; запись заблокирована другим пользователем.");
    case InvalidOperation: return QStringLiteral("Недопустимая операция.");
    case OperationNotSupported: return QStringLiteral("Операция не поддерживается для этого типа объекта.");
    case ItemNotFound: return QStringLiteral("Элемент не найден в этой коллекции.");
    case RequiredField:
      return QStringLiteral("Поле '%1' не может содержать значение Null, поскольку свойство Required для "
                            "него имеет значение True. Введите значение в это поле.");
    case ZeroLengthString: return QStringLiteral("Поле '%1' не может быть пустой строкой.");
    case UnionColumnsDiffer:
      return QStringLiteral(
          "Число столбцов в двух выбранных таблицах или запросах, входящих в запрос на объединение, не совпадает.");
    case ValuesAndFieldsDiffer:
      return QStringLiteral("Число значений в запросе и число конечных полей не совпадают.");
    case QueryTooComplex: return QStringLiteral("Слишком сложный запрос.");
    case UnrecognizedFormat: return QStringLiteral("Нераспознаваемый формат базы данных '%1'.");
    case NumericOverflow: return QStringLiteral("Переполнение поля числового типа.");
    case ExclusivelyOpenedByOther:
      return QStringLiteral(
          "Вы пытаетесь открыть базу данных '%1', которая уже открыта другим пользователем в "
          "монопольном режиме. Повторите попытку, когда база данных будет доступна.");
    case IndexNotFound: return QStringLiteral("Не удается найти таблицу или ограничение '%1'.");
    case IndexExists: return QStringLiteral("Индекс с именем '%1' уже существует.");
    case ObjectInvalid: return QStringLiteral("Объект больше не определен.");
    case TypeMismatchInCriteria: return QStringLiteral("Несоответствие типов данных в выражении условия отбора.");
    default: break;
  }
  // Numbers below 3000 with no case above are left to the VB runtime's own texts; other unlisted
  // ones get the reserved-error text.
  if (number < 3000) return vb::standardDescription(number);
  return QStringLiteral("Зарезервированная ошибка (%1); для этой ошибки нет сообщения.");
}

// The text after "prefix: " in an SQLite message ("no such table: Clients").
QString after(const QString& message, const char* prefix) {
  const QString p = QString::fromLatin1(prefix);
  const qsizetype at = message.indexOf(p);
  return at < 0 ? QString() : message.mid(at + p.size()).trimmed();
}
// The first text in double quotes of an SQLite message ("near \"x\": syntax error"), or "".
QString quotedIn(const QString& message) {
  const qsizetype open = message.indexOf(u'"');
  // In near "x": syntax error the quotes are at 5 and 7, so one character from 6 is taken. With no
  // second quote close is -1 and the result is empty.
  const qsizetype close = open < 0 ? -1 : message.indexOf(u'"', open + 1);
  return close < 0 ? QString() : message.mid(open + 1, close - open - 1);
}
}  // namespace

QString description(int number, const QString& argument) {
  QString t = text(number);
  // arg() is called only when there is a slot, because Qt warns about a text without one. A
  // missing argument leaves the slot empty, except for ReservedError, which then shows its own
  // number.
  if (t.contains(QLatin1String("%1"))) t = t.arg(argument.isNull() && number == ReservedError ? QString::number(number) : argument);
  return t;
}

void raise(int number, const QString& argument) { throw vb::Error(number, description(number, argument)); }

namespace {
bool g_statementStopped = false;
}  // namespace

void noteStatementStopped() { g_statementStopped = true; }

// rc is the code the failed call returned, while the message and the extended code are read from
// the connection. Apart from the reset of the failed statement, no other SQLite call on it may
// come between the failure and this one, or they would describe that call. With a null db only rc
// counts.
void raiseFromSqlite(sqlite3* db, int rc) {
  if ((rc & 0xff) == SQLITE_INTERRUPT && g_statementStopped) {
    // Cleared before the throw, so that a later interrupt from elsewhere is not taken for a stop.
    // An interrupt without the flag goes on to the reserved error at the end.
    g_statementStopped = false;
    throw vb::Stopped();
  }
  const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
  const int ext = db ? sqlite3_extended_errcode(db) : rc;
  // The kinds of broken constraint share one primary code, so only the extended code can tell a
  // duplicate from a missing related record or an empty required field.
  switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: raise(DuplicateInIndex);
    case SQLITE_CONSTRAINT_FOREIGNKEY: raise(RelatedRecordRequired);
    case SQLITE_CONSTRAINT_NOTNULL: {
      QString field = after(message, "NOT NULL constraint failed:");
      // SQLite names the column with its table: Clients.Name has its last dot at 7, and the text
      // from 8 is Name. Without a dot lastIndexOf gives -1 and the whole text stays.
      field = field.mid(field.lastIndexOf(u'.') + 1);
      raise(RequiredField, field);
    }
    case SQLITE_CONSTRAINT_CHECK: {
      // Field rules carry their kind in the constraint's name (see JetTypes).
      const QString name = after(message, "CHECK constraint failed:");
      // The prefix is 8 characters long, so jet_zls_Name gives the field Name for the message. The
      // text for the size rule has no slot, so no field is cut out there, and a check under
      // another name counts as a numeric overflow.
      if (name.startsWith(QLatin1String("jet_zls_"))) raise(ZeroLengthString, name.mid(8));
      if (name.startsWith(QLatin1String("jet_size_"))) raise(FieldTooSmall);
      raise(NumericOverflow);
    }
    default: break;
  }
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, is 2 * 256 + 5 and so ends as
  // SQLITE_BUSY.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    // writeWaitingForLock() looks for exactly this number before it finishes pending reads and
    // tries the write again, so a lock must not be reported as another error.
    case SQLITE_LOCKED: raise(RecordLocked);
    case SQLITE_READONLY: raise(ReadOnly);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: raise(UnrecognizedFormat, db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString());
    case SQLITE_FULL: raise(DiskFull);
    case SQLITE_IOERR: raise(DiskOrNetworkError);
    case SQLITE_CANTOPEN: raise(CannotOpenFile, db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString());
    case SQLITE_PERM:
    case SQLITE_AUTH: raise(CannotOpenFile);
    case SQLITE_TOOBIG: raise(FieldTooSmall);
    case SQLITE_MISMATCH: raise(TypeMismatchInCriteria);
    case SQLITE_CONSTRAINT: raise(DuplicateInIndex);
    default: break;
  }
  // SQLITE_ERROR covers many faults under one code, so from here the message's wording decides.
  // The comparisons rest on SQLite's English texts; a message worded otherwise would end as the
  // general syntax error below.
  if (message.startsWith(QLatin1String("no such table:"))) raise(TableNotFound, after(message, "no such table:"));
  // Jet takes a name it does not know for a parameter without a value, so an unknown column is
  // reported as one parameter missing and its name is dropped.
  if (message.startsWith(QLatin1String("no such column:"))) raise(TooFewParameters, QStringLiteral("1"));
  if (message.startsWith(QLatin1String("ambiguous column name:"))) raise(AmbiguousField, after(message, "ambiguous column name:"));
  if (message.startsWith(QLatin1String("no such function:"))) raise(UndefinedFunction, after(message, "no such function:"));
  if (message.startsWith(QLatin1String("table ")) && message.endsWith(QLatin1String("already exists"))) {
    // From table "Clients" already exists, 6 characters go at the front, then the 15 of the
    // closing words with the space before them, then the quotes, which leaves Clients.
    QString name = message.mid(6);
    name.chop(15);
    raise(TableExists, name.trimmed().remove(u'"'));
  }
  if (message.startsWith(QLatin1String("index ")) && message.endsWith(QLatin1String("already exists"))) {
    QString name = message.mid(6);
    name.chop(15);
    raise(IndexExists, name.trimmed().remove(u'"'));
  }
  if (message.startsWith(QLatin1String("duplicate column name:"))) raise(DuplicateFieldName);
  if (message.startsWith(QLatin1String("no such index:"))) raise(IndexNotFound, after(message, "no such index:"));
  // Limits of the engine that a text beyond Jet's own limits reaches.
  static const char* const tooComplex[] = {"parser stack overflow", "Expression tree is too large", "too many terms in compound SELECT",
                                           "at most 64 tables in a join", "too many FROM clause terms", "too many arguments on function",
                                           "too many SQL variables", "variable number must be between", "too many references to"};
  for (const char* m : tooComplex)
    if (message.contains(QLatin1String(m))) raise(QueryTooComplex);
  if (message.startsWith(QLatin1String("too many columns"))) raise(TooManyFields);
  if (message.contains(QLatin1String("do not have the same number of result columns"))) raise(UnionColumnsDiffer);
  // SQLite has two wordings for this fault: "table T has 3 columns but 2 values were supplied" and
  // "2 values for 3 columns".
  if (message.contains(QLatin1String("values were supplied")) || message.contains(QLatin1String(" values for "))) raise(ValuesAndFieldsDiffer);
  if (message == QLatin1String("integer overflow")) raise(NumericOverflow);
  // Our own functions report the runtime's number in front of the text ("#13#...").
  if (message.startsWith(u'#')) {
    const qsizetype end = message.indexOf(u'#', 1);
    bool ok = false;
    // For #13#text the second # is at 3, so the number is 13 and the text starts at 4. A missing
    // second # makes end -1 and an empty number makes it 1; both fail the test below and the
    // message is treated as SQLite's own.
    const int number = message.mid(1, end - 1).toInt(&ok);
    if (ok && end > 1) throw vb::Error(number, message.mid(end + 1));
  }
  // Whatever else SQLite refuses in a statement (incomplete input, an unrecognized
  // token, a misused aggregate …) is a fault of the text: Jet calls it a syntax error.
  if ((rc & 0xff) == SQLITE_ERROR) raise(SyntaxInExpression, quotedIn(message));
  // Codes with no counterpart above, such as out of memory, keep SQLite's own words after the
  // reserved text, so the cause is not lost.
  throw vb::Error(ReservedError, description(ReservedError, QString::number(ReservedError)) + QLatin1Char(' ') + message);
}

}  // namespace dao::err
