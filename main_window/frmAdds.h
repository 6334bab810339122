#pragma once
// The list of the program's recent changes, newest first: date, program area, what
// changed. Shown from the main window's menu "Развитие" › "Доработки".
#include <QString>
#include <vector>

#include "FlexGrid.h"
#include "Form.h"
#include "Image.h"

struct ChangeNote {
  const char16_t* date;  // dd.mm.yyyy
  const char16_t* area;
  const char16_t* text;
};
// The program's own release notes, newest first; notes of one date keep their order.
const std::vector<ChangeNote>& ReleaseNotes();

class frmAdds : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmAdds";
  frmAdds();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  void AddRow(const QString& date, const QString& area, const QString& text);
  void FlexFormat();
  void SetSortOrder(vb::FlexGrid*) {}

  vb::FlexGrid* fgrWork = nullptr;
  vb::PictureBox* pcAD = nullptr;
  vb::PictureBox* pcAU = nullptr;
};
