/*
 * Draws a vertical chart of numbered boxes from a list of texts. The base constructor does the
 * whole job: it walks the list once, moving a running top edge down past each arrow and box, and
 * then fixes the window's size from where that edge ended. The derived forms pass their name,
 * caption and texts and add no behaviour, so a chart is changed by editing its list.
 */
#include "main_window/FlowChartForm.h"

namespace {
// Sizes are in the units that Move and fixSize take. Boxes have one fixed height, so a longer step
// does not push the next one down.
constexpr int kMargin = 300;
constexpr int kBoxWidth = 9000;
constexpr int kBoxHeight = 600;
constexpr int kArrowHeight = 260;
}  // namespace

FlowChartForm::FlowChartForm(const QString& name, const QString& caption, const QStringList& steps)
    : HelpForm(name, caption), steps_(steps) {
  QWidget* c = client();
  int top = kMargin;
  for (int i = 0; i < steps_.size(); ++i) {
    // An arrow goes before each box except the first, so ten steps have nine arrows and an empty
    // list draws nothing.
    if (i > 0) {
      auto* arrow = new vb::Label(c, QStringLiteral("lbArrow"), QStringLiteral("▼"));
      arrow->setAlignment(2);
      arrow->Move(kMargin, top, kBoxWidth, kArrowHeight);
      top += kArrowHeight;
    }
    // The number is put in before the text, so a percent sign within a step is not taken for a
    // place marker.
    auto* box = new vb::Label(c, QStringLiteral("lbStep"), QStringLiteral("%1. %2").arg(i + 1).arg(steps_.at(i)));
    box->setAlignment(2);
    box->setWordWrap(true);
    box->setBorderStyle(1);
    box->setBackStyle(1);
    box->Move(kMargin, top, kBoxWidth, kBoxHeight);
    top += kBoxHeight;
  }
  // Must follow the loop, since the height depends on the final edge. Ten steps end at 300 +
  // 10*600 + 9*260 = 8640, and the form is made 9440 high and 9720 wide.
  fixSize(kBoxWidth + 2 * kMargin + 120, top + kMargin + 500);
}

// FormName is a static constant, so it can be read here before the object itself is built.
frmFlowChartStart::frmFlowChartStart()
    : FlowChartForm(
          QString::fromLatin1(FormName), QStringLiteral("Блок - схема начала работы с картриджами"),
          {QStringLiteral("«Установки» › «Организация»: название, адрес и телефоны центра, префикс штрих-кодов"),
           QStringLiteral("«Установки» › «Работники»: работники центра и их пароли"),
           QStringLiteral("Справочники картриджей: производители, модели, виды работ и их цены"),
           QStringLiteral("Товары, работы и склады"),
           QStringLiteral("«Картриджи» › «Спецификации» › «Калькуляция»: что списывает каждая работа"),
           QStringLiteral("Приход товара на склад"),
           QStringLiteral("Клиенты: карточка клиента"),
           QStringLiteral("«Картриджи» › «Прием»: карточка картриджа клиента"),
           QStringLiteral("Работа по картриджу в журнале и документ на работу"),
           QStringLiteral("Выдача картриджа, счет клиенту и его оплата")}) {}

frmFlowChartDC::frmFlowChartDC()
    : FlowChartForm(
          QString::fromLatin1(FormName), QStringLiteral("Блок - схема работы с давальческим сырьем"),
          {QStringLiteral("Склад для сырья клиента"),
           QStringLiteral("Группа клиентов: «Склад давальческого сырья»"),
           QStringLiteral("Клиент в этой группе"),
           QStringLiteral("Приход сырья клиента на склад его группы"),
           QStringLiteral("Спецификация работы в карточке картриджа"),
           QStringLiteral("Списание со склада группы при работе (нехватка сырья не дает списать)"),
           QStringLiteral("Остаток сырья клиента в журнале комплектующих")}) {}

frmFlowChart::frmFlowChart()
    : FlowChartForm(
          QString::fromLatin1(FormName), QStringLiteral("Блок - схема управления штрих-кодами"),
          {QStringLiteral("Листы этикеток со штрих-кодами картриджей"),
           QStringLiteral("Словарь штрих-кодов: коды работников и команд"),
           QStringLiteral("«Управление» › «Режим работы» › «Управление штрих-кодами»"),
           QStringLiteral("Курсор в поле «Поиск по штрих-коду»"),
           QStringLiteral("Сканирование при приеме: картридж принят в работу"),
           QStringLiteral("Сканирование кода работника: работа переходит к нему"),
           QStringLiteral("Сканирование при работе: работа сделана"),
           QStringLiteral("Сканирование при выдаче: картридж выдан клиенту")}) {}

// With six steps this chart comes out 6000 high, the shortest of the four.
frmFlowChartEmail::frmFlowChartEmail()
    : FlowChartForm(
          QString::fromLatin1(FormName), QStringLiteral("Блок - схема настройки уведомлений"),
          {QStringLiteral("«Установки» › «Организация»: SMTP сервер, логин, пароль, порт, E-mail отправителя"),
           QStringLiteral("Состояния ремонта с флажком «Сообщать клиенту о смене состояния ремонта по почте»"),
           QStringLiteral("«E - mail» клиента; флажок «Отказ от уведомлений о состоянии ремонта» их отключает"),
           QStringLiteral("Аппарат клиента переходит в отмеченное состояние ремонта"),
           QStringLiteral("Программа предлагает отправить клиенту уведомление"),
           QStringLiteral("Письмо с новым состоянием ремонта уходит клиенту")}) {}
