/*
 * Lets the grid editor windows drive two different combo boxes through one interface. Each of the
 * two adapters forwards the calls to its control and raises that control's events again as the
 * editor's own, so a window subscribes to the editor alone. OpenOverCell lays the control over a
 * cell and remembers the text and code it opened with. When a row is chosen, the window's Find
 * handler can ask closeOnOpenedRow whether anything changed before it stores the choice.
 */
#include "foundation/ui/GridListEditor.h"

#include <QPointer>

#include "BoundCombo.h"
#include "FlexGrid.h"
#include "OleControl.h"
#include "combo_library/Pelmora.h"
#include "foundation/ui/myComboBox.h"

namespace {

class MyComboListEditor final : public GridListEditor {
 public:
  // The container is handed to the control as its parent, while this object keeps only a guarded
  // pointer. The handlers below capture this, so they must be taken off before the editor goes.
  MyComboListEditor(QWidget* container, const QString& name) : combo_(new myComboBox(container, name)) {
    combo_->Find = [this] { Find(); };
    combo_->NoFind = [this] { NoFind(); };
    combo_->LostFocus = [this] { LostFocus(); };
    combo_->GotFocus = [this] { GotFocus(); };
  }
  // The control stays with the form; its events no longer reach this editor.
  ~MyComboListEditor() override {
    // The form may have destroyed the control first; the guarded pointer is then null and there is
    // nothing to detach.
    if (!combo_) return;
    combo_->Find.reset();
    combo_->NoFind.reset();
    combo_->LostFocus.reset();
    combo_->GotFocus.reset();
  }

  vb::Control* control() const override { return combo_; }
  vb::BoundCombo* core() const override { return combo_; }
  void setDatabase(const dao::Database* db) override {
    if (db)
      combo_->setDataBase(*db);
    else
      combo_->setDataBase(nullptr);
  }
  void SetWidth(const std::vector<vb::Variant>& widths) override { combo_->SetWidth(widths); }
  void pstSQL(const QString& source) override { combo_->pstSQL(source); }
  std::int32_t FlexRows() const override { return combo_->FlexRows(); }
  void setFlexRows(std::int32_t rows) override { combo_->setFlexRows(rows); }
  void setWidthControl(std::int32_t twips) override { combo_->setWidthControl(twips); }
  void setHeightControl(std::int32_t twips) override { combo_->setHeightControl(twips); }
  QString Text() const override { return combo_->Text(); }
  void setText(const QString& text) override { combo_->setText(text); }
  std::int32_t Code() const override { return combo_->Code(); }
  void FlexOpen() override { combo_->FlexOpen(); }
  void FlexClose() override { combo_->FlexClose(); }

 private:
  QPointer<myComboBox> combo_;
};

class OcxComboListEditor final : public GridListEditor {
 public:
  // The members are initialised in the order they are declared, and ocx_ and core_ are both taken
  // from site_, so site_ must stay declared first. core_ is null when the site's widget is not a
  // BoundCombo; the focus events are then not connected.
  OcxComboListEditor(QWidget* container, const QString& name)
      : site_(new vb::OleControl(container, name, Pelmora::ocxComboBoxClass)),
        ocx_(site_->object<Pelmora::_ocxComboBox>()),
        core_(qobject_cast<vb::BoundCombo*>(site_->controlWidget())) {
    site_->setEventHandler(Pelmora::DISPID_FIND, [this] { Find(); });
    site_->setEventHandler(Pelmora::DISPID_NoFind, [this] { NoFind(); });
    // Focus is the extender's business, not the library's: the site reports it as it
    // reports it for any control of the form.
    if (core_) {
      core_->LostFocus = [this] { LostFocus(); };
      core_->GotFocus = [this] { GotFocus(); };
    }
  }
  ~OcxComboListEditor() override {
    // The site and the core inside it are guarded separately, so each is tested before its
    // handlers are removed.
    if (site_) {
      site_->setEventHandler(Pelmora::DISPID_FIND, nullptr);
      site_->setEventHandler(Pelmora::DISPID_NoFind, nullptr);
    }
    if (core_) {
      core_->LostFocus.reset();
      core_->GotFocus.reset();
    }
  }

