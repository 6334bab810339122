/*
 * Builds a throwaway MariaDB installation in a temporary folder and runs it as a child process.
 * The constructor works in a fixed order: find the ODBC driver, create the data folder, write
 * odbc.ini, point the environment at it, then call start(). start() launches the server and polls
 * it through sql() until it answers. stop() ends the process but leaves the data, so a later
 * start() brings back the same databases.
 */
#include "MariaDbServer.h"

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace testsupport {
namespace {

// Returns an empty list for an ordinary user, so both commands can append it unconditionally.
QStringList asRootToo() {
  // The server refuses to run as root unless told to.
  return ::geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

// Looks in the per-architecture folders, such as /usr/lib/x86_64-linux-gnu, and returns the first
// match. An empty string means no driver, and the constructor stops there.
QString driverLibrary() {
  for (const QString& dir : QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu")}, QDir::Dirs)) {
    const QString path = QStringLiteral("/usr/lib/") + dir + QStringLiteral("/odbc/libmaodbc.so");
    if (QFileInfo::exists(path)) return path;
  }
  return QString();
}

}  // namespace

// The X's become random characters, so parallel test processes get different folders. The path is
// kept short because a Unix socket's path is limited to about a hundred bytes.
MariaDbServer::MariaDbServer() : dir_(QStringLiteral("/tmp/karvo-mariadb-XXXXXX")) {
  const QString driver = driverLibrary();
  if (driver.isEmpty()) {
    failure_ = QStringLiteral("odbc-mariadb is not installed (scripts/setup.sh)");
    return;
  }
  // Each server keeps its temporary tables in a folder of its own: servers of test
  // processes running side by side must not meet in /tmp.
  QDir(dir_.path()).mkdir(QStringLiteral("tmp"));
  QProcess install;
  install.start(QStringLiteral("mariadb-install-db"),
                QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dir_.filePath("data"),
                            QStringLiteral("--tmpdir=") + dir_.filePath(QStringLiteral("tmp")),
                            QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db")} +
                    asRootToo());
  // waitForFinished also returns false when the program couldn't be started, so a missing command
  // ends here too.
  if (!install.waitForFinished(120000) || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
    failure_ = QStringLiteral("mariadb-install-db: ") + install.errorString() + QString::fromLocal8Bit(install.readAllStandardError());
    return;
  }
  QFile ini(dir_.filePath(QStringLiteral("odbc.ini")));
  if (!ini.open(QIODevice::WriteOnly)) return;
  ini.write(QStringLiteral("[%1]\nDriver=%2\nSOCKET=%3\nUSER=root\n")
                .arg(dataSource(), driver, dir_.filePath(QStringLiteral("s.sock")))
                .toUtf8());
  ini.close();
  // ODBCINI takes the file, ODBCSYSINI its folder. They are set in the test process itself, where
  // the ODBC connections are made, and before the first of them.
  qputenv("ODBCINI", ini.fileName().toLocal8Bit());
  qputenv("ODBCSYSINI", dir_.path().toLocal8Bit());
  ready_ = start();
}

// The process must end before dir_ is destroyed, since that deletes the folder the server writes
// to.
MariaDbServer::~MariaDbServer() { stop(); }

// Also called by tests after stop(). The result is only returned: ready_ keeps what the
// constructor stored.
bool MariaDbServer::start() {
  server_.setProgram(QStringLiteral("mariadbd"));
  server_.setArguments(QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dir_.filePath("data"),
                                   QStringLiteral("--tmpdir=") + dir_.filePath(QStringLiteral("tmp")),
                                   QStringLiteral("--socket=") + dir_.filePath(QStringLiteral("s.sock")),
                                   QStringLiteral("--skip-networking"), QStringLiteral("--skip-log-bin"),
                                   QStringLiteral("--innodb-buffer-pool-size=8M"),
                                   QStringLiteral("--log-error=") + dir_.filePath(QStringLiteral("error.log")),
                                   QStringLiteral("--pid-file=") + dir_.filePath(QStringLiteral("mariadbd.pid"))} +
                       asRootToo());
  server_.start();
  // This shows only that the process was launched; the socket opens later, hence the polling
  // below.
  if (!server_.waitForStarted(10000)) {
    failure_ = QStringLiteral("mariadbd: ") + server_.errorString();
    return false;
  }
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 60000) {
    // A server that has already exited won't answer, so its log is reported at once instead of
    // after a minute.
    if (server_.state() != QProcess::Running) break;
    // A refused connection gives empty output, so only a real reply ends the wait.
    if (sql(QStringLiteral("SELECT 1")).trimmed() == u"1") return true;
    QThread::msleep(100);
  }
  QFile log(dir_.filePath(QStringLiteral("error.log")));
  log.open(QIODevice::ReadOnly);
  failure_ = QStringLiteral("mariadbd did not answer: ") + QString::fromLocal8Bit(log.readAll().right(2000));
  return false;
}

void MariaDbServer::stop() {
  // Makes a repeated stop(), such as the destructor's after a test's own, do nothing.
  if (server_.state() == QProcess::NotRunning) return;
  // Asks for an orderly shutdown, which lets the server write out its data; it is killed only
  // after 30 seconds.
  server_.terminate();
  if (!server_.waitForFinished(30000)) {
    server_.kill();
    server_.waitForFinished(5000);
  }
}

QString MariaDbServer::sql(const QString& statements) const {
  QProcess client;
  // The arguments go to the client without a shell, so quotes in the statements need no extra
  // escaping.
  client.start(QStringLiteral("mariadb"),
               {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + dir_.filePath(QStringLiteral("s.sock")),
                QStringLiteral("-uroot"), QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"), statements});
  client.waitForFinished(30000);
  // Only standard output is returned; an SQL error shows up as missing output, not as a failure.
  return QString::fromUtf8(client.readAllStandardOutput());
}

}  // namespace testsupport
