// The administrator's menu commands of the exchange walked through the main window:
// «Загрузка клиентов 1С» reads the catalogue file from the 1C folder, keeps the client
// who has a card, and the client card shows the groups and clients 1C gave; «Удаление
// всех данных с сайта» asks first and, with no site database set up, stops there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "DayWalk.h"
#include "SSTab.h"
#include "clients/windows/frmClient.h"
#include "exchange/CounterpartySource.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "main_window/frmStartN.h"

namespace {

class Clients1CWalk : public daywalk::DayWalk {
 protected:
  void SetUp() override {
    DayWalk::SetUp();
    if (IsSkipped()) return;
    // It counts the clients a catalogue leaves in a database of its own few.
    if (onGivenDatabase()) GTEST_SKIP() << "a fresh installation's walk";
    SetPar(25, worker);
  }
};

TEST_F(Clients1CWalk, TheCatalogueFileBecomesTheClientListAndTheSiteCommandAsksFirst) {
  testsupport::closeWhenShown(QStringLiteral("frmTaskBorgs"));
  run({"INSERT INTO Clients (ID, Name, Id_main) VALUES (4000, 'Клиент с картой', 0)",
       "INSERT INTO CartCards (Id, Client, BarCode) VALUES (1, 4000, '0000001')",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (4001, 'Клиент без документов', 0)"});
  const QString oneC = folder.filePath(QStringLiteral("1C"));
  QDir().mkpath(oneC);
  QFile file(QDir(oneC).filePath(CatalogueFileSource::fileName()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("\xEF\xBB\xBF") + QStringLiteral("Код;Наименование;ЭтоГруппа\r\n000001;Оптовые;1\r\n000010;ООО «Ромашка»;0\r\n"
                                               "000011;ЧУП \"Свет\";0\r\n000002;Розница;1\r\n000020;Иванов И.И.;0\r\n")
                                    .toUtf8());
  file.close();
  SetPar(41, oneC);

  auto* main = &vb::Forms::get<frmStartN>();
  main->Show(vb::vbModeless);
  main->Form_Activate();
  main->mnuWorker->setTag(worker);
  testsupport::settleEvents();

  dialogs.answer(vb::vbYes).answer(vb::vbYes);
  main->item(QStringLiteral("mnuClient1C"))->Click();
  testsupport::settleEvents();
  EXPECT_EQ(rows("SELECT Clients.ID, Clients.Name FROM Clients ORDER BY Clients.ID"),
            (QStringList{"10|ООО «Ромашка»", "11|ЧУП \"Свет\"", "20|Иванов И.И.", "4000|Клиент с картой"}));
  ASSERT_EQ(messages().size(), 3);
  EXPECT_TRUE(messages()[2].startsWith(QStringLiteral("Переписано из 1С групп клиентов: 2 клиентов: 3")));
  EXPECT_TRUE(messages()[2].endsWith(QStringLiteral(": 1")));
  EXPECT_TRUE(testsupport::shoot(*main, QStringLiteral("clients1c-1-main.png")));

  // The client card shows a client as 1C gave him, and the groups.
  CurrentClient = 10;
  auto* card = dynamic_cast<frmClient*>(ShowForm(QStringLiteral("frmClient"), vb::vbModeless));
  ASSERT_NE(card, nullptr);
  testsupport::settleEvents();
  EXPECT_TRUE(testsupport::shoot(*card, QStringLiteral("clients1c-2-card.png")));
  card->tbDoc->setTab(frmClient::kGroups);
  testsupport::settleEvents();
  EXPECT_TRUE(testsupport::shoot(*card, QStringLiteral("clients1c-3-groups.png")));
  UnloadForm(QStringLiteral("frmClient"));

  // The site: asked first; without a site database set up it stops there, silently.
  dialogs.clear();
  SetParTotal(29, QString());
  dialogs.answer(vb::vbYes);
  main->item(QStringLiteral("mnuWebClear"))->Click();
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Подтверждаете удаление информации на сайте?")});
}

}  // namespace
