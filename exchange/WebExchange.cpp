#include "exchange/WebExchange.h"

#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "Dialogs.h"
#include "HTTPClass.h"
#include "Recordset.h"
#include "VbError.h"
#include "exchange/PageViewLog.h"
#include "exchange/WebServer.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Operation.h"
#include "foundation/Settings.h"
#include "foundation/Splash.h"
#include "foundation/StatusLine.h"

HTTPClass* WWWHttp = nullptr;
QString WWWAnswer;

namespace {

constexpr int kBatch = 100;

// Why the running exchange cannot be done: it stops at once, and setting 30 goes back.
struct ExchangeFailed {
  QString reason;
  bool connectionLost = false;
};

void errorBox(const vb::Error& e, const QString& title) {
  vb::MsgBox(e.description() + u' ' + QString::number(e.number()), vb::vbCritical, title);
}

// A text value of a record: a "|" or "$" inside it would cut the record on the server.
QString textValue(const vb::Variant& v, const QString& ifNull = QString()) {
  if (v.isNull()) return ifNull;
  QString s = v.toString();
  s.replace(u'|', u' ');
  s.replace(u'$', u' ');
  return s;
}

QString dateValue(const std::optional<vb::Date>& d) {
  if (!d || !d->inRange()) return QStringLiteral("00000000");
  return QStringLiteral("%1%2%3").arg(d->year(), 4, 10, QChar(u'0')).arg(d->month(), 2, 10, QChar(u'0')).arg(d->day(), 2, 10, QChar(u'0'));
}

QString dateValue(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return dateValue(std::optional<vb::Date>());
  if (v.isDate()) return dateValue(std::optional<vb::Date>(v.toDate()));
  return dateValue(vb::Date::parse(v.toString().trimmed()));
}

QString numberValue(const vb::Variant& v, const QString& ifNull) {
  if (v.isNull() || !v.isNumeric()) return ifNull;
  return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
}

QString longValue(const vb::Variant& v, const QString& ifNull = QString()) {
  if (v.isNull()) return ifNull;
  return QString::number(v.toLong());
}

// The rows of one step read into records before any request goes, so that no read of
// the main database is held open while the server answers.
std::vector<QString> ReadRecords(const QString& sql, const dao::Params& params,
                                 QString (*record)(dao::Recordset&)) {
  std::vector<QString> out;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  for (; !rs.Eof(); rs.MoveNext()) out.push_back(record(rs));
  return out;
}

QString ModelRecord(dao::Recordset& rs) {
  return longValue(rs.Fields(0).Value()) + u'|' + textValue(rs.Fields(1).Value()) + u'$';
}

QString CartCardRecord(dao::Recordset& rs) {
  return longValue(rs.Fields(0).Value()) + u'|' + longValue(rs.Fields(1).Value()) + u'|' + textValue(rs.Fields(2).Value()) +
         u'|' + dateValue(rs.Fields(3).Value()) + u'$';
}

QString AppCardRecord(dao::Recordset& rs) {
  return longValue(rs.Fields(0).Value()) + u'|' + longValue(rs.Fields(1).Value()) + u'|' + textValue(rs.Fields(2).Value()) + u'$';
}

QString CartWorkRecord(dao::Recordset& rs) {
  return longValue(rs.Fields(0).Value()) + u'|' + longValue(rs.Fields(1).Value()) + u'|' + dateValue(rs.Fields(2).Value()) + u'|' +
         textValue(rs.Fields(3).Value(), QStringLiteral("-")) + u'|' + dateValue(rs.Fields(4).Value()) + u'|' +
         numberValue(rs.Fields(5).Value(), QStringLiteral("0")) + u'|' + numberValue(rs.Fields(6).Value(), QStringLiteral("0")) + u'$';
}

QString RepairRecord(dao::Recordset& rs) {
  return longValue(rs.Fields(0).Value()) + u'|' + longValue(rs.Fields(1).Value()) + u'|' + dateValue(rs.Fields(2).Value()) + u'|' +
         textValue(rs.Fields(3).Value(), QStringLiteral("-")) + u'|' + longValue(rs.Fields(4).Value(), QStringLiteral("0")) + u'|' +
         dateValue(rs.Fields(5).Value()) + u'$';
}

QString joined(const std::vector<QString>& records) {
  QString out;
  for (const QString& r : records) out += r;
  return out;
}

QString DeletionRecord(dao::Recordset& rs) { return longValue(rs.Fields(0).Value()) + u'$'; }

struct ModelStep {
  const char* name;  // the step's name, the title of its error box
  const char* script;
  const char* table;
  const char* startText;
  const char* resultText;
};

struct CardStep {
  const char* name;
  const char* script;
  const char* select;  // the rows: SynhAdd > ? OR (SynhUpd > ? AND the card has its code)
  QString (*record)(dao::Recordset&);
  std::int16_t deletedType;  // DocsDelete.DocType of the step's deletions
  const char* startText;     // nullptr: none
  const char* caption;
  const char* deletionText;  // nullptr: none
  const char* resultText;
};

const ModelStep kModelSteps[] = {
    {"mdWWW: SendCartModels", "/upload/uploader_mod.php", "CartModels", "Передача моделей картриджей",
     "Обновлено моделей картриджей: "},
    {"mdWWW: SendAppModels", "/upload/uploader_mod_app.php", "AppModels", "Передача моделей аппаратов",
     "Обновлено моделей аппаратов: "},
    {"mdWWW: SendAppStates", "/upload/uploader_state_app.php", "AppState", "Передача состояний ремонтов",
     "Обновлено состояний ремонтов: "},
};

// Each step reads only the fields its records send, on the indexes of SynhAdd and
// SynhUpd: an exchange with little changed reads little.
const CardStep kCardSteps[] = {
    {"mdWWW:SendCartCards", "/upload/uploader_cart.php",
     "SELECT CartCards.ID, CartCards.Model, CartCards.BarCode, CartCards.DatePlan FROM CartCards "
     "WHERE CartCards.SynhAdd > ? OR (CartCards.SynhUpd > ? AND Len(CartCards.BarCode) > 0)",
     &CartCardRecord, 9, "Передача карт картриджей", "Карты картриджей:", "Запись информации об удалении карт картриджей",
     "Обновлено карт картриджей: "},
    {"mdWWW:SendAppCards", "/upload/uploader_app.php",
     "SELECT AppCards.ID, AppCards.Model, AppCards.Serial FROM AppCards "
     "WHERE AppCards.SynhAdd > ? OR (AppCards.SynhUpd > ? AND Len(AppCards.Serial) > 0)",
     &AppCardRecord, 10, "Передача карт аппаратов", "Карты аппаратов:", nullptr, "Обновлено карт аппаратов: "},
    {"SendCartWorks", "/upload/uploader_cartt.php",
     "SELECT CartCardsTable.Id_main, CartCardsTable.Id, CartCardsTable.FirstDate, TovarsSpecType.Name AS Work, "
     "CartCardsTable.LastDate, CartCardsTable.Weight, CartCardsTable.WeightInp "
     "FROM ((CartCardsTable INNER JOIN CartCards ON CartCards.ID = CartCardsTable.Id_main) "
     "LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) "
     "LEFT JOIN TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id "
     "WHERE CartCardsTable.SynhAdd > ? OR (CartCardsTable.SynhUpd > ? AND Len(CartCards.BarCode) > 0)",
     &CartWorkRecord, 12, "Передача состава карт картриджей", "Работы над картриджами:", "Запись информации об удалении работ",
     "Обновлено работ картриджей: "},
    {"SendServiceWorks", "/upload/uploader_appt.php",
     "SELECT AppRepair.Cart, AppRepair.Id, AppRepair.DateFirst, AppRepair.Remark, AppRepair.Id_state, AppRepair.DateLast "
     "FROM AppCards INNER JOIN AppRepair ON AppCards.ID = AppRepair.Cart "
     "WHERE AppRepair.SynhAdd > ? OR (AppRepair.SynhUpd > ? AND Len(AppCards.Serial) > 0)",
     &RepairRecord, 18, nullptr, "Работы над аппаратами:", "Запись информации об удалении работ", "Обновлено работ аппаратов: "},
};

class Exchange {
 public:
  // from: the rows marked above it are sent.
  Exchange(HTTPClass& http, std::int32_t siteId, std::int32_t from)
      : http_(http), siteId_(siteId), from_(from), attempt_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