  vb::Control* control() const override { return site_; }
  vb::BoundCombo* core() const override { return core_; }
  void setDatabase(const dao::Database* db) override { ocx_->setDatabase(db); }
  void SetWidth(const std::vector<vb::Variant>& widths) override { ocx_->SetWidth(widths); }
  void pstSQL(const QString& source) override { ocx_->pstSQL(source); }
  std::int32_t FlexRows() const override { return ocx_->FlexRows(); }
  void setFlexRows(std::int32_t rows) override { ocx_->setFlexRows(rows); }
  // The control sizes its site itself.
  void setWidthControl(std::int32_t twips) override { ocx_->setWidthControl(twips); }
  void setHeightControl(std::int32_t twips) override { ocx_->setHeightControl(twips); }
  QString Text() const override { return ocx_->Text(); }
  void setText(const QString& text) override { ocx_->setText(text); }
  std::int32_t Code() const override { return ocx_->Code(); }
  void FlexOpen() override { ocx_->FlexOpen(); }
  void FlexClose() override { ocx_->FlexClose(); }

 private:
  QPointer<vb::OleControl> site_;
  // A plain pointer got from the site: unlike its two neighbours it does not turn null when the
  // control is destroyed, so the destructor leaves it alone.
  Pelmora::_ocxComboBox* ocx_;
  QPointer<vb::BoundCombo> core_;
};

}  // namespace

void GridListEditor::OpenOverCell(vb::FlexGrid* grid, std::int32_t cellLeft, std::int32_t width, QString text,
                                  std::int32_t code, bool newRow) {
  // Tab in a cell's list chooses as Enter does: what the worker typed is not dropped.
  if (vb::BoundCombo* c = core()) {
    // Set at every opening, since the same editor serves new and stored rows in turn.
    c->setTabChooses(true);
    c->setEmptyTabChooses(newRow);
  }
  setWidthControl(width);
  vb::Control* combo = control();
  // The top and height come from the grid's current cell, so the caller makes the cell current
  // first. The left edge is the caller's: a grid at 120 with cellLeft 600 puts the control at 720.
  combo->Move(grid->Left() + cellLeft, grid->Top() + grid->CellTop());
  setHeightControl(grid->CellHeight());
  combo->setVisible(true);
  combo->ZOrder(0);
  while (text.startsWith(u' ')) text.remove(0, 1);
  // Kept after the blanks are stripped, because keepsOpenedRow compares it with the control's
  // text: "  Bolt" is remembered as "Bolt".
  openedText_ = text;
  openedCode_ = code;
  setText(text);
  FlexOpen();
  // The list opens on the value the cell shows, so that Enter or Tab keeps it: not on
  // the row chosen in the cell before, nor on the first, nor on another row of its name.
  if (vb::BoundCombo* c = core()) c->PositionOnText(code);
  combo->SetFocus();
}

// Opened on "Bolt" with code 7, a choice of another "Bolt" with code 9 gives false and counts as
// an edit; opened with code 0, the same choice gives true.
bool GridListEditor::keepsOpenedRow() const {
  return Text() == openedText_ && (openedCode_ == 0 || Code() == openedCode_);
}

// On a different choice it returns false with nothing touched, and the window's handler goes on. A
// null grid only skips the return of the focus.
bool GridListEditor::closeOnOpenedRow(vb::FlexGrid* grid) {
  if (!keepsOpenedRow()) return false;
  control()->setVisible(false);
  if (grid) grid->SetFocus();
  return true;
}

std::unique_ptr<GridListEditor> makeMyComboListEditor(QWidget* container, const QString& name) {
  return std::make_unique<MyComboListEditor>(container, name);
}

std::unique_ptr<GridListEditor> makeOcxComboListEditor(QWidget* container, const QString& name) {
  return std::make_unique<OcxComboListEditor>(container, name);
}
