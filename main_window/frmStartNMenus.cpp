// The menu bar and the popup menus of the main window, and which handler each item runs.
#include "Dialogs.h"
#include "foundation/ui/GridClipboard.h"
#include "foundation/Globals.h"
#include "foundation/ReportRequest.h"
#include "foundation/Settings.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"

namespace {

// One node of a menu tree written as a nested braced list. The defaults let a plain item give just
// its name and caption; a hidden item without children has to write an empty list first, as in
// {name, caption, {}, false}, so that the false reaches visible.
struct ItemSpec {
  // The key by which item() finds the entry when handlers are attached, so it has to match the
  // name given to on() letter for letter and be unique across the menus, popups included.
  const char* name;
  const char16_t* caption;
  // A vector of the type still being declared, which the standard allows since C++17. It is what
  // lets submenus nest to any depth.
  std::vector<ItemSpec> items = {};
  bool visible = true;
};

// Adds the entries under parent in list order and calls itself for each entry's own list; an empty
// list ends the recursion. It returns the parent, not the last item added, so that a caller can
// wrap the creation of a menu and its filling in one expression.
vb::Menu* addItems(vb::Menu* parent, const std::vector<ItemSpec>& items) {
  for (const ItemSpec& entry : items) {
    vb::Menu* m = parent->add(QString::fromLatin1(entry.name), QString::fromUtf16(entry.caption));
    addItems(m, entry.items);
    // Hidden only after its children are added. The item still exists, so a handler can be
    // attached to it and other code can show it later.
    if (!entry.visible) m->setVisible(false);
  }
  return parent;
}

}  // namespace

