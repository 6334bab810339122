/*
 * Shows the analogs of one good in a small grid and stores changes as they are made. A good found
 * by the search becomes a row with the id "-1", which AddNewAnalog replaces with the stored link's
 * id; a later rank edit passes through checkText and textWritten to UpdateRecord. ranksRead_
 * remembers the ranks as last read or written, so that an update can tell whether the link has
 * changed meanwhile. AnalogsGoods must name the good before the list is loaded.
 */
#include "warehouse/windows/frmAnalogs.h"

#include "Dialogs.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Menu.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/WindowPlacement.h"
#include "warehouse/GoodsAnalogs.h"

frmAnalogs::frmAnalogs() : GridEditorForm(QString::fromLatin1(FormName), {}) {
  setCaption(QStringLiteral("Аналоги товара"));
  setWidth(7500);
  setHeight(5880);
  // The search control spans the dialog: its boxes above the grid, its list over it
  // while it shows goods.
  stWork = new SeekTovar(client(), QStringLiteral("stWork"));
  stWork->Move(60, 60, 7260, 4800);
  // The grid fills what the search control's boxes leave of the same area, with a gap of 60
  // between them.
  fgrWork->Move(60, 60 + SeekTovar::InitHeight() + 60, 7260, 4800 - SeekTovar::InitHeight() - 60);
  fgrWork->ZOrder(0);
  // The rows that fit under the boxes, less one. With 4320 left and rows of 240 that is 18 - 1 =
  // 17. The lower limit of 1 keeps a row height of zero from being divided by.
  stWork->setRowsVisible((4800 - SeekTovar::InitHeight()) / std::max<int>(1, stWork->RowHeight()) - 1);
  stWork->Find = [this] { stWork_FIND(); };
  // The control and the grid overlap, so stacking decides which is seen: the control rises when
  // its list is filled and sinks again when it loses the focus or a good is chosen.
  stWork->GridFill = [this] { stWork->ZOrder(0); };
  stWork->LostFocus = [this] { stWork->ZOrder(1); };
  // Only the grid, its rank editor, the popup's "Удалить" and "Выход" serve here.
  chNew->setVisible(false);
  for (int i : cmbDoc.indexes()) cmbDoc[i]->setVisible(i == kExit);
  // The left edge is worked out from the right one: 7320 is where the grid ends (60 + 7260), so
  // the button lines up with it.
  cmbDoc[kExit]->Move(7320 - 1215, 4920, 1215, 375);
  mnuAdd->setVisible(false);
  mnuEdit->setVisible(false);
  // Escape closes the dialog, unless it is there to drop a rank being typed or to close
  // the goods found.
  setKeyPreview(true);
}

void frmAnalogs::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode != vb::vbKeyEscape || txtWork[0]->Visible() || stWork->fgrSeek->Visible()) return;
  // Clearing the code uses the key up, so nothing else acts on the same Escape.
  KeyCode = 0;
  cmbDoc_Click(kExit);
}

void frmAnalogs::Form_Load() {
  GridEditorForm::Form_Load();
  CentreOnScreen(this);
}

GridEditorForm::CellEditor frmAnalogs::editorFor(int, int col) const {
  return col == kRank ? CellEditor::text(2) : CellEditor::none();
}

void frmAnalogs::columnWidths(int) {
  const int a = static_cast<int>(vb::roundHalfEven(fgrWork->Width() / 3.0));
  auto r = [](double v) { return static_cast<int>(vb::roundHalfEven(v)); };
  // The same proportions stand in LoadToFormAnalogs and must be changed there too. For a grid 7260
  // wide a is 2420 and the visible widths are 302, 5243, 807 and 908, which add up to 7260. The
  // two id columns stay at 0.
  const int widths[] = {0, r(a / 8.0), 0, r(a + a / 2.0 + 2.0 * a / 3.0), r(a / 3.0), r(a / 2.0 - a / 8.0)};
  for (int c = 0; c < 6 && c < fgrWork->Cols(); ++c) fgrWork->setColWidth(c, widths[c]);
}

void frmAnalogs::LoadToFormAnalogs() {
  try {
    const int a = static_cast<int>(vb::roundHalfEven(fgrWork->Width() / 3.0));
    auto r = [](double v) { return static_cast<std::int32_t>(vb::roundHalfEven(v)); };
    GridCols = {{0, QStringLiteral("ID"), 1},
                {r(a / 8.0), QStringLiteral("#"), 4},
                {0, QStringLiteral("Tovars.Id"), 1},
                {r(a + a / 2.0 + 2.0 * a / 3.0), QStringLiteral("Аналог"), 1},
                {r(a / 3.0), QStringLiteral("Ед.изм"), 4},
                {r(a / 2.0 - a / 8.0), QStringLiteral("Ранг"), 4}};
    const AnalogsQuery q = GoodsAnalogs::List(AnalogsGoods);
    dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
    // The last argument records the ranks while the rows are being filled; UpdateRecord relies on
    // them later.
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, ranksRead_.reading());
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormAnalogs"));
  }
}

