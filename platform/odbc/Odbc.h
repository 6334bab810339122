#pragma once
// ODBC's connection over the unixODBC driver manager: what the program needs of an
// outside database reached through a data source (the web site's database): a
// connection made from a connection string, statements run on it, and the driver's
// own message when one fails.
//
// A connection string is built of attributes "NAME=value;". A value the program takes
// from a setting or from a worker goes in braced (attributeValue): ";" or "=" inside it
// then stay part of the value and cannot add an attribute (such as DRIVER=, which makes
// the driver manager load a library of that name).
#include <QString>
#include <memory>

#include "VbError.h"

namespace odbc {

// The value braced for a connection string: "{" value "}" with every "}" doubled.
QString attributeValue(const QString& value);

// A failure is a vb::Error: the driver's native error number and its message (the
// diagnostic records' texts, each with its SQLSTATE). The connection string is never
// part of it.
class Connection {
 public:
  Connection();
  ~Connection();  // closes
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Connects without asking anything (no driver dialog).
  void open(const QString& connectionString);
  bool isOpen() const;
  // Runs a statement that returns no rows the program reads; its rows, if any, are
  // dropped.
  void execute(const QString& sql);
  void close();

 private:
  struct Handles;
  std::unique_ptr<Handles> h_;
};

}  // namespace odbc
