/*
 * Looks up one apparatus model by id and bills a client's repairs of that model to act lines.
 * setInit keeps just the id and whether a row was found; Field queries the database again at each
 * call, so it shows later changes. Load a model first: without a row the readers give empty values
 * and the maker is not written. Counting and binding share one description of an unbilled repair,
 * so the number a worker sees and the rows that get bound follow the same conditions.
 */
#include "service_centre/clsModelApp.h"

#include "Dialogs.h"
#include "Recordset.h"
#include "cartridges/ModelNames.h"
#include "cartridges/ActLineBinding.h"
#include "clients/clsClient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"

namespace {

// The repairs of the apparatus the client owns now that no act line bills.
const UnbilledRows kUnbilledRepairs{
    QStringLiteral("FROM AppRepair INNER JOIN AppCards ON AppRepair.Cart = AppCards.ID WHERE AppCards.Client = ? AND "
                   "AppCards.Model = ? AND (AppRepair.Id_actT = 0 OR AppRepair.Id_actT Is Null)"),
    QStringLiteral("AppRepair"), QStringLiteral("Id"), QStringLiteral("DateFirst"), QStringLiteral("DateLast"),
    QStringLiteral("Out")};

}  // namespace

void clsModelApp::setInit(std::int32_t modelId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AppModels.Id FROM AppModels WHERE AppModels.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(modelId)});
  holdsRow_ = !rs.Eof();
  if (holdsRow_) kodC_ = rs(0).Value().toLong();
}

// Empty can mean that no model is loaded or that its row was deleted after setInit; callers cannot
// tell the two apart.
vb::Variant clsModelApp::Field(const QString& name) {
  if (!holdsRow_) return vb::Variant();
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AppModels.* FROM AppModels WHERE AppModels.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(kodC_)});
  return rs.Eof() ? vb::Variant() : rs(name).Value();
}

QString clsModelApp::referenceName(const char* table, const char* field) {
  return holdsRow_ ? ModelReferenceName("AppModels", table, field, kodC_) : QString();
}

QString clsModelApp::ManufName() { return referenceName("CartManuf", "Manuf"); }

QString clsModelApp::TypeName() { return referenceName("AppTypes", "Type"); }

std::int32_t clsModelApp::Manuf() {
  const vb::Variant m = Field(QStringLiteral("Manuf"));
  return m.isNull() || m.isEmpty() ? 0 : m.toLong();
}

void clsModelApp::setManuf(std::int32_t manufId, std::int32_t asRead) {
  // Without a row the call returns silently, so a caller that must know whether the maker was
  // written has to load the model first.
  if (!holdsRow_) return;
  WriteFieldAsRead(QStringLiteral("AppModels"), kodC_, QStringLiteral("Manuf"), asRead, manufId);
}

// An act id of 0 and one of Null both count as unbilled. The client is matched on the card, so
// when a card passes to another owner its unbilled repairs are counted for that owner.
std::int32_t clsModelApp::CountWH(std::int32_t clientId) {
  return orErrorBox([&] { return CountUnbilled(kUnbilledRepairs, clientId, kodC_); },
                    [] { return QStringLiteral("clsModelApp:clsModel_CountWH"); }, std::int32_t{0});
}

bool clsModelApp::СписатьFIFOWH(std::int16_t& quantity, std::int32_t clientId, std::int32_t actLineId,
                                bool showMessage) {
  // Receives the number of repairs available and words the refusal. The client and the model's
  // name are looked up only when a message is wanted. It captures this call's locals by reference,
  // so it must not be kept after the call returns.
  const auto refused = [&](std::int32_t available) {
    if (!showMessage) return;
    clsClient client;
    client.setInit(clientId);
    const vb::Variant name = Field(QStringLiteral("Name"));
    vb::MsgBox(QStringLiteral("На складе работ над аппаратом ") +
                   (name.isNull() || name.isEmpty() ? QString() : name.toString()) + QStringLiteral(" клиента ") +
                   client.Name() + QStringLiteral(" : ") + QString::number(available),
               vb::vbInformation, ManufName());
  };
  return BindUnbilledToActLine(kUnbilledRepairs, quantity, clientId, kodC_, actLineId, refused,
                               QStringLiteral("clsModelApp:clsModel_СписатьFIFOWH "));
}
