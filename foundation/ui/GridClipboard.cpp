/*
 * Turns a grid into tab-separated text for the clipboard, after the worker confirms. The main
 * window's journal takes the same path once the current section has been matched to its grid.
 */
#include "foundation/ui/GridClipboard.h"

#include "Clipboard.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/ui/MainWindowParts.h"

void SendGridToBuffer(vb::FlexGrid* grid) {
  doOrErrorBox(
      [&] {
        if (vb::MsgBox(QStringLiteral("Подтверждаете копирование в буфер содержимого журнала?"),
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
          return;
        const int last = grid->Cols() - 1;
        QString text;
        // Row 0 is the header. With columns A, B, C and B of zero width, a row becomes A, tab, C,
        // CR LF.
        for (int r = 0; r < grid->Rows(); ++r) {
          for (int c = 0; c <= last; ++c) {
            if (grid->ColWidth(c) > 0) text += grid->TextMatrix(r, c) + (c == last ? QString() : QStringLiteral("\t"));
            // Every line ends here, even when the last column is hidden.
            if (c == last) text += QStringLiteral("\r\n");
          }
        }
        // The header is not counted: a grid of 5 rows reports 4. With a header alone the clipboard
        // keeps what it held, and the message says 0.
        const int rows = grid->Rows() - 1;
        if (rows > 0) {
          vb::Clipboard::Clear();
          vb::Clipboard::SetText(text);
        }
        vb::MsgBox(QStringLiteral("Скопировано в буфер строк журнала: ") + QString::number(std::max(0, rows)),
                   vb::vbInformation, vb::appTitle());
      },
      [] { return QStringLiteral("mdGrid:SendGridToBuffer"); });
}

void CopyGrnToBuffer() {
  doOrErrorBox(
      [&] {
        int index = -1;
        // Section numbers have a gap, so they are mapped to grid indexes one by one: 6 gives 3.
        // Other sections copy nothing and show no message.
        switch (ActiveModule) {
          case 1: index = 0; break;
          case 2: index = 1; break;
          case 3: index = 2; break;
          case 6: index = 3; break;
          case 7: index = 4; break;
          default: return;
        }
        if (vb::FlexGrid* g = mainWindowParts().fgrWork[static_cast<std::size_t>(index)]) SendGridToBuffer(g);
      },
      [] { return QStringLiteral("mdGrid: CopyGrnToBuffer"); });
}
