#include "cartridges/BarCodes.h"

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

QString BarCodePrefix;

void LoadBarCodeId() {
  doOrErrorBox(
      [] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TOP 1  Organization.Id, Organization.IdBarCode") + QStringLiteral(" FROM Organization"),
            dao::dbOpenSnapshot, dao::dbReadOnly);
        if (rs.Eof()) return;
        const vb::Variant prefix = rs(QStringLiteral("IdBarCode")).Value();
        BarCodePrefix = prefix.isNull() ? QStringLiteral("TST") : prefix.toString();
      },
      [] { return QStringLiteral("LoadBarCodeId"); });
}

QString CartTypeBarCodeType(std::int32_t cartTypeId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartType.BarCodeType From CartType WHERE CartType.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {cartTypeId});
  if (rs.Eof()) return QStringLiteral("Произвольная");
  const vb::Variant kind = rs(0).Value();
  return kind.isNull() ? QString() : kind.toString();
}

QString BarCodeNumericTail(const QString& text) {
  int i = 1;
  while (i <= text.size() && vb::Variant(text.right(i)).isNumeric()) ++i;
  const QString tail = text.right(i - 1);
  return vb::Variant(tail).isNumeric() ? tail : QStringLiteral("0");
}

std::int32_t TestBarCode(const QString& code, std::int32_t cartTypeId) {
  std::int32_t found = 0;
  doOrErrorBox(
      [&] {
        QString search;
        if (CartTypeBarCodeType(cartTypeId) == QStringLiteral("Последовательная")) {
          search = BarCodeNumericTail(code);
        } else {
          if (code.trimmed().isEmpty()) return;
          search = code;
        }
        // The scanned text goes to the database as a value: a quote or a bracket in it
        // is part of the code, not of the query.
        const QString select = QStringLiteral("SELECT CartCards.Id,CartCards.Model From CartCards ");
        dao::Recordset rs = MainDb.OpenRecordset(select + " WHERE CartCards.BarCode = ?", dao::dbOpenSnapshot, 0, {search});
        if (rs.Eof())
          rs = MainDb.OpenRecordset(select + " WHERE CartCards.BarCode Like ? ORDER BY CartCards.Id", dao::dbOpenSnapshot,
                                    0, {QStringLiteral("*") + search});
        if (rs.Eof()) return;
        const vb::Variant id = rs(0).Value();
        const vb::Variant model = rs(1).Value();
        const std::int32_t cardId = id.isNull() ? 0 : id.toLong();
        found = cardId;
        if (model.isNull() || model.toLong() == 0) {
          found = 0;
          return;
        }
        dao::Recordset works = MainDb.OpenRecordset(
            QStringLiteral("SELECT Count(CartCardsTable.Id) AS [Count-Id]") + " From CartCardsTable " +
                " WHERE (((CartCardsTable.Id_main)= ?))",
            dao::dbOpenSnapshot, 0, {cardId});
        if (works.Eof() || works(0).Value().toLong() == 0) {
          MainDb.Execute(QStringLiteral("DELETE FROM CartCards WHERE CartCards.Id = ?"), dao::dbFailOnError, {cardId});
          found = 0;
        }
      },
      [] { return QStringLiteral("TestBarCode"); });
  return found;
}

std::int32_t TestBarCodeApp(const QString& serial) {
  return orErrorBox(
      [&]() -> std::int32_t {
        dao::Recordset rs =
            MainDb.OpenRecordset(QStringLiteral("SELECT AppCards.Id From AppCards WHERE (((AppCards.Serial)=?))"),
                                 dao::dbOpenSnapshot, 0, {serial});
        if (rs.Eof()) return 0;
        const vb::Variant id = rs(0).Value();
        return id.isNull() ? 0 : id.toLong();
      },
      [] { return QStringLiteral("TestBarCodeApp"); }, std::int32_t{0});
}