  void run() {
    for (const ModelStep& s : kModelSteps) sendModels(s);
    for (const CardStep& s : kCardSteps) sendCards(s);
  }

  std::int32_t total() const { return total_; }

  // POSTs the fields set and adds the number the server answers to the step's count;
  // anything but a number fails the exchange.
  void post(const QString& script, std::int32_t& stepCount) {
    KeepWindowsAnswering();
    QString method = QStringLiteral("POST");
    http_.setRequestId(attempt_ + u'-' + QString::number(++requests_));
    WWWAnswer = http_.SendRequest(script, method, QString(), true, kShortAnswerLimit);
    if (http_.lastFailure() != HTTPClass::Failure::None)
      throw ExchangeFailed{script + QStringLiteral(": ") + http_.lastReason(),
                           http_.lastFailure() == HTTPClass::Failure::Connection};
    bool ok = false;
    const qlonglong n = WWWAnswer.trimmed().toLongLong(&ok);
    if (!ok) throw ExchangeFailed{script + QStringLiteral(": ответ сервера не число"), false};
    stepCount += static_cast<std::int32_t>(n);
  }

 private:
  dao::Params marks() const { return {vb::Variant(from_), vb::Variant(from_)}; }

  void sendModels(const ModelStep& s) {
    SplashInfor(QString::fromUtf8(s.startText));
    KeepWindowsAnswering();
    std::int32_t count = 0;
    try {
      const QString table = QString::fromLatin1(s.table);
      const std::vector<QString> records =
          ReadRecords(QStringLiteral("SELECT %1.Id, %1.Name FROM %1 WHERE %1.SynhAdd > ? OR %1.SynhUpd > ?").arg(table), marks(),
                      &ModelRecord);
      if (!records.empty()) {
        http_.setFIELDS(QStringLiteral("ID"), QString::number(siteId_));
        http_.setFIELDS(QStringLiteral("DATA"), joined(records));
        post(QString::fromLatin1(s.script), count);
      }
    } catch (const vb::Error& e) {
      errorBox(e, QString::fromLatin1(s.name));
      throw ExchangeFailed{QString::fromLatin1(s.name) + QStringLiteral(": ") + e.description(), false};
    }
    SplashInfor(QString::fromUtf8(s.resultText) + QString::number(count));
    total_ += count;
  }

