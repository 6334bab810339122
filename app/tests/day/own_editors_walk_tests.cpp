// Windows whose cell boxes are their own, not the grid editor's: a text typed into the
// open box and not entered counts as the worker's. The close box asks about it and «Да»
// stores it, «Нет» leaves nothing; «Выход» asks before anything is stored; «Ok» stores
// it; a window with nothing typed closes without a question. Driven with the worker's
// keys and clicks under a real display, the close box pressed as the window manager
// reports it (WM_DELETE_WINDOW).
#include "NewRecordsWalk.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "cartridge_setup/windows/frmCartSpecPrice.h"
#include "cartridges/windows/frmCartBill.h"
#include "cartridges/windows/frmCartModelProp.h"

namespace {

using newrecords::kSave;
using newrecords::NewRecordsWalk;
using newrecords::Way;

// Each window with boxes of its own, each way of closing it with a text typed into its
// open box: the cartridges' transfer bill (a cartridge's code in the new line's box) and
// the cartridge model's card (its cycles, written at once by Enter; closed by its close
// box only), a model's «Спецификации картриджей» (a line's quantity) and their prices (a price).
TEST_F(NewRecordsWalk, ATextTypedIntoAWindowsOwnBoxIsAskedAboutAndStoredOnlyByTheWorkersWord) {
  run({"INSERT INTO CartType (Name) VALUES ('Обходной лазерный')",
       "INSERT INTO Workers (Name, StatusId) VALUES ('Обходов', 1)"});
  run({QStringLiteral("INSERT INTO CartModels (Name, Manuf, Type, Cycles) VALUES ('ОК-1', %1, %2, 3)")
           .arg(one("SELECT Max(Id) FROM CartManuf"), one("SELECT Max(Id) FROM CartType"))});
  const QString model = one("SELECT Max(Id) FROM CartModels");
  run({"INSERT INTO TovarsSpecType (Name) VALUES ('Обходная заправка')",
       "INSERT INTO TovarsSpecPriceColumn (Name) VALUES ('Обходной опт')"});
  run({QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (%1, %2, 1, 1, 100, 150)")
           .arg(model, one("SELECT Max(Id) FROM TovarsSpecType"))});
  const QString spec = one("SELECT Max(Id) FROM TovarsSpec");
  const QString pricesRow = QStringLiteral("INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (%1, %2, 90, 120)")
                                .arg(spec, one("SELECT Max(Id) FROM TovarsSpecPriceColumn"));
  run({pricesRow, "INSERT INTO TovarsGroupe (Name, Category) VALUES ('Обходные тонеры', 'Товар')",
       "INSERT INTO TovarsUnit (Name) VALUES ('обх')"});
  run({QStringLiteral("INSERT INTO Tovars (Name, Id_main, Id_unit, LastPrice, PriceSale) VALUES ('Обходной тонер', %1, %2, 8, 15)")
           .arg(one("SELECT Max(Id) FROM TovarsGroupe"), one("SELECT Max(Id) FROM TovarsUnit"))});
  run({QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, PriceOut, Active) VALUES (%1, %2, 60, 15, 1)")
           .arg(spec, one("SELECT Max(Id) FROM Tovars"))});
  run({QStringLiteral("INSERT INTO CartCards (BarCode, Model, Client) VALUES ('OWN-ABCDEFGH-77', %1, %2)").arg(model, client)});
  const QString card = one("SELECT Max(Id) FROM CartCards");
  run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (%1, Date(), 0)").arg(card)});

