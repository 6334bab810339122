#pragma once
// Whether a file or a folder exists, and the open-file and folder dialogs the program
// needs (the main database, an older database to import, a logo, a contract, an Excel
// file; the backup folder, the accounting system's folder).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

bool FileExists(const QString& path);
// True for a folder, and also for a path that names a file.
bool DirExists(const QString& path);

// The full path chosen in the open-file dialog, "" when the user cancels. The initial
// folder is used only when it exists, the proposed file only when it exists. filters:
// descriptions and patterns in turn, separated by ";" ("Excel;*.xls", "*.*").
QString ShowOpenFileDialog(const QString& title, const std::optional<QString>& initialFolder = std::nullopt,
                           const std::optional<QString>& fileName = std::nullopt,
                           const std::optional<QString>& filters = std::nullopt);
// The folder chosen in the folder dialog, "" when the user cancels.
QString BrowseForFolder(std::intptr_t ownerWindow, const QString& startFolder, const QString& title);

// What the open-file dialog is asked and answers.
struct OpenFileRequest {
  QString Filter;  // description NUL pattern NUL … NUL
  std::int32_t FilterIndex = 0;
  QString InitialDir;
  QString FileName;
  QString DialogTitle;
  QString DefaultExt;
  std::int32_t Flags = 0;
  QString FullPath;
  QString FileTitle;
};

// The filter items (";"-separated) as the dialog's filter text: each item followed by a
// NUL, "*.*" added to an odd number of items, one more NUL at the end. A text without
// ";" is one pattern with an empty description.
QString BuildFilterString(const QString& filters);
