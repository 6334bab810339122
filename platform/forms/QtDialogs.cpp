/*
 * Shows the program's dialogs through Qt and turns each answer into the caller's terms: a result
 * code for a message box, and an optional that is empty after a cancel for the rest. Each dialog
 * takes its parent from owner() and runs inside a PumpScope, so that pumping() is true for
 * handlers that run while it is open. A message box's style packs button set, icon and default
 * button into separate bits, which msgBox and buttonsFor mask out. File filters pass through
 * qtFilterFromVb first.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "Form.h"
#include "Runtime.h"
#include "Twips.h"

namespace vb {

namespace {
QWidget* owner() {
  if (QWidget* w = QApplication::activeWindow()) return w;
  return Forms::activeForm();
}

// One button of a message box: the role tells Qt where to place it on the platform at hand, and
// the result is what msgBox returns when it is clicked.
struct ButtonSpec {
  const char16_t* text;
  int result;
  QMessageBox::ButtonRole role;
};

// The low three bits of the style choose the set; a value with no case here gets a lone OK. The
// order of a list matters, as msgBox counts the default button along it, whatever order Qt shows
// on screen.
std::vector<ButtonSpec> buttonsFor(int style) {
  switch (style & 7) {
    case vbOKCancel: return {{u"ОК", vbOK, QMessageBox::AcceptRole}, {u"Отмена", vbCancel, QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
      return {{u"Прервать", vbAbort, QMessageBox::RejectRole},
              {u"Повторить", vbRetry, QMessageBox::AcceptRole},
              {u"Пропустить", vbIgnore, QMessageBox::AcceptRole}};
    case vbYesNoCancel:
      return {{u"Да", vbYes, QMessageBox::YesRole}, {u"Нет", vbNo, QMessageBox::NoRole}, {u"Отмена", vbCancel, QMessageBox::RejectRole}};
    case vbYesNo: return {{u"Да", vbYes, QMessageBox::YesRole}, {u"Нет", vbNo, QMessageBox::NoRole}};
    case vbRetryCancel: return {{u"Повторить", vbRetry, QMessageBox::AcceptRole}, {u"Отмена", vbCancel, QMessageBox::RejectRole}};
    default: return {{u"ОК", vbOK, QMessageBox::AcceptRole}};
  }
}

// A dialog's title stands whole in its title bar: the title bar's font, and room for the
// window's icon and its buttons. A short question under a client's or organisation's
// long name would otherwise leave the bar only the name's ends.
int titleBarWidth(const QString& title) {
  constexpr int kIconAndButtons = 160;
  // Qt falls back to the application's font when none is set for that class.
  return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + kIconAndButtons;
}

// With both parts given, "C:/Out" and "a.xls" make "C:/Out/a.xls"; a name that is already absolute
// is kept as it is. With neither, the result is empty and Qt picks the folder.
QString startPath(const FileDialogRequest& r) {
  if (r.initialName.isEmpty()) return r.initialDir;
  if (r.initialDir.isEmpty()) return r.initialName;
  return QDir(r.initialDir).filePath(r.initialName);
}
}  // namespace

int QtDialogs::msgBox(const QString& prompt, int style, const QString& title) {
  QMessageBox box(owner());
  box.setWindowTitle(title);
  box.setText(prompt);
  // The icon sits in bits 4 to 6, so the button set below it and the default button above it don't
  // affect the match.
  switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  // The box sizes itself to its text and buttons; a row of the title's width below them
  // keeps it as wide as its title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                  0, 1, std::max(1, grid->columnCount()));
  const auto specs = buttonsFor(style);
  std::vector<std::pair<QPushButton*, int>> buttons;
  for (const auto& s : specs) buttons.emplace_back(box.addButton(QString::fromUtf16(s.text), s.role), s.result);
  // Bits 8 and 9 hold the default button's index, counted from 0: 0x100 means the second button.
  // An index past the end falls back to the last, so 0x200 with two buttons also gives the second.
  const std::size_t def = std::min<std::size_t>((style & 0x300) >> 8, buttons.size() - 1);
  box.setDefaultButton(buttons[def].first);
  // Escape answers Cancel where there is one; a lone OK also closes with Escape.
  for (auto& [b, r] : buttons)
    if (r == vbCancel || (buttons.size() == 1 && r == vbOK)) box.setEscapeButton(b);
  PumpScope pump;
  box.exec();
  for (auto& [b, r] : buttons)
    if (box.clickedButton() == b) return r;
  // Reached when the box ended without a click on one of its buttons: Yes/No, which has no Cancel,
  // answers No, and other sets answer Cancel.
  return (style & 7) == vbYesNo ? vbNo : vbCancel;
}

std::optional<QString> QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  QInputDialog d(owner());
  d.setWindowTitle(title);
  d.setLabelText(prompt);
  d.setTextValue(defaultText);
  d.setOkButtonText(QStringLiteral("ОК"));
  d.setCancelButtonText(QStringLiteral("Отмена"));
  // Its layout sets its size: a row of the title's width keeps it as wide as its title.
  if (QLayout* layout = d.layout())
    layout->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
  PumpScope pump;
  // An accepted empty text is returned as an empty string, so the caller can tell it from a
  // cancel.
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.textValue();
}

std::optional<QString> QtDialogs::openFile(const FileDialogRequest& r) {
  PumpScope pump;
  const QString f = QFileDialog::getOpenFileName(owner(), r.title, startPath(r), qtFilterFromVb(r.filter));
  // Qt reports a cancel as an empty path.
  if (f.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(f);
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest& r) {
  PumpScope pump;
  const QString f = QFileDialog::getSaveFileName(owner(), r.title, startPath(r), qtFilterFromVb(r.filter));
  if (f.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(f);
}

std::optional<QString> QtDialogs::chooseFolder(const QString& title, const QString& initialDir) {
  PumpScope pump;
  const QString d = QFileDialog::getExistingDirectory(owner(), title, initialDir);
  if (d.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(d);
}

std::optional<std::uint32_t> QtDialogs::chooseColor(std::uint32_t initial) {
  PumpScope pump;
  const QColor c = QColorDialog::getColor(colorFromBgr(initial), owner());
  // A cancel comes back as an invalid colour, which keeps it apart from black.
  if (!c.isValid()) return std::nullopt;
  return bgrFromColor(c);
}

void installQtDialogs() {
  // Static because setDialogs is given its address: it is made on the first call and lasts until
  // the program ends.
  static QtDialogs dialogs;
  setDialogs(&dialogs);
}

QString qtFilterFromVb(const QString& filter) {
  if (filter.isEmpty()) return QString();
  if (!filter.contains(QLatin1Char('|'))) {
    // Already Qt's form, or a bare pattern list.
    if (filter.contains(QLatin1Char('('))) return filter;
    // A bare "*.xls;*.xlsx" becomes "*.xls *.xlsx (*.xls *.xlsx)", since Qt separates patterns
    // with spaces and reads them from the brackets.
    QString patterns = filter;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return patterns + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  // Takes description and pattern two at a time, stopping before a last part that has no partner:
  // "Excel|*.xls;*.xlsx|All|*.*" gives "Excel (*.xls *.xlsx)" and "All (*.*)", joined below with
  // ";;".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString desc = parts[i].trimmed().isEmpty() ? patterns : parts[i];
    out << desc + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  // An odd last part serves as both description and pattern; the empty one left by a closing bar
  // is dropped.
  if (parts.size() % 2 == 1 && !parts.last().isEmpty()) out << parts.last() + QStringLiteral(" (") + parts.last() + QLatin1Char(')');
  return out.join(QStringLiteral(";;"));
}

}  // namespace vb
