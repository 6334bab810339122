#include "exchange/PageViewLog.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

#include "Dialogs.h"
#include "HTTPClass.h"
#include "Recordset.h"
#include "RussianText.h"
#include "VbError.h"
#include "exchange/WebExchange.h"
#include "exchange/WebServer.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"
#include "foundation/Settings.h"
#include "foundation/Splash.h"
#include "foundation/StatusLine.h"

namespace {

struct LookUp {
  std::int32_t logId = 0;
  vb::Date date;
  QString text;
  QString ip;
  std::int32_t card = 0;  // the matched card, 0 for none
};

std::vector<LookUp> ReadLog(const QString& answer) {
  std::vector<LookUp> out;
  QSet<std::int32_t> seen;
  const QStringList pieces = answer.split(u'$');
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
    const QStringList f = pieces[i].split(u'|');
    if (f.size() < 4) continue;
    bool ok = false;
    const qlonglong id = f[0].trimmed().toLongLong(&ok);
    if (!ok || id < INT32_MIN || id > INT32_MAX) continue;
    const std::optional<vb::Date> date = vb::Date::parse(f[1].trimmed());
    if (!date || !date->inRange()) continue;
    // The same look-up twice in one log is one look-up.
    if (seen.contains(static_cast<std::int32_t>(id))) continue;
    seen.insert(static_cast<std::int32_t>(id));
    out.push_back({static_cast<std::int32_t>(id), *date, f[2].trimmed(), f[3].trimmed(), 0});
  }
  return out;
}

// Finds each look-up's card: a card whose barcode (serial) is the text itself, else the
// one of lowest id whose barcode ends with it, for all the log's texts in one pass over
// the cards. Letters compare without case, as the database compares them: a client
// types "tst000123" for the label's TST000123.
void MatchCards(std::vector<LookUp>& log, const QString& table, const QString& field) {
  const QString id = table + QStringLiteral(".ID"), key = table + u'.' + field;
  QHash<QString, std::int32_t> exact;
  std::vector<QString> texts;
  for (const LookUp& l : log)
    if (!l.text.isEmpty()) texts.push_back(l.text);
  for (std::size_t from = 0; from < texts.size(); from += 200) {
    const std::size_t n = std::min<std::size_t>(200, texts.size() - from);
    QString marks;
    dao::Params params;
    for (std::size_t i = 0; i < n; ++i) {
      marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
      params.emplace_back(texts[from + i]);
    }
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IN (%4)").arg(id, key, table, marks),
                                             dao::dbOpenSnapshot, 0, params);
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString code = vb::text::folded(rs.Fields(1).Value().toString());
      const std::int32_t card = rs.Fields(0).Value().toLong();
      auto it = exact.find(code);
      if (it == exact.end() || card < *it) exact.insert(code, card);
    }
  }
  QHash<QString, std::int32_t> endings;  // folded text -> card, filled by the pass
  QSet<qsizetype> lengths;
  for (LookUp& l : log) {
    if (l.text.isEmpty()) continue;
    const QString text = vb::text::folded(l.text);
    if (auto it = exact.find(text); it != exact.end()) {
      l.card = *it;
    } else {
      endings.insert(text, 0);
      lengths.insert(text.size());
    }
  }
  if (!endings.isEmpty()) {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 Is Not Null ORDER BY %1").arg(id, key, table), dao::dbOpenSnapshot);
    qsizetype left = endings.size();
    for (; left > 0 && !rs.Eof(); rs.MoveNext()) {
      const QString code = vb::text::folded(rs.Fields(1).Value().toString());
      for (const qsizetype len : lengths) {
        if (code.size() < len) continue;
        auto it = endings.find(code.right(len));
        if (it != endings.end() && *it == 0) {
          *it = rs.Fields(0).Value().toLong();
          --left;
        }
      }
    }
    for (LookUp& l : log)
      if (l.card == 0 && !l.text.isEmpty()) l.card = endings.value(vb::text::folded(l.text));
  }
}

// Shared setting 58: the tWWW row of the last apparatus look-up reported back; the
// apparatus rows above it are still to be reported.
constexpr std::int16_t kReportedSetting = 58;
constexpr std::int16_t kApparatus = 10;

// The time the reports of one exchange may take in all (each request within its own
// time limit besides); a test shortens it.
qint64 g_reportBackMs = 2 * 60 * 1000;