// Works in two stages: first the whole tree is created, then handlers are attached by name. The
// order matters, because on() looks up items that must already exist. A new item needs an entry in
// one of the lists and a matching on() call further down.
void frmStartN::buildMenus() {
  // Creates a top-level menu with its items and returns it. Passing false for visible keeps it out
  // of the bar, which is how the popup menus are made.
  auto top = [this](const char* name, const char16_t* caption, const std::vector<ItemSpec>& items, bool visible = true) {
    vb::Menu* m = addItems(addMenu(QString::fromLatin1(name), QString::fromUtf16(caption)), items);
    m->setVisible(visible);
    return m;
  };
  top("mnuContr", u"Управление",
      {{"mnuDeleteFilters", u"Удалить все фильтры журнала"},
       {"mnu1", u"Режим работы",
        {{"mnuRegWork", u"Работа"}, {"mnuRegAccept", u"Прием"}, {"mnuRegBarCode", u"Управление штрих-кодами"}}},
       {"mnuRegPack", u"Пакетная обработка", {{"mnuRegPackWork", u"Работа"}, {"mnuRegPackAccept", u"Прием"}}}});
  top("mnuSetup", u"Установки",
      {{"mnuClient1C", u"Загрузка клиентов 1С"},
       {"mnuSetupOrg", u"Организация"},
       {"mnuWorkers", u"Работники"},
       {"mnuPeriods", u"Периоды"}});
  top("mnuBase", u"База данных",
      {{"mnuArhiv", u"Автоархивация"},
       {"mnuArhivPath", u"Папка автоархивации"},
       {"mnuBufferCopy", u"Копировать журнал в буфер Windows"},
       {"mnuClear", u"Очистка базы", {{"mnuClearAll", u"Полная"}, {"mnuClearDocs", u"Документы"}}},
       {"mnuSetupLink", u"Связь с базой"},
       {"mnuUtilitesCompactRepareDatabase", u"Сжать и восстановить базу данных "},
       {"mnuClientsList", u"Вывод в Excel списка клиентов ", {}, false},
       {"mnuValutaChange", u"Поменять валюту учета", {}, false}});
  top("mnuFlowCharts", u"Блок схемы",
      {{"mnuFlowCharStart", u"Блок - схема начала  работы с картриджами"},
       {"mnuFlowChartDC", u"Блок - схема работы с давальческим сырьем"},
       {"mnuFlowChart", u"Блок - схема управления штрих-кодами"},
       {"mnuFlowChartEmail", u"Блок - схема настройки уведомлений"}});
  top("mnuUtilites", u"Утилиты",
      {{"mnuCorrect", u"Откорректировать механизм списания"},
       {"mnuLoadKarvo20", u"Загрузить данные Karvo 2.0"},
       {"mnuClientCorrect", u"Откорректировать клиентов в ВЕЧНЫЙ КАРТРИДЖ"},
       {"mnuPognoz", u"Прогноз",
        {{"mnuPrignozView", u"Просмотр"}, {"mnuPrognozExcel", u"Вывод в Excel анализа точности"}}},
       {"mnuPognozRecalc", u"Пересчитать даты прогоноза",
        {{"mnuPognozAll", u"За весь период"}, {"mnuPognozYear", u"За последний год"},
         {"mnuOrderPay", u"Заказ для оплаты"}}},
       {"mnuPayRecalc", u"Подсчет зарплаты"},
       {"mnuOrderForPay", u"Заказ на оплату"},
       {"mnuLoadExcel", u"Загрузка данных с Excel", {}, false},
       {"mnuWorkDate", u"Пересчет даты работы", {}, false}});
  top("mnuWebServer", u"Интернет - сервер",
      {{"mnuWeb", u"Обмен данными"}, {"mnuWebClear", u"Удаление всех данных с сайта", {}, false}});
  top("mnuCart", u"Картриджи",
      {{"mnuCartDebitDetal", u"Детализация работ"},
       {"mnuCartTalon", u"Талон на прием картриджей клиента"},
       {"mnuCartTalonEmpty", u"Пустой талон на прием картриджей"},
       {"mnuCartInput", u"Прием"},
       {"mnuCartMove", u"Перемещение"},
       {"mnuSpec", u"Спецификации", {{"mnuCartSpec", u"Калькуляция"}, {"mnuCartSpecPrint", u"Печать"}}}});
  // The one menu whose pointer is kept in a member. Its item list is empty, so the click handler
  // goes on the menu itself, as it does for the contact menu.
  mnuWorker = top("mnuWorker", u"Работник", {});
  top("mnuContact", u"Контакт", {});
  top("mnuEvolut", u"Развитие", {{"mnuAdds", u"Доработки"}, {"mnuVersion", u"Контроль версии"}});
  top("mnuExit", u"Выход", {{"mnuExitTotal", u"Выход из программы"}, {"mnuExitFon", u"Фоновый режим"}});

  // Popup menus: hidden in the menu bar, opened at the pointer.
  top("mnuReportCart", u"Расход в картриджи",
      {{"mnuReportCartVK", u"Обменный фонд"}, {"mnuReportCartVKno", u"Без обменного фонда"}, {"mnuReportCartAll", u"Общий"}},
      false);
  top("mnuVCart", u"Отгрузка", {{"mnuVCartTotal", u"Обмен"}, {"mnuVCartShip", u"Выдача"}}, false);
  top("mnuLimits", u"Контроль", {{"mnuLimitsRefresh", u"Обновить"}}, false);
  top("mnuWHs", u"Склады", {{"mnuWHsRefresh", u"Обновить"}}, false);
  top("mnuServStat", u"СервисСтат", {{"mnuServStatRefresh", u"Обновить"}}, false);
  top("mnuMarket", u"СбытСтат", {{"mnuMarketRefresh", u"Обновить"}}, false);
  top("mnuTask", u"ЗаданияСтат", {{"mnuTaskRefresh", u"Обновить"}}, false);
  // The journal menus; their items are shown and hidden by the row they open on.
  top("mnuRight", u"Журнал",
      {{"mnuDoc", u"Документ на работу",
        {{"mnuDocNew", u"Создать"},
         {"mnuDocNewOrgan", u"Организация", {}, false},
         {"mnuDocView", u"Просмотреть"},
         {"mnuDocAdd", u"Добавить в последний"}}},
       {"mnuHistory", u"История партии"},
       {"mnuView", u"Просмотреть"},
       {"mnuCartIssue", u"Выдать картридж"},
       {"mnuDelete", u"Удалить позицию"},
       {"mnuDeleteAll", u"Удалить весь документ"},
       {"mnuFilterInp", u"Фильтр по дате приема"},
       {"mnuFilterOut", u"Фильтр по дате выдачи"},
       {"mnuFilterClient", u"Фильтр по клиенту"},
       {"mnuWidthSet", u"Сохранить ширину столбцов"},
       {"mnuWidthDefault", u"Ширина столбцов по умолчанию"},
       {"mnuFilterColumn", u"Фильтр по значению столбца"},
       {"mnuFilterColumnDelete", u"Удалить фильтр по значению столбца", {}, false},
       {"mnuFilterVK", u"Расход в ВЕЧНЫЙ КАРТИДЖ", {}, false}},
      false);
  top("mnuRightAcc", u"Счета", {{"mnuViewAcc", u"Просмотр"}, {"mnuDeleteAcc", u"Удалить"}}, false);
  top("mnuRightTask", u"Задания",
      {{"mnuViewTask", u"Просмотр"},
       {"mnuDeleteTask", u"Удалить"},
       {"mnuWidthSetTask", u"Сохранить ширину столбцов"},
       {"mnuWidthDefaultTask", u"Ширина столбцов по умолчанию"}},
      false);
  top("mnuIcon", u"Значок", {{"mnuIconLoad", u"Открыть"}, {"mnuIconClose", u"Завершить"}}, false);
  // Registers the hidden item already created in the list above as element 0 of the array, so
  // item() has to find it here; the journal menu must be built first.
  mnuDocNewOrgan.add(0, item(QStringLiteral("mnuDocNewOrgan")));
  mnuDocNewOrgan.onEach([this](int, vb::Menu* m) {
    // The tag is read when the item is clicked, not here, so whatever number it carries at that
    // moment is passed on. The plain "create" item calls the same method with 0.
    m->Click = [this, m] { documents.CreateDocFromRows(m->Tag().toInt()); };
  });

  // Replaces the item's Click, so a second call for the same name would drop the first handler.
  auto on = [this](const char* name, std::function<void()> handler) {
    item(QString::fromLatin1(name))->Click = std::move(handler);
  };
  // Returns a handler that opens the form, and opens nothing now. Keeping the bare pointer is
  // sound because the form names are string literals, which live as long as the program.
  auto show = [](const char* form, int modal) { return [form, modal] { ShowForm(QString::fromLatin1(form), modal); }; };
  // An item that the administrator alone is shown refuses anyone else by itself too, so
  // that a menu left over from an earlier login opens nothing.
  auto adminOnly = [](std::function<void()> handler) {
    // The wrapped handler is moved into the new one, so the wrappers can be nested:
    // adminOnly(show(...)) checks the rights first and then opens the form.
    return [handler = std::move(handler)] {
      // Read at each click, so a change of user takes effect without rebuilding the menus.
      if (UserStatus != 1) {
        vb::MsgBox(QStringLiteral("У Вас нет прав для входа в этот режим!"), vb::vbInformation, vb::appTitle());
        return;
      }
      handler();
    };
  };
  // Makes a handler that starts a named job. The arguments are stored inside it and reused
  // unchanged at each click; the caption goes to Jobs::run along with them.
  auto job = [](const char* name, JobArgs args, const char16_t* caption) {
    return [name, args = std::move(args), caption] {
      Jobs::run(QString::fromLatin1(name), args, QString::fromUtf16(caption));
    };
  };

  // A job asked for with a question: the question only when the job is there to run.
  auto confirmedJob = [this](const QString& question, const QString& title, const char* name, JobArgs args,
                             const char16_t* caption) {
    return [this, question, title, name, args = std::move(args), caption] {
      // Checked before the question, so the user is not asked to confirm something that cannot
      // start. The caption then names the job in the notice.
      if (!Jobs::available(QString::fromLatin1(name))) return NotBuiltYet(QString::fromUtf16(caption));
      // args is captured by reference to the copy held in the enclosing handler, so this inner
      // function must not outlive that handler.
      confirmThen(question, title, [name, &args] { Jobs::runIfPresent(QString::fromLatin1(name), args); });
    };
  };

  on("mnuDeleteFilters", [this] { filterStrip.mnuDeleteFilters_Click(); });
  on("mnuRegWork", [this] { setWorkMode(1); });
  on("mnuRegAccept", [this] { setWorkMode(2); });
  on("mnuRegBarCode", [this] { setWorkMode(3); });
  // PackRegime is set before the form is shown, so the choice is in place while frmPack loads: 1
  // for work, 2 for acceptance. Both items open the same form.
  on("mnuRegPackWork", [] {
    PackRegime = 1;
    ShowForm(QStringLiteral("frmPack"), vb::vbModeless);
  });
  on("mnuRegPackAccept", [] {
    PackRegime = 2;
    ShowForm(QStringLiteral("frmPack"), vb::vbModeless);
  });

  on("mnuClient1C", job("Comutator", {}, u"Загрузка клиентов 1С"));
  on("mnuSetupOrg", adminOnly(show("frmOrgan", vb::vbModal)));
  on("mnuWorkers", show("frmWorkers", vb::vbModal));
  on("mnuPeriods", adminOnly(show("frmPeriods", vb::vbModal)));

  on("mnuArhiv", adminOnly([this] { mnuArhiv_Click(); }));
  on("mnuArhivPath", adminOnly([this] { mnuArhivPath_Click(); }));
  on("mnuBufferCopy", [] { CopyGrnToBuffer(); });
  // The first argument picks the extent: 2 for the full clearing, 1 for the documents alone. It is
  // written as std::int16_t because a bare 2 would be stored as an int, a different argument type.
  on("mnuClearAll", adminOnly(job("ClearDatabase", {std::int16_t{2}, true}, u"Очистка базы")));
  on("mnuClearDocs", adminOnly(job("ClearDatabase", {std::int16_t{1}, true}, u"Очистка базы")));
  on("mnuSetupLink", [this] { mnuSetupLink_Click(); });
  on("mnuUtilitesCompactRepareDatabase", adminOnly([this] { mnuUtilitesCompactRepareDatabase_Click(); }));
  // Three checks in turn: the user's rights, then whether the job is there, then the question.
  on("mnuClientsList", adminOnly(confirmedJob(QStringLiteral("Подтверждаете вывод в Excel списка клиентов?"),
                                               vb::appTitle(), "ExportClientsListToExcel", {},
                                               u"Вывод в Excel списка клиентов")));
  on("mnuValutaChange", job("ValutaChange", {}, u"Поменять валюту учета"));

  on("mnuFlowCharStart", show("frmFlowChartStart", vb::vbModal));
  on("mnuFlowChartDC", show("frmFlowChartDC", vb::vbModal));
  on("mnuFlowChart", show("frmFlowChart", vb::vbModal));
  on("mnuFlowChartEmail", show("frmFlowChartEmail", vb::vbModal));

  on("mnuCorrect", confirmedJob(QStringLiteral("Подтверждаете корректировку механизма списания?"), vb::appTitle(),
                                 "TestOutSpis", {}, u"Откорректировать механизм списания"));
  on("mnuLoadKarvo20", job("LoadKarvo20", {}, u"Загрузить данные Karvo 2.0"));
  on("mnuClientCorrect",
     confirmedJob(QStringLiteral("Подтверждаете заполнение клиентских полей во вкладке ВЕЧНЫЙ КАРТРИДЖ текущим клиентом?"),
                  vb::appTitle(), "FillCardTableClients", {}, u"Откорректировать клиентов в ВЕЧНЫЙ КАРТРИДЖ"));
  on("mnuPrignozView", show("frmPrognoz", vb::vbModal));
  on("mnuPrognozExcel", job("PrognozToExcel", {}, u"Вывод в Excel анализа точности"));
  // Both forecast items run the same job. The first argument is false for the whole period and
  // true for cartridges last worked on less than a year ago.
  on("mnuPognozAll", confirmedJob(QStringLiteral("Подтверждаете пересчет дат прогноза работ за весь период?"),
                                   QStringLiteral("Прогноз"), "RecalcNextWorkDates", {false, 0},
                                   u"Пересчитать даты прогноза"));
  on("mnuPognozYear", confirmedJob(QStringLiteral("Подтверждаете пересчет дат прогноза работ для картриджей у которых "
                                                  "со дня последней работы прошло меньше года?"),
                                    QStringLiteral("Прогноз"), "RecalcNextWorkDates", {true, 0},
                                    u"Пересчитать даты прогноза"));
  on("mnuOrderPay", [] {});
  on("mnuPayRecalc", adminOnly(show("frmWage", vb::vbModal)));
  on("mnuOrderForPay", [] { RequestReport(ReportRequest(20)); });
  on("mnuLoadExcel", [] {});
  // Written out by hand because a setting must be reset before the job starts. The availability
  // check comes first, so the setting keeps its value when there is no job to run.
  on("mnuWorkDate", [] {
    if (!Jobs::available(QStringLiteral("SetWorkDate"))) return NotBuiltYet(QStringLiteral("Пересчет даты работы"));
    SetParTotal(41, QStringLiteral("0"));
    Jobs::runIfPresent(QStringLiteral("SetWorkDate"));
  });

  on("mnuWeb", adminOnly(job("SynhroWithInetServer", {false}, u"Обмен данными")));
  on("mnuWebClear", adminOnly(job("WWWClearSite", {true}, u"Удаление всех данных с сайта")));

  on("mnuCartDebitDetal", adminOnly([] { RequestReport(ReportRequest(58)); }));
  on("mnuCartTalon", [this] { mnuCartTalon_Click(); });
  // The empty talon: no client, no card.
  on("mnuCartTalonEmpty", [] { RequestReport(ReportRequest(34)); });
  on("mnuCartInput", [this] { RunSectionItem(*this, 1, 3); });
  // Clears the id that openCartridgeRow sets from a journal row before it opens the same form.
  // Without this, a bill looked at earlier would still be the current one.
  on("mnuCartMove", [] {
    CurrentCartBill = 0;
    ShowForm(QStringLiteral("frmCartBill"), vb::vbModal);
  });
  on("mnuCartSpec", adminOnly([this] { mnuCartSpec_Click(); }));
  // The rights are checked before the question, and the report is requested only from the function
  // handed to confirmThen.
  on("mnuCartSpecPrint", adminOnly([this] {
       confirmThen(QStringLiteral("Подтверждаете вывод на печать в режиме просмотра всех активных спецификаций?"),
                   vb::appTitle(), [] { RequestReport(ReportRequest(4).withParams(0)); });
     }));
  on("mnuWorker", [this] { mnuWorker_Click(); });
  on("mnuContact", show("frmAbout", vb::vbModal));
  on("mnuAdds", show("frmAdds", vb::vbModal));
  on("mnuVersion", [this] { mnuVersion_Click(); });
  // Shares its handler with the close item of the icon menu, so both ways of quitting follow the
  // same path.
  on("mnuExitTotal", [this] { timers.mnuIconClose_Click(); });
  on("mnuExitFon", [this] { timers.mnuExitFon_Click(); });

  // These three items only record the choice, as 1, 2 or 3; no report is started here. The code
  // that opens the popup has to read the number afterwards.
  on("mnuReportCartVK", [this] { components.exchangeFundChosen = 1; });
  on("mnuReportCartVKno", [this] { components.exchangeFundChosen = 2; });
  on("mnuReportCartAll", [this] { components.exchangeFundChosen = 3; });
  on("mnuVCartTotal", [this] { timers.OpenFormAfterPopup(QStringLiteral("frmVcart")); });
  on("mnuVCartShip", [this] { timers.OpenFormAfterPopup(QStringLiteral("frmVcartShip")); });
  on("mnuLimitsRefresh", [this] { LoadToFormLimits(); });
  on("mnuWHsRefresh", [this] { LoadToFormMoving(); });
  on("mnuServStatRefresh", [this] { LoadToFormServiceState(); });
  on("mnuMarketRefresh", [this] { LoadToFormBorgs(); });
  on("mnuTaskRefresh", [this] { LoadToFormTaskBorgs(); });

  // Modules count from 1 and the grids from 0, so module 1 opens a row of grid 0, the cartridge
  // journal. This does not hold for sales: SetWorkTxt expects module 6 there, and 6 - 1 is not the
  // sales grid's index 3.
  on("mnuView", [this] { grids.fgrWork_DblClick(ActiveModule - 1); });
  // The account and task menus therefore name their grids outright, 3 for sales and 4 for tasks,
  // whatever module is active.
  on("mnuViewAcc", [this] { grids.fgrWork_DblClick(3); });
  on("mnuViewTask", [this] { grids.fgrWork_DblClick(4); });
  // The same restriction as in openGoodsRow, which opens frmHistory only when UserStatus is 1.
  on("mnuHistory", adminOnly(show("frmHistory", vb::vbModal)));
  on("mnuDelete", [this] { components.mnuDelete_Click(); });
  on("mnuDeleteAll", [this] { components.mnuDeleteAll_Click(); });
  on("mnuDeleteAcc", [this] { sales.mnuDeleteAcc_Click(); });
  on("mnuDeleteTask", [this] { tasks.mnuDeleteTask_Click(); });
  on("mnuCartIssue", [this] { cartridges.mnuCartIssue_Click(); });
  // 0 stands where the organisation items pass their tag.
  on("mnuDocNew", [this] { documents.CreateDocFromRows(0); });
  on("mnuDocAdd", [this] { documents.mnuDocAdd_Click(); });
  on("mnuDocView", [this] { documents.mnuDocView_Click(); });
  on("mnuWidthSet", [this] { mnuWidthSet_Click(); });
  // Items are found by name, so the task menu has its own width items, although they call the same
  // two methods as the journal menu's.
  on("mnuWidthSetTask", [this] { mnuWidthSet_Click(); });
  on("mnuWidthDefault", [this] { mnuWidthDefault_Click(); });
  on("mnuWidthDefaultTask", [this] { mnuWidthDefault_Click(); });
  on("mnuIconLoad", [this] { timers.mnuIconLoad_Click(); });
  on("mnuIconClose", [this] { timers.mnuIconClose_Click(); });
}
