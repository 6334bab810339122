#include "exchange/SiteClearing.h"

#include "Odbc.h"
#include "foundation/Operation.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"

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
    // may quote it back.
    QString text = e.description();
    text.replace(database, QStringLiteral("***"));
    vb::showError(vb::Error(e.number(), text, e.source()), QStringLiteral("Удаление информации на сайте "));
  }
}