  void sendBatch(const QString& script, const QString& act, const QString& data, std::int32_t& count) {
    http_.setFIELDS(QStringLiteral("ID"), QString::number(siteId_));
    http_.setFIELDS(QStringLiteral("ACT"), act);
    http_.setFIELDS(QStringLiteral("DATA"), data);
    post(script, count);
  }

  void sendCards(const CardStep& s) {
    if (s.startText) SplashInfor(QString::fromUtf8(s.startText));
    KeepWindowsAnswering();
    const QString script = QString::fromLatin1(s.script);
    std::int32_t count = 0;
    try {
      const std::vector<QString> records = ReadRecords(QString::fromUtf8(s.select), marks(), s.record);
      if (!records.empty()) StatInitMeter(QString::fromUtf8(s.caption), static_cast<std::int32_t>(records.size()));
      QString batch;
      int inBatch = 0;
      for (std::size_t i = 0; i < records.size(); ++i) {
        batch += records[i];
        if (++inBatch == kBatch || i + 1 == records.size()) {
          StatUpdateMeter(static_cast<std::int32_t>(std::min<std::size_t>(i + 1, 32000)));
          sendBatch(script, QStringLiteral("UPDATE"), batch, count);
          batch.clear();
          inBatch = 0;
        }
      }
      StatClearMeter();
      StatClearStatus();
      const std::vector<QString> deleted =
          ReadRecords(QStringLiteral("SELECT DocsDelete.DocId FROM DocsDelete WHERE DocsDelete.SynhDel > ? AND DocsDelete.DocType = ?"),
                      {vb::Variant(from_), vb::Variant(s.deletedType)}, &DeletionRecord);
      if (!deleted.empty()) {
        if (s.deletionText) StatSetInfor(QString::fromUtf8(s.deletionText));
        sendBatch(script, QStringLiteral("DELETE"), joined(deleted), count);
        StatClearStatus();
      }
    } catch (const vb::Error& e) {
      errorBox(e, QString::fromLatin1(s.name));
      throw ExchangeFailed{QString::fromLatin1(s.name) + QStringLiteral(": ") + e.description(), false};
    }
    SplashInfor(QString::fromUtf8(s.resultText) + QString::number(count));
    total_ += count;
  }

