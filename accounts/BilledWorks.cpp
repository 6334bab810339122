/*
 * Looks up each work of a list in the database and gathers those already billed into one refusal.
 * The kind of a work picks its query and its wording; names are collected separately for each kind
 * and become one line of the message per kind. It only reads, so binding the works stays with the
 * caller.
 */
#include "accounts/BilledWorks.h"

#include <QStringList>
#include <set>
#include <utility>

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"

namespace {

struct Kind {
  const char* sql;     // the work's card, the name the worker knows, the document line
  const char* missing;
  const char* one;
  const char* many;
  const char* unnamed;
};

const Kind& kindOf(BilledWork kind) {
  // The third column is the id of the joined AccountAct row, not the stored Id_actT: a work
  // pointing to a line that no longer exists reads Null and counts as not billed.
  static const Kind cartridge{
      "SELECT CartCardsTable.Id_main, CartCards.BarCode, AccountAct.Id FROM (CartCardsTable LEFT JOIN CartCards ON "
      "CartCardsTable.Id_main = CartCards.ID) LEFT JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id "
      "WHERE CartCardsTable.Id = ?",
      "Работа картриджа № %1 не найдена", "Картридж уже включен в документ: ", "Картриджи уже включены в документы: ",
      "работа № %1"};
  static const Kind apparatus{
      "SELECT AppRepair.Cart, AppCards.Serial, AccountAct.Id FROM (AppRepair LEFT JOIN AppCards ON AppRepair.Cart = "
      "AppCards.ID) LEFT JOIN AccountAct ON AppRepair.Id_actT = AccountAct.Id WHERE AppRepair.Id = ?",
      "Ремонт аппарата № %1 не найден", "Аппарат уже включен в документ: ", "Аппараты уже включены в документы: ",
      "ремонт № %1"};
  return kind == BilledWork::Cartridge ? cartridge : apparatus;
}

}  // namespace

Refusal RefuseBilledWorks(const std::vector<WorkToBill>& works) {
  QStringList billed[2];
  // Keyed by kind as well, since the two kinds are numbered in different tables and may share an
  // id.
  std::set<std::pair<BilledWork, std::int32_t>> seen;
  for (const WorkToBill& work : works) {
    const Kind& k = kindOf(work.kind);
    dao::Recordset rs = MainDb.OpenRecordset(QString::fromUtf8(k.sql), dao::dbOpenSnapshot, 0, {work.workId});
    // With a card given, a work whose card is Null fails too.
    const bool ofCard =
        !rs.Eof() && (work.cardId == 0 || (!rs(0).Value().isNull() && rs(0).Value().toLong() == work.cardId));
    // Raised at the first such work, even if billed ones were collected before it.
    if (!ofCard) throw vb::Error(vb::err::InvalidProcedureCall, QString::fromUtf8(k.missing).arg(work.workId));
    // Twice in one list is billed twice as well.
    if (rs(2).Value().isNull() && seen.insert({work.kind, work.workId}).second) continue;
    const QString name = rs(1).Value().isNull() ? QString() : rs(1).Value().toString().trimmed();
    billed[work.kind == BilledWork::Cartridge ? 0 : 1] << (name.isEmpty() ? QString::fromUtf8(k.unnamed).arg(work.workId) : name);
  }
  QStringList lines;
  for (const BilledWork kind : {BilledWork::Cartridge, BilledWork::Apparatus}) {
    const QStringList& names = billed[kind == BilledWork::Cartridge ? 0 : 1];
    if (names.isEmpty()) continue;
    const Kind& k = kindOf(kind);
    // Two billed cartridges and one apparatus give two lines, the first worded in the plural, the
    // second in the singular.
    lines << QString::fromUtf8(names.size() == 1 ? k.one : k.many) + names.join(QStringLiteral(", "));
  }
  if (lines.isEmpty()) return {};
  return {lines.join(u'\n'), vb::vbExclamation, vb::appTitle()};
}
