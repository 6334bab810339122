#include "foundation/TestPeriod.h"

#include "Dialogs.h"
#include "Variant.h"
#include "VbError.h"
#include "foundation/clsPeriod.h"

bool TestPeriod(vb::Date date, std::int16_t warn) {
  try {
    const QDate d = date.toQDate();
    clsPeriod period;
    if (period.SetPeriod(static_cast<std::int16_t>(d.month()), static_cast<std::int16_t>(d.year()))) {
      const bool closed = period.ClosePeriod();
      if (warn == -1 && closed)
        vb::MsgBox(QStringLiteral("На ") + vb::Variant(date.dateOnly()).toString() +
                       QStringLiteral(" период редактирования документов закрыт!"),
                   vb::vbInformation, vb::appTitle());
      return !closed;
    }
    if (warn != 0)
      vb::MsgBox(QStringLiteral("Дата ") + vb::Variant(date.dateOnly()).toString() +
                     QStringLiteral(" выходит за  допустимые пределы для редактирования!") + QStringLiteral("\r\n") +
                     QStringLiteral("Разрешено редактировать дату в текущем месяце или в периоде, открытом "
                                    "администратором для редактирования!"),
                 vb::vbInformation, vb::appTitle());
    return false;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("TestPeriod"));
    return false;
  }
}
