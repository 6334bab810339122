/*
 * Reaches windows and jobs by name, through tables filled at run time. A request for a window
 * first asks windowSide() whether the name is loaded or registered; a registered window that is
 * not loaded must then pass its check, if it has one, before it is shown. Jobs live in a table of
 * their own and run with the arguments the caller gives. A request that finds nothing ends in
 * NotBuiltYet or, for runIfPresent, in an empty result alone.
 */
#include "foundation/Registry.h"

#include <QHash>

#include "Dialogs.h"
#include "foundation/WindowSide.h"

namespace {

// A static inside the function is built at the first call, so a registration made while other
// static objects are still being set up finds the table ready.
QHash<QString, Job>& jobs() {
  static QHash<QString, Job> table;
  return table;
}

QHash<QString, FormCheck>& formChecks() {
  static QHash<QString, FormCheck> table;
  return table;
}

// Whether a form that is not loaded may be: false after its check's message, if any.
bool passesCheck(const QString& formName) {
  // A loaded window passes without its check, which is meant for the moment before loading.
  if (windowSide().formLoaded(formName)) return true;
  const auto it = formChecks().constFind(formName);
  // An empty function counts as no check, since calling it would throw.
  if (it == formChecks().constEnd() || !it.value()) return true;
  const std::optional<QString> missing = it.value()();
  if (!missing) return true;
  if (!missing->isEmpty()) NotBuiltYet(*missing);
  return false;
}

// What the worker calls the windows that the main window opens.
QString windowTitleOf(const QString& formName) {
  static const QHash<QString, QString> titles = {
      {QStringLiteral("frmCart"), QStringLiteral("Карточка картриджа")},
      {QStringLiteral("frmAppCard"), QStringLiteral("Карточка аппарата")},
      {QStringLiteral("frmClient"), QStringLiteral("Клиенты")},
      {QStringLiteral("frmAccount"), QStringLiteral("Счет")},
      {QStringLiteral("frmCont"), QStringLiteral("Печать и отчеты")},
      {QStringLiteral("frmSetupCart"), QStringLiteral("Установки картриджей")},
      {QStringLiteral("frmCartSpec"), QStringLiteral("Спецификации")},
      {QStringLiteral("frmCartModelProp"), QStringLiteral("Свойства картриджа")},
      {QStringLiteral("frmSetupGoods"), QStringLiteral("Комплектовка")},
      {QStringLiteral("frmWHInput"), QStringLiteral("Приход комплектовки")},
      {QStringLiteral("frmWHOutput"), QStringLiteral("Расход комплектовки")},
      {QStringLiteral("frmWHInBill"), QStringLiteral("Перемещение комплектовки")},
      {QStringLiteral("frmSetupServ"), QStringLiteral("Установки сервис центра")},
      {QStringLiteral("frmSetupMarket"), QStringLiteral("Установки сбыта")},
      {QStringLiteral("frmDiscount"), QStringLiteral("Скидки")},
      {QStringLiteral("frmVcart"), QStringLiteral("Акт обмена")},
      {QStringLiteral("frmVcartShip"), QStringLiteral("Акт выдачи")},
      {QStringLiteral("frmSetupTask"), QStringLiteral("Установки заданий")},
      {QStringLiteral("frmTask"), QStringLiteral("Задание")},
      {QStringLiteral("frmRating"), QStringLiteral("Рейтинг")},
      {QStringLiteral("frmOrgan"), QStringLiteral("Организация")},
      {QStringLiteral("frmWorkers"), QStringLiteral("Работники")},
      {QStringLiteral("frmPeriods"), QStringLiteral("Периоды")},
      {QStringLiteral("frmPrognoz"), QStringLiteral("Прогноз")},
      {QStringLiteral("frmWage"), QStringLiteral("Подсчет зарплаты")},
      {QStringLiteral("frmCartBill"), QStringLiteral("Перемещение картриджей")},
      {QStringLiteral("frmPack"), QStringLiteral("Пакетная обработка")},
      {QStringLiteral("frmHistory"), QStringLiteral("История партии")},
      {QStringLiteral("frmAbout"), QStringLiteral("Контактная информация")},
      {QStringLiteral("frmFlowChartStart"), QStringLiteral("Блок - схема начала работы с картриджами")},
      {QStringLiteral("frmFlowChartDC"), QStringLiteral("Блок - схема работы с давальческим сырьем")},
      {QStringLiteral("frmFlowChart"), QStringLiteral("Блок - схема управления штрих-кодами")},
      {QStringLiteral("frmFlowChartEmail"), QStringLiteral("Блок - схема настройки уведомлений")},
      {QStringLiteral("frmTaskBorgs"), QStringLiteral("Просроченные задания")},
      {QStringLiteral("frmPassword"), QStringLiteral("Смена работника")},
      {QStringLiteral("frmAdds"), QStringLiteral("Последние доработки")},
  };
  // A form that is not listed is named to the worker by its form name.
  return titles.value(formName, formName);
}

}  // namespace

