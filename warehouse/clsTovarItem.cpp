// The members of clsTovar that work on the loaded item and on the catalogue.
#include "Dialogs.h"
#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "warehouse/clsTovar.h"
#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"

// The id asked for is stored before the row is looked up, so asked_ and init_ can differ. After
// setInit(5) finds its row and setInit(9) finds none, init_ and group_ still describe item 5 while
// asked_ is 9. Reads then go on with 5, and setPriceOut addresses 9.
void clsTovar::setInit(std::int32_t itemId) {
  asked_ = itemId;
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Tovars.* From Tovars WHERE Tovars.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {itemId});
  if (rs.Eof()) return;
  init_ = rs(QStringLiteral("Id")).Value().toLong();
  // A missing Id_main column gives group 0 instead of a failed field access.
  group_ = rs.fieldIndex(QStringLiteral("Id_main")) >= 0 ? longOf(rs(QStringLiteral("Id_main")).Value()) : 0;
}

// Works from the cached group_, whereas GroupeCategory and Discount go through Groupe() and read
// the item's row again. A group changed elsewhere since setInit therefore shows there but not
// here.
QString clsTovar::GroupeName() const {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT TovarsGroupe.Name From TovarsGroupe WHERE TovarsGroupe.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {group_});
  if (rs.Eof()) return QStringLiteral("No");
  const vb::Variant name = rs(0).Value();
  return name.isNull() || name.toString().isEmpty() ? QStringLiteral("No") : name.toString();
}

// groupId is passed by reference: a caller that hands in 0 finds the item's current group in its
// variable afterwards. With no item loaded Groupe() gives 0, so it stays 0.
QString clsTovar::GroupeCategory(std::int32_t& groupId) const {
  if (groupId == 0) groupId = Groupe();
  const vb::Variant category = firstValue(QStringLiteral("SELECT TovarsGroupe.Category FROM TovarsGroupe WHERE TovarsGroupe.Id = ?"),
                                     {groupId}, vb::Variant(QString()));
  return category.toString();
}

QString clsTovar::Name() const {
  if (init_ == 0) return {};
  return firstValue(QStringLiteral("SELECT Tovars.Name FROM Tovars WHERE Tovars.Id = ?"), {init_}, vb::Variant(QString())).toString();
}

std::int32_t clsTovar::Groupe() const {
  if (init_ == 0) return 0;
  return longOf(firstValue(QStringLiteral("SELECT Tovars.Id_main FROM Tovars WHERE Tovars.Id = ?"), {init_}, vb::Variant(0)));
}

void clsTovar::setGroupe(std::int32_t groupId, std::int32_t asRead) {
  if (init_ == 0) return;
  // The write comes before the cache. When the group is no longer the one in asRead, the error
  // leaves here and group_ keeps its old value, so GroupeName does not name a group that was not
  // stored.
  WriteFieldAsRead(QStringLiteral("Tovars"), init_, QStringLiteral("Id_main"), asRead, groupId);
  group_ = groupId;
}

std::int32_t clsTovar::Unit() const {
  if (init_ == 0) return 0;
  return longOf(firstValue(QStringLiteral("SELECT Tovars.Id_unit FROM Tovars WHERE Tovars.Id = ?"), {init_}, vb::Variant(0)));
}

// The inner join yields no record when Id_unit is Null or points to no unit, and the empty default
// is returned.
QString clsTovar::UnitName() const {
  if (init_ == 0) return {};
  return textOf(firstValue(QStringLiteral("SELECT TovarsUnit.Name FROM Tovars INNER JOIN TovarsUnit ON Tovars.Id_unit = "
                                          "TovarsUnit.Id WHERE Tovars.Id = ?"),
                           {init_}, vb::Variant(QString())));
}

void clsTovar::setUnit(std::int32_t unitId, std::int32_t asRead) {
  if (init_ == 0) return;
  WriteFieldAsRead(QStringLiteral("Tovars"), init_, QStringLiteral("Id_unit"), asRead, unitId);
}

bool clsTovar::Discount() const {
  return orErrorBox(
      [&] {
        const vb::Variant d = firstValue(QStringLiteral("SELECT TovarsGroupe.Discount FROM TovarsGroupe WHERE TovarsGroupe.Id = ?"),
                                    {Groupe()}, vb::Variant(false));
        return d.toBool();
      },
      [] { return QStringLiteral("clsTovar:Discount"); }, false);
}

