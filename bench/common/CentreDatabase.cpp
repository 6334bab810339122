/*
 * Fills a freshly installed program database with years of invented business of a service centre,
 * at the sizes CentreSize gives. ensureCentreDatabase hands generatedFile the path, a mark of the
 * sizes and generate as the maker; generate installs and upgrades an empty database as MainDb,
 * then lets Generator fill it in one transaction. Generator's steps share vectors indexed by row
 * Id, where later steps find what earlier ones made, so their order matters. Works, issues and
 * transfers note what they take from the stock batches, and the batches are written after them.
 */
#include "CentreDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "CyrillicNames.h"
#include "GeneratedFile.h"
#include "Database.h"
#include "Dialogs.h"
#include "SqliteInsert.h"
#include "Transaction.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"

namespace bench {

namespace {

// The last two parts are added when they differ from 100 and 0, so other sizes keep the shorter
// text. The "m" keeps the two apart: others = 50 adds "/50", while months = 50 adds "/m50".
QString sizeMark(const CentreSize& s) {
  QString mark = QStringLiteral("centre 6/%1/%2/%3/%4/%5/%6/%7")
                     .arg(s.clients)
                     .arg(s.cards)
                     .arg(s.works)
                     .arg(s.accounts)
                     .arg(s.stockMovements)
                     .arg(s.firstYear)
                     .arg(s.years);
  if (s.others != 100) mark += QStringLiteral("/%1").arg(s.others);
  if (s.months != 0) mark += QStringLiteral("/m%1").arg(s.months);
  return mark;
}

// Seeded random numbers reduced with plain remainders, without the standard distributions, whose
// results may differ between library implementations. Each call takes one number from the
// sequence, so a call added or skipped shifts what every later call on the same object returns.
class Rng {
 public:
  explicit Rng(unsigned seed) : g_(seed) {}
  // 1 … n
  int pick(int n) { return static_cast<int>(g_() % static_cast<unsigned>(n)) + 1; }
  // true in `percent` cases of a hundred
  bool chance(double percent) { return (g_() % 10000) < percent * 100; }
  // From `from` up to but not including `to`, in steps of a millionth of the span. chance() works
  // in hundredths of a percent: 23.3 is true for the remainders 0 to 2329 of 10,000.
  double real(double from, double to) { return from + (to - from) * (g_() % 1000000) / 1000000.0; }
  unsigned raw() { return g_(); }

 private:
  std::mt19937 g_;
};

struct Model {
  int id;
  int manuf;
  int type;
};

// For statements without parameters. The message is copied before sqlite3_free releases it, and
// the failing SQL is appended to it in the error thrown.
void exec(sqlite3* h, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    const QString text = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    throw vb::Error(3000, text + QStringLiteral(": ") + QString::fromUtf8(sql));
  }
}

// Turns a failed row into an exception, which leaves Generator::fill before generate reaches its
// commit. The message is read at once, because the next call on the same connection replaces it.
void run(Insert& ins, sqlite3* h) {
  if (!ins.run()) throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h)));
}

// Holds the state that passes between the steps of one filling. It is made for a single fill():
// the Ids are assigned explicitly from 1, so a second run on the same database would meet the rows
// of the first.
class Generator {
 public:
  Generator(sqlite3* h, const CentreSize& s)
      : h_(h),
        s_(s),
        rng_(20211005),
        appCards_(scaled(20000)),
        repairs_(scaled(50000)),
        batches_(scaled(40000)),
        life_(20240417) {
    // Everything is placed by its day counted from start_, in a period that ends just before
    // `end`. A months value other than 0 overrides years: 18 months from 2023 give 2023 + 1 and
    // month 1 + 6, so the end is 1 July 2024 and the last day is 30 June.
    start_ = vb::Date::fromParts(s.firstYear, 1, 1);
    const vb::Date end = s.months != 0 ? vb::Date::fromParts(s.firstYear + s.months / 12, 1 + s.months % 12, 1)
                                       : vb::Date::fromParts(s.firstYear + s.years, 1, 1);
    days_ = end.serial() - start_.serial();
  }

  // works() needs the card vectors from cards() and the batches from receipts(). settleBatches()
  // has to follow works(), stockIssues() and transfers(), the three steps that call take().
  // apparatusWebViews() needs the contracts drawn in apparatus(). The steps also share rng_, so
  // even swapping two independent ones changes the data.
  void fill() {
    references();
    clients();
    goods();
    cards();
    receipts();
    works();
    apparatus();  // before the stock issues, which serve its repairs' goods lines
    stockIssues();
    transfers();
    settleBatches();
    cartridgeBills();
    webViews();
    tasks();
    apparatusWebViews();
  }

 private:
  // A moment within working hours of the day `day` days after the start.
  vb::Date workingMoment(double day) {
    // The floor drops any part of a day in the argument, then 9 to 17 hours and 0 to 59 minutes
    // are added, giving 09:00 to 17:59. A day from 0 up to but not including days_ stays within
    // the period.
    return vb::Date(std::floor(start_.serial() + day) + (9 + rng_.raw() % 9) / 24.0 + (rng_.raw() % 60) / 1440.0);
  }
  vb::Date anyMoment() { return workingMoment(rng_.real(0, days_)); }
  QString person() {
    return QString::fromUtf8(kSurnames[rng_.raw() % 25]) + u' ' + QChar(u'А' + rng_.raw() % 28) + u'.';
  }

