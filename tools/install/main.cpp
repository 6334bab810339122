// karvo-install [PROGRAM_FOLDER]
//
// The installation step of a workstation that keeps the centre's main database: puts
// the main database, with its base tables and one administrator, at Server/server.yex
// under the program folder (by default the folder this tool lies in, beside Karvo30).
// The program itself never creates the main database.
//
// The administrator's initial password comes from the environment variable
// KARVO_ADMIN_PASSWORD; without it the tool asks for it on the terminal, twice, without
// showing it. It is stored only as a salted hash. A database already in place is left
// as it is. Before that it registers the control libraries of the program folder
// (ComRegistry.ini there). Exit status: 0 installed or already there, 1 failed, 2 wrong
// use.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

#include "ComRegistry.h"
#include "CommandLine.h"
#include "VbError.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"

namespace {

void out(FILE* f, const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), f);
  std::fflush(f);
}

// One line from the terminal with echo off; the typed password never shows.
QString askHidden(const QString& prompt) {
  out(stderr, prompt);
  termios saved{};
  const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    out(stderr, QStringLiteral("\n"));
  }
  return QString::fromStdString(line);
}

// The initial password: from the environment, or asked twice on a terminal.
QString administratorPassword() {
  const QString given = qEnvironmentVariable("KARVO_ADMIN_PASSWORD");
  if (!given.isEmpty()) return given;
  if (!isatty(STDIN_FILENO)) return QString();
  for (int attempt = 0; attempt < 3 && std::cin; ++attempt) {
    const QString first = askHidden(QStringLiteral("Начальный пароль администратора: "));
    if (first.isEmpty()) continue;
    if (askHidden(QStringLiteral("Повторите пароль: ")) == first) return first;
    out(stderr, QStringLiteral("Пароли не совпали.\n"));
  }
  return QString();
}

}  // namespace

constexpr char kUsage[] =
    "usage: karvo-install [PROGRAM_FOLDER]\n"
    "The installation step of the workstation that keeps the centre's main database: registers the control\n"
    "libraries of PROGRAM_FOLDER (by default the folder this tool lies in) and puts the main database with one\n"
    "administrator at Server/server.yex there, unless one is there already. The administrator's initial\n"
    "password comes from KARVO_ADMIN_PASSWORD, or is asked twice on the terminal. Exit status: 0 installed or\n"
    "already there, 1 failed, 2 wrong use.";

int main(int argc, char** argv) {
  // Before anything is made: a mistyped option is no folder to install into.
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() > 2) {
    out(stderr, QString::fromUtf8(kUsage) + u'\n');
    return 2;
  }
  const QString folder = args.size() == 2 ? QFileInfo(args[1]).absoluteFilePath() : QCoreApplication::applicationDirPath();
  setProgramFolder(folder);
  // The forms that hold a control of the program's control libraries load only once the
  // libraries are registered; every run of the step registers them again. A folder
  // without them still gets its database, with a word that those forms will not load.
  if (QFileInfo::exists(PelmoraLibraryPath(folder))) {
    try {
      com::setRegistryPath(QDir(folder).filePath(QStringLiteral("ComRegistry.ini")));
      RegisterControls(folder);
    } catch (const vb::Error& e) {
      out(stderr, e.text() + u'\n');
      return 1;
    }
  } else {
    out(stderr, QStringLiteral("Библиотека элементов управления не найдена: %1\n").arg(PelmoraLibraryPath(folder)));
  }
  const QString path = InstalledMainDatabasePath();
  if (QFileInfo::exists(path)) {
    out(stdout, QStringLiteral("Основная база уже установлена: %1\n").arg(path));
    return 0;
  }
  const QString password = administratorPassword();
  if (password.isEmpty()) {
    out(stderr, QStringLiteral("Не задан начальный пароль администратора: укажите его в переменной KARVO_ADMIN_PASSWORD "
                               "или введите при запросе.\n"));
    return 1;
  }
  try {
    InstallMainDatabase(path, password);
  } catch (const vb::Error& e) {
    out(stderr, e.text() + u'\n');
    return 1;
  }
  out(stdout, QStringLiteral("Основная база установлена: %1\nВход: пользователь «%2» с заданным паролем.\n")
                  .arg(path, InstalledAdministratorName()));
  return 0;
}
