#pragma once
// What the receipt, issue and transfer windows have in common, on the grid editor
// pattern: the header boxes (txtID, dtDate, txtRem, txtSum), the goods search control
// stWork above the lines, "Отчет" (cmbDoc(0)), the popup's stock item and the switch of
// manual batch choice, the read-only mode of a document dated in a closed period, the
// printed form, and what a document window does to the main window's components
// journal when it closes a document it emptied.
#include <QString>
#include <cstdint>
#include <functional>

#include "DTPicker.h"
#include "Label.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/GridFill.h"
#include "warehouse/StockDocuments.h"
#include "foundation/ui/myComboBox.h"
#include "warehouse/windows/SeekTovar.h"

class StockDocumentForm : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr int kReport = 0;

  StockDocumentForm(const QString& name, const QString& caption);

  vb::TextBox* txtID = nullptr;
  vb::DTPicker* dtDate = nullptr;
  vb::TextBox* txtRem = nullptr;
  vb::TextBox* txtSum = nullptr;
  SeekTovar* stWork = nullptr;
  vb::Menu* mnuWH = nullptr;
  vb::Menu* mnuBreak = nullptr;
  vb::Menu* mnuParty = nullptr;

  bool readOnly() const { return readOnly_; }
  // The document's id (txtID), 0 while none exists.
  std::int32_t docId() const;
  vb::Date docDate() const;
  // The data rows of the grid, and those that hold a written line.
  int lineRows() const { return fgrWork->Rows() - 1; }
  bool hasWrittenLine() const;
  // The number in a cell (0 for an empty or unreadable one).
  double cellNumber(int row, int col) const;

  // The public member of the stock forms that does nothing.
  void SetConrols() {}
  // A good picked in the search control starts a new line with it, and the quantity
  // editor opens on that line.
  void stWork_FIND();

 protected:
  // Whether documents of the document's date may be changed (warn: TestPeriod's message).
  bool periodAllows(bool warn) const;
  // Read-only mode: the date, the sum and the id disabled, "Добавить", "Удалить" and
  // "Выход" hidden; the remark stays editable and "Ok" still stores the header.
  void applyReadOnly();
  // "Отчет" prints the document as stored: storeForReport stores what the window holds
  // and hands the document's id to the printed form (false keeps the window as it is),
  // which reportCode names.
  void commandClick(int index) final;
  virtual bool storeForReport() = 0;
  virtual std::int16_t reportCode() const = 0;
  // The start of deleting a line: the current data row, once the document's period
  // allows changes (TestPeriod's message otherwise); 0 when no line can go.
  int rowToDelete();
  // On closing: the headers of that kind this workstation holds and left without lines
  // go, this document's too when it closes without lines (unless read-only); those of
  // other workstations stay. True when the document closes without lines.
  bool releaseHeadersOnClose(warehouse::stockdocs::HeaderKind kind);
  // Shows printed form `code` of the document. Without the print container in this
  // version the worker is told so and the window stays.
  void requestReport(std::int16_t code);
  // The components journal of the main window gives up its current row, the document
  // the window emptied and closed.
  static void dropJournalRow();
  // The switch of manual batch choice (mnuParty), stored in the local setting.
  void toggleManualChoice(std::int16_t setting);
  static bool manualChoice(std::int16_t setting);
  // The search control collapsed to its boxes, or grown to show what it found.
  void fitSearch(bool grown);
  // Places the grid, the remark and sum row and the buttons after a resize.
  void layoutDocument();

  vb::Label* label(const QString& caption, int left, int top, int width);
  // A new document's header boxes: id and sum "0", today, no remark.
  void clearHeader();
  // Reads a header by the query (one parameter, the id) whose fields are: id, sum, date,
  // worker id and name, warehouse id and name, remark; false when there is none. The
  // queries join the worker and the warehouse outer: a stored document opens itself even
  // when one of them is missing.
  bool loadHeader(const QString& sql, std::int32_t id, vb::BoundCombo* workers, vb::BoundCombo* wh);
  // The header as the boxes hold it, with the worker and warehouse of the combos.
  warehouse::stockdocs::DocumentHeader headerFrom(const vb::BoundCombo* workers, const vb::BoundCombo* wh) const;
  // The first activation of a new document: the worker's warehouse, the current worker,
  // the header made at once (create), and entry of the first line begun.
  void activateDocument(vb::BoundCombo* workers, vb::BoundCombo* wh, const std::function<bool()>& create);
  // The warehouse chosen in the combo before the document's first line: the header
  // takes it at once (a refusal is shown); a header changed elsewhere since it was read
  // is shown again as stored (its boxes by loadHeaderBoxes).
  void warehouseChosen(warehouse::stockdocs::HeaderKind kind, vb::BoundCombo* wh,
                       const std::function<void()>& loadHeaderBoxes);
  // The group list of a line's editor: over an empty group cell (groupCol) it opens on
  // the group chosen last in this window, by its code (two groups may share a name);
  // over a chosen one, on the line's own.
  ListSource groupList(const QString& sql, int groupCol) const;
  void groupChosen(std::int32_t code, const QString& name) {
    lastGroupCode_ = code;
    lastGroup_ = name;
  }
  // Fills the grid with the document's lines by the query (one parameter, the id); the
  // observer sees each line's record as it is written into the grid.
  void fillLines(const QString& sql, RowObserver observer = {});
  // The text editor commits through the document's own commit: on Enter or Tab, or when
  // it is left with a text after any other key; Escape drops it.
  void bindEditor(std::function<void()> commit);
  void hideEditor();

  // The header boxes as the worker left them, and as they were stored last: a document
  // with lines whose header differs holds edits that "Ok" stores.
  virtual QString headerState() const;
  void headerStored() { storedHeader_ = headerState(); }
  // The header's fields as this window read them or wrote them last, which its saving
  // hands to the core with the header (none while there is no document): read again when
  // the header has been loaded, made or written.
  void readHeader() { headerRead_ = docId() == 0 ? FieldValues{} : headerAsStored(); }
  virtual FieldValues headerAsStored() const = 0;
  // After a saving's error has been shown: when another workstation changed or deleted
  // the document meanwhile (3197, 3167), its lines and header (loadHeaderBoxes) are read
  // again as stored and the worker's edits dropped; true then.
  bool reloadIfChangedElsewhere(const vb::Error& e, const std::function<void()>& loadHeaderBoxes);
  bool unsavedBesidesGrid() const override;
  // The column of a line's id: a row whose id is set is a written line.
  virtual int lineIdColumn() const = 0;
  // Writes the good picked in the search control into the new row; gives the column of
  // the quantity, where the editor opens.
  virtual int putSearchedGood(int row) = 0;

  bool readOnly_ = false;
  bool headerDirty_ = false;
  bool linesDirty_ = false;
  bool fromSearch_ = false;
  bool goodsNext_ = false;
  QString lastGroup_;
  std::int32_t lastGroupCode_ = 0;
  int editorKey_ = 0;
  vb::Label* lbSum_ = nullptr;
  vb::Label* lbRem_ = nullptr;
  FieldValues headerRead_;

 private:
  QString storedHeader_;
};