  HTTPClass& http_;
  std::int32_t siteId_;
  std::int32_t from_;
  std::int32_t total_ = 0;
  // Every upload of this exchange goes with an id of its own: this exchange's, a dash
  // and its number.
  QString attempt_;
  int requests_ = 0;
};

// Fetches the page views on the object of the login or of the exchange: the request
// carries the fields already set on it.
void FetchPageViews(HTTPClass& http) {
  struct Log {
    const char* script;
    std::int32_t (*store)(const QString&);
  };
  for (const Log log : {Log{"/upload/uploader_visit.php", &SetLogDataCart}, Log{"/upload/uploader_visit_app.php", &SetLogDataApp}}) {
    QString method = QStringLiteral("GET");
    WWWAnswer = http.SendRequest(QString::fromLatin1(log.script), method, QString(), true, kPageViewsLimit);
    const bool fetched = http.lastFailure() == HTTPClass::Failure::None;
    if (fetched && WWWAnswer.trimmed().size() > 1) log.store(WWWAnswer);
    // The apparatus look-ups an earlier exchange did not report go with this one, new
    // look-ups or none.
    else if (fetched && log.store == &SetLogDataApp) ReportViewsBack();
  }
  KeepWindowsAnswering();
}

// Sets WWWHttp for the life of the object, and clears it after, on failure too.
class CurrentHttp {
 public:
  explicit CurrentHttp(HTTPClass& http) { WWWHttp = &http; }
  ~CurrentHttp() {
    if (WWWHttp) WWWHttp->CloseHTTP();
    WWWHttp = nullptr;
  }
  CurrentHttp(const CurrentHttp&) = delete;
  CurrentHttp& operator=(const CurrentHttp&) = delete;
};

// Shared setting 57: every row marked at or below it is on the server, as the server
// confirmed.
constexpr std::int16_t kConfirmedSetting = 57;

// The numbers of one exchange: setting 30 as it started (what is changed from now on is
// marked above it plus 1), and the mark above which it sends.
struct ExchangeNumbers {
  std::int32_t start = 0;
  std::int32_t from = 0;
};

// Reads both and raises setting 30 by 1 (a text that is not a number counts as 0) in one
// short transaction. The exchange sends from the confirmed mark, or from setting 30 when
// that is lower (lowered in the options to send again), and the confirmed mark comes
// down to it at once, so that a lowering is kept should this exchange die.
ExchangeNumbers StartNumbers() {
  ExchangeNumbers n;
  const Outcome o = InOneTransaction([&] {
    n.start = SharedSettingNumber(30).value_or(0);
    n.from = std::min(SharedSettingNumber(kConfirmedSetting).value_or(n.start), n.start);
    WriteParTotal(30, QString::number(n.start + 1));
    WriteParTotal(kConfirmedSetting, QString::number(n.from));
    return true;
  });
  if (!o.done) throw vb::Error(3000, QStringLiteral("Не удалось записать номер синхронизации"));
  return n;
}

// The server confirmed every request: whatever was marked up to setting 30's raised value
// is on it. Another workstation's exchange that moved the mark meanwhile leaves the
// lower of the two.
void FinishDone(const ExchangeNumbers& n, std::int32_t total) {
  InOneTransaction([&] {
    const std::optional<std::int32_t> now = SharedSettingNumber(kConfirmedSetting);
    const std::int32_t confirmed = !now || *now == n.from ? n.start + 1 : std::min(*now, n.start + 1);
    WriteParTotal(kConfirmedSetting, QString::number(confirmed));
    AppendJournalRow(n.start, 13, QStringLiteral("Обмен с сайтом.Передано записей: ") + QString::number(total));
    return true;
  });
}

// A failed exchange gives setting 30 back to the number it started from, unless someone
// set it lower meanwhile; the confirmed mark stays where it was, so that everything the
// server did not confirm goes with the next exchange.
void FinishFailed(const ExchangeNumbers& n, std::int32_t total, const QString& reason) {
  InOneTransaction([&] {
    const std::optional<std::int32_t> now = SharedSettingNumber(30);
    if (!now || *now > n.start) WriteParTotal(30, QString::number(n.start));
    AppendJournalRow(n.start, 13,
                     QStringLiteral("Обмен с сайтом не завершен: ") + reason + QStringLiteral(". Передано записей: ") +
                         QString::number(total));
    return true;
  });
}

}  // namespace