  // A window opened as the worker finds it, its box open: the box and its «Ok» and
  // «Выход» (none on the model's card).
  struct Opened {
    vb::TextBox* box;
    vb::CommandButton* ok = nullptr;
    vb::CommandButton* exit = nullptr;
  };
  struct Window {
    const char* name;
    std::function<Opened()> open;
    QString typed;
    QString stored;  // what the database holds of it: before, and once stored
    QString before, after;
  };
  const Window bill{"frmCartBill",
                    [] {
                      CurrentCartBill = 0;
                      auto* f = &vb::Forms::get<frmCartBill>();
                      f->Show(vb::vbModeless);
                      focusOn(f);
                      // The receiver chosen, the bill is written and its first line's box
                      // opens for a scan.
                      f->cbmWorkerTo->core()->FlexOpen();
                      testsupport::chooseInList(f->cbmWorkerTo->core(), QStringLiteral("Обходов"));
                      focusOn(f);
                      return Opened{f->txtWork, f->cmbDoc[frmCartBill::kOk], f->cmbDoc[frmCartBill::kExit]};
                    },
                    QStringLiteral("OWN-ABCDEFGH-77"), QStringLiteral("SELECT Count(*) FROM CartBill WHERE Card = %1").arg(card),
                    "0", "1"};
  const Window modelCard{"frmCartModelProp",
                         [model] {
                           CurrentCartModel = model.toInt();
                           auto* f = &vb::Forms::get<frmCartModelProp>();
                           f->Show(vb::vbModeless);
                           focusOn(f);
                           f->fgrWork->setRow(frmCartModelProp::kCycles);
                           f->fgrWork_MouseDown(vb::vbLeftButton, 0,
                                                testsupport::cellX(f->fgrWork, frmCartModelProp::kValue), 0);
                           f->fgrWork_Click();
                           f->fgrWork_DblClick();
                           return Opened{f->txtWork};
                         },
                         // Typed after the cell's 3 the box opens with.
                         QStringLiteral("7"), QStringLiteral("SELECT Cycles FROM CartModels WHERE Id = %1").arg(model), "3",
                         "37"};
  const Window prices{"frmCartSpecPrice",
                      [model, spec] {
                        auto* f = &vb::Forms::get<frmCartSpecPrice>();
                        f->m_IdCartModel = model.toInt();
                        f->m_IdSpec = spec.toInt();
                        f->Show(vb::vbModeless);
                        focusOn(f);
                        f->Form_Activate();
                        f->fgrPrices->setRow(1);
                        f->fgrPrices_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f->fgrPrices, 4), 0);
                        f->fgrPrices_Click();
                        f->EditRecord();
                        return Opened{f->txtWork, f->cmbDoc[frmCartSpecPrice::kOk], f->cmbDoc[frmCartSpecPrice::kExit]};
                      },
                      // Typed after the cell's 90.
                      QStringLiteral("5"), QStringLiteral("SELECT Price FROM TovarsSpecPrice WHERE Id_main = %1").arg(spec),
                      "90", "905"};
  const Window specs{"frmCartSpec",
                     [model] {
                       SetPar(9, model);
                       SetPar(10, QStringLiteral("ОК-1"));
                       auto* f = &vb::Forms::get<frmCartSpec>();
                       f->Show(vb::vbModeless);
                       focusOn(f);
                       f->Form_Activate();
                       f->fgrAdd->setRow(1);
                       f->fgrAdd_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f->fgrAdd, 7), 0);  // Кол-во
                       f->fgrAdd_Click();
                       f->EditRecord();
                       return Opened{f->txtWork, f->cmbDoc[frmCartSpec::kOk], f->cmbDoc[frmCartSpec::kExit]};
                     },
                     // Typed after the line's 60.
                     QStringLiteral("5"), QStringLiteral("SELECT QTY FROM TovarSpecContent WHERE Id_main = %1").arg(spec),
                     "60", "605"};
  struct Case {
    const char* what;
    const Window& window;
    bool typed;
    Way way;
    int answer;
    QStringList asked;
    bool stored;
    bool closed;
  } cases[] = {
      {"bill, close box, Да", bill, true, Way::CloseBox, vb::vbYes, {kSave}, true, true},
      {"bill, close box, Нет", bill, true, Way::CloseBox, vb::vbNo, {kSave}, false, true},
      {"bill, close box, Отмена", bill, true, Way::CloseBox, vb::vbCancel, {kSave}, false, false},
      {"bill, Выход, Да", bill, true, Way::Exit, vb::vbYes, {kSave}, true, true},
      {"bill, Выход, Нет", bill, true, Way::Exit, vb::vbNo, {kSave}, false, true},
      {"bill, Ok", bill, true, Way::Ok, 0, {}, true, true},
      {"bill untouched, close box", bill, false, Way::CloseBox, 0, {}, false, true},
      {"bill untouched, Выход", bill, false, Way::Exit, 0, {}, false, true},
      {"model, close box, Да", modelCard, true, Way::CloseBox, vb::vbYes, {kSave}, true, true},
      {"model, close box, Нет", modelCard, true, Way::CloseBox, vb::vbNo, {kSave}, false, true},
      {"model untouched, close box", modelCard, false, Way::CloseBox, 0, {}, false, true},
      {"prices, close box, Да", prices, true, Way::CloseBox, vb::vbYes, {kSave}, true, true},
      {"prices, close box, Нет", prices, true, Way::CloseBox, vb::vbNo, {kSave}, false, true},
      {"prices, Выход, Да", prices, true, Way::Exit, vb::vbYes, {kSave}, true, true},
      {"prices, Выход, Нет", prices, true, Way::Exit, vb::vbNo, {kSave}, false, true},
      {"prices, Ok", prices, true, Way::Ok, 0, {}, true, true},
      {"prices untouched, close box", prices, false, Way::CloseBox, 0, {}, false, true},
      {"спецификация, close box, Да", specs, true, Way::CloseBox, vb::vbYes, {kSave}, true, true},
      {"спецификация, close box, Нет", specs, true, Way::CloseBox, vb::vbNo, {kSave}, false, true},
      {"спецификация, Выход, Да", specs, true, Way::Exit, vb::vbYes, {kSave}, true, true},
      {"спецификация, Выход, Нет", specs, true, Way::Exit, vb::vbNo, {kSave}, false, true},
      {"спецификация, Ok", specs, true, Way::Ok, 0, {}, true, true},
      {"спецификация untouched, close box", specs, false, Way::CloseBox, 0, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Opened opened = c.window.open();
    vb::TextBox* box = opened.box;
    ASSERT_TRUE(box->Visible());
    testsupport::systemClick(box);
    settle();
    if (c.typed) typeKeys(c.window.typed);
    auto* window = vb::Forms::find(QString::fromLatin1(c.window.name));
    ASSERT_TRUE(window);
    dialogs.clear();
    if (c.answer) dialogs.answer(c.answer);
    switch (c.way) {
      case Way::Ok: testsupport::systemClick(opened.ok); break;
      case Way::Exit: testsupport::systemClick(opened.exit); break;
      case Way::CloseBox: testsupport::pressCloseBox(window); break;
    }
    settle();
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(!vb::Forms::IsFormLoaded(QString::fromLatin1(c.window.name)), c.closed);
    EXPECT_EQ(one(c.window.stored), c.stored ? c.window.after : c.window.before);
    if (!c.closed) { EXPECT_EQ(box->Text(), c.window.typed); }
    vb::Forms::destroyAll();
    run({"DELETE FROM CartBill", "DELETE FROM CartBillT",
         QStringLiteral("UPDATE CartModels SET Cycles = 3 WHERE Id = %1").arg(model),
         QStringLiteral("UPDATE TovarsSpecPrice SET Price = 90 WHERE Id_main = %1").arg(spec),
         QStringLiteral("UPDATE TovarSpecContent SET QTY = 60 WHERE Id_main = %1").arg(spec)});
    dialogs.clear();
  }
}

}  // namespace