  // The lookup rows get fixed Ids without gaps, because later steps refer to them by a drawn
  // number and never read the tables back. Changing the number of rows here means changing the
  // matching pick() calls, such as pick(12) for the manufacturers and pick(30) for the client
  // groups.
  void references() {
    {
      Insert ins(h_, "INSERT INTO Workers (Id, Name, StatusId, WH) VALUES (?1, ?2, 2, ?3)");
      for (int i = 2; i <= 25; ++i) run(ins.num(1, i).text(2, person()).num(3, 1 + i % 4), h_);
    }
    {
      Insert ins(h_, "INSERT INTO WH (Id, Name) VALUES (?1, ?2)");
      const char* names[] = {"Основной склад", "Склад сервиса", "Склад филиала", "Транзит"};
      for (int i = 0; i < 4; ++i) run(ins.num(1, i + 1).text(2, QString::fromUtf8(names[i])), h_);
    }
    {
      Insert ins(h_, "INSERT INTO ClientsGroupe (Id, Name, Color, WH) VALUES (?1, ?2, ?3, ?4)");
      for (int i = 1; i <= 30; ++i)
        run(ins.num(1, i).text(2, QStringLiteral("Группа клиентов №%1").arg(i)).num(3, i % 3 == 0 ? 0 : rng_.raw() % 0xFFFFFF)
                .num(4, 1 + i % 4),
            h_);
    }
    {
      Insert ins(h_, "INSERT INTO CartManuf (Id, Name) VALUES (?1, ?2)");
      const char* names[] = {"Эйч-Пи", "Кэнон", "Самсунг", "Ксерокс", "Бразер", "Киосера",
                             "Рико",   "Лексмарк", "Эпсон", "Панасоник", "Шарп", "Оки"};
      for (int i = 0; i < 12; ++i) run(ins.num(1, i + 1).text(2, QString::fromUtf8(names[i])), h_);
    }
    {
      Insert ins(h_, "INSERT INTO CartType (Id, Name, DayLimit, BarCodeType) VALUES (?1, ?2, ?3, ?4)");
      const char* names[] = {"Лазерный", "Струйный", "Матричный", "Копир", "Факс", "Плоттер"};
      for (int i = 0; i < 6; ++i)
        run(ins.num(1, i + 1).text(2, QString::fromUtf8(names[i])).num(3, 40 - 5 * i)
                .text(4, i == 0 ? QStringLiteral("Последовательная") : QStringLiteral("Произвольная")),
            h_);
    }
    {
      Insert ins(h_, "INSERT INTO CartModels (Id, Name, Manuf, Type, MinZap) VALUES (?1, ?2, ?3, ?4, ?5)");
      for (int i = 1; i <= kModels; ++i) {
        // Seven models in ten get type 1 outright and the rest draw from all six, so type 1 holds
        // at least 70 percent of them. The braces fix the order of evaluation: the manufacturer is
        // drawn before the type.
        const Model m{i, rng_.pick(12), i % 10 < 7 ? 1 : rng_.pick(6)};
        models_.push_back(m);
        run(ins.num(1, i).text(2, QStringLiteral("КМ-%1%2").arg(1000 + i).arg(QChar(u'А' + i % 10))).num(3, m.manuf)
                .num(4, m.type).num(5, i % 12 == 0 ? rng_.pick(6) : 0),
            h_);
      }
    }
    {
      Insert ins(h_, "INSERT INTO TovarsSpecType (Id, Name, DayLimit, Color) VALUES (?1, ?2, ?3, ?4)");
      const char* names[] = {"Заправка", "Рециклинг", "Восстановление", "Профилактика"};
      const long long colours[] = {65535, 8421504, 6723891, 0};
      for (int i = 0; i < kSpecTypes; ++i)
        run(ins.num(1, i + 1).text(2, QString::fromUtf8(names[i])).num(3, 60 - 10 * i).num(4, colours[i]), h_);
    }
    {
      // Every model's TovarsSpec row of each type; TovarsSpec.Id = (model - 1) * types + type.
      Insert ins(h_, "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Init, Remark, Price, PriceVK) "
                     "VALUES (?1, ?2, ?3, 1, 1, ?4, '', ?5, ?6)");
      // With four types, model 3 and type 2 get Id (3 - 1) * 4 + 2 = 10. works() computes the same
      // formula to find the row, so the two must change together.
      for (const Model& m : models_)
        for (int t = 1; t <= kSpecTypes; ++t) {
          const double price = 150 + rng_.raw() % 900;
          run(ins.num(1, (m.id - 1) * kSpecTypes + t).num(2, m.id).num(3, t).date(4, anyMoment()).real(5, price)
                  .real(6, price * 0.9),
              h_);
        }
    }
    {
      Insert ins(h_, "INSERT INTO CartCardsDefects (ID, Reason) VALUES (?1, ?2)");
      const char* names[] = {"Трещина корпуса", "Износ фотобарабана", "Протечка тонера", "Нет чипа", "Залит чужим тонером"};
      for (int i = 0; i < 5; ++i) run(ins.num(1, i + 1).text(2, QString::fromUtf8(names[i])), h_);
    }
    // Rows already in the table would clash with the fixed Ids 1 to 3 below. works() writes these
    // same three names as text into each work's Advice, so a name changed here must be changed
    // there too.
    exec(h_, "DELETE FROM CartCardsAdvice");
    Insert advice(h_, "INSERT INTO CartCardsAdvice (Id, Name, [Default], WriteOff) VALUES (?1, ?2, ?3, ?4)");
    run(advice.num(1, 1).text(2, QStringLiteral("Заправка")).num(3, -1).num(4, 0), h_);
    run(advice.num(1, 2).text(2, QStringLiteral("Рециклинг")).num(3, 0).num(4, 0), h_);
    run(advice.num(1, 3).text(2, QStringLiteral("Списание")).num(3, 0).num(4, -1), h_);
  }

  void clients() {
    Insert ins(h_, "INSERT INTO Clients (ID, Name, Id_main, Phone, Adress, Init) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (int i = 1; i <= s_.clients; ++i) {
      // arg(i) applies to the last literal and puts the client's number into the name, which keeps
      // names distinct although there are just 5 kinds and 25 surnames.
      const QString name = QString::fromUtf8(kKinds[rng_.raw() % 5]) + QStringLiteral(" «") +
                           QString::fromUtf8(kSurnames[rng_.raw() % 25]) + QStringLiteral(" и партнёры %1»").arg(i);
      run(ins.num(1, i).text(2, name).num(3, rng_.pick(30)).text(4, QStringLiteral("+7 9%1").arg(rng_.raw() % 100000000))
              .text(5, QStringLiteral("г. Новгород, ул. Лесная, %1").arg(rng_.pick(200))).date(6, anyMoment()),
          h_);
    }
  }

