#pragma once
// The account window's test fixture: a worker, a client with a 5 % discount, two own
// organisations, goods in a group that gives discounts and in one that does not; the
// window opened on an account through its own handlers, the dialogs scripted, and the
// goods search the program places in it.
#include <gtest/gtest.h>

#include "Form.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "accounts/windows/frmAccount.h"
#include "accounts/windows/tests/account_pages.h"
#include "foundation/ui/GoodsSearchBox.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "warehouse/windows/SeekTovar.h"

namespace accountwindow {

using F = frmAccount;

class AccountWindowTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO Workers (Id, Name, StatusId) VALUES (7, 'Сидоров', 1)",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Офисы')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Иванов', 1)",
         "INSERT INTO Discount (Sum, [Percent], Client) VALUES (0, 5, 1)",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', 'АБ', 20)",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (12, 'Второе', '', 0)",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'пач')",
         "INSERT INTO TovarsGroupe (Id, Name, Discount) VALUES (1, 'Бумага', True)",
         "INSERT INTO TovarsGroupe (Id, Name, Discount) VALUES (2, 'Тонер', False)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale) VALUES (1, 'A4', 1, 1, 200)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale) VALUES (2, 'Тонер HP', 2, 1, 200)"});
    setCurrentWorkerSource([] { return QStringLiteral("7"); }, [] { return QStringLiteral("Сидоров"); });
    SetPar(4, QStringLiteral("1"));
    SetPar(71, QStringLiteral("11"));
    SetPar(80, QStringLiteral("0"));
    OpenTab = 0;
    OpenRowId = 0;
    setGoodsSearchMaker([](QWidget* container, const QString& name) -> GoodsSearchBox* {
      return new SeekTovar(container, name);
    });
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    setCurrentWorkerSource(nullptr, nullptr);
    setGoodsSearchMaker(nullptr);
  }

  F& open(std::int32_t account) {
    vb::Forms::destroyAll();
    CurrentAccount = account;
    F& f = vb::Forms::get<F>();
    f.Show(vb::vbModeless);
    hands.form = &f;
    return f;
  }
  // Ticks "Добавить" and enters a goods row: group, item, quantity (and the price when
  // the row has none).
  void addGoods(F& f, const QString& group, const QString& item, const QString& qty) {
    if (f.chNew->Value() != vb::vbChecked) f.chNew->setValue(vb::vbChecked);
    ASSERT_TRUE(f.cbmWork->control()->Visible());
    hands.choose(group);
    hands.choose(item);
    ASSERT_TRUE(f.txtWork[0]->Visible()) << messages().join(u'/').toStdString();
    hands.type(qty);
  }
  QStringList positions(F& f, std::initializer_list<int> cols) {
    QStringList out;
    for (int r = 1; r < f.fgrWork->Rows(); ++r) {
      QStringList row;
      for (int c : cols) row << f.fgrWork->TextMatrix(r, c);
      out << row.join(u'|');
    }
    return out;
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 12, 11, 10, 0)};
  testsupport::GridEditorHands hands;
};

}  // namespace accountwindow
