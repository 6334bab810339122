// The commands of the main window: the dispatch of the section menu's items (their rows
// are in SectionItems.cpp) and the items of the menu bar that do more than open one window.
#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/ErrorBox.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/clsUser.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"

// Routes section menu clicks to their items, runs heavier commands as jobs looked up by name, and
// frames journal loads with status text. Several handlers test that a job is available before they
// ask or change anything, so a missing job leaves settings and windows alone. journalStatus
// records the chosen period under ActiveModule before it calls load, so loadedPeriod reports the
// period last asked for, even after a stopped load. It also clears journalStopped_ first, or an
// earlier stop would silence this load's closing text.
void frmStartN::journalStatus(const std::function<void()>& load) {
  StatSetInfor(QStringLiteral("Идет обновление журнала"));
  journalStopped_ = false;
  loadedPeriods_[ActiveModule] = {dtBegin->Value(), dtEnd->Value()};
  load();
  // A load the worker stopped has said how far it got.
  if (!journalStopped_) StatSetInfor(QStringLiteral("Обновление журнала завершено"));
}

// Gives a copy of the stored pair, or nullopt for a module with no entry, so the caller must test
// the result before using it.
std::optional<std::pair<vb::Variant, vb::Variant>> frmStartN::loadedPeriod(int module) const {
  const auto it = loadedPeriods_.find(module);
  if (it == loadedPeriods_.end()) return std::nullopt;
  return it->second;
}

// No is the default button, so a stray Enter declines. Errors thrown by yes() pass to the caller,
// as nothing is caught here.
void frmStartN::confirmThen(const QString& question, const QString& title, const std::function<void()>& yes) {
  if (vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, title) == vb::vbYes) yes();
}

void frmStartN::vmMain_MenuItemClick(int MenuNumber, int MenuItem) {
  try {
    vmMain->setCurrentItem(MenuItem);
    // MenuNumber is not used as it stands: OwnGroupNumber turns it, with the open menu's caption,
    // into the group that RunSectionItem expects.
    RunSectionItem(*this, OwnGroupNumber(MenuNumber, vmMain->OpenMenuCaption()), MenuItem);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("vmMain_MenuItemClick ") + QString::number(MenuNumber) + u' ' +
                         QString::number(MenuItem));
  }
}

// ---- the menu bar

void frmStartN::mnuArhiv_Click() {
  // The check mark is the state being toggled; parameter 33 and Timer1 are changed along with it
  // and must stay in step.
  vb::Menu* m = item(QStringLiteral("mnuArhiv"));
  if (!m->Checked()) {
    if (!Jobs::available(QStringLiteral("ArhiveCreate"))) return NotBuiltYet(QStringLiteral("Автоархивация"));
    if (vb::MsgBox(QStringLiteral("Включить режим автоархивации базы данных?"), vb::vbYesNo | vb::vbQuestion,
                   vb::appTitle()) != vb::vbYes)
      return;
    m->setChecked(true);
    SetPar(33, QStringLiteral("1"));
    // The interval is in milliseconds, so the timer fires every 30 seconds.
    Timer1->setInterval(30000);
    Timer1->setEnabled(true);
    // Asked for now: a copy that cannot be made says why.
    Jobs::runIfPresent(QStringLiteral("ArhiveCreate"), {true});
  } else {
    // Switching off does not test for the job, so the mode can be left even where the job is
    // unavailable.
    if (vb::MsgBox(QStringLiteral("Выключить режим автоархивации базы данных?"), vb::vbYesNo | vb::vbQuestion,
                   vb::appTitle()) != vb::vbYes)
      return;
    m->setChecked(false);
    SetPar(33, QStringLiteral("0"));
    Timer1->setInterval(0);
    Timer1->setEnabled(false);
  }
}

void frmStartN::mnuArhivPath_Click() {
  // The folder it returns is stored by the dialog itself; the next login applies it.
  Jobs::run(QStringLiteral("PathToReservCopy"), {}, QStringLiteral("Папка автоархивации"));
}

void frmStartN::mnuSetupLink_Click() {
  // Both jobs are required up front, so a path is never asked for when the connection step could
  // not follow.
  if (!Jobs::available(QStringLiteral("PathToServerBase")) || !Jobs::available(QStringLiteral("DetermConnection")))
    return NotBuiltYet(QStringLiteral("Связь с базой"));
  const auto path = Jobs::runIfPresent(QStringLiteral("PathToServerBase"));
  // No result or an empty path ends the command before the connection is touched.
  if (!path || path->toString().isEmpty()) return;
  Jobs::runIfPresent(QStringLiteral("DetermConnection"));
  // Acts as a click on item 1 of menu 1, run only after the connection job has returned.
  vmMain_MenuItemClick(1, 1);
}

