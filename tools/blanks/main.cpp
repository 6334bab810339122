// karvo-blanks PROGRAM_FOLDER
//
// Writes the centre's Excel blanks that the account window fills: the invoice
// (Patterns/Accounts/Account.xlsx), the act of completed works (Patterns/Acts/Act.xlsx)
// and the Ukrainian tax invoice (PDV/PDV.xlsx) under the program folder. The build runs
// it, so that the blanks always match the cells the program writes; a centre edits
// them in Excel afterwards (its own requisites in the yellow cells, its texts, its
// logo) or puts its own blanks in their place.
//
// The program writes into fixed cells of the first sheet (the number and date, the
// client, the lines from the line row on, the totals and the amount in words below
// them) and inserts copies of the line row for every further line: everything else of
// a blank is the blank's own. Exit status: 0 written, 1 failed, 2 wrong use.
#include <sys/stat.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "CommandLine.h"

namespace {

// How a cell looks; the formats are made once per workbook.
struct Look {
  bool bold = false, italic = false, wrap = false, box = false, fill = false, header = false, underline = false;
  double size = 10;
  uint8_t align = LXW_ALIGN_LEFT;
  const char* number = nullptr;
};

// The colour of the cells a centre fills in once with its own requisites.
constexpr lxw_color_t kToFill = 0xFFF2CC;
constexpr lxw_color_t kHeaderFill = 0xD9D9D9;

class Blank {
 public:
  Blank(const std::string& path, const char* sheet, const char* title) : path_(path) {
    lxw_workbook_options options{};
    wb_ = workbook_new_opt(path.c_str(), &options);
    lxw_doc_properties props{};
    props.title = const_cast<char*>(title);
    props.author = const_cast<char*>("Karvo");
    props.created = 946684800;  // fixed, so that every build writes the same blank
    workbook_set_properties(wb_, &props);
    ws_ = workbook_add_worksheet(wb_, sheet);
    worksheet_set_paper(ws_, 9);  // A4
    worksheet_set_margins(ws_, 0.4, 0.4, 0.5, 0.5);
    worksheet_gridlines(ws_, LXW_HIDE_ALL_GRIDLINES);
  }

  lxw_worksheet* sheet() { return ws_; }

  lxw_format* format(const Look& l) {
    char key[128];
    std::snprintf(key, sizeof key, "%d%d%d%d%d%d%d%g%d%s", l.bold, l.italic, l.wrap, l.box, l.fill, l.header,
                  l.underline, l.size, l.align, l.number ? l.number : "");
    auto [it, added] = formats_.try_emplace(key, nullptr);
    if (!added) return it->second;
    lxw_format* f = workbook_add_format(wb_);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, l.size);
    if (l.bold) format_set_bold(f);
    if (l.italic) format_set_italic(f);
    if (l.wrap) format_set_text_wrap(f);
    if (l.box) format_set_border(f, LXW_BORDER_THIN);
    if (l.underline) format_set_bottom(f, LXW_BORDER_THIN);
    if (l.fill) format_set_bg_color(f, kToFill);
    if (l.header) format_set_bg_color(f, kHeaderFill);
    format_set_align(f, l.align);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (l.number) format_set_num_format(f, l.number);
    return it->second = f;
  }

