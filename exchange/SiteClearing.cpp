#include "exchange/SiteClearing.h"

#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "Odbc.h"
#include "foundation/Operation.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"

namespace {

// How many characters of a secret's start make a cut form of it worth blotting.
constexpr qsizetype kShortestCut = 4;

// The forms of a secret a driver may echo. Blanks around it are left in the text: they
// tell nothing.
QStringList SecretForms(const QString& secret) {
  const QString core = secret.trimmed();
  QString escaped = core;
  escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")).replace(u'"', QStringLiteral("\\\""));
  QString doubled = core;
  doubled.replace(u'\'', QStringLiteral("''"));
  QString braced = core;
  braced.replace(u'}', QStringLiteral("}}"));
  QStringList forms{core, escaped, doubled, braced, QString::fromLatin1(QUrl::toPercentEncoding(core))};
  forms.removeDuplicates();
  return forms;
}

}  // namespace

QString WithoutSecret(const QString& text, const QString& secret) {
  if (secret.trimmed().isEmpty()) return text;
  // Which characters of the text belong to a form of the secret, or to its start.
  std::vector<bool> hidden(static_cast<std::size_t>(text.size()), false);
  for (const QString& form : SecretForms(secret)) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      qsizetype n = 0;
      while (n < form.size() && i + n < text.size() &&
             text.at(i + n).toCaseFolded() == form.at(n).toCaseFolded())
        ++n;
      if (n == form.size() || n >= kShortestCut)
        std::fill_n(hidden.begin() + i, n, true);
    }
  }
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!hidden[static_cast<std::size_t>(i)])
      out += text.at(i);
    else if (i == 0 || !hidden[static_cast<std::size_t>(i - 1)])
      out += QStringLiteral("***");
  }
  return out;
}

QString SiteConnectionString(const QString& database, const QString& dataSource, const QString& server) {
  return QStringLiteral("DATABASE=") + odbc::attributeValue(database) + QStringLiteral(";DSN=") +
         odbc::attributeValue(dataSource) + QStringLiteral(";OPTION=0;PORT=0;SERVER=") + odbc::attributeValue(server);
}

void WWWClearSite(bool ask) {
  if (ask && vb::MsgBox(QStringLiteral("Подтверждаете удаление информации на сайте?"),
                        vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2,
                        QStringLiteral("Последний обмен: ") + ReadParTotal(27, vb::Variant(QString()))) != vb::vbYes)
    return;
  StatSetInfor(QStringLiteral("Подключение к базе данных на сайте компании"));
  const std::vector<QString> s = ReadParsTotal({{29, QString()}, {30, QString()}, {31, QString()}});
  const QString& database = s[0];
  const QString& server = s[1];
  const QString& dataSource = s[2];
  if (database.trimmed().size() < 2 || server.trimmed().size() < 2 || dataSource.trimmed().size() < 2) {
    StatClearStatus();
    return;
  }
  odbc::Connection site;
  try {
    // The route starts again from the beginning once the site is empty; the ids stay
    // reset even when the clearing fails after this.
    InOneTransaction([] {
      for (std::int16_t n = 20; n <= 23; ++n) WriteParTotal(n, QStringLiteral("0"));
      return true;
    });
    site.open(SiteConnectionString(database, dataSource, server));
    StatSetInfor(QStringLiteral("Очистка данных"));
    StatClearStatus();
    for (const char* table : {"karvo_searchlog", "karvo_spectype", "karvo_cartmodels", "karvo_carthistory"})
      site.execute(QStringLiteral("TRUNCATE TABLE ") + QString::fromLatin1(table));
    site.close();
    vb::MsgBox(QStringLiteral("Информация удалена!"), vb::vbInformation, vb::appTitle());
  } catch (const vb::Error& e) {
    site.close();
    StatClearStatus();
    if (!ask) return;
    // The database's name is the common server's password too: the driver's message
    // may quote it back, trimmed, escaped or cut.
    vb::showError(vb::Error(e.number(), WithoutSecret(e.description(), database), e.source()),
                  QStringLiteral("Удаление информации на сайте "));
  }
}
