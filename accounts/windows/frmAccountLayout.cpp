// The account window's layout: where the pages, the header, the sums frame and the
// buttons lie for the window's size, the columns of the page shown, and which controls
// each page shows.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "accounts/windows/AccountPage.h"
#include "accounts/windows/frmAccount.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/WorkForms.h"

namespace {
// What stays the same whatever the window's size (twips).
constexpr int kTabLeft = 100;
constexpr int kTabTop = 60;
constexpr int kTabHeight = 375;    // the row of the tabs
constexpr int kGridLeft = 150;
constexpr int kHeaderH = 1700;     // the header frame: two lines of boxes, then the goods search
constexpr int kSearchTop = 1000;   // the goods search's place in the header frame
constexpr int kSearchLeft = 120;
constexpr int kSumW = 10180;
constexpr int kSumH = 1150;
constexpr int kButtonW = 1215;
constexpr int kWideButtonW = 1800;  // "Создать документ" / "Выдача со склада"
constexpr int kButtonH = 375;
constexpr int kGoalLabelW = 1700;
constexpr int kGoalW = 3000;
constexpr int kLineH = 315;
constexpr int kPaperFrameH = 420;  // A4 / A5

int whole(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

void frmAccount::Form_Resize() {
  // An account needs room for its header, its grid and the sums: the window keeps the
  // size of the document editors at least.
  if (WindowState() != vb::vbMinimized) FormMinSize(this);
  GridEditorForm::Form_Resize();
}

void frmAccount::layoutControls() {
  const int W = Width();
  const int H = Height();
  chNew->setHeight(kButtonH);
  tbDoc->Move(kTabLeft, kTabTop, std::abs(W - 200), std::abs(H - 7 * chNew->Height()));
  fgrWork->setLeft(kGridLeft);
  fgrWork->setWidth(std::abs(W - 300));
  frHeader->Move(kGridLeft, tbDoc->Top() + kTabHeight + 40, fgrWork->Width(), kHeaderH);
  page(kPositions).layout(frHeader->Left() + kSearchLeft, frHeader->Top() + kSearchTop, fgrWork->Width(), 0);

  // The buttons of the bottom row from the right: "Ok", "Выход", "Удалить", "Добавить",
  // "Печать", then the document button.
  const int buttonsTop = whole(H - 2.3 * kButtonH);
  vb::Control* previous = cmbDoc[kOk];
  previous->Move(W - kButtonW - 300, buttonsTop, kButtonW, kButtonH);
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kExit], cmbDoc[kDelete], chNew, cmbDoc[kPrint]}) {
    b->Move(previous->Left() - previous->Width() - 50, buttonsTop, kButtonW, kButtonH);
    previous = b;
  }
  cmbDoc[kDocument]->Move(cmbDoc[kPrint]->Left() - kWideButtonW - 50, buttonsTop, kWideButtonW, kButtonH);

  // Below the pages: the goal (Belarus), then the sums frame, centred.
  const int goalTop = tbDoc->Top() + tbDoc->Height() + 20;
  lbWork[2]->Move(kGridLeft, goalTop, kGoalLabelW, kLineH);
  cbmGoal->Move(kGridLeft + kGoalLabelW + 20, goalTop, kGoalW, kLineH);
  frSum->Move((W - kSumW) / 2 - 50, lbWork[2]->Top() + lbWork[2]->Height() + 20, kSumW, kSumH);
}

void frmAccount::SetControls() {
  const int tab = tbDoc->Tab();
  const bool storedRow = page(tab).showsStoredRow();
  for (int i : {kDelete, kPrint, kDocument}) cmbDoc[i]->setVisible(storedRow);
  lbWork[2]->setVisible(false);
  cbmGoal->setVisible(false);
  frHeader->setVisible(tab == 0);
  if (tab == 0) {
    const int gridTop = frHeader->Top() + frHeader->Height() + 80;
    fgrWork->setTop(gridTop);
    fgrWork->setHeight(std::abs(tbDoc->Height() - gridTop - 100));
    cmbDoc[kDocument]->setCaption(QStringLiteral("Создать документ"));
    if (country_ == kBelarus) {
      lbWork[2]->setCaption(QStringLiteral("Цель приобретения"));
      lbWork[2]->setVisible(true);
      cbmGoal->setVisible(true);
    }
    page(kDocuments).layout(fgrWork->Left(), 0, fgrWork->Width(), 0);
  } else {
    const int gridTop = tbDoc->Top() + kTabHeight + 50;
    fgrWork->setTop(gridTop);
    fgrWork->setHeight(std::abs(tbDoc->Height() - gridTop - 100));
    if (tab == 1) cmbDoc[kDocument]->setCaption(QStringLiteral("Выдача со склада"));
    page(kDocuments).layout(fgrWork->Left(), gridTop, fgrWork->Width(), tbDoc->Top() + tbDoc->Height() - 100);
    if (tab == 2) {
      cmbDoc[kPrint]->setVisible(false);
      cmbDoc[kDocument]->setVisible(false);
    }
  }
  // The Ukrainian invoice's paper size sits above "Печать", as wide as "Ok".
  frA4A5->setVisible(tab == 0 && country_ == kUkraine && cmbDoc[kPrint]->Visible());
  frA4A5->Move(cmbDoc[kPrint]->Left(), cmbDoc[kOk]->Top() - kPaperFrameH - 16, cmbDoc[kOk]->Width(), kPaperFrameH);
  mnuActCreate->setCaption(cmbDoc[kDocument]->Caption());
  fgrWork->ZOrder(0);
  page(kPositions).showControls(tab == kPositions);
}
