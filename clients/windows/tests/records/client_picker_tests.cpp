// The client picker of the record class through the client card it opens: a card that
// chooses a client as it loads and closes.
#include <QTimer>

#include "Form.h"
#include "clients/clsClient.h"
#include "clients/tests/clients_fixture.h"

namespace {

// A client card that chooses a client as it loads and then closes.
class ChoosingClientCard : public vb::Form {
 public:
  explicit ChoosingClientCard(std::int32_t choice) : Form(QStringLiteral("frmClient")), choice_(choice) {}
  void Form_Load() override {
    CurrentClient = choice_;
    QTimer::singleShot(0, this, [this] { Unload(); });
  }

 private:
  std::int32_t choice_;
};

using ClientPickerTest = TwoClientsTest;

}  // namespace

TEST_F(ClientPickerTest, ThePickerReturnsTheClientChosenInTheCard) {
  // A restricted worker never sees the card.
  UserStatus = 4;
  clsClient client;
  EXPECT_EQ(client.GetClientName(), "");
  EXPECT_EQ(messages(), QStringList{"Нет прав на открытие формы клиента!"});

  // Without the card in the program the worker is told so.
  UserStatus = 1;
  dialogs.clear();
  EXPECT_EQ(client.GetClientName(), "");
  EXPECT_EQ(messages(), QStringList{"«Клиенты» пока не входит в эту версию программы."});
  EXPECT_EQ(client.Init(), 0);

  vb::Forms::registerFactory("frmClient", [] { return static_cast<vb::Form*>(new ChoosingClientCard(2)); });
  CurrentClient = 1;
  EXPECT_EQ(client.GetClientName(), "Петров");
  EXPECT_EQ(client.Init(), 2);

  // Closed without a choice.
  vb::Forms::registerFactory("frmClient", [] { return static_cast<vb::Form*>(new ChoosingClientCard(0)); });
  EXPECT_EQ(client.GetClientName(), "");
  EXPECT_EQ(CurrentClient, 0);
}