// Stores the matched look-ups that tWWW does not hold yet, all in one transaction; the
// ones stored.
std::vector<std::int32_t> StoreLog(const std::vector<LookUp>& log, std::int16_t typeDoc) {
  std::vector<std::int32_t> stored;
  InOneTransaction([&] {
    stored.clear();
    // The first apparatus look-ups stored under the mark start it after the rows already
    // there, which went to the server when they were stored.
    if (typeDoc == kApparatus && !SharedSettingNumber(kReportedSetting)) {
      dao::Recordset last = MainDb.OpenRecordset(QStringLiteral("SELECT Max(tWWW.Id) FROM tWWW"), dao::dbOpenSnapshot);
      const vb::Variant highest = last.Eof() ? vb::Variant() : last.Fields(0).Value();
      WriteParTotal(kReportedSetting, QString::number(highest.isNull() || highest.isEmpty() ? 0 : highest.toLong()));
    }
    QSet<std::int32_t> known;
    std::vector<const LookUp*> matched;
    for (const LookUp& l : log)
      if (l.card != 0) matched.push_back(&l);
    for (std::size_t from = 0; from < matched.size(); from += 200) {
      const std::size_t n = std::min<std::size_t>(200, matched.size() - from);
      QString marks;
      dao::Params params;
      for (std::size_t i = 0; i < n; ++i) {
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
        params.emplace_back(matched[from + i]->logId);
      }
      dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT tWWW.Log_id FROM tWWW WHERE tWWW.Log_id IN (%1)").arg(marks),
                                               dao::dbOpenSnapshot, 0, params);
      for (; !rs.Eof(); rs.MoveNext()) known.insert(rs.Fields(0).Value().toLong());
    }
    for (const LookUp* l : matched) {
      if (known.contains(l->logId)) continue;
      MainDb.Execute(QStringLiteral("INSERT INTO tWWW ( Id_main, [Date], IP, Log_id, TypeDoc ) VALUES ( ?, ?, ?, ?, ? )"),
                     0, {vb::Variant(l->card), vb::Variant(l->date), vb::Variant(l->ip.left(100)), vb::Variant(l->logId),
                         vb::Variant(typeDoc)});
      stored.push_back(l->logId);
    }
    return true;
  });
  return stored;
}

// Reports the apparatus look-ups stored and not yet reported back to the server, in the
// order stored, on the exchange's connection: each request carries the look-up's log id
// in its field ID (the site's script takes one a request). The first request that
// fails, or the end of the time the reports may take, stops them; the mark moves past
// the ones sent, and the rest go with the next exchange.
void ReportBack(HTTPClass& http) {
  const std::optional<std::int32_t> mark = SharedSettingNumber(kReportedSetting);
  if (!mark) return;
  std::vector<std::pair<std::int32_t, std::int32_t>> pending;  // the row and its log id
  {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT tWWW.Id, tWWW.Log_id FROM tWWW WHERE tWWW.TypeDoc = ? AND tWWW.Id > ? ORDER BY tWWW.Id"),
        dao::dbOpenSnapshot, 0, {vb::Variant(kApparatus), vb::Variant(*mark)});
    for (; !rs.Eof(); rs.MoveNext()) pending.emplace_back(rs.Fields(0).Value().toLong(), rs.Fields(1).Value().toLong());
  }
  QElapsedTimer clock;
  clock.start();
  std::int32_t reported = *mark;
  for (const auto& [row, logId] : pending) {
    if (clock.elapsed() >= g_reportBackMs) break;
    http.setFIELDS(QStringLiteral("ID"), QString::number(logId));
    QString method = QStringLiteral("POST");
    WWWAnswer = http.SendRequest(QStringLiteral("/upload/uploader_visit_app_send.php"), method, QString(), true,
                                 kShortAnswerLimit);
    if (http.lastFailure() != HTTPClass::Failure::None) break;
    reported = row;
  }
  if (reported == *mark) return;
  // Another workstation's exchange may have moved the mark further meanwhile.
  InOneTransaction([&] {
    if (SharedSettingNumber(kReportedSetting).value_or(0) < reported)
      WriteParTotal(kReportedSetting, QString::number(reported));
    return true;
  });
}

std::int32_t ReadAndStore(const QString& answer, bool apparatus) {
  std::int32_t count = 0;
  try {
    std::vector<LookUp> log = ReadLog(answer);
    if (apparatus)
      MatchCards(log, QStringLiteral("AppCards"), QStringLiteral("Serial"));
    else
      MatchCards(log, QStringLiteral("CartCards"), QStringLiteral("BarCode"));
    const std::vector<std::int32_t> stored = StoreLog(log, apparatus ? kApparatus : 9);
    count = static_cast<std::int32_t>(stored.size());
    // Apparatus look-ups are reported back once stored, so that the site shows the
    // owner that the centre has seen them.
    if (apparatus && WWWHttp) ReportBack(*WWWHttp);
  } catch (const vb::Error& e) {
    vb::MsgBox(e.description() + u' ' + QString::number(e.number()), vb::vbCritical,
               apparatus ? QStringLiteral("WWW:SetLogDataApp") : QStringLiteral("WWW:SetLogDataCart"));
    count = 0;
  }
  SplashInfor((apparatus ? QStringLiteral("Принято просмотров аппаратов: ") : QStringLiteral("Принято просмотров картриджей: ")) +
              QString::number(count));
  KeepWindowsAnswering();
  return count;
}

}  // namespace

std::int32_t SetLogDataCart(const QString& answer) { return ReadAndStore(answer, false); }

std::int32_t SetLogDataApp(const QString& answer) { return ReadAndStore(answer, true); }

void ReportViewsBack() {
  if (!WWWHttp) return;
  try {
    ReportBack(*WWWHttp);
  } catch (const vb::Error& e) {
    vb::MsgBox(e.description() + u' ' + QString::number(e.number()), vb::vbCritical, QStringLiteral("WWW:SetLogDataApp"));
  }
}

void SetReportBackTime(qint64 milliseconds) { g_reportBackMs = milliseconds; }
