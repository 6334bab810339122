#pragma once
// A MariaDB server of the test's own: its data in a temporary folder, reached only on a
// socket there (no network), an ODBC data source naming that socket in the test's own
// odbc.ini (ODBCINI, ODBCSYSINI), the odbc-mariadb driver behind it. Started once per
// test process; the tests stop and start it again.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class MariaDbServer {
 public:
  // The data source the odbc.ini names.
  static QString dataSource() { return QStringLiteral("karvo_site_test"); }

  MariaDbServer();  // installs the data folder and starts the server; ready() says whether it did
  ~MariaDbServer();
  MariaDbServer(const MariaDbServer&) = delete;
  MariaDbServer& operator=(const MariaDbServer&) = delete;

  bool ready() const { return ready_; }
  QString failure() const { return failure_; }
  bool start();
  void stop();
  // Runs SQL with the mariadb client; its output, tab-separated, one row a line.
  QString sql(const QString& statements) const;

 private:
  QTemporaryDir dir_;
  QProcess server_;
  bool ready_ = false;
  QString failure_;
};

}  // namespace testsupport
