/*
 * Opens an ODBC connection from a connection string, runs statements on it and turns the driver's
 * diagnostics into vb::Error. open() first closes what was open, then takes an environment, a
 * connection handle and the connection itself; execute() needs that connection and takes a
 * statement handle of its own for each call. The long-lived handles sit in one Handles object that
 * close() puts back to its empty state, so the same Connection can be opened again.
 */
#include "Odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <QByteArray>
#include <QStringList>

namespace odbc {

QString attributeValue(const QString& value) {
  QString v = value;
  // A single "}" would end the braced value, so "a}b;c" becomes "{a}}b;c}".
  v.replace(u'}', QStringLiteral("}}"));
  return u'{' + v + u'}';
}

struct Connection::Handles {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool connected = false;
};

namespace {

// The diagnostic records of a handle as one message, and the first native error.
[[noreturn]] void fail(SQLSMALLINT type, SQLHANDLE handle, const char* what) {
  QStringList texts;
  SQLINTEGER firstNative = 0;
  // Records are numbered from 1 and read until no further one is returned; only the first one's
  // native error becomes the error number.
  for (SQLSMALLINT i = 1;; ++i) {
    SQLCHAR state[6] = {0};
    SQLCHAR text[SQL_MAX_MESSAGE_LENGTH + 1] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRec(type, handle, i, state, &native, text, sizeof text, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    if (i == 1) firstNative = native;
    texts << QStringLiteral("[%1] %2").arg(QString::fromLatin1(reinterpret_cast<const char*>(state)),
                                           QString::fromUtf8(reinterpret_cast<const char*>(text)));
  }
  if (texts.isEmpty()) texts << QString::fromLatin1(what);
  // A native error of 0 would look like no error, so -1 goes in its place.
  throw vb::Error(firstNative != 0 ? firstNative : -1, texts.join(u' '), QStringLiteral("ODBC"));
}

}  // namespace

Connection::Connection() : h_(std::make_unique<Handles>()) {}

Connection::~Connection() { close(); }

bool Connection::isOpen() const { return h_->connected; }

void Connection::open(const QString& connectionString) {
  close();
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h_->env)))
    throw vb::Error(-1, QStringLiteral("Не удалось подготовить ODBC"), QStringLiteral("ODBC"));
  // The ODBC version has to be set before a connection handle can be allocated from the
  // environment.
  SQLSetEnvAttr(h_->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, h_->env, &h_->dbc))) fail(SQL_HANDLE_ENV, h_->env, "SQLAllocHandle");
  QByteArray text = connectionString.toUtf8();
  const SQLRETURN rc = SQLDriverConnect(h_->dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                        static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  // The string holds a password: it goes no further than the driver manager.
  text.fill('\0');
  if (!SQL_SUCCEEDED(rc)) {
    try {
      fail(SQL_HANDLE_DBC, h_->dbc, "SQLDriverConnect");
    } catch (...) {
      // The diagnostics belong to the handle, so fail() has to read them before close() frees it.
      close();
      throw;
    }
  }
  h_->connected = true;
}

void Connection::execute(const QString& sql) {
  if (!h_->connected) throw vb::Error(3704, QStringLiteral("Соединение закрыто"), QStringLiteral("ODBC"));
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, h_->dbc, &stmt))) fail(SQL_HANDLE_DBC, h_->dbc, "SQLAllocHandle");
  QByteArray text = sql.toUtf8();
  const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
  // SQL_NO_DATA is no failure: an UPDATE or DELETE that matched no rows returns it.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    try {
      fail(SQL_HANDLE_STMT, stmt, "SQLExecDirect");
    } catch (...) {
      SQLFreeHandle(SQL_HANDLE_STMT, stmt);
      throw;
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
}

// The order is fixed: disconnect, then free the connection, then the environment it came from.
// Clearing the handles lets close() run twice, or after an open() that stopped halfway.
void Connection::close() {
  if (h_->connected) SQLDisconnect(h_->dbc);
  h_->connected = false;
  if (h_->dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, h_->dbc);
  if (h_->env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, h_->env);
  h_->dbc = SQL_NULL_HDBC;
  h_->env = SQL_NULL_HENV;
}

}  // namespace odbc
