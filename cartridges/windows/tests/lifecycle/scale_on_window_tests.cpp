// The life-cycle scale on a window's own label and shape arrays, where some cells are
// missing: the scale touches only those the window has.
#include <gtest/gtest.h>

#include "Form.h"
#include "MainDatabase.h"
#include "cartridges/CartLife.h"
#include "cartridges/clsGradus.h"
#include "foundation/Globals.h"
#include "foundation/ui/LifeScaleOnForm.h"

namespace {

// A bare form holds the label and shape arrays that LifeScaleOnForm passes to clsGradus. The test
// stores one card's refills, sets the globals CurrentCartCard and CartLifeInfo, runs Clear and
// then Determinate, and reads the result back from the controls.
class ScaleWindow : public vb::Form {
 public:
  ScaleWindow() : vb::Form(QStringLiteral("frmClient")) {
    // Labels run from 0 to 5 but shapes only from 1 to 5, so cell 0 has a caption and no shape.
    for (int i = 0; i <= 5; ++i) lbGrad.add(i, new vb::Label(client(), QStringLiteral("lbGrad")));
    for (int i = 1; i <= 5; ++i) shGrad.add(i, new vb::Shape(client(), QStringLiteral("shGrad")));
  }
  vb::ControlArray<vb::Label> lbGrad;
  vb::ControlArray<vb::Shape> shGrad;
};

class ScaleOnWindowTest : public testsupport::MainDatabaseTest {
 protected:
  // Both are globals, so without this reset the card and its life data would carry over into the
  // next test.
  void TearDown() override {
    CurrentCartCard = 0;
    CartLifeInfo = CartLifeRecord{};
  }
};

TEST_F(ScaleOnWindowTest, OnlyTheCellsTheWindowHasAreDrawn) {
  run({"INSERT INTO Workers (Id, Name, StatusId) VALUES (21, 'Петров', 2)",
       "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (1, 'Заправка', 1)",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (10, 1, 1, 1, 1)",
       "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (1, 'A', 1, 0)"});
  // Refills on 1 to 7 March outnumber the five numbered cells, so the scale has more to draw than
  // the window can hold.
  for (int d = 1; d <= 7; ++d)
    MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, LastDate, Spec, Worker) VALUES (1, ?, ?, 10, 21)"),
                   dao::dbFailOnError, {vb::Date::fromParts(2025, 3, d), vb::Date::fromParts(2025, 3, d)});
  // No call below takes a card id, so both globals must be set before the scale runs.
  CurrentCartCard = 1;
  CartLifeInfo = CartLifeRecord{1, 0, 0, 2, vb::Date::fromParts(2025, 1, 1)};
  ScaleWindow window;
  LifeScaleOnForm host(window.Name(), window.lbGrad, window.shGrad);
  clsGradus scale;
  scale.Clear(host);
  // Seven refills, one allowed a cycle: LAST, then STOP in every cell the window has.
  EXPECT_EQ(scale.Determinate(host), QString());
  EXPECT_EQ(window.lbGrad(0)->Caption(), QStringLiteral("OEM"));
  EXPECT_EQ(window.lbGrad(1)->Caption(), QStringLiteral("LAST"));
  EXPECT_EQ(window.shGrad(1)->FillColor(), 0xFF80FFu);
  // Cell 1 is LAST, so STOP is expected from 2 up to the last cell, 5.
  for (int i = 2; i <= 5; ++i) {
    EXPECT_EQ(window.lbGrad(i)->Caption(), QStringLiteral("STOP")) << i;
    EXPECT_EQ(window.shGrad(i)->FillColor(), 0xFFu) << i;
    EXPECT_EQ(window.shGrad(i)->FillStyle(), 0) << i;
    EXPECT_TRUE(window.shGrad(i)->Visible()) << i;
  }
  EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