void NotBuiltYet(const QString& what) {
  vb::MsgBox(QStringLiteral("«%1» пока не входит в эту версию программы.").arg(what), vb::vbInformation,
             vb::appTitle());
}

vb::Form* ShowForm(const QString& formName, int modal) {
  WindowSide& side = windowSide();
  // This comes before the check, so a check left for an unregistered form is not run, and the
  // worker gets one message, with the window's title.
  if (!side.formLoaded(formName) && !side.formRegistered(formName)) {
    NotBuiltYet(windowTitleOf(formName));
    return nullptr;
  }
  // passesCheck has already shown what there was to tell, so the caller gets nullptr without a
  // second message.
  if (!passesCheck(formName)) return nullptr;
  return side.showForm(formName, modal);
}

bool ShowFormAndWait(const QString& formName) {
  vb::Form* f = ShowForm(formName, 0);  // modeless
  if (!f) return false;
  // The form has been unloaded when this returns, so f is not used afterwards.
  windowSide().waitWhileLoaded(f);
  return true;
}

// Takes the same decisions as ShowForm without showing the window. It may itself put up a message,
// so a caller that gets false need not add one.
bool FormAvailable(const QString& formName) {
  WindowSide& side = windowSide();
  if (side.formLoaded(formName)) return true;
  if (side.formRegistered(formName)) return passesCheck(formName);
  NotBuiltYet(windowTitleOf(formName));
  return false;
}

void setFormCheck(const QString& formName, FormCheck check) {
  // Setting an empty check takes the old one away.
  if (check)
    formChecks().insert(formName, std::move(check));
  else
    formChecks().remove(formName);
}

bool UnloadForm(const QString& formName) { return windowSide().unloadForm(formName); }

// A second registration under the same name replaces the first.
void Jobs::registerJob(const QString& name, Job job) { jobs().insert(name, std::move(job)); }
void Jobs::unregisterJob(const QString& name) { jobs().remove(name); }
bool Jobs::available(const QString& name) { return jobs().contains(name); }

// An empty optional means there is no such job. A job without a result still gives a value, an
// empty Variant, so the caller can tell the two apart.
std::optional<vb::Variant> Jobs::runIfPresent(const QString& name, const JobArgs& args) {
  auto it = jobs().constFind(name);
  if (it == jobs().constEnd()) return std::nullopt;
  // A copy: the job may register or unregister jobs itself.
  Job job = it.value();
  return job(args);
}

std::optional<vb::Variant> Jobs::run(const QString& name, const JobArgs& args, const QString& caption) {
  if (!available(name)) {
    // The caption spares the worker an internal name: for "frmCont.PrintWithoutPreview"
    // RequestReport passes "Печать и отчеты".
    NotBuiltYet(caption.isEmpty() ? name : caption);
    return std::nullopt;
  }
  return runIfPresent(name, args);
}