std::int32_t clsTovar::TovarsInGroupe(std::int32_t groupId) {
  return CountOf(QStringLiteral("SELECT Count(Tovars.Id) FROM Tovars WHERE Tovars.Id_main = ?"), {groupId});
}

std::int32_t clsTovar::UnitInTovars(std::int32_t unitId) {
  return CountOf(QStringLiteral("SELECT Count(Tovars.Id) FROM Tovars WHERE Tovars.Id_unit = ?"), {unitId});
}

// FirstUnitName returns what this call stored, so this one has to run first. The query has no
// ORDER BY, so which unit comes first is up to the database. On −1 the name kept from an earlier
// call is left as it was.
std::int32_t clsTovar::FirstUnitCode() {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral(" SELECT TOP 1 TovarsUnit.Id, TovarsUnit.Name FROM TovarsUnit"),
                                           dao::dbOpenSnapshot);
  if (rs.Eof()) return -1;
  const vb::Variant name = rs(1).Value();
  firstUnitName_ = name.isNull() ? QString() : name.toString();
  return longOf(rs(0).Value());
}

std::int32_t clsTovar::AddNew(const QString& name, std::int32_t groupId, std::int32_t unitId) {
  return orErrorBox(
      [&] {
        // The query is there to supply the fields of Tovars for the new record, not to find one.
        dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Tovars.* FROM Tovars WHERE Tovars.Id = 0"),
                                                 dao::dbOpenDynaset, dao::dbSeeChanges);
        rs.AddNew();
        // The id is taken while the new record is still the current one; after Update the
        // recordset need not stand on it.
        const std::int32_t id = rs("Id").Value().toLong();
        rs("Name") = vb::Variant(name);
        rs("Id_main") = vb::Variant(groupId);
        rs("Id_unit") = vb::Variant(unitId);
        rs("MinZap") = vb::Variant(0);
        rs("TimeDeliv") = vb::Variant(0);
        rs("LastPrice") = vb::Variant(0.0);
        rs.Update();
        return id;
      },
      [] { return QStringLiteral("clsTovar:AddNew "); }, std::int32_t{0});
}

// Each of the three tables is counted on its own so that the message can name the kinds of use
// found. With 2 спецификация lines, 1 batch and no works it shows two lines and the title ends in
// 3. Without a loaded item the answer is False and nothing is shown.
bool clsTovar::TestDeleteTovar() {
  if (init_ == 0) return false;
  const std::int32_t lines =
      CountOf(QStringLiteral("SELECT Count(TovarSpecContent.Id) AS Count From TovarSpecContent  WHERE TovarSpecContent.Id_tovar = ?"),
              {init_});
  const std::int32_t batches =
      CountOf(QStringLiteral("SELECT Count(WHInput.Id) AS Count From WHInput  WHERE WHInput.Id_Tovar = ?"), {init_});
  // A work recorded on cartridge works holds its item as a batch holds a good.
  const std::int32_t works =
      CountOf(QStringLiteral("SELECT Count(WorkOutput.Id) AS Count From WorkOutput  WHERE WorkOutput.Id_Tovar = ?"), {init_});
  if (lines == 0 && batches == 0 && works == 0) return true;
  QString prompt = QStringLiteral("Удаление невозможно!\r\n");
  if (lines > 0) prompt += QStringLiteral("Позиций в спецификациях: ") + QString::number(lines) + QStringLiteral("\r\n");
  if (batches > 0) prompt += QStringLiteral("Позиций в приходных накладных: ") + QString::number(batches) + QStringLiteral("\r\n");
  if (works > 0) prompt += QStringLiteral("Позиций в работах картриджей: ") + QString::number(works) + QStringLiteral("\r\n");
  vb::MsgBox(prompt, vb::vbExclamation, QStringLiteral("Всего ссылок: ") + QString::number(lines + batches + works));
  return false;
}

// TestDeleteTovar is not called from here, so a caller has to ask it first. init_ keeps the
// deleted id; Name, Groupe and Unit then find no row and return their defaults.
void clsTovar::DeleteTovar() {
  if (init_ == 0) return;
  MainDb.Execute(QStringLiteral("DELETE FROM Tovars WHERE Tovars.Id = ?"), dao::dbFailOnError, {init_});
}

void clsTovar::setPriceOut(double price, double asRead) {
  // Tests asked_ rather than init_, so that a price meant for an item that was not found cannot
  // land on the item loaded before it.
  if (asked_ == 0) return;
  WriteFieldAsRead(QStringLiteral("Tovars"), asked_, QStringLiteral("PriceSale"), asRead, price);
}
