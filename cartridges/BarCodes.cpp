#include "cartridges/BarCodes.h"
#include "clients/CentreRecord.h"

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/LikePattern.h"
#include "foundation/Settings.h"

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

void BarCodeCompose(const QString& text) { ScannedBarCode = BarCodePrefix + BarCodeNumericTail(text); }

QString BarCodeDigitsTail(const QString& code) {
  qsizetype start = code.size();
  while (start > 0 && code[start - 1] >= u'0' && code[start - 1] <= u'9') --start;
  return code.mid(start);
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
        dao::Recordset rs = MainDb.OpenRecordset(select + " WHERE CartCards.BarCode = ? ORDER BY CartCards.Id",
                                                 dao::dbOpenSnapshot, 0, {search});
        bool exact = !rs.Eof();
        if (!exact) {
          rs = MainDb.OpenRecordset(select + " WHERE CartCards.BarCode Like ? ORDER BY CartCards.Id", dao::dbOpenSnapshot,
                                    0, {QStringLiteral("*") + LikeLiteral(search)});
          if (rs.Eof()) return;
          // A short scan whose digits end the codes of several cards names none of
          // them: opening (or clearing away) the first of them would hit a stranger's
          // cartridge. Only the one card that carries the whole scanned code is still
          // meant.
          rs.MoveNext();
          if (!rs.Eof()) {
            if (code == search) return;
            rs = MainDb.OpenRecordset(select + " WHERE CartCards.BarCode = ? ORDER BY CartCards.Id", dao::dbOpenSnapshot, 0,
                                      {code});
            if (rs.Eof()) return;
            rs.MoveNext();
            if (!rs.Eof()) return;
            exact = true;
          }
          rs.MoveFirst();
        }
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
          // A card without works is left over from a reception that was given up. Only
          // the card that carries this very code is cleared away; one whose code merely
          // ends with it may be another cartridge that is being received right now.
          if (exact)
            MainDb.Execute(QStringLiteral("DELETE FROM CartCards WHERE CartCards.Id = ?"), dao::dbFailOnError, {cardId});
          found = 0;
        }
      },
      [] { return QStringLiteral("TestBarCode"); });
  return found;
}

namespace cartridges {
std::int32_t cardOfScan(const QString& scanned) { return TestBarCode(scanned, scanned.size() < 10 ? 1 : 2); }
}  // namespace cartridges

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

std::int32_t TestBarCodeAppTyped(const QString& typed) {
  if (const std::int32_t card = TestBarCodeApp(typed)) return card;
  const QString latin = LatinKeysText(typed);
  return latin == typed ? 0 : TestBarCodeApp(latin);
}

QString BarCodeForNewCard(const QString& scanned) {
  if (BarCodePrefix.trimmed().isEmpty() || scanned.size() > 9) return scanned;
  const std::int32_t model = vb::Variant(ReadPar(3, vb::Variant(0))).toLong();
  std::int32_t type = 1;
  if (model != 0) {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartModels.Type FROM CartModels WHERE CartModels.Id = ?"),
                                             dao::dbOpenSnapshot, 0, {model});
    const vb::Variant t = rs.Eof() ? vb::Variant() : rs(0).Value();
    type = t.isNull() || t.isEmpty() ? 0 : t.toLong();
  }
  if (CartTypeBarCodeType(type) == QStringLiteral("Последовательная")) return BarCodePrefix + BarCodeNumericTail(scanned);
  return scanned.trimmed();
}