  void goods() {
    {
      Insert ins(h_, "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (?1, ?2, ?3)");
      for (int i = 1; i <= 15; ++i)
        run(ins.num(1, i).text(2, (i <= 12 ? QStringLiteral("Тонеры и запчасти %1") : QStringLiteral("Работы %1")).arg(i))
                .text(3, i <= 12 ? QStringLiteral("Товар") : QStringLiteral("Работа")),
            h_);
    }
    {
      Insert ins(h_, "INSERT INTO TovarsUnit (Id, Name) VALUES (?1, ?2)");
      const char* names[] = {"шт", "г", "мл", "компл"};
      for (int i = 0; i < 4; ++i) run(ins.num(1, i + 1).text(2, QString::fromUtf8(names[i])), h_);
    }
    {
      Insert ins(h_, "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 3, ?7)");
      for (int i = 1; i <= kGoods; ++i) {
        // Goods 1 to 1450 are spread over groups 1 to 12, and the last 50 over the work groups 13
        // to 15. receipts() draws goods from the first part and the WorkOutput rows in works()
        // from the second, so the 50 must stay the same in all three places.
        const int group = i <= kGoods - 50 ? 1 + i % 12 : 13 + i % 3;
        const double price = 1 + rng_.raw() % 500;
        run(ins.num(1, i).text(2, QStringLiteral("Деталь №%1").arg(i)).num(3, group).num(4, 1 + i % 4).real(5, price)
                .real(6, i % 5 == 0 ? 10 : 0).real(7, price * 1.4),
            h_);
      }
    }
    Insert ins(h_, "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (?1, ?2, ?3, 1)");
    // Runs over every TovarsSpec Id made in references(), 800 * 4 = 3200, with three lines each.
    // The goods are drawn independently, so the same item can appear twice under one Id.
    for (int tovarsSpec = 1; tovarsSpec <= kModels * kSpecTypes; ++tovarsSpec)
      for (int line = 0; line < 3; ++line) run(ins.num(1, tovarsSpec).num(2, rng_.pick(kGoods)).real(3, 1 + rng_.raw() % 3), h_);
  }

