#include "foundation/ui/FormSettings.h"

#include <QStringList>

#include "Clipboard.h"
#include "FlexGrid.h"
#include "Form.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/WorkText.h"

namespace {

// One entry of a stored text: a number in twips (comma or dot), error 13 otherwise;
// a missing entry is error 9.
int twipsAt(const QStringList& parts, qsizetype i) {
  if (i >= parts.size()) vb::raise(vb::err::SubscriptOutOfRange);
  return vb::Variant(parts[i]).toLong();
}

}  // namespace

void SetSize(vb::Form* form, std::int16_t number) {
  doOrErrorBox(
      [&] {
        const QString text = ReadPar(number, QString());
        if (TrimBlanks(text).size() > 3) {
          // Each part is applied as soon as it is read: a damaged text leaves the form
          // with the parts before the bad one.
          const QStringList parts = text.split(u'/');
          form->setTop(twipsAt(parts, 0));
          form->setLeft(twipsAt(parts, 1));
          form->setWidth(twipsAt(parts, 2));
          form->setHeight(twipsAt(parts, 3));
        } else {
          form->setTop(vb::Screen::Height() / 4);
          form->setLeft(vb::Screen::Width() / 4);
        }
      },
      [] { return QStringLiteral(" SetSize"); });
}

void SaveSize(vb::Form* form, std::int16_t number) {
  SetPar(number, QString::number(form->Top()) + u'/' + QString::number(form->Left()) + u'/' +
                     QString::number(form->Width()) + u'/' + QString::number(form->Height()));
}

void ColumnWidthRead(vb::FlexGrid* grid, std::int16_t number) {
  doOrErrorBox(
      [&] {
        const QString text = ReadPar(number, QString());
        if (TrimBlanks(text).isEmpty()) return;
        const QStringList parts = text.split(u'/');
        // A list from another layout of the grid (fewer columns) is not applied at all.
        if (parts.size() < 7 || parts.size() < grid->Cols()) return;
        for (int i = 0; i < grid->Cols(); ++i) {
          const vb::Variant part(parts[i]);
          if (part.isNumeric()) grid->setColWidth(i, part.toLong());
        }
      },
      [&] { return QStringLiteral("ColumnWidthRead ") + QString::number(number); });
}

void ColumnWidthWrite(vb::FlexGrid* grid, std::int16_t number) {
  doOrErrorBox(
      [&] {
        // While the main window fills its journals the widths are still the designed
        // ones; storing them would overwrite what the worker set.
        if (MainFormLoading) return;
        QStringList widths;
        for (int i = 0; i < grid->Cols(); ++i) widths << QString::number(grid->ColWidth(i));
        SetPar(number, widths.join(u'/'));
      },
      [&] { return QStringLiteral("ColumnWidthWrite ") + QString::number(number); });
}
