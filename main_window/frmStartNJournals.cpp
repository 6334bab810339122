// The journal loaders of the main window that are not yet part of the program, the
// journal grids' own commands and the filters' reset. Until a journal is part of the program its loader says so on
// the status line (a box at every login and section switch would stop the worker for
// nothing) and leaves its grid empty; a dashboard stays empty without a word.
#include "foundation/StatusLine.h"
#include "main_window/Registry.h"
#include "main_window/frmStartN.h"

namespace {
void journalNotBuilt(const QString& journal) {
  StatSetInfor(QStringLiteral("Журнал «%1» пока не входит в эту версию программы").arg(journal));
}
}  // namespace

void frmStartN::LoadToFormParty() { journalNotBuilt(QStringLiteral("Поставки")); }
void frmStartN::LoadToFormDebit() { journalNotBuilt(QStringLiteral("Расход")); }
void frmStartN::LoadToFormWH() { journalNotBuilt(QStringLiteral("Склад общий")); }
void frmStartN::LoadToFormWHOrder() { journalNotBuilt(QStringLiteral("Заказ")); }
void frmStartN::LoadToFormInBill() { journalNotBuilt(QStringLiteral("Перемещение")); }
void frmStartN::LoadToFormWHParty() { journalNotBuilt(QStringLiteral("Склад партии")); }
void frmStartN::LoadToFormWHpresence() { journalNotBuilt(QStringLiteral("Склад наличие")); }
void frmStartN::LoadToFormAccount(std::int32_t) { journalNotBuilt(QStringLiteral("Счета")); }
void frmStartN::LoadToFormAct(std::int32_t, bool missingOnly) {
  journalNotBuilt(missingOnly ? QStringLiteral("Отсутствие документов") : QStringLiteral("Документы"));
}
void frmStartN::LoadToFormPayMent() { journalNotBuilt(QStringLiteral("Проплаты")); }
void frmStartN::LoadToFormPriceCart() { journalNotBuilt(QStringLiteral("Прайс картриджи")); }
void frmStartN::LoadToFormPriceGoods() { journalNotBuilt(QStringLiteral("Прайс комплектовка")); }
void frmStartN::LoadToFormAccountBorg(std::int32_t) { journalNotBuilt(QStringLiteral("Долги")); }
void frmStartN::LoadToFormVcart(std::int32_t) { journalNotBuilt(QStringLiteral("Отгрузка")); }

void frmStartN::SetWorkTxt(int) {}

void frmStartN::CreateDocFromRows(std::int32_t) { NotBuiltYet(QStringLiteral("Создание документа из журнала")); }
