#pragma once
// The one error type of the program: a number and a description, as the user sees
// them in the message box ("3021 Нет текущей записи."), and where it was raised.
#include <QString>
#include <exception>
#include <string>

namespace vb {

class Error : public std::exception {
 public:
  Error(int number, QString description, QString source = {});

  int number() const noexcept { return number_; }
  const QString& description() const noexcept { return description_; }
  const QString& source() const noexcept { return source_; }
  // Number, a blank and the description: the usual text of the program's error box.
  QString text() const { return QString::number(number_) + QLatin1Char(' ') + description_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int number_;
  QString description_;
  QString source_;
  std::string what_;
};

// A long job stopped on the worker's word (the print container's «Отмена»): no error and
// nothing to show. It passes every handler of vb::Error on its way out; the job that let
// itself be stopped catches it and ends with what it has.
class Stopped : public std::exception {
 public:
  const char* what() const noexcept override { return "stopped by the worker"; }
};

// The runtime's own error numbers that the program tests or shows.
namespace err {
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidProcedureCall = 5;
constexpr int ObjectRequired = 424;
constexpr int CantCreateObject = 429;
}  // namespace err

// Raises the runtime error with its standard Russian description.
[[noreturn]] void raise(int number, const QString& source = {});
QString standardDescription(int number);

}  // namespace vb
