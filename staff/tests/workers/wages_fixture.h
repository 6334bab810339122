#pragma once
// The centre of the wage tests: a few workers, grades, models, specifications, works,
// goods and one apparatus, and the statements that add works, defects, recorded works and
// repairs to it, for March 2026.
#include <QString>
#include <QStringList>

namespace wagesfixture {

// Grades: Мастер 10 an hour (Андреев), 2,125 (Волков), 2,375 (Громов); Борисов has none.
// Model HP 12A: 15 minutes a refill, 307 a recycling, 60 a production. Specifications
// 101 to 104 of the classes 1 to 4 (101 sells at 120). Cards A001 and A002. Works
// "Замена барабана" and "Чистка" of the group "Работы" (category "Работа"), and the
// part "Ролик" of a group of another category. Apparatus Canon MF3010 SN1.
inline const QStringList kCentre = {
    "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (101, 'Мастер', 10)",
    "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (102, 'Ученик', 2.125)",
    "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (103, 'Стажер', 2.375)",
    "INSERT INTO Workers (Id, Name, StatusId, Class) VALUES (101, 'Андреев', 2, 101)",
    "INSERT INTO Workers (Id, Name, StatusId, Class) VALUES (102, 'Борисов', 2, 0)",
    "INSERT INTO Workers (Id, Name, StatusId, Class) VALUES (103, 'Волков', 2, 102)",
    "INSERT INTO Workers (Id, Name, StatusId, Class) VALUES (104, 'Громов', 2, 103)",
    "INSERT INTO CartNorm (Id, Name, TimeZap, TimeRec, TimeMan) VALUES (101, 'Норма', 15, '307', '60')",
    "INSERT INTO CartModels (Id, Name, Norm) VALUES (101, 'HP 12A', 101)",
    "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (101, 'Заправка', 1)",
    "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (102, 'Восстановление', 2)",
    "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (103, 'Производство', 3)",
    "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (104, 'Прочее', 4)",
    "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Price) VALUES (101, 101, 101, 120)",
    "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Price) VALUES (102, 101, 102, 50)",
    "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Price) VALUES (103, 101, 103, 0)",
    "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Price) VALUES (104, 101, 104, 0)",
    "INSERT INTO CartCards (ID, BarCode, Model) VALUES (101, 'A001', 101)",
    "INSERT INTO CartCards (ID, BarCode, Model) VALUES (102, 'A002', 101)",
    "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (101, 'Работы', 'Работа')",
    "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (102, 'Запчасти', 'Товар')",
    "INSERT INTO Tovars (Id, Name, Id_main) VALUES (101, 'Замена барабана', 101)",
    "INSERT INTO Tovars (Id, Name, Id_main) VALUES (102, 'Чистка', 101)",
    "INSERT INTO Tovars (Id, Name, Id_main) VALUES (103, 'Ролик', 102)",
    "INSERT INTO AppModels (Id, Name) VALUES (101, 'Canon MF3010')",
    "INSERT INTO AppCards (Id, Model, Serial) VALUES (101, 101, 'SN1')",
};

// A cartridge work: its id, card, worker, specification and its start, end and work
// dates (Jet literals), with a defect reason.
inline QString work(int id, int card, int worker, int spec, const char* first, const char* last = "#03/20/2026#",
             const char* worked = "#03/15/2026#", int defect = 0) {
  return QStringLiteral(
             "INSERT INTO CartCardsTable (Id, Id_main, Worker, Spec, FirstDate, LastDate, WorkDate, DefectReason) "
             "VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
      .arg(id)
      .arg(card)
      .arg(worker)
      .arg(spec)
      .arg(QString::fromLatin1(first), QString::fromLatin1(last), QString::fromLatin1(worked))
      .arg(defect);
}
// The rows of a fixture and one more.
inline QStringList operator+(QStringList a, const QString& b) {
  a << b;
  return a;
}
inline QStringList works(int from, int n, int worker, int spec, const char* first = "#03/10/2026#") {
  QStringList out;
  for (int i = 0; i < n; ++i) out << work(from + i, 101, worker, spec, first);
  return out;
}
// A defect (reason 2) of card A002 ending on 20 March, with one write-off of materials
// (type 2) of that cost.
inline QStringList defect(int id, int worker, double cost) {
  return {work(id, 102, worker, 101, "#03/18/2026#", "#03/20/2026#", "#03/19/2026#", 2),
          QStringLiteral("INSERT INTO WHInput (Id, Id_Tovar, QTY, Price) VALUES (%1, 103, 1, %2)").arg(id).arg(cost, 0, 'f', 3),
          QStringLiteral("INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (%1, %1, %1, 2, 1)").arg(id)};
}
// A recorded work line (type 2) of a cartridge work.
inline QString recorded(int id, int workId, int goods, double qty, double price) {
  return QStringLiteral("INSERT INTO WorkOutput (Id, Id_main, Type, Id_Tovar, QTY, Price, Sum) VALUES (%1, %2, 2, %3, %4, %5, %6)")
      .arg(id)
      .arg(workId)
      .arg(goods)
      .arg(qty)
      .arg(price)
      .arg(qty * price);
}
// A ready repair of apparatus SN1 issued by the worker.
inline QString repair(int id, int worker, const char* first, const char* last = "#03/25/2026#") {
  return QStringLiteral(
             "INSERT INTO AppRepair (Id, Cart, WorkerOut, Ready, DateFirst, DateLast) VALUES (%1, 101, %2, True, %3, %4)")
      .arg(id)
      .arg(worker)
      .arg(QString::fromLatin1(first), QString::fromLatin1(last));
}
// A line of goods of the apparatus SN1, of that repair (0: older data without one).
inline QString repairLine(int id, int repairId, int goods, double qty, double price, const char* init = "#03/12/2026#") {
  return QStringLiteral(
             "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, Init) VALUES (%1, 101, %2, %3, %4, "
             "%5, %6)")
      .arg(id)
      .arg(repairId)
      .arg(goods)
      .arg(qty)
      .arg(price)
      .arg(QString::fromLatin1(init));
}

}  // namespace wagesfixture
