#pragma once
// The works tab of the cartridge card (frmCart): CartWorksPage.cpp, a work's спецификация
// CartWorksPageSpecification.cpp.
#include <QString>
#include <cmath>
#include <cstdint>

#include "cartridges/CardLists.h"
#include "cartridges/CardPostings.h"
#include "cartridges/windows/CartPage.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"

// The works tab, one work a row, and a work's спецификация; it completes the card's
// reception, opening its own editors as a work is added.
class CartWorksPage : public CartPage {
 public:
  using CartPage::CartPage;

  void load() override;
  void save() override {
    card().noteDayLimits();
    saveWorks(true);
  }
  QString saveName() const override { return handlerTitle(QStringLiteral("LoadFromFormWorks")); }
  void columnWidths() override {
    const int u = grid()->Width() / 3;
    auto set = [this](int col, double width) {
      if (col < grid()->Cols()) grid()->setColWidth(col, static_cast<int>(std::lround(width)));
    };
    set(1, u / 8.0);
    set(2, u / 2.0 - u / 10.0);
    set(4, (u + u / 4.0 - u / 10.0) / 2);
    set(5, (u + u / 16.0) / 3 + u / 10.0);
    set(7, (u + u / 16.0) / 3 + u / 10.0);
    set(8, u / 2.0 - u / 10.0);
    set(10, u / 2.0);
    set(13, u / 10.0);
    // A work taken into an act shows its icon before its issue date.
    FlexFitDateColumns(grid());
    // Beside the scroll bar of a long list the last heading still reads whole.
    FlexKeepColumnsInside(grid());
  }
  bool dblClick(int, int) override {
    openEditor();
    return true;
  }
  void listChosen(int row, int col, std::int32_t code, const QString& chosen) override;
  void dateClicked(vb::Date day) override;
  // In the barcode work mode the texts are scans; otherwise the card writes them in.
  bool textEntered(int index) override {
    if (!barcodeMode()) return false;
    scanned(index);
    return true;
  }
  // "Добавить": the next work, or the reception work completed.
  bool mayStartNewRow() override {
    addWork();
    return false;
  }
  // "Удалить": the current work; the card's only work loses its спецификация instead.
  void deleteRow(int row) override;
  // The popup's items of the works tab.
  void controlUsed(Control which) override;
  // The works are written whole by the tab's saving: unsaved while a row reads otherwise
  // than stored.
  bool holdsUnsaved() const override { return !card().worksAsStored(); }

  // Whether the worker may change the work of the grid's current row; a refusal shows
  // "Действие запрещено!".
  bool WorkerAllowAction();
  // The comment box's text into the current work's remark.
  void storeRemark(const QString& text) override;

  // Stores the current row's work, with the journal line of what it was given (none: no
  // line); its id (0 after the error box).
  std::int32_t AddNewWork(const QString& journalLine = {});
  // Sets the current work's спецификация (from the list, a scan); whId 0 takes the worker's
  // own warehouse. False when it was refused or failed (after its message).
  bool SetSpecification(std::int32_t specId, const QString& specText, std::int32_t whId);
  // The popup's "Удалить спецификацию" and "Просмотр спецификации".
  void mnuDeleteSpec_Click();
  void mnuViewSpec_Click();

 private:
  cartridges::cardpost::WorkCells workCells(int row) const;
  cartridges::cardpost::CardContext cardContext() const;
  void colourRow(int row) const;
  // A work's icons: the act it was taken into, its remark.
  void paintIcons(int row) const;
  // The list editor over column col, when the worker may change the work.
  void openList(int col, const QString& source, int index, std::int32_t code);
  // Writes the works list back (and the goods' dates with it).
  void saveWorks(bool limits);
  // The list written back at once (a recommendation chosen, an issue date of the barcode
  // work mode) as the tab's saving writes it: a work changed on another workstation
  // meanwhile refuses it, and the tab shows its works as stored. Whether it was written.
  bool saveNow();
  void openEditor();
  // The editor of column col on the current row, as a double click on it opens it: not on
  // a card that can only be looked at; an error is shown and the caller goes on.
  void editNext(int col);
  bool scanned(int index);
  void addWork();
  void startRow();
  // The advice a new work gets, and the owner's warehouse a спецификация's goods come from.
  static QString defaultAdvice();
  std::int32_t ownerWarehouse() const;
  // The popup's "Удалить дату выдачи", "Удалить причину брака", "Удалить рекомендацию".
  void clearIssueDate();
  void clearDefect();
  void clearAdvice();

  // The works as the list read them: the saving writes only what the worker changed.
  RowsAsRead asRead_{QStringLiteral("CartCardsTable"), cartridges::cardlists::worksFieldsAsRead()};
};