  // Rows and columns from 1, as the program counts them.
  void text(int row, int col, const char* s, const Look& l = {}) {
    check(worksheet_write_string(ws_, row - 1, col - 1, s, format(l)));
  }
  void blank(int row, int col, const Look& l) { check(worksheet_write_blank(ws_, row - 1, col - 1, format(l))); }
  void number(int row, int col, double v, const Look& l) { check(worksheet_write_number(ws_, row - 1, col - 1, v, format(l))); }
  // A formula with the value it has in the empty blank, which a program that does not
  // compute on opening shows.
  void formula(int row, int col, const char* f, const Look& l, double value) {
    check(worksheet_write_formula_num(ws_, row - 1, col - 1, f, format(l), value));
  }
  void formula(int row, int col, const char* f, const Look& l, const char* value) {
    check(worksheet_write_formula_str(ws_, row - 1, col - 1, f, format(l), value));
  }
  void merge(int row, int col1, int col2, const char* s, const Look& l = {}) {
    check(worksheet_merge_range(ws_, row - 1, col1 - 1, row - 1, col2 - 1, s, format(l)));
  }
  // A merged area whose first cell holds a formula.
  template <class Value>
  void mergeFormula(int row, int col1, int col2, const char* f, const Look& l, Value value) {
    merge(row, col1, col2, "", l);
    formula(row, col1, f, l, value);
  }
  void mergeArea(int row1, int row2, int col1, int col2, const char* s, const Look& l) {
    check(worksheet_merge_range(ws_, row1 - 1, col1 - 1, row2 - 1, col2 - 1, s, format(l)));
  }
  void width(int col1, int col2, double w) { check(worksheet_set_column(ws_, col1 - 1, col2 - 1, w, nullptr)); }
  // Column widths from A on: so many columns of such a width, in turn.
  void widths(std::initializer_list<std::pair<int, double>> runs) {
    int col = 1;
    for (const auto& [count, w] : runs) {
      width(col, col + count - 1, w);
      col += count;
    }
  }
  void height(int row, double h) { check(worksheet_set_row(ws_, row - 1, h, nullptr)); }
  void printArea(int lastRow, int lastCol) {
    check(worksheet_print_area(ws_, 0, 0, lastRow - 1, lastCol - 1));
    worksheet_fit_to_pages(ws_, 1, 0);
  }

  bool close() {
    const lxw_error e = workbook_close(wb_);
    if (e != LXW_NO_ERROR) std::fprintf(stderr, "%s: %s\n", path_.c_str(), lxw_strerror(e));
    return e == LXW_NO_ERROR && ok_;
  }

 private:
  void check(lxw_error e) {
    if (e == LXW_NO_ERROR) return;
    std::fprintf(stderr, "%s: %s\n", path_.c_str(), lxw_strerror(e));
    ok_ = false;
  }
  std::string path_;
  lxw_workbook* wb_;
  lxw_worksheet* ws_;
  std::map<std::string, lxw_format*> formats_;
  bool ok_ = true;
};

const Look kLabel{};
const Look kToFillIn{.fill = true};
const Look kBold{.bold = true};
const Look kSmall{.italic = true, .size = 8};
const Look kWrapped{.wrap = true};
const Look kBoldWrapped{.bold = true, .wrap = true};
const Look kTitle{.bold = true, .size = 14, .align = LXW_ALIGN_CENTER};
const Look kHead{.bold = true, .wrap = true, .box = true, .header = true, .align = LXW_ALIGN_CENTER};
const Look kLineNo{.box = true, .align = LXW_ALIGN_CENTER};
const Look kLineName{.wrap = true, .box = true};
const Look kLineUnit{.box = true, .align = LXW_ALIGN_CENTER};
const Look kLineQty{.box = true, .align = LXW_ALIGN_RIGHT, .number = "# ##0.###"};
const Look kLineMoney{.box = true, .align = LXW_ALIGN_RIGHT, .number = "# ##0.00"};
const Look kTotalLabel{.bold = true, .align = LXW_ALIGN_RIGHT};
const Look kTotal{.bold = true, .box = true, .align = LXW_ALIGN_RIGHT, .number = "# ##0.00"};
const Look kSignature{.underline = true};

// The seller's requisites, to be filled in once: a label and a yellow cell beside it.
void sellerBlock(Blank& b, int firstRow, int labelCol, int valueCol, int lastCol, const char* heading) {
  const char* labels[] = {"Наименование:", "ИНН / КПП:", "Адрес:", "Телефон:", "Банк:", "БИК:", "Корр. счёт:",
                          "Расчётный счёт:"};
  if (heading) b.text(firstRow, labelCol, heading, kBold);
  int row = firstRow + 1;
  for (const char* label : labels) {
    b.text(row, labelCol, label);
    b.merge(row, valueCol, lastCol, "", kToFillIn);
    ++row;
  }
}

