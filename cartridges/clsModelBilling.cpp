// A client's works on cartridges of the model that no act has billed yet, and their
// binding to an act line when the account issues them.
#include "Dialogs.h"
#include "cartridges/ActLineBinding.h"
#include "cartridges/clsModel.h"
#include "clients/clsClient.h"
#include "foundation/ErrorBox.h"

namespace {

// The works counted are those of the cards the client owns now: a card that changed
// hands brings its works to the new owner, whatever client each work names.
const UnbilledRows kUnbilledWorks{
    QStringLiteral("FROM CartCardsTable INNER JOIN CartCards ON CartCardsTable.Id_main = CartCards.ID WHERE "
                   "CartCards.Client = ? AND CartCards.Model = ? AND (CartCardsTable.Id_actT = 0 OR "
                   "CartCardsTable.Id_actT Is Null)"),
    QStringLiteral("CartCardsTable"), QStringLiteral("Id"), QStringLiteral("FirstDate"), QStringLiteral("LastDate"),
    QString()};

}  // namespace

std::int32_t clsModel::CountWH(std::int32_t clientId) {
  return orErrorBox([&] { return CountUnbilled(kUnbilledWorks, clientId, init_); },
                    [] { return QStringLiteral(" CountWH"); }, std::int32_t{0});
}

bool clsModel::СписатьFIFOWH(std::int16_t& quantity, std::int32_t clientId, std::int32_t actLineId, bool showMessage) {
  const auto refused = [&](std::int32_t available) {
    if (!showMessage) return;
    clsClient client;
    client.setInit(clientId);
    const vb::Variant name = Field(QStringLiteral("Name"));
    vb::MsgBox(QStringLiteral("На складе работ картриджей ") + (name.isNull() || name.isEmpty() ? QString() : name.toString()) +
                   QStringLiteral(" клиента ") + client.Name() + QStringLiteral(" : ") + QString::number(available),
               vb::vbInformation, ManufName());
  };
  return BindUnbilledToActLine(kUnbilledWorks, quantity, clientId, init_, actLineId, refused,
                               QStringLiteral("clsModel:СписатьFIFOWH"));
}
