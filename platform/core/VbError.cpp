/*
 * Builds the exceptions thrown for runtime errors: raise looks up the Russian description of a
 * number and throws an Error carrying both.
 */
#include "VbError.h"

namespace vb {

Error::Error(int number, QString description, QString source)
    : number_(number), description_(std::move(description)), source_(std::move(source)) {
  // Built once and kept, because what() returns a pointer that must outlive the call; text() needs
  // the number and description set just above.
  what_ = text().toStdString();
}

QString standardDescription(int number) {
  switch (number) {
    case err::InvalidProcedureCall: return QStringLiteral("Неверный вызов процедуры или неверный аргумент");
    case err::Overflow: return QStringLiteral("Переполнение");
    case err::SubscriptOutOfRange: return QStringLiteral("Индекс выходит за пределы допустимого диапазона");
    case err::DivisionByZero: return QStringLiteral("Деление на ноль");
    case err::TypeMismatch: return QStringLiteral("Несоответствие типа");
    case err::InvalidUseOfNull: return QStringLiteral("Недопустимое использование Null");
    case err::ObjectRequired: return QStringLiteral("Требуется объект");
    case err::CantCreateObject: return QStringLiteral("Невозможно создание объекта сервером программирования объектов");
    // A number without its own case still gets a text, so raise can take any number.
    default: return QStringLiteral("Ошибка, определяемая приложением или объектом");
  }
}

void raise(int number, const QString& source) { throw Error(number, standardDescription(number), source); }

}  // namespace vb