// The captions in `row`, the line row under it and three totals under that: B the line's
// number, C to `nameLast` the name, then the unit, the quantity, the price and the sum,
// each total's label over the three columns before the sum.
void lineTable(Blank& b, int row, int nameLast, const char* nameCaption, const char* const (&totals)[3]) {
  const int unit = nameLast + 1, sum = nameLast + 4;
  b.height(row, 26);
  b.text(row, 2, "№", kHead);
  b.merge(row, 3, nameLast, nameCaption, kHead);
  const char* captions[] = {"Ед.", "Кол-во", "Цена", "Сумма"};
  for (int i = 0; i < 4; ++i) b.text(row, unit + i, captions[i], kHead);
  b.blank(row + 1, 2, kLineNo);
  b.merge(row + 1, 3, nameLast, "", kLineName);
  b.blank(row + 1, unit, kLineUnit);
  b.blank(row + 1, unit + 1, kLineQty);
  b.blank(row + 1, unit + 2, kLineMoney);
  b.blank(row + 1, sum, kLineMoney);
  for (int i = 0; i < 3; ++i) {
    b.merge(row + 2 + i, unit, sum - 1, totals[i], kTotalLabel);
    b.blank(row + 2 + i, sum, kTotal);
  }
}

// Beside the print area, where it never prints: what the yellow cells are.
void fillInHint(Blank& b, int col) {
  b.text(1, col, "Жёлтые ячейки: реквизиты вашей организации, заполните их в этом бланке один раз.", kSmall);
}

// The invoice. Row 19 the title, 21 and 22 the client, 26 the column captions, 27 the
// line row, then for n lines: 27+n the total, 28+n the VAT, 29+n the amount to pay,
// 31+n the amount in words.
bool account(const std::string& path) {
  Blank b(path, "Счёт", "Счёт");
  b.widths({{1, 1.5}, {1, 5}, {8, 7.5}, {1, 6}, {1, 8}, {1, 11}, {1, 13}, {2, 1.5}});
  b.text(1, 2, "Внимание! Оплата этого счёта означает согласие с условиями поставки товара (работ, услуг).", kSmall);
  sellerBlock(b, 3, 2, 5, 14, "Поставщик");
  b.merge(13, 2, 14, "Счёт действителен к оплате в течение трёх банковских дней.", kSmall);
  b.merge(19, 2, 14, "", kTitle);
  b.height(19, 24);
  for (int c = 2; c <= 14; ++c) b.blank(20, c, kSignature);
  b.merge(21, 2, 14, "", kBold);
  b.merge(22, 2, 14, "", kBold);
  lineTable(b, 26, 10, "Наименование товара (работ, услуг)", {"Итого:", "В том числе НДС:", "Всего к оплате:"});
  b.mergeFormula(31, 2, 14, "=\"Всего наименований \"&COUNT(B27:B27)&\", на сумму \"&FIXED(N30,2)&\" руб.\"", kLabel,
                 "Всего наименований 0, на сумму 0,00 руб.");
  b.merge(32, 2, 14, "", kBoldWrapped);
  b.height(32, 27);
  for (int c = 2; c <= 14; ++c) b.blank(33, c, kSignature);
  b.text(36, 2, "Руководитель");
  for (int c = 5; c <= 8; ++c) b.blank(36, c, kSignature);
  b.text(36, 10, "Бухгалтер");
  for (int c = 12; c <= 14; ++c) b.blank(36, c, kSignature);
  b.text(38, 2, "М.П.");
  b.printArea(39, 16);
  fillInHint(b, 18);
  return b.close();
}

