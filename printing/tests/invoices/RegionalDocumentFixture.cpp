#include "DocumentFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PageRenderer.h"
#include "PdfTools.h"
#include "ZbarReader.h"
#include "foundation/Globals.h"
#include "printing/RegionalDocuments.h"

namespace doctest {

QString FakeAccount::fgrWork(int row, int col) const {
  if (row < 1 || row > static_cast<int>(lines.size())) return QString();
  const Line& l = lines[static_cast<std::size_t>(row - 1)];
  switch (col) {
    case 3: return l.work;
    case 7: return l.goods;
    case 8: return l.unit;
    case 9: return l.quantity;
    case 12: return l.price;
    case 13: return l.sum;
    default: return QString();
  }
}

QString FakeAccount::fgrAct(int row, int col) const {
  if (row != 1) return QString();
  switch (col) {
    case 0: return actId;
    case 2: return actType;
    case 4: return actDate;
    case 5: return actNumber;
    case 7: return actWorker;
    default: return QString();
  }
}

void DocumentTest::SetUp() {
  vb::setAppTitle(QStringLiteral("Karvo"));
  RegisterRegionalDocuments();
  printing::setSource<printing::AccountSource>([this] { return &account; });
  setCurrentWorkerSource([] { return QStringLiteral("3"); }, [] { return QStringLiteral("Козлов К.К."); });
  run({"INSERT INTO AccountOrg (Id, Name, OKPO, OKPO1, KPP, ORGN, SvidNumber, SvidPDV, SvidIssued, Adress, Phones, "
       "EMail, WWW, Bank, MFO, Account, Prefix, Director, GlBuh, Valuta, PriceNumber, PriceDate, Status) VALUES "
       "(41, 'ООО Тонер', '190000001', '30001', '7701', '1027700', 'СВ-12', 'ПДВ-7', 'ИФНС 5', 'г. Минск, ул. Лесная, 1', "
       "'222-33-44', 'toner@example.org', 'toner.example.org', 'Беларусбанк', '153001', '3012000000001', 'А', "
       "'Смирнов С.С.', 'Орлова О.О.', 'рублей', '12', '01.01.2025', 1)",
       "INSERT INTO Clients (ID, Name, NameFull, IndCode, Account, Bank, MFO, RespPerson, Phone, Adress, Contract) "
       "VALUES (42, 'Иванов', 'ЧУП Иванов и партнеры', '590000002', '3012111111111', 'Приорбанк', '153002', "
       "'Иванов И.И.', '111-22-33', 'г. Гомель, ул. Мира, 5', False)"});
}

void DocumentTest::TearDown() {
  container.reset();
  printing::setSource<printing::AccountSource>({});
  setCurrentWorkerSource({}, {});
}

printing::ReportContainer& DocumentTest::build(std::int16_t code, std::int32_t param, std::int32_t param2) {
  ::ReportCode = code;
  ReportParam = param;
  ReportParam2 = param2;
  printing::ReportRequest r = printing::ReportRequest::fromGlobals();
  r.code = code;
  r.param = param;
  r.param2 = param2;
  container = std::make_unique<printing::ReportContainer>(r, true);
  container->MakeReport();
  // KARVO_DOCUMENT_PNG=<folder> keeps each page as a picture, to look at by eye.
  const QString keep = qEnvironmentVariable("KARVO_DOCUMENT_PNG");
  if (!keep.isEmpty())
    for (const auto& p : container->pages())
      print::renderImage(*p, 100).save(QDir(keep).filePath(
          QStringLiteral("%1_%2_%3.png").arg(code).arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()), p->Tag())));
  return *container;
}

QStringList DocumentTest::pdfTexts(bool layout) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("document.pdf"));
  std::vector<const print::Page*> pages;
  for (const auto& p : container->pages()) pages.push_back(p.get());
  print::writePdf(pages, pdf);
  return pdftools::pageTexts(pdf, layout);
}

QStringList DocumentTest::barcodes() {
  const QImage image = print::renderImage(page(1), 300);
  return symbols::decodeSymbols(symbols::withQuietZones(image, 40));
}

void DocumentTest::expectGolden(int n, const QString& name) {
  const QString path = QDir(QStringLiteral(GOLDEN_DIR)).filePath(name + QStringLiteral(".txt"));
  const QString dump = print::dumpPage(page(n));
  QFile f(path);
  if (qEnvironmentVariableIsSet("KARVO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dump.toUtf8());
    return;
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_EQ(dump, QString::fromUtf8(f.readAll())) << name.toStdString() << " (KARVO_UPDATE_GOLDEN=1 rewrites it)";
}

QStringList DocumentTest::column(int pageNumber, const char16_t* array) {
  print::Page& p = page(pageNumber);
  QStringList out;
  const int top = p.UBound(array);
  for (int i = 0; i <= top; ++i)
    if (p.exists(array, i) && p(array, i).Visible()) out << p(array, i).Caption();
  return out;
}

}  // namespace doctest
