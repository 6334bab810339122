#include "AccountDocumentFixture.h"

#include "PageRenderer.h"
#include "ZbarReader.h"
#include "foundation/Globals.h"
#include "printing/AccountDocumentBuilders.h"
#include "printing/ReportCodes.h"

namespace documenttest {

QString FakeAccount::fgrWork(int row, int col) const {
  if (row < 1 || row > static_cast<int>(lines.size())) return {};
  const Line& l = lines[static_cast<std::size_t>(row - 1)];
  switch (col) {
    case 3: return l.work;
    case 7: return l.goods;
    case 8: return l.unit;
    case 9: return l.qty;
    case 12: return l.price;
    case 13: return l.sum;
    default: return {};
  }
}

QString FakeAccount::fgrAct(int row, int col) const {
  if (row != 1) return {};
  switch (col) {
    case 0: return docId;
    case 2: return QStringLiteral("6");
    case 4: return docDate;
    case 5: return docNumber;
    case 7: return docWorker;
    default: return {};
  }
}

std::vector<Line> threeLines() {
  return {{QStringLiteral("Заправка"), QStringLiteral("Картридж HP 12A"), QStringLiteral("шт"), QStringLiteral("2"),
           QStringLiteral("450"), QStringLiteral("900")},
          {QString(), QStringLiteral("Тонер 100 г"), QStringLiteral("шт"), QStringLiteral("1"), QStringLiteral("180"),
           QStringLiteral("180")},
          {QStringLiteral("Ремонт"), QStringLiteral("Принтер Canon LBP-2900"), QStringLiteral("шт"), QStringLiteral("1"),
           QStringLiteral("100"), QStringLiteral("100")}};
}

std::vector<Line> manyLines(int n) {
  std::vector<Line> out;
  for (int i = 1; i <= n; ++i)
    out.push_back({QStringLiteral("Заправка"), QStringLiteral("Картридж №%1").arg(i), QStringLiteral("шт"),
                   QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")});
  return out;
}

void AccountDocumentTest::SetUp() {
  run({"INSERT INTO AccountOrg (Id, Name, OKPO, KPP, Phones, Adress, Bank, MFO, Account, AccountCorr, Prefix, Director, "
       "GlBuh, Valuta, SvidNumber, OKPO1, SvidPDV) VALUES (21, 'ООО Картридж-Сервис', '7701234567', '770101001', "
       "'+7 495 123-45-67', 'Москва, ул. Ленина, 1', 'ПАО Банк', '044525225', '40702810900000000001', "
       "'30101810400000000225', 'СЦ', 'Иванов И.И.', 'Петрова А.А.', 'руб', '123', '45678', '')",
       "INSERT INTO Clients (ID, Name, NameFull, NameBrief, Phone, Fax, Adress, IndCode, KPP, LS, RespPerson, Account, "
       "AccountCorr, Bank, MFO) VALUES (25, 'Ромашка', 'ООО «Ромашка»', 'Ромашка', '+7 495 765-43-21', '+7 495 765-43-22', "
       "'Москва, ул. Мира, 5', '7709876543', '770901001', '12/34', 'Смирнов А.Б.', '40702810000000000002', "
       "'30101810000000000111', 'АО Банк', '044525111')"});
  DocLanguage = 0;
  setCurrentWorkerSource([] { return QStringLiteral("3"); }, [] { return QStringLiteral("Петров П.П."); });
  printing::setSource<printing::AccountSource>([this]() -> printing::AccountSource* { return &account; });
  printing::RegisterAccountDocumentBuilders();
  account.lines = threeLines();
}

void AccountDocumentTest::TearDown() {
  printing::setSource<printing::AccountSource>({});
  setCurrentWorkerSource({}, {});
  DocLanguage = 0;
}

std::unique_ptr<printing::ReportContainer> AccountDocumentTest::build(int code, int param, int param2) {
  ReportMode = 2;
  ReportCode = static_cast<std::int16_t>(code);
  ReportParam = param;
  ReportParam2 = param2;
  auto c = std::make_unique<printing::ReportContainer>(printing::ReportRequest::fromGlobals());
  c->MakeReport();
  return c;
}

QString AccountDocumentTest::textOf(const print::Page& page) {
  QStringList lines;
  for (const print::Ctl& c : const_cast<print::Page&>(page).drawingOrder())
    if (c.kind() == print::Kind::Label && c.shown()) lines << c.Caption();
  return lines.join(u'\n');
}

QString AccountDocumentTest::caption(const print::Page& page, const char16_t* name, int index) {
  print::Page& p = const_cast<print::Page&>(page);
  return index < 0 ? p(name).Caption() : p(name, index).Caption();
}

QStringList AccountDocumentTest::barcodes(const print::Page& page) {
  return symbols::decodeSymbols(symbols::withQuietZones(print::renderImage(page, 300), 40));
}

}  // namespace documenttest