// The act of completed works. Rows 9 to 19 the executor (left, to fill in) and the
// client (right: K9 the short name, L11 to L19 the requisites), J21 the title, 28 the
// captions, 29 the line row, then for n lines: 29+n the total, 30+n the VAT, 32+n the
// text with the invoice and the amount in words, 46+n the date the act was made.
bool act(const std::string& path) {
  Blank b(path, "Акт", "Акт выполненных работ");
  b.widths({{1, 1.5}, {1, 5}, {7, 7.5}, {1, 9}, {1, 13}, {1, 7.5}, {1, 6}, {1, 8}, {1, 11}, {1, 13}});
  sellerBlock(b, 9, 2, 5, 9, "Исполнитель:");
  b.text(9, 10, "Заказчик:", kBold);
  b.merge(9, 11, 16, "", kBold);
  const char* client[] = {"Адрес:", "КПП:", "Расчётный счёт:", "Банк:", "Корр. счёт:", "БИК:", "ОКПО:", "ИНН:",
                          "Телефон:"};
  for (int i = 0; i < 9; ++i) {
    b.text(11 + i, 11, client[i]);
    b.merge(11 + i, 12, 16, "");
  }
  // The title is one cell in the middle of the page; centred, it spreads to both sides.
  b.text(21, 10, "", kTitle);
  b.height(21, 24);
  b.merge(23, 2, 16,
          "Мы, нижеподписавшиеся, представитель Исполнителя, с одной стороны, и представитель Заказчика, с другой "
          "стороны, составили настоящий акт о том, что Исполнитель выполнил, а Заказчик принял следующие работы "
          "(услуги):",
          kWrapped);
  b.height(23, 40);
  lineTable(b, 28, 12, "Наименование работ (услуг)", {"Итого:", "В том числе НДС:", "Сумма без НДС:"});
  b.formula(32, 16, "=P30-P31", kTotal, 0.0);
  b.merge(33, 2, 16, "", kWrapped);
  b.height(33, 40);
  b.merge(35, 2, 16,
          "Вышеперечисленные работы (услуги) выполнены полностью и в срок. Заказчик претензий по объёму, качеству и "
          "срокам оказания услуг не имеет.",
          kWrapped);
  b.height(35, 27);
  b.text(38, 2, "Исполнитель", kBold);
  b.text(38, 11, "Заказчик", kBold);
  for (int c = 2; c <= 8; ++c) b.blank(40, c, kSignature);
  for (int c = 11; c <= 16; ++c) b.blank(40, c, kSignature);
  b.text(41, 2, "(подпись, фамилия, инициалы)", kSmall);
  b.text(41, 11, "(подпись, фамилия, инициалы)", kSmall);
  b.text(43, 2, "М.П.");
  b.text(43, 11, "М.П.");
  b.text(46, 2, "Дата составления акта:");
  b.merge(47, 2, 5, "", Look{.bold = true, .number = "dd.mm.yyyy"});
  b.printArea(48, 16);
  fillInHint(b, 18);
  return b.close();
}

