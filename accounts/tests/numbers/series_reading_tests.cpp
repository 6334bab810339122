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
#include "accounts/clsAccount.h"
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
  std::function<QString()> addNew;  // a new row by the series' own posting: its number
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
         },
         [] {
           const std::int32_t id = clsAccount().AddT(1, QString(), 1);
           return rows("SELECT [Number] FROM AccountT WHERE Id = ?", {id}).value(0);
         }},
        {"документ", NumberSeries::AccountDocuments, "AccountActT", 90, 10,
         [](const QString& n) {
           std::vector<accounts::accountdocs::Document> docs = accounts::accountdocs::loadDocuments(9);
           docs[0].number = n;
           accounts::accountdocs::saveDocuments(docs);
         },
         [] { return rows("SELECT [Number] FROM AccountActT WHERE Id = ?", {AddDocument(9, 6)}).value(0); }},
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
         },
         [] {
           ActHeader h;
           h.date = vb::Date::fromParts(2026, 3, 20);
           h.workerId = 7;
           h.clientId = 1;
           h.organId = 1;
           return StoreNewAct(h).value.header.number;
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

// An organisation whose prefix is a number («1»): a stored number is read as it stands,
// so new rows go on 9, 10, 11 (never 1, 10, 10), «13» and «15» are numbers 13 and 15, and
// only «1 3», the prefix apart as the windows show it, is number 3 of the series.
TEST_F(SeriesReadingTest, APrefixOfDigitsNeverEatsTheDigitsOfANumber) {
  run({"UPDATE AccountOrg SET Prefix = '1' WHERE Id = 1"});
  const struct {
    QString typed;
    const char* held;  // "": free, kept as `kept`
    const char* kept;
  } cases[] = {
      {QStringLiteral("13"), "", "13"},    {QStringLiteral("15"), "", "15"},   {QStringLiteral("1 3"), "3", ""},
      {QStringLiteral("1 7"), "", "7"},    {QStringLiteral("1\u00A004"), "4", ""}, {QStringLiteral("11"), "", "11"},
      {QStringLiteral("1"), "1", ""},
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
    run({QStringLiteral("UPDATE %1 SET [Number] = '8' WHERE Id = %2").arg(QLatin1String(s.table)).arg(s.typedRow)});
    QStringList added;
    for (int i = 0; i < 3; ++i) added << s.addNew();
    EXPECT_EQ(added, (QStringList{"9", "10", "11"})) << s.what;
    // The prefix «2» given to a series that reached 25 changes nothing of its count.
    run({"UPDATE AccountOrg SET Prefix = '2' WHERE Id = 1",
         QStringLiteral("UPDATE %1 SET [Number] = '25' WHERE Id = %2").arg(QLatin1String(s.table)).arg(s.typedRow)});
    EXPECT_EQ(s.addNew(), QStringLiteral("26")) << s.what;
    EXPECT_EQ(NextNumber(s.series, 1, 2026), QStringLiteral("27")) << s.what;
    run({"UPDATE AccountOrg SET Prefix = '1' WHERE Id = 1"});
  }
}

// A new row's number is checked inside the posting that writes it, in the series the row
// went into: a row dated into last year takes this year's next number, 9, which last
// year's series holds already: refused naming its holder, nothing written.
TEST_F(SeriesReadingTest, ANewRowsNumberHeldInItsSeriesIsRefusedNamingItsHolder) {
  const struct {
    NumberSeries series;
    const char* holder;  // last year's row holding 9
    const char* insert;  // the new row, dated last year, with the number given
    const char* named;
  } cases[] = {
      {NumberSeries::Accounts,
       "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES (50, 1, 1, 7, '9', #12/01/2025#)",
       "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES (51, 1, 1, 7, ?, #12/20/2025#)",
       "Счет № 9 от 01.12.2025"},
      {NumberSeries::AccountDocuments,
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (500, 1, 7, #12/01/2025#, '9')",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (501, 1, 6, #12/20/2025#, ?)",
       "№ 9 от 01.12.2025 (счет № 1)"},
      {NumberSeries::HandOverActs,
       "INSERT INTO VcartT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], Type) VALUES (50, 1, 1, 7, '9', "
       "#12/01/2025#, 14)",
       "INSERT INTO VcartT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], Type) VALUES (51, 1, 1, 7, ?, "
       "#12/20/2025#, 14)",
       "Акт приема-передачи картриджей № 9 от 01.12.2025"},
  };
  // Last December is open for editing: the number is what refuses.
  run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2025, 12, 0)"});
  for (const auto& c : cases) {
    run({QString::fromUtf8(c.holder)});
    const QStringList before = testsupport::wholeMainDatabase();
    const QString error = testutils::errorTextOf([&] {
      InsertNumbered(c.series, 1, [&](const QString& number) {
        MainDb.Execute(QString::fromUtf8(c.insert), dao::dbFailOnError, {vb::Variant(number)});
        return static_cast<std::int32_t>(MainDb.LastIdentity());
      });
    });
    EXPECT_TRUE(error.startsWith(QStringLiteral("5 Номер 9 уже занят: ")) && error.endsWith(QString::fromUtf8(c.named)))
        << error.toStdString();
    EXPECT_EQ(testsupport::wholeMainDatabase(), before) << c.named;
  }
}

// A number typed far past the series' next (9) is taken only once the worker agreed:
// unasked it is refused, nothing written; near enough (100 past) nothing is asked. Agreed
// to the last number, the series has no next one, and the refusal of every new row names
// the row that holds it.
TEST_F(SeriesReadingTest, ANumberFarPastTheNextIsTakenOnlyOnceAgreed) {
  for (const Series& s : everySeries()) {
    const auto typeAgreed = [&](const QString& n, bool agreed) {
      switch (s.series) {
        case NumberSeries::Accounts: {
          accounts::accountcard::Header h = *accounts::accountcard::loadHeader(9);
          h.number = n;
          h.farNumberAgreed = agreed;
          accounts::accountcard::saveHeader(h);
          break;
        }
        case NumberSeries::AccountDocuments: {
          std::vector<accounts::accountdocs::Document> docs = accounts::accountdocs::loadDocuments(9);
          docs[0].number = n;
          docs[0].farNumberAgreed = agreed;
          accounts::accountdocs::saveDocuments(docs);
          break;
        }
        case NumberSeries::HandOverActs: {
          ActHeader h{9, ActKind::ExchangeFund, vb::Date::fromParts(2026, 3, 8), 7, 1, 1, n, QString(), agreed};
          SaveActHeader(h, ActHeaderAsStored(9));
          break;
        }
      }
    };
    const struct {
      const char* typed;
      bool asked;
    } cases[] = {{"109", false}, {"110", true}, {"1 5000", true}, {"999999999", true}};
    for (const auto& c : cases) {
      const QString typed = QString::fromUtf8(c.typed);
      run({QStringLiteral("UPDATE AccountOrg SET Prefix = '1'"),
           QStringLiteral("UPDATE %1 SET [Number] = '8' WHERE Id = %2").arg(QLatin1String(s.table)).arg(s.typedRow)});
      const std::optional<QString> question = FarNumberQuestion(s.series, 1, 2026, typed, QStringLiteral("8"));
      EXPECT_EQ(question.has_value(), c.asked) << s.what << " " << c.typed;
      if (!c.asked) {
        typeAgreed(typed, false);
        EXPECT_EQ(stored(s), typed) << s.what;
        continue;
      }
      if (*TypedSeriesNumberValue(typed, QStringLiteral("1")) == kHighestSeriesNumber) {
        EXPECT_TRUE(question->contains(QStringLiteral("а новых номеров в серии 2026 года больше не будет")));
      }
      const QString number = QString::number(*TypedSeriesNumberValue(typed, QStringLiteral("1")));
      EXPECT_TRUE(question->startsWith(QStringLiteral("Номер %1 намного больше следующего номера серии 2026 года (9)").arg(number)))
          << question->toStdString();
      const QStringList before = testsupport::wholeMainDatabase();
      EXPECT_EQ(testutils::errorTextOf([&] { typeAgreed(typed, false); }),
                QStringLiteral("5 Номер %1 не принят без подтверждения: он намного больше следующего номера серии 2026 года")
                    .arg(number))
          << s.what;
      EXPECT_EQ(testsupport::wholeMainDatabase(), before) << s.what << " " << c.typed;
      typeAgreed(typed, true);
      EXPECT_EQ(stored(s), number) << s.what;
    }
    const QString error = testutils::errorTextOf([&] { s.addNew(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("5 Номера серии 2026 года исчерпаны: последний номер 999 999 999 занят: ")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("№ 999999999 от 08.03.2026"))) << error.toStdString();
  }
}

}  // namespace
