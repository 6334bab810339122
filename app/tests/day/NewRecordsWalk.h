#pragma once
// What the walks of new records share: a fresh installation with a client group, a
// client, an apparatus maker, type and model, the worker's keys and clicks, and the ways
// a worker closes a window.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "CloseBox.h"
#include "CommandButton.h"
#include "DayWalk.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "SystemClick.h"
#include "TextBox.h"
#include "clients/windows/frmClient.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "service_centre/windows/frmAppCard.h"

namespace newrecords {

// How the worker closes the card.
enum class Way { Ok, CloseBox, Exit };

class NewRecordsWalk : public daywalk::DayWalk {
 protected:
  void SetUp() override {
    DayWalk::SetUp();
    if (IsSkipped()) return;
    run({"INSERT INTO ClientsGroupe (Name) VALUES ('Обходная группа')",
         "INSERT INTO CartManuf (Name) VALUES ('Обходмаш')", "INSERT INTO AppTypes (Name) VALUES ('Копир обходной')"});
    group = one("SELECT Max(Id) FROM ClientsGroupe");
    run({QStringLiteral("INSERT INTO Clients (Name, Id_main) VALUES ('ООО Обходной лист', %1)").arg(group)});
    client = one("SELECT Max(Id) FROM Clients");
    const QString maker = one("SELECT Max(Id) FROM CartManuf"), type = one("SELECT Max(Id) FROM AppTypes");
    run({QStringLiteral("INSERT INTO AppModels (Name, Manuf, Type) VALUES ('ОМ-100', %1, %2)").arg(maker, type)});
    // The workstation's last model and owner of a new apparatus.
    SetPar(46, one("SELECT Max(Id) FROM AppModels"));
    SetPar(4, client);
    SetPar(16, client);
    // The workstation's last worker: the first one, at the counter (an administrator).
    SetPar(25, worker);
    EditCell = {};
    OpenTab = 0;
    CurrentClient = 0;
    CurrentAppCard = 0;
    AppCardFromAccount = false;
    ScannedBarCode.clear();
  }

  static void settle() { testsupport::settleEvents(); }
  // Without a window manager nothing gives the window the keys once a box has closed:
  // the worker's click on it does.
  static void focusOn(vb::Form* window) {
    settle();
    testsupport::activate(window);
    settle();
  }
  static void typeKeys(const QString& text) {
    for (QChar c : text) testsupport::pressKey(0, QString(c));
  }
  static void click(vb::Control* c) { testsupport::clickAt(c, c->rect().center()); }
  // «Ok» and «Выход» clicked with the mouse: the focus goes to the button first, as it
  // leaves an editor the worker typed into.
  static void close(GridEditorForm* window, Way way) {
    switch (way) {
      case Way::Ok: return testsupport::systemClick(window->cmbDoc[GridEditorForm::kOk]);
      case Way::Exit: return testsupport::systemClick(window->cmbDoc[GridEditorForm::kExit]);
      case Way::CloseBox: return testsupport::pressCloseBox(window);
    }
  }

  // A new apparatus card as the counter opens it: the last model and owner, the
  // identifier's editor open.
  frmAppCard* openApparatus() {
    auto* card = &vb::Forms::get<frmAppCard>();
    card->Show(vb::vbModeless);
    card->Move(0, 0, 15000, 9000);
    focusOn(card);
    return card;
  }
  // The client card on «Новый», its name's editor open.
  frmClient* openNewClient() {
    auto* card = &vb::Forms::get<frmClient>();
    card->Show(vb::vbModeless);
    focusOn(card);
    click(card->cmbDoc[frmClient::kNew]);
    focusOn(card);
    return card;
  }

  QString group;
  QString client;
};

inline const QString kSave = QStringLiteral("Сохранить изменения?");

}  // namespace newrecords
