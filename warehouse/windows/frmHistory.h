#pragma once
// "История партии": the tree of one batch (HistoryParty), its write-offs and the
// batches its transfers made, level by level. The rows come one by one with the
// message queue running, so the window answers while a long chain fills, and closing
// it meanwhile simply ends the filling. It only reads the database.
#include <QElapsedTimer>
#include <cstdint>
#include <vector>

#include "FlexGrid.h"
#include "Form.h"
#include "Variant.h"

struct BatchHistoryRow;

class frmHistory : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmHistory";
  static constexpr std::int16_t kGeometrySetting = 75;
  frmHistory();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;
  void Form_Resize() override;
  // One row a wheel notch.
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  // The batch's row and the whole tree below it.
  void LoadParty(std::int32_t batch, int level);
  void FlexFormat();
  void SetTovarToCaption();

  vb::FlexGrid* fgrWork = nullptr;

 private:
  // Writes the row at the end of the grid (or into row 1 for the batch); false once the
  // window has been closed meanwhile.
  bool LoadPartyChildToGrid(const BatchHistoryRow& row);
  std::vector<vb::Variant> columnWidths() const;

  QElapsedTimer pumped_;
};