  void cards() {
    Insert ins(h_, "INSERT INTO CartCards (ID, BarCode, Model, Client, Remark, Eternal, Init) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // Slot 0 stays unused so that a card's Id is its index. works() reads the model and client of
    // a card from here instead of querying the table for every work.
    cardModel_.assign(static_cast<std::size_t>(s_.cards) + 1, 0);
    cardClient_.assign(static_cast<std::size_t>(s_.cards) + 1, 0);
    for (int i = 1; i <= s_.cards; ++i) {
      const int model = rng_.pick(kModels);
      const int client = rng_.pick(s_.clients);
      cardModel_[static_cast<std::size_t>(i)] = model;
      cardClient_[static_cast<std::size_t>(i)] = client;
      // The barcode is the Id padded to seven digits, so card 42 gets TST0000042. works() builds
      // the same text again from the card number, so the format must match there.
      run(ins.num(1, i).text(2, QStringLiteral("TST%1").arg(i, 7, 10, QLatin1Char('0'))).num(3, model).num(4, client)
              .text(5, i % 9 == 0 ? QStringLiteral("Кабинет %1").arg(rng_.pick(400)) : QString())
              .num(6, i % 20 == 0 ? -1 : 0).date(7, anyMoment()),
          h_);
    }
  }

  // What the ledger knows of a batch while the rows that take from it are made; the
  // batch's figures are written once they are all made (settleBatches), so that what was
  // taken from a batch is always the sum of its rows.
  struct Batch {
    int item = 0;
    double qty = 0;
    double price = 0;
    bool usedUp = false;  // most batches of the first years are all taken
    // The sum of all rows that took from the batch, kept by take() together with the moment of the
    // latest one. It may grow past qty; settleBatches() then raises the quantity received.
    double taken = 0;
    vb::Date lastTaken;
  };

  void receipts() {
    // A receipt every few days; each brings several batches of goods.
    Insert head(h_, "INSERT INTO WHInputT (Id, Date, WH, Id_Worker, Remark, Type, Sum) VALUES (?1, ?2, ?3, ?4, '', 3, 0)");
    // Five batches to a receipt with nothing left over: batches_ is either 10 or a multiple of
    // 400, by the way scaled() computes it. transfers() numbers its own receipts from batches_ / 5
    // + 1, right after these.
    const int receipts = batches_ / 5;
    stock_.assign(static_cast<std::size_t>(batches_) + 1, Batch{});
    for (int r = 1; r <= receipts; ++r) {
      const vb::Date when = workingMoment(days_ * (r - 1) / receipts).dateOnly();
      run(head.num(1, r).date(2, when).num(3, 1 + r % 4).num(4, rng_.pick(25)), h_);
      for (int k = 0; k < 5; ++k) {
        // Receipt 3 brings batches 11 to 15, and settleBatches() goes back from batch 11 with (11
        // - 1) / 5 + 1 = 3. Ids therefore rise with the receipt date, which batchBefore() depends
        // on.
        const int id = (r - 1) * 5 + k + 1;
        // Prices in whole kopecks, as a centre's invoices give them.
        const double qty = 100 + rng_.raw() % 400, price = (100 + rng_.raw() % 29901) / 100.0;
        // With 8,000 receipts, those numbered up to 7,199 are marked as used up. Nothing is
        // written to WHInput yet, because how much each batch gave is known only after the later
        // steps.
        stock_[static_cast<std::size_t>(id)] = {rng_.pick(kGoods - 50), qty, price, r < receipts * 9 / 10, 0, vb::Date()};
      }
    }
  }

  // A row of qty taken from the batch at that moment.
  int take(int batch, double qty, vb::Date when) {
    // To be called once for each row written, with that row's quantity, or the batch's totals and
    // its rows would disagree. The batch number is returned so that the call can stand inside the
    // chain of bound values.
    Batch& b = stock_[static_cast<std::size_t>(batch)];
    b.taken += qty;
    // The latest moment has to be searched for: works, issues and transfers each walk the whole
    // period from its start, so a later call often brings an earlier date.
    if (when.serial() > b.lastTaken.serial()) b.lastTaken = when;
    return batch;
  }

  // The batches with what their rows took: a batch of the first years is all taken and
  // closed on the day of its last row; the others keep a rest (and one nobody took from
  // keeps all it received).
  void settleBatches() {
    Insert line(h_, "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed, DateClosed) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (int id = 1; id <= batches_; ++id) {
      const Batch& b = stock_[static_cast<std::size_t>(id)];
      // A used-up batch from which 37 were taken is written as 37 received and is closed. Another
      // batch of 200 with 30 taken stays at 200 and open, and one of 200 with 230 taken is raised
      // to 230 and closed, so QTYout never exceeds QTY.
      const double qty = b.usedUp && b.taken > 0 ? b.taken : std::max(b.qty, b.taken);
      // Comparing doubles for equality holds here, because quantities are whole numbers and a
      // closed batch has its quantity copied from taken. A batch nobody took from has at least 100
      // and so stays open.
      const bool closed = b.taken == qty;
      line.num(1, id).num(2, (id - 1) / 5 + 1).num(3, b.item).real(4, qty).real(5, b.taken).real(6, b.price).real(7, qty * b.price);
      line.num(8, closed ? -1 : 0);
      if (closed) line.date(9, b.lastTaken.dateOnly());
      else line.null(9);
      run(line, h_);
    }
  }

  // A batch received before the moment (batches are numbered in time order).
  int batchBefore(double day) {
    // Picks one of the up to 200 batches received last before that day. For day 913 of 1,826 and
    // 40,000 batches, latest is 20,000 and the result lies between 19,801 and 20,000. On day 0
    // latest is raised to 1, so the result is batch 1 and never 0.
    const int latest = std::max(1, static_cast<int>(batches_ * day / days_));
    return std::max(1, latest - rng_.pick(std::min(latest, 200)) + 1);
  }

  void works() {
    Insert work(h_, "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Worker, DefectReason, Client, Remark, "
                    "Advice, Id_actT, BarCode, WorkDate, TestMark) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                    "?13, ?14)");
    Insert goodsOut(h_, "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Init) VALUES (?1, ?2, 2, ?3, ?4)");
    Insert extra(h_, "INSERT INTO WorkOutput (Id_main, Type, Id_Tovar, QTY, Price, Sum, Init) VALUES (?1, 1, ?2, 1, ?3, ?3, ?4)");
    Insert account(h_, "INSERT INTO AccountT (Id, Date, Id_worker, Id_client, Id_organ, Number, PDV, Sum, SumA, SumP, Remark) "
                       "VALUES (?1, ?2, ?3, ?4, 1, ?5, 0, ?6, ?6, ?7, '')");
    Insert act(h_, "INSERT INTO AccountActT (Id, Id_main, Date, Id_worker, Number, Sum, Yes, TypeDoc) "
                   "VALUES (?1, ?1, ?2, ?3, ?4, ?5, ?6, 6)");
    Insert actLine(h_, "INSERT INTO AccountAct (Id, Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, Price, Sum, "
                       "Id_account, QTYout) VALUES (?1, ?2, ?3, -1, 'Картриджи', ?4, ?5, 'шт', 1, ?6, ?6, ?2, 1)");
    // The stock movements are divided 84 percent to works, 12 to stockIssues() and 4 to
    // transfers(); the shares must keep adding up to 100 for the size to be met.
    const int goodsLines = s_.stockMovements * 84 / 100;  // the rest are issues and transfers
    // For example, 600,000 works and 30,000 accounts give 6 lines per account. The max covers a
    // result of 0 lines, but not a size of 0 accounts, which would be a division by zero.
    const int linesPerAccount = std::max(1, s_.works * 3 / 10 / s_.accounts);
    int actLines = 0, accounts = 0, goodsWritten = 0;
    for (int i = 1; i <= s_.works; ++i) {
      // Works are spread evenly and numbered by reception day, so a higher Id never has an earlier
      // day.
      const double day = days_ * (i - 1) / s_.works;
      const vb::Date first = workingMoment(day);
      const int card = rng_.pick(s_.cards);
      const int model = cardModel_[static_cast<std::size_t>(card)];
      const bool withSpec = rng_.chance(90);
      // Type 1 comes from seven draws in ten and from a quarter of the other three, about 77
      // percent in all.
      const int specType = rng_.pick(10) <= 7 ? 1 : rng_.pick(kSpecTypes);
      const int tovarsSpec = withSpec ? (model - 1) * kSpecTypes + specType : 0;
      // The last weeks hold the works still at the centre; a few older ones were never collected.
      const bool open = day > days_ - 20 ? rng_.chance(60) : rng_.chance(2);
      // Between 0.2 and 4.5 days after the reception. It is computed for open works too, but they
      // get a null LastDate below.
      const vb::Date last = first.addDays(0.2 + rng_.pick(5) - 1 + rng_.real(0, 0.3));
      const QString advice = rng_.chance(2) ? QStringLiteral("Списание")
                             : specType == 2 ? QStringLiteral("Рециклинг")
                                             : QStringLiteral("Заправка");
      // The conditions are tested from left to right, so the 33 percent draw is made just for
      // issued works that have a TovarsSpec row. Once the last account has been opened no further
      // work is billed.
      const bool billed = !open && withSpec && rng_.chance(33) && accounts < s_.accounts;
      int line = 0;
      if (billed) {
        line = ++actLines;
        if ((line - 1) % linesPerAccount == 0) {
          // A new account, dated the day its first work was issued.
          ++accounts;
          const bool owes = rng_.chance(5);
          // The account row is written before its lines draw their prices, so the sum is a flat
          // 400 for each planned line. Where money is owed, half of it is entered as SumP.
          const double sum = linesPerAccount * 400.0;
          run(account.num(1, accounts).date(2, last.dateOnly()).num(3, rng_.pick(25)).num(4, cardClient_[static_cast<std::size_t>(card)])
                  .text(5, QString::number(accounts)).real(6, sum).real(7, owes ? sum / 2 : sum),
              h_);
          run(act.num(1, accounts).date(2, last.dateOnly()).num(3, rng_.pick(25)).text(4, QString::number(accounts)).real(5, sum)
                  .num(6, rng_.chance(80) ? -1 : 0),
              h_);
        }
        const double price = 300 + rng_.raw() % 500;
        run(actLine.num(1, line).num(2, accounts).num(3, i).num(4, specType).text(5, QStringLiteral("Заправка картриджа"))
                .real(6, price),
            h_);
      }
      work.num(1, i).num(2, card).num(3, tovarsSpec).date(4, first);
      if (open) work.null(5);
      else work.date(5, last);
      work.num(6, 1 + rng_.pick(25) % 25).num(7, rng_.chance(2) ? rng_.pick(5) : 0).num(8, cardClient_[static_cast<std::size_t>(card)]);
      // `line` is the Id of the AccountAct row written above, or 0 for a work that was not billed.
      work.text(9, rng_.chance(5) ? QStringLiteral("Просьба позвонить") : QString()).text(10, advice).num(11, line);
      work.text(12, QStringLiteral("TST%1").arg(card, 7, 10, QLatin1Char('0'))).date(13, first.addDays(0.1));
      run(work.num(14, rng_.chance(50) ? rng_.pick(4) : 0), h_);
      // About one work with a TovarsSpec row in four writes off two lines of goods, so
      // the write-offs run through all five years.
      if (withSpec && goodsWritten < goodsLines && rng_.chance(23.3)) {
        for (int k = 0; k < 2 && goodsWritten < goodsLines; ++k, ++goodsWritten)
        {
          const int batch = batchBefore(day);
          const double qty = 1 + rng_.raw() % 3;
          // take() gets the reception moment while the row is dated 0.1 day later. Both fall on
          // the same day, since 17:59 plus 2.4 hours is 20:23, and settleBatches() keeps just the
          // date.
          run(goodsOut.num(1, i).num(2, take(batch, qty, first)).real(3, qty).date(4, first.addDays(0.1)), h_);
        }
      }
      // The item is 1500 - pick + 1, so from 1451 to 1500: the goods that goods() put into the
      // work groups.
      if (rng_.chance(15)) run(extra.num(1, i).num(2, kGoods - rng_.pick(50) + 1).real(3, 50 + rng_.raw() % 200).date(4, first), h_);
    }
  }

  void stockIssues() {
    // Issues of goods from stock (type 1): for accounts, for repairs and for the centre's own use.
    Insert head(h_, "INSERT INTO WHOutputT (Id, Date, Id_Worker, WH, Remark, Sum, Id_actT, Id_srvT) "
                    "VALUES (?1, ?2, ?3, ?4, '', 0, 0, ?5)");
    Insert line(h_, "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Init, Id_act, Id_srv) VALUES (?1, ?2, 1, ?3, ?4, 0, ?5)");
    const int lines = s_.stockMovements * 12 / 100;
    const int docs = lines / 4;
    // Collected in memory, as several issues can serve the same repair line. A single update for
    // each line at the end then writes its total.
    std::map<int, double> issued;  // by repair goods line
    for (int d = 1; d <= docs; ++d) {
      const double day = days_ * (d - 1) / docs;
      const vb::Date when = workingMoment(day).dateOnly();
      const bool forRepair = d % 3 == 0;
      // An issue for a repair is made for the apparatus of one repair goods line of about
      // the same day (the lines come in the order of their repairs), and each of its rows
      // serves that line.
      const RepairGoods* served = nullptr;
      if (forRepair && !repairGoods_.empty())
        served = &repairGoods_[std::min(repairGoods_.size() - 1, static_cast<std::size_t>(repairGoods_.size() * (d - 1) / docs))];
      run(head.num(1, d).date(2, when).num(3, rng_.pick(25)).num(4, 1 + d % 4).num(5, served ? served->card : 0), h_);
      for (int k = 0; k < 4; ++k)
      {
        const int batch = batchBefore(day);
        const double qty = 1 + rng_.raw() % 5;
        run(line.num(1, d).num(2, take(batch, qty, when)).real(3, qty).date(4, when).num(5, served ? served->id : 0), h_);
        if (served) issued[served->id] += qty;
      }
    }
    // A repair's line holds what was issued for it, and was charged at least that much.
    Insert settle(h_, "UPDATE AppRepaireTovars SET QTY = max(QTY, ?2), QTYout = ?2 WHERE Id = ?1");
    for (const auto& [id, qty] : issued) run(settle.num(1, id).real(2, qty), h_);
  }

  void transfers() {
    // Each bill makes one receipt at the target warehouse; each of its lines takes from a
    // batch and makes there a batch of the same goods, price and quantity.
    Insert head(h_, "INSERT INTO WHInBills (Id, Date, Id_Worker, WHfrom, WHTo, Sum, Id_inpT) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    Insert line(h_, "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Id_InputNew, Init) VALUES (?1, ?2, 4, ?3, ?4, ?5)");
    Insert targetHead(h_, "INSERT INTO WHInputT (Id, Date, WH, Id_Worker, Remark, Type, Sum) VALUES (?1, ?2, ?3, ?4, ?5, 4, ?6)");
    Insert targetLine(h_, "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) "
                          "VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6, 0)");
    const int lines = s_.stockMovements * 4 / 100;
    const int bills = lines / 5;
    // New batches are numbered after those of receipts(). They are not added to stock_, and
    // batchBefore() stays within batches_, so a transfer never takes from a batch made by another
    // transfer.
    int made = batches_;
    for (int b = 1; b <= bills; ++b) {
      const double day = days_ * (b - 1) / bills;
      const vb::Date when = workingMoment(day).dateOnly();
      // The bills go out from warehouse 1, and 2 + b % 3 gives 2, 3 or 4, so source and target
      // always differ.
      const int worker = rng_.pick(25), to = 2 + b % 3;
      const int receipt = batches_ / 5 + b;
      double sum = 0;
      for (int k = 0; k < 5; ++k) {
        const int source = batchBefore(day);
        const double qty = 1 + rng_.raw() % 10;
        // The reference stays valid because stock_ is not resized after receipts(). Goods and
        // price are copied from the source batch, so the new batch is worth what was taken.
        const Batch& from = stock_[static_cast<std::size_t>(take(source, qty, when))];
        sum += qty * from.price;
        run(targetLine.num(1, ++made).num(2, receipt).num(3, from.item).real(4, qty).real(5, from.price).real(6, qty * from.price), h_);
        run(line.num(1, b).num(2, source).real(3, qty).num(4, made).date(5, when), h_);
      }
      // The receipt and the bill are written after their five lines, when the sum is known. Both
      // get the same sum, and the bill points to the receipt through Id_inpT.
      run(targetHead.num(1, receipt).date(2, when).num(3, to).num(4, worker)
              .text(5, QStringLiteral("Создана из внутренней № %1").arg(b)).real(6, sum),
          h_);
      run(head.num(1, b).date(2, when).num(3, worker).num(4, 1).num(5, to).real(6, sum).num(7, receipt), h_);
    }
  }

  void cartridgeBills() {
    Insert head(h_, "INSERT INTO CartBillT (Id, DateBill, WorkerFrom, WorkerTo, Remark) VALUES (?1, ?2, ?3, ?4, '')");
    Insert line(h_, "INSERT INTO CartBill (Id_main, Card, Remark) VALUES (?1, ?2, '')");
    const int bills = scaled(5000);
    for (int b = 1; b <= bills; ++b) {
      run(head.num(1, b).date(2, workingMoment(days_ * (b - 1) / bills)).num(3, rng_.pick(25)).num(4, rng_.pick(25)), h_);
      // The cards are drawn independently, so a bill may list the same card more than once.
      for (int k = 0; k < 10; ++k) run(line.num(1, b).num(2, rng_.pick(s_.cards)), h_);
    }
  }

  void webViews() {
    Insert ins(h_, "INSERT INTO tWWW (Id_main, Date, IP) VALUES (?1, ?2, ?3)");
    const int views = scaled(100000);
    for (int v = 1; v <= views; ++v)
      run(ins.num(1, rng_.pick(s_.cards)).date(2, workingMoment(days_ * (v - 1) / views))
              .text(3, QStringLiteral("10.%1.%2.%3").arg(rng_.raw() % 256).arg(rng_.raw() % 256).arg(rng_.raw() % 256)),
          h_);
  }

  void apparatus() {
    {
      Insert ins(h_, "INSERT INTO AppTypes (Id, Name) VALUES (?1, ?2)");
      const char* names[] = {"Принтер", "МФУ", "Копир", "Факс", "Сканер", "Плоттер", "Ноутбук", "Монитор"};
      for (int i = 0; i < 8; ++i) run(ins.num(1, i + 1).text(2, QString::fromUtf8(names[i])), h_);
    }
    std::vector<int> modelType(301, 0);
    {
      Insert ins(h_, "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (?1, ?2, ?3, ?4)");
      for (int i = 1; i <= 300; ++i) {
        const int manuf = rng_.pick(12);
        // The type is kept by model, then copied by card into appCardType_, so that addRepair()
        // can tell without a query whether the apparatus has a counter to read.
        modelType[static_cast<std::size_t>(i)] = rng_.pick(8);
        run(ins.num(1, i).text(2, QStringLiteral("Аппарат %1").arg(i)).num(3, manuf).num(4, modelType[static_cast<std::size_t>(i)]), h_);
      }
    }
    appCardType_.assign(static_cast<std::size_t>(appCards_) + 1, 0);
    {
      Insert ins(h_, "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (?1, ?2, ?3, ?4)");
      for (int i = 1; i <= appCards_; ++i) {
        const int model = rng_.pick(300);
        appCardType_[static_cast<std::size_t>(i)] = modelType[static_cast<std::size_t>(model)];
        run(ins.num(1, i).num(2, model).text(3, QStringLiteral("SN%1").arg(700000 + i)).num(4, rng_.pick(s_.clients)), h_);
      }
    }
    {
      Insert ins(h_, "INSERT INTO AppAccess (Id, Name) VALUES (?1, ?2)");
      const char* names[] = {"Кабель питания", "Кабель USB", "Лоток", "Картридж", "Блок питания",
                             "Сумка",          "Диск",       "Адаптер", "Крышка", "Инструкция"};
      for (int i = 0; i < 10; ++i) run(ins.num(1, i + 1).text(2, QString::fromUtf8(names[i])), h_);
    }
    AppRows rows(h_);
    for (int i = 1; i <= repairs_; ++i) {
      const double day = days_ * (i - 1) / repairs_;
      const vb::Date first = workingMoment(day);
      const int card = rng_.pick(appCards_);
      // Repairs older than the last 30 days are all ready and handed out. Of the recent ones half
      // are ready, and 40 percent of those are out; 3 percent of the ones not ready were handed
      // out as well.
      const bool recent = day > days_ - 30;
      const bool ready = !recent || rng_.chance(50);
      const bool out = ready ? !recent || rng_.chance(40) : rng_.chance(3);
      const int client = rng_.pick(s_.clients);
      std::optional<vb::Date> last;
      if (out) last = first.addDays(rng_.pick(14));
      const int worker = rng_.pick(25);
      const int workerOut = out ? rng_.pick(25) : 0;
      const bool paid = out && rng_.chance(90);
      const int state = rng_.pick(5);
      addRepair(rows, {i, client, card, i, first, last, ready, worker, workerOut, paid, state});
      if (rng_.chance(60)) {
        // The line's Id is its place in the vector plus 1, taken before the push.
        // serviceContracts() goes on with the same numbering, so both must add exactly one element
        // for each row written.
        repairGoods_.push_back({static_cast<int>(repairGoods_.size()) + 1, card, first.serial()});
        run(rows.goods.num(1, repairGoods_.back().id).num(2, card).num(3, rng_.pick(kGoods)).date(4, first.addDays(1)).real(5, 100).num(6, i), h_);
      }
      if (rng_.chance(60)) run(rows.access.num(1, i).num(2, rng_.pick(10)), h_);
    }
    // Must come after the loop above: while contracts_ is empty, addRepair() treats every repair
    // as an ordinary one. The contract visits start again from the first days of the period, so
    // the lines they append are out of time order until the sort below. The sort moves the
    // elements but leaves their Ids.
    serviceContracts(rows);
    // The stock issues serve the lines in the order of their repairs.
    std::stable_sort(repairGoods_.begin(), repairGoods_.end(),
                     [](const RepairGoods& a, const RepairGoods& b) { return a.day < b.day; });
  }

  // The statements that write an apparatus repair and what hangs on it.
  struct AppRows {
    explicit AppRows(sqlite3* h)
        : repair(h, "INSERT INTO AppRepair (Id, Client, Cart, Number, DateFirst, DateLast, Ready, Out, WorkerIn, WorkerOut, "
                    "Remark, Pay, Id_actT, Id_state, Date_state) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, 0, "
                    "?13, ?14)"),
          goods(h, "INSERT INTO AppRepaireTovars (Id, ID_main, Tovar, QTY, Init, Price, Id_repair) VALUES (?1, ?2, ?3, 1, ?4, ?5, ?6)"),
          access(h, "INSERT INTO AppRepaireAccs (ID_main, Access, QTY, Remark) VALUES (?1, ?2, 1, '')"),
          state(h, "INSERT INTO AppRepairStates (Id_main, Id_state, Date_start, Date_end, Worker_state, Remark) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
          counter(h, "INSERT INTO AppCounters (Id_main, Id_worker, Date, Counter, Remark) VALUES (?1, ?2, ?3, ?4, ?5)") {}
    // Prepared once and used for both ordinary repairs and contract visits. Each row must bind
    // every parameter, nulls included, because SQLite keeps the values of the previous row across
    // a reset.
    Insert repair, goods, access, state, counter;
  };
  // Filled by position at both calls of addRepair(), so a field added or moved here must be moved
  // there too.
  struct AppRepairRow {
    int id, client, card, number;
    vb::Date first;
    // Empty while the apparatus is still at the centre. addRepair() derives both DateLast and the
    // Out flag from it, so the two cannot disagree.
    std::optional<vb::Date> last;
    bool ready;
    int workerIn, workerOut;
    bool paid;
    int state;
  };

  // A repair with the history of its states (the last one its current state), and the
  // counter reading taken at the receipt of a printer, copier or multifunction device.
  // What is drawn for the history and the counters comes from a generator of its own,
  // so that the rest of the database stays as it was.
  void addRepair(AppRows& rows, const AppRepairRow& r) {
    // One to three entries, each 2 to 5 days after the one before. With three entries and steps of
    // 3 and 2 days, the states begin on days 0, 3 and 5 and end on days 3 and 5, the last having
    // no end. Its start also becomes Date_state of the repair.
    const int entries = 1 + static_cast<int>(life_.raw() % 3);
    std::vector<std::pair<int, vb::Date>> history;
    vb::Date at = r.first;
    for (int k = 0; k < entries; ++k) {
      // The last entry takes the repair's own state, so the history and Id_state agree; the
      // earlier ones are drawn at random.
      history.push_back({k + 1 == entries ? r.state : life_.pick(5), at});
      at = at.addDays(1 + life_.pick(4));
    }
    Insert& repair = rows.repair;
    repair.num(1, r.id).num(2, r.client).num(3, r.card).num(4, r.number).date(5, r.first);
    if (r.last) repair.date(6, *r.last);
    else repair.null(6);
    repair.num(7, r.ready ? -1 : 0).num(8, r.last ? -1 : 0).num(9, r.workerIn).num(10, r.workerOut);
    repair.text(11, QStringLiteral("Не печатает, замята бумага")).num(12, r.paid ? -1 : 0);
    run(repair.num(13, r.state).date(14, history.back().second), h_);
    for (std::size_t k = 0; k < history.size(); ++k) {
      rows.state.num(1, r.id).num(2, history[k].first).date(3, history[k].second).num(5, life_.pick(25));
      if (k + 1 < history.size()) rows.state.date(4, history[k + 1].second);
      else rows.state.null(4);
      if (life_.chance(30)) rows.state.text(6, QStringLiteral("Клиент уведомлен по телефону"));
      else rows.state.null(6);
      run(rows.state, h_);
    }
    const int type = appCardType_[static_cast<std::size_t>(r.card)];
    const bool contract = std::find(contracts_.begin(), contracts_.end(), r.card) != contracts_.end();
    // Types 1 to 3 are the printer, the multifunction device and the copier in apparatus(). A card
    // under contract gets a reading at each visit, whatever its type.
    if ((type <= 3 && life_.chance(70)) || contract) {
      // The map makes a missing entry with 0, so a card's first reading is its first increment.
      // Each call adds 500 to 20,499, so the readings of a card rise in the order of the calls.
      long long& counter = counters_[r.card];
      counter += 500 + life_.raw() % 20000;
      run(rows.counter.num(1, r.card).num(2, r.workerIn).date(3, r.first.dateOnly()).text(4, QString::number(counter))
              .text(5, life_.chance(20) ? QStringLiteral("Со слов клиента") : QStringLiteral("По отчету аппарата")),
          h_);
    }
  }

  // A few copiers under a service contract, visited every few weeks for five years: the
  // busiest apparatus cards, with a line or more of parts and works on every repair and a
  // counter reading at each visit.
  void serviceContracts(AppRows& rows) {
    // Continues after the ordinary repairs, so the Ids do not collide. It is raised before each
    // visit and serves as both Id and number of the repair.
    int id = repairs_;
    for (int c = 0; c < 12; ++c) {
      const int card = life_.pick(appCards_);
      contracts_.push_back(card);
      const int client = life_.pick(s_.clients);
      // The first visit falls within the first 30 days and the next ones follow at 21 to 40 days,
      // until the period ends. Visits in the last 30 days are not ready, have no issue date, no
      // issuing worker and no payment.
      for (double day = life_.real(0, 30); day < days_; day += 20 + life_.pick(20)) {
        const vb::Date first = workingMoment(day);
        const bool recent = day > days_ - 30;
        std::optional<vb::Date> last;
        if (!recent) last = first.addDays(life_.pick(5));
        ++id;
        addRepair(rows, {id, client, card, id, first, last, !recent, life_.pick(25), last ? life_.pick(25) : 0,
                         last.has_value(), life_.pick(5)});
        for (int k = 1 + static_cast<int>(life_.raw() % 4); k > 0; --k) {
          repairGoods_.push_back({static_cast<int>(repairGoods_.size()) + 1, card, first.serial()});
          run(rows.goods.num(1, repairGoods_.back().id).num(2, card).num(3, life_.pick(kGoods)).date(4, first.addDays(1))
                  .real(5, 50 + life_.pick(400)).num(6, id),
              h_);
        }
        if (life_.chance(40)) run(rows.access.num(1, id).num(2, life_.pick(10)), h_);
      }
    }
  }

  // Views of the apparatus' pages on the web site: clients look up their repairs, those
  // under contract most.
  void apparatusWebViews() {
    Insert ins(h_, "INSERT INTO tWWW (Id_main, Date, IP, TypeDoc) VALUES (?1, ?2, ?3, 10)");
    const int views = scaled(30000);
    for (int v = 1; v <= views; ++v) {
      // Every fifth view goes to a card under contract and the others to any card. The emptiness
      // test guards the remainder, which would otherwise divide by zero.
      const int card = v % 5 == 0 && !contracts_.empty() ? contracts_[life_.raw() % contracts_.size()] : life_.pick(appCards_);
      run(ins.num(1, card).date(2, workingMoment(days_ * (v - 1) / views))
              .text(3, QStringLiteral("10.%1.%2.%3").arg(life_.raw() % 256).arg(life_.raw() % 256).arg(life_.raw() % 256)),
          h_);
    }
  }

  void tasks() {
    Insert ins(h_, "INSERT INTO tsk_Main (DateTask, Module, Type, Status, Priority, Client, Content, User, Worker, DateExecute, "
                   "Execute) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    const int modules[] = {-1, 1, 2, 3, 6};
    const int count = scaled(20000);
    for (int i = 1; i <= count; ++i) {
      const vb::Date when = workingMoment(days_ * (i - 1) / count);
      // Tasks older than the last 14 days are done in 95 cases of a hundred, newer ones in 30.
      // DateExecute is filled for both kinds, so Execute alone tells whether the task is done.
      const bool done = when.serial() < start_.serial() + days_ - 14 ? rng_.chance(95) : rng_.chance(30);
      run(ins.date(1, when).num(2, modules[rng_.raw() % 5]).num(3, rng_.pick(4)).num(4, rng_.pick(5)).num(5, rng_.pick(3))
              .num(6, rng_.pick(s_.clients)).text(7, QStringLiteral("Забрать картриджи\r\nи доставить счёт"))
              .num(8, rng_.pick(25)).num(9, rng_.pick(25)).date(10, when.addDays(rng_.pick(7))).num(11, done ? 1 : 0),
          h_);
    }
  }

  static constexpr int kModels = 800;
  // references() reads its names and colours arrays up to this count, so raising it requires more
  // entries in both. It also sets the spacing of the TovarsSpec Ids.
  static constexpr int kSpecTypes = 4;
  static constexpr int kGoods = 1500;
  // The tables a busy centre fills apart from its cards, works and stock, scaled with
  // CentreSize::others.
  int scaled(int n) const { return std::max(10, static_cast<int>(static_cast<long long>(n) * s_.others / 100)); }

  sqlite3* h_;
  CentreSize s_;
  Rng rng_;
  // The three counts are computed by scaled(), which reads s_. Members are initialised in the
  // order of declaration, so s_ has to stay above them.
  const int appCards_;
  const int repairs_;
  const int batches_;
  vb::Date start_;
  double days_ = 0;
  std::vector<Model> models_;
  std::vector<int> cardModel_;
  std::vector<int> cardClient_;
  std::vector<Batch> stock_;
  struct RepairGoods {
    int id;
    int card;
    double day;  // the repair's receipt
  };
  Rng life_;  // the apparatus' state history, counters, service contracts and web views
  std::vector<int> appCardType_;
  std::map<int, long long> counters_;  // the last reading of each apparatus
  std::vector<int> contracts_;         // the apparatus under a service contract
  std::vector<RepairGoods> repairGoods_;
};

// Makes the centre at `path`, where nothing is yet.
void generate(const QString& path, const CentreSize& size) {
  std::fprintf(stderr, "Generating %s (a few minutes, once) ...\n", qPrintable(path));

  // The upgrade works on the program's databases: a scratch program folder lends it a
  // settings file, and the generated file is MainDb while it is made.
  QTemporaryDir scratch;
  // A test makes its database with its own program folder open: that folder's databases
  // are its again afterwards, whether the making went through or not.
  struct Restore {
    // The destructor closes a database only if its handle is no longer the saved one, since
    // otherwise it would close the caller's own. Being declared after `scratch`, this object is
    // destroyed first, so the databases made meanwhile are closed before the temporary folder is
    // deleted.
    QString folder = ProgramFolder();
    dao::Database main = MainDb, settings = SettingsDb;
    ~Restore() {
      if (MainDb.handle() != main.handle()) MainDb.Close();
      MainDb = main;
      if (SettingsDb.handle() != settings.handle()) SettingsDb.Close();
      SettingsDb = settings;
      setProgramFolder(folder);
    }
  } restore;
  setProgramFolder(scratch.path());
  CreateParFile(QStringLiteral("mdb"));
  InstallMainDatabase(path, QStringLiteral("bench"));
  MainDb = dao::OpenDatabase(path);
  {
    // The upgrade of a fresh file asks once whether to date the works (there are none
    // yet); any other message is a failed step, and a database half made is no use.
    vb::ScriptedDialogs dialogs;
    // The answer has to be queued before the upgrade runs, as the question comes up during it.
    dialogs.answer(vb::vbNo);
    ConnectSchemaConversions();
    NewDatabaseObjects();
    const auto asked = dialogs.messages();
    // Exactly one message, with its answer used, counts as success. No message at all is refused
    // too, because then the upgrade did not reach its question.
    if (asked.size() != 1 || !dialogs.allAnswered())
      throw vb::Error(3000, QStringLiteral("The schema upgrade did not run through: ") +
                                (asked.empty() ? QString() : asked.back().prompt));
  }
  {
    sqlite3* h = MainDb.handle();
    // Set before the transaction opens, since SQLite does not allow this change inside one.
    exec(h, "PRAGMA synchronous = OFF");
    // One transaction for all rows spares SQLite a commit for each of them. An exception from
    // fill() leaves this block before the commit.
    dao::Transaction tx(MainDb);
    Generator(h, size).fill();
    tx.commit();
  }
}

}  // namespace

QString defaultCentreDatabasePath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("karvo_centre.yex"));
}

QString centreOfYears(int years) {
  if (years == 5) return ensureCentreDatabase(defaultCentreDatabasePath());
  CentreSize size;
  // The counts follow the years, so the yearly load stays about the same: 100,000 become 40,000
  // for two years. Multiplying before dividing keeps the fraction. `others` is not scaled here.
  for (int* n : {&size.clients, &size.cards, &size.works, &size.accounts, &size.stockMovements}) *n = *n * years / 5;
  size.years = years;
  // Every such period ends with 2025: two years begin in 2024, ten in 2016.
  size.firstYear = 2026 - years;
  return ensureCentreDatabase(
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("karvo_centre_%1y.yex").arg(years)), size);
}

QString ensureCentreDatabase(const QString& path, const CentreSize& size) {
  // The maker writes to the path it is handed, `to`, and not to `path`. It holds `size` by
  // reference, so it may run only while this call lasts.
  return generatedFile(path, sizeMark(size), [&size](const QString& to) { generate(to, size); });
}

}  // namespace bench
