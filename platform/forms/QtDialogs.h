#pragma once
// The dialog seam's Qt side: message boxes with the Russian buttons and VB's icons and
// default button, input boxes, and the file, folder and colour dialogs. The program
// installs it at start (installQtDialogs); tests keep ScriptedDialogs.
#include "Dialogs.h"

namespace vb {

class QtDialogs final : public DialogSeam {
 public:
  int msgBox(const QString& prompt, int style, const QString& title) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  std::optional<QString> openFile(const FileDialogRequest& r) override;
  std::optional<QString> saveFile(const FileDialogRequest& r) override;
  std::optional<QString> chooseFolder(const QString& title, const QString& initialDir) override;
  std::optional<std::uint32_t> chooseColor(std::uint32_t initial) override;
};

void installQtDialogs();

// "Описание|*.xls|Все файлы|*.*" (VB's pairs) to Qt's "Описание (*.xls);;Все файлы (*.*)";
// an empty description shows the pattern; a filter already in Qt's form passes as it is.
QString qtFilterFromVb(const QString& filter);

}  // namespace vb