void frmStartN::mnuUtilitesCompactRepareDatabase_Click() {
  if (!Jobs::available(QStringLiteral("CompactRepareDatabase")) || !Jobs::available(QStringLiteral("Main")))
    return NotBuiltYet(QStringLiteral("Сжать и восстановить базу данных"));
  try {
    // Stays raised through the unload and both jobs; the refused unload, the normal end and the
    // vb::Error handler each put it back to 0.
    SkipExitQuestion = -1;
    // A refused unload means the window stays open, so the compaction must not start.
    if (!Unload()) {
      SkipExitQuestion = 0;
      return;
    }
    Jobs::runIfPresent(QStringLiteral("CompactRepareDatabase"));
    Jobs::runIfPresent(QStringLiteral("Main"));
    SkipExitQuestion = 0;
  } catch (const vb::Error& e) {
    SkipExitQuestion = 0;
    vb::showError(e, QStringLiteral("CompactRepareDatabase"));
  }
}

void frmStartN::mnuVersion_Click() {
  // The main window is itself in the loaded list, so a size above 1 means another form is open.
  if (vb::Forms::loaded().size() > 1) {
    vb::MsgBox(QStringLiteral("Закройте все формы кроме главной!"), vb::vbInformation, vb::appTitle());
    return;
  }
  if (!Jobs::available(QStringLiteral("WWWVersion"))) return NotBuiltYet(QStringLiteral("Контроль версии"));
  if (vb::MsgBox(QStringLiteral("Подтверждаете сравнение версии программы с последней версией на сайте?"),
                 vb::vbYesNo | vb::vbQuestion, vb::appTitle()) == vb::vbNo)
    return;
  // Asked for: a check that cannot be done says why.
  const auto same = Jobs::runIfPresent(QStringLiteral("WWWVersion"), {true});
  // An empty result or false shows no message here; only true is announced.
  if (same && same->toBool())
    vb::MsgBox(QStringLiteral("Вы работаете с последней версией программы!"), vb::vbInformation, vb::appTitle());
  // Reached whether the check gave true, false or nothing: the timer stops and today's date is
  // stored in each case.
  tmVersion->setEnabled(false);
  SetPar(82, vb::Today().toDisplayText());
}

void frmStartN::mnuCartSpec_Click() {
  try {
    if (!Jobs::available(QStringLiteral("clsTovar.SpecPrice"))) return NotBuiltYet(QStringLiteral("Калькуляция"));
    if (vb::MsgBox(QStringLiteral("Подтверждаете калькуляцию активных специкаций?"),
                   vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    // Read once before the loop, so each specification in the run gets the same flag; a stored "2"
    // gives true, an empty value gives 0 and so false.
    const bool belarus = vb::val(ReadParTotal(37, 1)) == 2;
    // A snapshot keeps the row set fixed while the job runs for each row. The inner join leaves
    // out specifications without a matching model.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT TovarsSpec.Id, CartModels.Name") +
            QStringLiteral(" FROM CartModels INNER JOIN TovarsSpec ON CartModels.Id = TovarsSpec.Id_main ") +
            QStringLiteral(" Where (((TovarsSpec.Id_status) = 1)) ORDER BY CartModels.Name"),
        dao::dbOpenSnapshot);
    if (rs.Eof()) {
      vb::MsgBox(QStringLiteral("В базе нет активных спецификаций!"), vb::vbInformation, vb::appTitle());
      return;
    }
    int count = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
      StatSetInfor(QStringLiteral("Калькуляция ") + rs(1).Value().toString());
      Jobs::runIfPresent(QStringLiteral("clsTovar.SpecPrice"), {rs(0).Value(), belarus});
      // Counted after the job returns; an error thrown by it leaves the loop and skips the total.
      ++count;
    }
    vb::MsgBox(QStringLiteral("Калькуляция выполнена!\r\nПересчитано спецификаций: ") + QString::number(count),
               vb::vbInformation, vb::appTitle());
    StatClearStatus();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuCartSpec_Click"));
  }
}

void frmStartN::mnuCartTalon_Click() {
  try {
    // Code 0 means no client is chosen, and the report needs one as its first parameter.
    if (cbmGoods[0]->Code() != 0) {
      RequestReport(ReportRequest(34).withParams(cbmGoods[0]->Code(), 0).titled(cbmGoods[0]->Text()));
    } else {
      vb::MsgBox(QStringLiteral("Выберите клиента!"), vb::vbOKOnly, vb::appTitle());
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuCartTalon_Click"));
  }
}

void frmStartN::mnuWorker_Click() {
  // The dialog is modal, so the user details are refreshed only after it closes, and not at all if
  // ShowForm returns false.
  if (!ShowForm(QStringLiteral("frmPassword"), vb::vbModal)) return;
  SetUserInfor();
}

void frmStartN::mnuWidthSet_Click() { ColumnWidthWrite(fgrWork[GridVisible()], JournalWidthSetting); }

void frmStartN::mnuWidthDefault_Click() {
  // The order matters: the stored widths are emptied first, then the section's item 1 runs without
  // them, and the widths the grid ends up with are saved. If the module has no section, the
  // current widths are simply written back.
  SetPar(JournalWidthSetting, QString());
  if (const SectionInfo* s = SectionOfModule(ActiveModule)) RunSectionItem(*this, s->group, 1);
  ColumnWidthWrite(fgrWork[GridVisible()], JournalWidthSetting);
}

