// The one test through a real print queue: the CUPS scheduler with the queue "PDF" of
// cups-pdf (scripts/start-cups.sh starts both in CI). Two workstations printing a
// three-page report on the shared queue at the same moment make two jobs, each the whole
// report with its pages in order: nothing of one falls between the pages of the other.
// Where no scheduler runs, or it has no such queue, the test says "skipped: no CUPS".
#include <pwd.h>
#include <unistd.h>

#include <cups/cups.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "ContainerFixture.h"
#include "CupsPrinters.h"
#include "PdfTools.h"
#include "ZbarReader.h"
#include "testutils.h"
#include "printing/clsBC128.h"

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

// The marks read back from each page of a PDF the queue made, page 1 first. cups-pdf
// makes its file anew through PostScript and Ghostscript, and the letters of its text no
// longer map back to Unicode; a barcode drawn on the page survives as drawn.
QStringList pageMarks(const QString& pdf, const QString& token) {
  QStringList marks;
  QTemporaryDir dir;
  static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"), QRegularExpression::MultilineOption);
  const int pages = pagesLine.match(pdftools::run(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
  for (int n = 1; n <= pages; ++n) {
    const QString image = dir.filePath(QStringLiteral("page%1").arg(n));
    pdftools::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                                QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                                QString::number(n), QStringLiteral("-l"), QString::number(n), pdf, image});
    QString mark = QStringLiteral("?");
    for (const QString& symbol : symbols::decodeSymbols(QImage(image + QStringLiteral(".png"))))
      if (symbol.startsWith(QStringLiteral("CODE-128:") + token)) mark = symbol.mid(9 + token.size());
    marks << mark;
  }
  return marks;
}

TEST_F(ContainerTest, TwoWorkstationsPrintingAtOnceGetTheirDocumentsWholeAndInOrder) {
  if (!print::cups::schedulerRunning() || !print::cups::optionsOf(kQueue, {"media"}))
    GTEST_SKIP() << "skipped: no CUPS";
  printing::setPrintJobSink({});
  // The jobs of this run are told from others' on the same queue by a title of their own.
  const QString token = QStringLiteral("T%1-").arg(QCoreApplication::applicationPid());
  printing::removeReportCodeForTests(kCode);
  printing::ReportCode row;
  row.code = kCode;
  row.document = QStringLiteral("Queue ") + token;
  row.templateName = testreport::kTemplate;
  row.builder = kBuilder;
  row.orientation = printing::Orientation::Landscape;
  printing::addReportCodeForTests(row);
  const QString folder = cupsPdfFolder();
  const QStringList before = pdfsIn(folder);

  printing::ReportRequest request;
  request.code = kCode;
  printing::ReportContainer report(request);
  report.MakeReport();
  ASSERT_EQ(report.pages().size(), 3u);
  // Each workstation marks its pages "<workstation>|<page>" and prints them.
  const std::vector<std::vector<int>> printed = testutils::inProcesses(2, [&](int station) {
    // A workstation has its own connection to the scheduler: the one this process opened
    // above is dropped, not shared by the two forked ones (their requests would cross).
    cupsSetServer(nullptr);
    for (const auto& page : report.pages()) {
      clsBC128 bc;
      bc.setHigth(400);
      bc.PrintBarCodeInShapes(*page, 7400, 1300, token + QStringLiteral("%1|%2").arg(station).arg(page->Tag()));
    }
    report.sendToPrinter(kQueue, false);
    return std::vector<int>{1};
  });
  ASSERT_EQ(printed, (std::vector<std::vector<int>>{{1}, {1}}));

  // The queue's jobs done, their files are complete. The wait is for the scheduler, not
  // a measure of it: a few seconds a job at most, waited for ten times over.
  const QDateTime until = QDateTime::currentDateTime().addSecs(300);
  while (print::cups::activeJobs(kQueue) > 0 && QDateTime::currentDateTime() < until) QThread::msleep(200);
  QStringList documents;
  for (const QString& f : pdfsIn(folder)) {
    if (before.contains(f)) continue;
    const QString path = QDir(folder).filePath(f);
    if (!pdftools::run(QStringLiteral("pdfinfo"), {path}).contains(token)) continue;
    documents << pageMarks(path, token).join(u' ');
    QFile::remove(path);
  }
  documents.sort();
  EXPECT_EQ(documents, (QStringList{QStringLiteral("0|1 0|2 0|3"), QStringLiteral("1|1 1|2 1|3")})) << "in "
                                                                                                     << folder.toStdString();
}

}  // namespace
