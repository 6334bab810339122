#include "printing/ReportCodes.h"

#include <algorithm>
#include <map>

#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "printing/ReportBuilders.h"

namespace printing {

namespace {

using print::TableStart;
constexpr auto A = TableStart::A, B = TableStart::B, C = TableStart::C, D = TableStart::D, E = TableStart::E,
               None = TableStart::None;
constexpr auto Both = FooterKind::TimeAndPage, Time = FooterKind::Time, NoFooter = FooterKind::None;
constexpr auto P = Orientation::Portrait, L = Orientation::Landscape;

// One row as the table below writes it: W 0 means no Excel export (the button hidden).
ReportCode row(int code, const char* document, const char* templateName, const char* builder, TableStart start, int w,
               FooterKind footer, Orientation orientation, const char* refill) {
  ReportCode r;
  r.code = static_cast<std::int16_t>(code);
  r.document = QString::fromUtf8(document);
  r.templateName = QString::fromLatin1(templateName);
  r.builder = QString::fromLatin1(builder);
  r.start = start;
  r.excel = w > 0;
  r.excelBuilder = w > 0 ? r.builder : QString();
  r.excelWidth = w;
  r.footer = footer;
  r.orientation = orientation;
  r.refill = QString::fromLatin1(refill);
  return r;
}

// The Belarusian layout of a row: its template and builder, the export running the same.
ReportCode belarus(ReportCode r, const char* templateName, const char* builder) {
  r.belarusTemplate = QString::fromLatin1(templateName);
  r.belarusBuilder = QString::fromLatin1(builder);
  r.belarusExcelBuilder = r.excel ? r.belarusBuilder : QString();
  return r;
}

ReportCode titled(ReportCode r) {
  r.titleOnReport = true;
  return r;
}

// The goods reports 7, 8 and 35 print no time in the Belarusian layout.
ReportCode pageTextInBelarus(ReportCode r) {
  r.pageTextOnlyInBelarus = true;
  return r;
}

std::vector<ReportCode> makeTable() {
  std::vector<ReportCode> t = {
      row(1, "Паспорт картриджа", "rptPassport", "PrintPassport", C, 0, Both, P, ""),
      row(2, "Приход комплектовки", "rptWHInput", "PrintInput", A, 6, Both, P, "PrintInputHeader"),
      row(3, "Расход комплектовки", "rptWHOutput", "PrintOutput", A, 6, Both, P, "PrintOutputHeader"),
      row(4, "Содержание спецификаций картриджей", "rptSpec", "PrintSpec", A, 7, Both, P, "header"),
      // The Belarusian layout of the works journal is that of the journal of all works;
      // its export is the common one.
      belarus(row(5, "Журнал работ по картриджам", "rptGRNCart", "PrintGRNCart", A, 8, Both, P, "PrintGRNCartCaption"),
              "rptGRNCartB", "PrintGRNCartB"),
      row(6, "Поставки комплектующих за период", "rptGRNGoods", "PrintGRNInput", A, 7, Both, P, "PrintGRNInputCaption"),
      pageTextInBelarus(belarus(row(7, "Расход комплектующих за период", "rptGRNGoods", "PrintGRNOutput", A, 8, Both, P,
                                    "header"),
                                "rptGRNGoodsB", "PrintGRNOutputB")),
      pageTextInBelarus(belarus(row(8, "Расход материалов в картриджи", "rptGRNGoods", "PrintGRNOutToCartridge", A, 8,
                                    Both, P, "header"),
                                "rptGRNGoodsB", "PrintGRNOutToCartridgeB")),
      row(9, "Состояние склада", "rptGRNGoods", "PrintGRNWH", A, 7, Both, P, "header"),
      row(10, "Заказ комплектовки", "rptGRNGoods", "PrintGRNOrder", A, 7, Both, P, "header"),
      row(11, "Диаграмма работ", "rptDgrm", "PrintDgrm", None, 0, Time, L, ""),
      row(12, "Журнал спецификаций картриджей", "rptGRNCart", "PrintGRNSpec", A, 4, Both, P, "PrintGRNCartCaption"),
      row(13, "Перемещения комплектующих за период", "rptGRNGoods", "PrintGRNInBill", A, 7, Both, P,
          "PrintGRNInBillHeader"),
      row(14, "Перемещение комплектовки", "rptWHInBill", "PrintInBill", A, 6, Both, P, "PrintInBillHeader"),
      titled(row(15, "Рейтинг", "rptRaiting", "PrintRaiting", A, 5, Both, P, "header")),
      titled(row(16, "Прогноз", "rptPrognoz", "PrintPrognoz", A, 5, Both, P, "header")),
      row(17, "Талон на ремонт аппарата", "rptTalon", "PrintTalon", None, 0, Time, L, ""),
      row(18, "Журнал сервис-центра", "rptGRNServ", "PrintGRNService", A, 8, Both, L, "PrintGRNServiceCaption"),
      titled(row(19, "Зарплата", "rptWage", "PrintWage", A, 8, Both, P, "header")),
      row(20, "Основание для выставления счета", "rptOrder", "PrintOrderForPay", A, 6, Both, P, "header"),
      row(21, "Перемещение картриджей между работниками", "rptCartBill", "PrintCartBill", A, 6, Both, P,
          "PrintCartBillHeader"),
      row(22, "Бланк паспорта", "rptPassportBlank", "PrintPassportBlank", C, 0, NoFooter, P, ""),
      row(23, "Обменный фонд", "rptExchFond", "PrintExchFond", A, 6, Both, P, ""),
      row(24, "Счет (российский образец)", "rptAccount", "PrintAccount", A, 6, Both, P, "PrintAccountHeaderNew"),
      row(25, "Акт выполненных работ", "rptAct", "PrintAct", A, 6, Both, P, "PrintAccountHeaderAct"),
      row(26, "Журнал продаж", "rptGRNMarket", "PrintGRNMarket", A, 6, Both, P, "PrintGRNMarketCaption"),
      row(27, "Прайс-лист", "rptPrice", "PrintPrice", A, 5, Both, P, "header"),
      titled(row(28, "Зарплата за сервисные работы", "rptWageService", "PrintWageService", A, 6, Both, P, "header")),
      row(29, "Счет (белорусский образец)", "rptAccountB", "PrintAccountBel", A, 8, Both, P, "PrintAccountHeaderBel"),
      row(30, "Акт выполненных работ (белорусский образец)", "rptActB", "PrintActBel", A, 8, Both, P,
          "PrintAccountHeaderAct"),
      row(31, "Лист рекомендаций", "rptRecom", "PrintRecom", None, 0, Time, P, ""),
      row(32, "Прайс-лист на картриджи", "rptPriceW", "PrintPriceCartr", A, 8, Both, P, "header"),
      row(33, "Партии комплектующих", "rptGRNGoods", "PrintGRNWHParty", A, 7, Both, P, "header"),
      row(34, "Талон на картридж", "rptTalonCart", "PrintTalonCart", None, 0, NoFooter, L, "PrintTalonHeaderCart"),
      pageTextInBelarus(belarus(row(35, "Расход запчастей на ремонт аппаратов", "rptGRNGoods", "PrintGRNOutToApp", A, 8,
                                    Both, P, "header"),
                                "rptGRNGoodsB", "PrintGRNOutToAppB")),
      row(36, "Талоны на картриджи на листе A4", "rptTalonCartA4_3", "PrintTalonCartA4_3", None, 0, Both, P, "header"),
      row(37, "Расходная накладная", "rptRN", "PrintRN", A, 6, Both, P, "PrintHeaderRN"),
      row(38, "Счет (белорусский образец 1С)", "rptAccountB1C", "PrintAccountBel1C", A, 8, Both, P, "header"),
      row(39, "Счет (украинский образец)", "rptAccountU", "PrintAccountUkr", A, 6, Both, Orientation::LandscapeForA5,
          "header"),
      row(40, "Готовность обменного фонда", "rptExchFondProd", "PrintExchFondProd", A, 5, Both, P, ""),
      row(41, "Акт обмена", "rptVcart", "PrintVcart", A, 3, Both, P, "PrintVcartCaption"),
      row(42, "Картриджи клиента с последней спецификацией", "rptVcartClient", "PrintVcartClient", A, 3, Both, P,
          "PrintVcartCaption"),
      row(43, "Прибыль от продаж", "rptGRNProfit", "PrintProfit", A, 11, Both, L, "PrintGRNMarketCaption"),
      row(44, "Журнал заданий", "rptGRNTask", "PrintGRNTask", A, 5, Both, P, "PrintGRNTaskCaption"),
      row(45, "Словарь штрих-кодов", "rptDictBarCodes", "PrintBarCodes", D, 0, Both, P, "header"),
      row(46, "Картриджи клиента", "rptClientsCards", "PrintClientsCards", A, 4, Both, P, "header"),
      row(47, "Талоны для ленточного принтера", "rptTalonCartTape", "PrintTalonCartTapes", None, 0, NoFooter, P, ""),
      row(48, "Акт с реквизитами по картриджам", "rptActR", "PrintActR", B, 0, Both, P, "PrintHeaderActR"),
      row(49, "Товарный чек", "rptCashMemo", "PrintCashMemo", B, 0, Both, P, "header"),
      row(50, "Талон на ремонт аппарата (A5)", "rptTalonSA5L", "PrintTalonSA5", None, 0, Both, L, ""),
      row(51, "Паспорт картриджа A6", "rptPassportBlankA6", "PrintPassportBlankA6", None, 0, NoFooter, P, ""),
      row(52, "Счет (образец 1С)", "rptAccount1C", "PrintAccountRu1C", A, 0, Both, P, "header"),
      row(53, "Журнал оплат", "rptGRNMarketPay", "PrintGRNMarketPay", A, 7, Both, P, "PrintGRNMarketCaption"),
      row(54, "Акт с реквизитами по аппаратам", "rptActRService", "PrintActRService", E, 0, Both, P, "header"),
      row(56, "Маршрутный лист", "rptRoute", "PrintRoute", A, 5, Both, P, "header"),
      row(57, "Акт (образец Doshel)", "rptActDoshel", "PrintActDoshel", B, 0, Both, P, ""),
      row(58, "Детализация работ по картриджам", "rptCartDebitDetal", "PrintCartDebitDetal", A, 10, Both, L,
          "PrintCartDebitDetalCaption"),
  };
  // The export of a client's cartridges lists the exchange-fund act's cartridges, as the
  // act's own export does.
  for (ReportCode& r : t)
    if (r.code == 42) r.excelBuilder = QStringLiteral("PrintVcart");
  // The works journal exports its common layout in the Belarusian one too.
  for (ReportCode& r : t)
    if (r.code == 5) r.belarusExcelBuilder = r.excelBuilder;
  return t;
}

std::map<int, ReportCode>& testRows() {
  static std::map<int, ReportCode> rows;
  return rows;
}

// Settings 78 and 99 choose the left ("1") or right ("2") half; anything else is taken
// as the left one, so that a report never goes without its template.
bool rightHalf(const QString& setting) { return setting.trimmed() == QLatin1String("2"); }

bool belarusLayout(const ReportCode& row, const ReportRequest& r) {
  if (!r.belarus || row.belarusTemplate.isEmpty()) return false;
  return row.code != 5 || r.journalKind == 1;
}

}  // namespace

ReportRequest ReportRequest::fromGlobals() {
  ReportRequest r;
  r.mode = ReportMode;
  r.code = ::ReportCode;
  r.param = ReportParam;
  r.param2 = ReportParam2;
  r.title = ReportTitle;
  r.journalKind = JournalKind;
  r.ratingKind = RatingKind;
  r.excelPresent = ExcelPresent;
  const QString country = ReadParTotal(37, vb::Variant(1)).trimmed();
  r.belarus = country == QLatin1String("2");
  r.ukraine = country == QLatin1String("3");
  r.leftOrRight = ReadPar(78, vb::Variant(1));
  r.apparatusLeftOrRight = ReadPar(99, vb::Variant(1));
  return r;
}

const std::vector<ReportCode>& reportCodes() {
  static const std::vector<ReportCode> table = makeTable();
  return table;
}

const ReportCode* findReportCode(int code) {
  const auto& t = reportCodes();
  const auto it = std::find_if(t.begin(), t.end(), [code](const ReportCode& r) { return r.code == code; });
  if (it != t.end()) return &*it;
  const auto test = testRows().find(code);
  return test != testRows().end() ? &test->second : nullptr;
}

void addReportCodeForTests(const ReportCode& row) { testRows()[row.code] = row; }
void removeReportCodeForTests(int code) { testRows().erase(code); }

QString firstTemplate(const ReportCode& row, const ReportRequest& r) {
  switch (row.code) {
    case 15: return r.ratingKind == 2 ? QStringLiteral("rptRaitingApp") : row.templateName;
    case 34: return rightHalf(r.leftOrRight) ? QStringLiteral("rptTalonCartR") : QStringLiteral("rptTalonCart");
    case 39:
      if (r.param == 0) return row.templateName;
      return rightHalf(r.leftOrRight) ? QStringLiteral("rptAccountUA5R") : QStringLiteral("rptAccountUA5");
    case 50: return rightHalf(r.apparatusLeftOrRight) ? QStringLiteral("rptTalonSA5R") : QStringLiteral("rptTalonSA5L");
    default: return belarusLayout(row, r) ? row.belarusTemplate : row.templateName;
  }
}

QString pageBuilder(const ReportCode& row, const ReportRequest& r) {
  return belarusLayout(row, r) ? row.belarusBuilder : row.builder;
}

QString excelBuilder(const ReportCode& row, const ReportRequest& r) {
  return belarusLayout(row, r) ? row.belarusExcelBuilder : row.excelBuilder;
}

int PrinterOrientation(const ReportCode& row, std::int32_t reportParam) {
  switch (row.orientation) {
    case Orientation::Landscape: return print::kLandscape;
    case Orientation::LandscapeForA5: return reportParam != 0 ? print::kLandscape : print::kPortrait;
    case Orientation::Portrait: break;
  }
  return print::kPortrait;
}

bool excelButtonShown(const ReportCode& row, const ReportRequest& r) { return r.excelPresent && row.excel; }

bool secondExcelButtonShown(const ReportCode& row, const ReportRequest& r) {
  return r.excelPresent && row.code == 8 && !r.belarus;
}

std::optional<QString> missingFor(const ReportRequest& r) {
  // The label sheets need no report code.
  if (r.mode == 1) return std::nullopt;
  if (r.mode != 2) return QString();
  const ReportCode* row = findReportCode(r.code);
  if (!row) return QString();
  if (!findBuilder(pageBuilder(*row, r))) return row->document;
  return std::nullopt;
}

}  // namespace printing