std::optional<GridEditorForm::CellRefusal> frmAnalogs::checkText(int, int, int col, QString& text) {
  if (col != kRank) return std::nullopt;
  // The limits are those of a 16-bit integer, the type in which the rank is stored. A refused
  // entry puts "1" back into the box, the rank a new analog starts with.
  if (auto refused = notWholeNumber(text, QStringLiteral("Значение должно быть цифровым!"),
                                    QStringLiteral("Ранг должен быть целым числом!"), -32768, 32767)) {
    refused->boxText = QStringLiteral("1");
    return refused;
  }
  const std::optional<std::int16_t> rank = GoodsAnalogs::RankOf(text);
  if (!rank) return CellRefusal{QStringLiteral("Значение должно быть цифровым!"), QStringLiteral("1")};
  // The cell gets the number as it was understood, not as it was typed.
  text = QString::number(*rank);
  return std::nullopt;
}

void frmAnalogs::textWritten(int, int row, int col) {
  if (col != kRank) return;
  // "-1" marks a row whose link is not stored yet, so entering a rank there tries the insert again
  // instead of updating.
  if (fgrWork->TextMatrix(row, kId) == QLatin1String("-1"))
    AddNewAnalog(row);
  else
    UpdateRecord(row);
}

void frmAnalogs::AddNewAnalog(int row) {
  try {
    const QString rankText = fgrWork->TextMatrix(row, kRank);
    // An empty rank cell is stored as 0.
    const std::int16_t rank = rankText.isEmpty() ? 0 : vb::Variant(rankText).toInt();
    const Result<std::int32_t> added =
        GoodsAnalogs::Add(AnalogsGoods, vb::Variant(fgrWork->TextMatrix(row, kGood)).toLong(), rank);
    ShowMessages(added.messages);
    if (added.done) {
      // From here on the row holds a real id, and the next rank edit takes the update path. The
      // stored rank is read back so that this update has a value to compare with.
      fgrWork->setTextMatrix(row, kId, QString::number(added.value));
      ranksRead_.reread(added.value);
      keepRowAsStoredNow(currentTab(), row);
    }
  } catch (const vb::Error& e) {
    // The row keeps "-1" and is stored when its rank is entered next.
    vb::showError(e, Name() + u' ');
  }
}

void frmAnalogs::UpdateRecord(int row) {
  try {
    const QString rankText = fgrWork->TextMatrix(row, kRank);
    const std::int32_t link = vb::Variant(fgrWork->TextMatrix(row, kId)).toLong();
    const std::int16_t rank = rankText.isEmpty() ? 0 : vb::Variant(rankText).toInt();
    // Passes the new rank together with the one last read. If the list read 1 and 5 is entered,
    // the call carries 5 and 1; the line below then notes 5, so a following change to 7 is
    // compared with 5 and not with the outdated 1.
    GoodsAnalogs::SetRank(link, rank, static_cast<std::int16_t>(numberOf(FieldAsRead(ranksRead_.of(link), QStringLiteral("Rang")))));
    ranksRead_.written(link, QStringLiteral("Rang"), rank);
    // Stored at once: nothing of the row is left to save or to ask about on closing.
    keepRowAsStoredNow(currentTab(), row);
    fgrWork->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" UpdateRecord"));
    if (RowChangedElsewhere(e)) LoadToFormAnalogs();
  }
}

void frmAnalogs::stWork_FIND() {
  try {
    stWork->ZOrder(1);
    const std::int32_t analog = stWork->CodeTovar();
    // Asked before a row is added, so a refused good leaves no trace in the grid.
    if (auto refused = GoodsAnalogs::Refusal(AnalogsGoods, analog)) {
      vb::MsgBox(*refused, vb::vbInformation, vb::appTitle());
      return;
    }
    AddEmptyString(fgrWork);
    // AddEmptyString leaves the new row current, which is how its number is found.
    const int row = fgrWork->Row();
    const QString cells[] = {QStringLiteral("-1"), QString::number(row), QString::number(analog), stWork->NameTovar(),
                             stWork->NameUnit(), QStringLiteral("1")};
    for (int c = 0; c < 6; ++c) fgrWork->setTextMatrix(row, c, cells[c]);
    fgrWork->SetFocus();
    SelectRow(fgrWork, row, kRank, false, false);
    // Called only when all six cells are filled, as it takes the good and the rank from the grid.
    AddNewAnalog(row);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" stWork_FIND"));
  }
}

void frmAnalogs::mnuDelete_Click() {
  try {
    InitAdds();
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return;
    const QString question = QStringLiteral("Вы подтверждаете удаление аналога '") + fgrWork->TextMatrix(row, kName) +
                             QStringLiteral("'?");
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return;
    const vb::Variant id(fgrWork->TextMatrix(row, kId));
    // A row still marked "-1" has no stored link and only leaves the grid. For a stored one the
    // delete comes first: if it throws, the row stays visible.
    if (id.isNumeric() && id.toLong() > 0) GoodsAnalogs::Delete(id.toLong());
    RemoveRow(fgrWork);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDelete_Click"));
  }
}
