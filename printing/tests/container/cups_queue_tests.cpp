// The one test through a real print queue: the CUPS scheduler with the queue "PDF" of
// cups-pdf (scripts/start-cups.sh starts both in CI). A three-page report printed there
// comes out as three PDF files, one a job of one page, in the order of the pages. Where
// no scheduler runs, or it has no such queue, the test says "skipped: no CUPS".
#include <pwd.h>
#include <unistd.h>

#include <QDateTime>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "ContainerFixture.h"
#include "CupsPrinters.h"
#include "PdfTools.h"

namespace {

using namespace containertest;

const QString kQueue = QStringLiteral("PDF");

// Where cups-pdf writes this user's jobs: its "Out" setting, ${HOME} and ${USER} read
// from the user's account as cups-pdf reads them.
QString cupsPdfFolder() {
  const passwd* pw = getpwuid(getuid());
  const QString home = pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath();
  const QString user = pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
  QString out = QStringLiteral("${HOME}/PDF");
  QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
  if (conf.open(QIODevice::ReadOnly)) {
    static const QRegularExpression line(QStringLiteral("^\\s*Out\\s+(\\S+)\\s*$"), QRegularExpression::MultilineOption);
    const auto m = line.match(QString::fromLocal8Bit(conf.readAll()));
    if (m.hasMatch()) out = m.captured(1);
  }
  return out.replace(QStringLiteral("${HOME}"), home).replace(QStringLiteral("${USER}"), user);
}

QStringList pdfsIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

int jobNumber(const QString& file) {
  static const QRegularExpression job(QStringLiteral("job_(\\d+)"));
  const auto m = job.match(file);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

TEST_F(ContainerTest, AReportPrintedOnARealQueueComesOutPageByPage) {
  if (!print::cups::schedulerRunning() || !print::cups::optionsOf(kQueue, {"media"}))
    GTEST_SKIP() << "skipped: no CUPS";
  printing::setPrintJobSink({});
  const QString folder = cupsPdfFolder();
  const QStringList before = pdfsIn(folder);

  printing::ReportRequest request;
  request.code = kCode;
  printing::ReportContainer report(request);
  report.MakeReport();
  ASSERT_EQ(report.pages().size(), 3u);
  report.sendToPrinter(kQueue, false);

  // The queue's jobs done, their files are complete.
  const QDateTime until = QDateTime::currentDateTime().addSecs(120);
  while (print::cups::activeJobs(kQueue) > 0 && QDateTime::currentDateTime() < until) QThread::msleep(200);
  ASSERT_EQ(print::cups::activeJobs(kQueue), 0);
  QStringList made;
  for (const QString& f : pdfsIn(folder))
    if (!before.contains(f)) made << f;
  ASSERT_EQ(made.size(), 3) << "in " << folder.toStdString();
  std::sort(made.begin(), made.end(), [](const QString& a, const QString& b) { return jobNumber(a) < jobNumber(b); });
  // cups-pdf makes its file anew through PostScript and Ghostscript: the pages' text stays
  // text, but its letters no longer map back to Unicode, so the page is told by the job's
  // title ("…, лист n"), which the file keeps.
  static const QRegularExpression titleLine(QStringLiteral("^Title:.*\\D(\\d+)\\)?\\s*$"),
                                            QRegularExpression::MultilineOption);
  static const QRegularExpression onePage(QStringLiteral("^Pages:\\s+1\\s*$"), QRegularExpression::MultilineOption);
  for (int i = 0; i < 3; ++i) {
    const QString path = QDir(folder).filePath(made[i]);
    const QString info = pdftools::run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(onePage.match(info).hasMatch()) << info.toStdString();
    EXPECT_EQ(titleLine.match(info).captured(1), QString::number(i + 1)) << info.toStdString();
    EXPECT_FALSE(pdftools::pageTexts(path).value(0).trimmed().isEmpty()) << path.toStdString();
    QFile::remove(path);
  }
}

}  // namespace