// The Ukrainian tax invoice: a form of one-character boxes, two columns wide each. The
// program writes the date (row 9, AI to AW), the number (row 9, CM to CY), the buyer's
// name (CE12), tax number (row 15), address (CQ17), telephone (row 19), certificate
// (row 22, ending at DI), the contract's date and number (row 25), and the lines from
// rows 34 and 35 on (F the date, W the goods, AV the unit, BD the quantity, BK the price
// without VAT). The blank counts the amounts and the totals itself.
bool taxInvoice(const std::string& path) {
  Blank b(path, "ПН", "Податкова накладна");
  worksheet_set_landscape(b.sheet());
  b.width(1, 120, 1.7);
  const Look box{.box = true, .align = LXW_ALIGN_CENTER};
  const Look label{.size = 8};
  const Look caption{.bold = true, .size = 8};
  const Look value{.size = 9};
  const Look head{.bold = true, .wrap = true, .box = true, .header = true, .size = 8, .align = LXW_ALIGN_CENTER};
  auto boxes = [&](int row, int first, int step, int count) {
    for (int i = 0; i < count; ++i) b.blank(row, first + i * step, box);
  };
  b.merge(2, 27, 94, "ПОДАТКОВА НАКЛАДНА", kTitle);
  b.height(2, 24);
  b.merge(9, 2, 33, "Дата складання податкової накладної:", Look{.size = 8, .align = LXW_ALIGN_RIGHT});
  boxes(9, 35, 2, 8);
  b.merge(9, 70, 89, "Порядковий номер:", Look{.size = 8, .align = LXW_ALIGN_RIGHT});
  boxes(9, 91, 2, 7);

  b.merge(10, 2, 60, "Продавець", caption);
  b.merge(10, 79, 120, "Покупець", caption);
  // The seller's own: a caption and a yellow cell under it.
  const struct {
    int row;
    const char* caption;
  } seller[] = {{12, "Особа (платник податку) – продавець:"},
                {15, "Індивідуальний податковий номер продавця:"},
                {17, "Місцезнаходження (податкова адреса) продавця:"},
                {19, "Номер телефону:"},
                {22, "Номер свідоцтва про реєстрацію платника ПДВ:"}};
  for (const auto& r : seller) {
    b.merge(r.row - 1, 2, 60, r.caption, label);
    b.merge(r.row, 2, 60, "", Look{.fill = true, .size = 9});
  }
  b.merge(12, 79, 82, "Особа:", label);
  b.merge(12, 83, 120, "", value);
  b.merge(14, 79, 120, "Індивідуальний податковий номер покупця:", label);
  for (int c : {81, 85, 89}) b.blank(15, c, box);
  boxes(15, 92, 3, 9);
  b.merge(16, 79, 120, "Місцезнаходження (податкова адреса) покупця:", label);
  b.merge(17, 95, 120, "", value);
  b.merge(18, 79, 120, "Номер телефону:", label);
  boxes(19, 95, 2, 10);
  b.merge(21, 79, 120, "Номер свідоцтва про реєстрацію платника ПДВ:", label);
  boxes(22, 95, 2, 10);
  b.merge(24, 2, 120, "Вид цивільно-правового договору:", label);
  b.merge(25, 79, 81, "від", label);
  boxes(25, 83, 2, 8);
  b.merge(25, 99, 101, "№", label);
  boxes(25, 103, 2, 6);

  // The table: captions over rows 31 to 33, line rows 34 and 35.
  struct Column {
    int first, last;
    const char* caption;
    Look line;
  } columns[] = {
      {2, 5, "№", kLineNo},
      {6, 22, "Дата відвантаження (виконання робіт, послуг)", kLineUnit},
      {23, 47, "Номенклатура поставки товарів (робіт, послуг)", kLineName},
      {48, 55, "Одиниця виміру", kLineUnit},
      {56, 62, "Кількість", Look{.box = true, .align = LXW_ALIGN_RIGHT}},
      {63, 69, "Ціна постачання одиниці без ПДВ", kLineMoney},
      {70, 79, "Обсяги постачання без ПДВ", kLineMoney},
  };
  for (const Column& c : columns) {
    b.mergeArea(31, 33, c.first, c.last, c.caption, head);
    for (int row : {34, 35}) {
      if (c.first == 2) {
        b.mergeFormula(row, c.first, c.last, "=ROW()-33", c.line, row - 33.0);
      } else if (c.first == 70) {
        char f[64];
        std::snprintf(f, sizeof f, "=IF(BK%d=\"\",\"\",BD%d*BK%d)", row, row, row);
        b.mergeFormula(row, c.first, c.last, f, c.line, "");
      } else {
        b.merge(row, c.first, c.last, "", c.line);
      }
    }
  }
  b.merge(36, 23, 69, "Усього по розділу I:", kTotalLabel);
  b.mergeFormula(36, 70, 79, "=SUM(BR34:BR35)", kTotal, 0.0);
  b.merge(37, 23, 62, "Податок на додану вартість, ставка %:", kTotalLabel);
  b.merge(37, 63, 69, "", Look{.box = true, .fill = true, .align = LXW_ALIGN_CENTER});
  b.number(37, 63, 20, Look{.box = true, .fill = true, .align = LXW_ALIGN_CENTER});
  b.mergeFormula(37, 70, 79, "=ROUND(BR36*BK37/100,2)", kTotal, 0.0);
  b.merge(38, 23, 69, "Загальна сума з ПДВ:", kTotalLabel);
  b.mergeFormula(38, 70, 79, "=BR36+BR37", kTotal, 0.0);
  b.merge(41, 2, 40, "Податкову накладну склав(ла):", label);
  for (int c = 42; c <= 79; ++c) b.blank(41, c, kSignature);
  b.merge(42, 42, 79, "(підпис і прізвище особи, яка склала податкову накладну)", kSmall);
  b.printArea(43, 120);
  fillInHint(b, 122);
  return b.close();
}

bool makeFolder(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST; }

}  // namespace

constexpr char kUsage[] =
    "usage: karvo-blanks PROGRAM_FOLDER\n"
    "Writes the Excel blanks the account window fills under PROGRAM_FOLDER: Patterns/Accounts/Account.xlsx,\n"
    "Patterns/Acts/Act.xlsx and PDV/PDV.xlsx. Exit status: 0 written, 1 failed, 2 wrong use.";

int main(int argc, char** argv) {
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  if (argc != 2) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  const std::string top = argv[1];
  for (const char* dir : {"/Patterns", "/Patterns/Accounts", "/Patterns/Acts", "/PDV"})
    if (!makeFolder(top + dir)) {
      std::perror((top + dir).c_str());
      return 1;
    }
  const bool ok = account(top + "/Patterns/Accounts/Account.xlsx") && act(top + "/Patterns/Acts/Act.xlsx") &&
                  taxInvoice(top + "/PDV/PDV.xlsx");
  return ok ? 0 : 1;
}