std::int32_t WWWLogin() {
  std::int32_t siteId = 0;
  HTTPClass http;
  CurrentHttp current(http);
  try {
    if (!http.OpenHTTP(WWWServer, 80, WWWLoginName, WWWPassword)) {
      vb::MsgBox(QStringLiteral("Не удалось установить связь с интернет - сервером!"), vb::vbInformation);
      return -1;
    }
    dao::Recordset org = MainDb.OpenRecordset(
        QStringLiteral("SELECT TOP 1 Organization.Name, Organization.Adress, Organization.Phones, Organization.IdBarCode FROM Organization"),
        dao::dbOpenSnapshot);
    if (!org.Eof()) {
      http.setFIELDS(QStringLiteral("NAME"), textValue(org.Fields(0).Value()));
      http.setFIELDS(QStringLiteral("ADR"), textValue(org.Fields(1).Value()));
      http.setFIELDS(QStringLiteral("PHN"), textValue(org.Fields(2).Value()));
      http.setFIELDS(QStringLiteral("BC"), textValue(org.Fields(3).Value()));
      // The access password goes in the login's fields only: never to the journal nor a box.
      http.setFIELDS(QStringLiteral("PASS"), ReadParTotal(29, QString()).trimmed());
    }
    org.Close();
    QString method = QStringLiteral("POST");
    WWWAnswer = http.SendRequest(QStringLiteral("/upload/uploader_log.php"), method, QString(), true, kShortAnswerLimit);
    // A server that cannot be reached, or fails with an error page, has not refused the
    // organisation: the worker is told about the connection, not about the account.
    if (http.lastFailure() != HTTPClass::Failure::None) {
      vb::MsgBox(QStringLiteral("Не удалось установить связь с интернет - сервером!\nПричина: ") + http.lastReason(),
                 vb::vbInformation);
      return -1;
    }
    bool ok = false;
    const qlonglong id = WWWAnswer.trimmed().toLongLong(&ok);
    if (!ok || id < 1 || id > INT32_MAX) return 0;
    siteId = static_cast<std::int32_t>(id);
    FetchPageViews(http);
  } catch (const vb::Error& e) {
    errorBox(e, QStringLiteral("Work:WWWLogin"));
  }
  return siteId;
}

void SynhroWithInetServer(bool silent) {
  // Background mode closes the main database: nothing to send from, nothing to store.
  if (!MainDb.isOpen()) return;
  // The windows repaint while the server answers: the menu or the timer may ask for an
  // exchange meanwhile, which waits for the next time.
  static bool running = false;
  if (running) return;
  running = true;
  struct NotRunning {
    ~NotRunning() { running = false; }
  } notRunning;
  if (!silent && vb::MsgBox(QStringLiteral("Подтверждаете синхронизацию данных с интернет - сервером?"),
                            vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
    return;
  try {
    SplashJob splash(QStringLiteral("Обмен данными"), QStringLiteral("Авторизация"));
    KeepWindowsAnswering();
    HTTPClass::setPump(&KeepWindowsAnswering);
    struct PumpOff {
      ~PumpOff() { HTTPClass::setPump(nullptr); }
    } pumpOff;

    const bool ownServer = WWWServer != CommonWebServerHost();
    const std::int32_t siteId = ownServer ? 1 : WWWLogin();
    if (siteId < 1) {
      if (siteId == 0)
        vb::MsgBox(QStringLiteral("Обратитесь к службе технической поддержки Karvo 3.1!\nВаша организация не имеет учетной записи на "
                                  "интернет-сервере!"),
                   vb::vbInformation, WWWServer);
      StatClearMeter();
      StatClearStatus();
      return;
    }

    const ExchangeNumbers numbers = StartNumbers();
    std::int32_t total = 0;
    std::optional<ExchangeFailed> failed;
    {
      HTTPClass http;
      CurrentHttp current(http);
      try {
        if (!http.OpenHTTP(WWWServer, 80, WWWLoginName, WWWPassword)) throw ExchangeFailed{QStringLiteral("адрес сервера"), true};
        Exchange exchange(http, siteId, numbers.from);
        try {
          exchange.run();
        } catch (...) {
          total = exchange.total();
          throw;
        }
        total = exchange.total();
        // The common server's page views came with the login.
        if (ownServer) FetchPageViews(http);
      } catch (const ExchangeFailed& f) {
        failed = f;
      }
    }
    if (failed) {
      FinishFailed(numbers, total, failed->reason);
      if (failed->connectionLost)
        vb::MsgBox(QStringLiteral("Обрыв связи!"), vb::vbInformation);
      else if (!silent)
        vb::MsgBox(QStringLiteral("Обмен данными не завершен! Изменения будут переданы при следующем обмене.\nПричина: ") +
                       failed->reason,
                   vb::vbInformation);
    } else {
      FinishDone(numbers, total);
      if (!silent) vb::MsgBox(QStringLiteral("Обмен данными завершен!"), vb::vbInformation);
    }
  } catch (const vb::Error& e) {
    errorBox(e, QStringLiteral("Work:SynhroWithInetServer "));
  }
  StatClearMeter();
  StatClearStatus();
}
