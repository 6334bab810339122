// A number of every series read one way, typed or stored: by its value («04», « 3», «АБ 3»
// and a 3 with a zero-width space are numbers 4 and 3 of «АБ»'s series), held numbers
// refused whatever their spelling, numbers past the limit refused naming it, and the next
// number counted in whole numbers that never repeat nor run over.
#include <gtest/gtest.h>

#include <functional>

#include "MainDatabase.h"
#include "accounts/AccountCard.h"
#include "accounts/AccountDocuments.h"
#include "accounts/HandOverActs.h"
#include "accounts/Numbering.h"
#include "testutils.h"

namespace {

// One series as a worker gives its row a number: by the window's own saving.
struct Series {
  const char* what;
  NumberSeries series;
  const char* table;
  std::int32_t typedRow;   // the row the worker types the number into
  std::int32_t firstRow;   // the row holding № 1
  std::function<void(const QString&)> type;
};

class SeriesReadingTest : public testsupport::MainDatabaseTest {
 protected:
  // «АБ» (prefix АБ) holds numbers 1, 3 and 4 (stored «04») of 2026 in each series; the
  // worker types into account 9, its act 90 and hand-over act 9, each № 8.
  void SetUp() override {
    QStringList rows = {"DELETE FROM AccountOrg", "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (1, 'Альфа', 'АБ', 20)",
                        "INSERT INTO Workers (Id, Name, StatusId) VALUES (7, 'Сидоров', 1)",
                        "INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')"};
    for (int n : {1, 3, 4, 8}) {
      const int id = n == 8 ? 9 : n;
      rows << QStringLiteral("INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
                             "(%1, 1, 1, 7, '%2', #03/%2/2026#)")
                  .arg(id)
                  .arg(n)
           << QStringLiteral("INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (%1, %2, 6, #03/%3/2026#, '%3')")
                  .arg(id * 10)
                  .arg(id)
                  .arg(n)
           << QStringLiteral("INSERT INTO VcartT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], Type) VALUES "
                             "(%1, 1, 1, 7, '%2', #03/%2/2026#, 14)")
                  .arg(id)
                  .arg(n);
    }
    // № 4 as a worker typed it before numbers were read one way: by its value it is 4.
    for (const char* table : {"AccountT", "AccountActT", "VcartT"})
      rows << QStringLiteral("UPDATE %1 SET [Number] = '04' WHERE [Number] = '4'").arg(QLatin1String(table));
    run(rows);
  }

  static std::vector<Series> everySeries() {
    return {
        {"счет", NumberSeries::Accounts, "AccountT", 9, 1,
         [](const QString& n) {
           accounts::accountcard::Header h = *accounts::accountcard::loadHeader(9);
           h.number = n;
           accounts::accountcard::saveHeader(h);
         }},
        {"документ", NumberSeries::AccountDocuments, "AccountActT", 90, 10,
         [](const QString& n) {
           std::vector<accounts::accountdocs::Document> docs = accounts::accountdocs::loadDocuments(9);
           docs[0].number = n;
           accounts::accountdocs::saveDocuments(docs);
         }},
        {"акт", NumberSeries::HandOverActs, "VcartT", 9, 1,
         [](const QString& n) {
           ActHeader h;
           h.id = 9;
           h.date = vb::Date::fromParts(2026, 3, 8);
           h.workerId = 7;
           h.clientId = 1;
           h.organId = 1;
           h.number = n;
           SaveActHeader(h, ActHeaderAsStored(9));
         }},
    };
  }
  static QString stored(const Series& s) {
    return rows(QStringLiteral("SELECT [Number] FROM %1 WHERE Id = ?").arg(QLatin1String(s.table)), {s.typedRow}).value(0);
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 20, 10, 0)};
};

// A held number however typed is refused naming its holder, nothing written; a free one
// typed with the prefix or blanks is kept as the plain number.
TEST_F(SeriesReadingTest, AHeldNumberIsRefusedWhateverItsSpelling) {
  const struct {
    QString typed;
    const char* held;  // "": free, kept as `kept`
    const char* kept;
  } cases[] = {
      {QStringLiteral("04"), "4", ""},
      {QStringLiteral("4"), "4", ""},
      {QStringLiteral(" 3"), "3", ""},
      {QStringLiteral("01"), "1", ""},
      {QStringLiteral("АБ 3"), "3", ""},
      {QStringLiteral("3\u200B"), "3", ""},
      {QStringLiteral("\u00A0\u2060аб4\u3000"), "4", ""},
      {QStringLiteral("АБ 7"), "", "7"},
      {QStringLiteral("\uFEFF007 "), "", "7"},
  };
  for (const Series& s : everySeries()) {
    for (const auto& c : cases) {
      run({QStringLiteral("UPDATE %1 SET [Number] = '8' WHERE Id = %2").arg(QLatin1String(s.table)).arg(s.typedRow)});
      const QStringList before = testsupport::wholeMainDatabase();
      const QString error = testutils::errorTextOf([&] { s.type(c.typed); });
      if (*c.held) {
        EXPECT_TRUE(error.startsWith(QStringLiteral("5 Номер %1 уже занят: ").arg(QLatin1String(c.held))))
            << s.what << " «" << c.typed.toStdString() << "»: " << error.toStdString();
        EXPECT_EQ(testsupport::wholeMainDatabase(), before) << s.what << " «" << c.typed.toStdString() << "»";
      } else {
        EXPECT_EQ(error, QString()) << s.what << " «" << c.typed.toStdString() << "»";
        EXPECT_EQ(stored(s), QLatin1String(c.kept)) << s.what << " «" << c.typed.toStdString() << "»";
      }
    }
  }
}

// A number too long to count exactly, or no plain number at all, is refused naming the
// limit, nothing written; one stored so before is passed over by the next number, which
// goes on from the highest number of the series and repeats none.
TEST_F(SeriesReadingTest, ANumberPastTheLimitIsRefusedAndNeverCountedOrRepeated) {
  const char* longNumbers[] = {"9007199254740993", "99999999999999999999", "1e300", "1000000000", "-5", "0", "3,5"};
  for (const Series& s : everySeries()) {
    for (const char* typed : longNumbers) {
      const QStringList before = testsupport::wholeMainDatabase();
      EXPECT_EQ(testutils::errorTextOf([&] { s.type(QString::fromLatin1(typed)); }),
                QStringLiteral("5 Номер «%1» не принят: номер — целое число от 1 до 999 999 999").arg(QLatin1String(typed)))
          << s.what;
      EXPECT_EQ(testsupport::wholeMainDatabase(), before) << s.what << " " << typed;
    }
    // As a number typed before the reading was one way would stand in the series: the
    // next number goes on from the highest number it counts, 4.
    const auto set = [&](std::int32_t row, const QString& number) {
      run({QStringLiteral("UPDATE %1 SET [Number] = '%2' WHERE Id = %3").arg(QLatin1String(s.table), number).arg(row)});
    };
    for (const char* typed : longNumbers) {
      set(s.typedRow, QString::fromLatin1(typed));
      EXPECT_EQ(NextNumber(s.series, 1, 2026), QStringLiteral("5")) << s.what << " " << typed;
    }
    set(s.firstRow, QStringLiteral("999999998"));
    EXPECT_EQ(NextNumber(s.series, 1, 2026), QStringLiteral("999999999")) << s.what;
    set(s.firstRow, QStringLiteral("999999999"));
    EXPECT_TRUE(testutils::errorTextOf([&] { NextNumber(s.series, 1, 2026); })
                    .startsWith(QStringLiteral("5 Номера серии 2026 года исчерпаны")))
        << s.what;
  }
}

}  // namespace
