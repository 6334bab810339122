#include "printing/PrintPatterns.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "CellText.h"
#include "Clock.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "VbError.h"
#include "XlsxPatcher.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "printing/AmountText.h"

namespace {

const QString kNoBlank = QStringLiteral("Отсутствует бланк документа!");
const QString kNoTaxBlank = QStringLiteral("Отсутствует бланк налоговой!");

// Where a blank lies and where its filled copy goes.
struct BlankCopy {
  QString blank;
  QString copy;
};

// The copy of the blank `blankName` in the folder `folder` under the program folder.
// A missing folder is made (the centre puts its blank there) and, like a missing blank,
// gets the message and no copy.
std::optional<BlankCopy> prepareCopy(const QString& folder, const QString& blankName, const QString& number,
                                     const QString& missing, const QString& errorTitle) {
  try {
    const QDir dir(QDir(ProgramFolder()).filePath(folder));
    if (!dir.exists()) {
      if (!QDir().mkpath(dir.path()))
        throw vb::Error(75, QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(dir.path())));
      vb::MsgBox(missing, vb::vbInformation, vb::appTitle());
      return std::nullopt;
    }
    const QFileInfo blank(dir.filePath(blankName));
    if (!blank.isFile()) {
      // A blank kept from the old binary format is there, but cannot be read.
      const QString old = blank.completeBaseName() + QStringLiteral(".xls");
      vb::MsgBox(QFileInfo(dir.filePath(old)).isFile()
                     ? missing + QStringLiteral("\nБланк %1 старого формата Excel не читается: сохраните его в формате "
                                                ".xlsx под именем %2.")
                                     .arg(old, blankName)
                     : missing,
                 vb::vbInformation, vb::appTitle());
      return std::nullopt;
    }
    const QString name = SafeFileName(number) + QStringLiteral(".xlsx");
    if (name.compare(blankName, Qt::CaseInsensitive) == 0) {
      vb::MsgBox(QStringLiteral("Документ № %1 нельзя сохранить под именем бланка %2: измените номер документа.")
                     .arg(number, blankName),
                 vb::vbExclamation, vb::appTitle());
      return std::nullopt;
    }
    const QString copy = dir.filePath(name);
    // Numbers that differ only in what a file name cannot hold ("12/34", "12.34") give
    // one file, and the file may be a copy the worker has edited since: it is replaced
    // only when the worker says so.
    if (QFileInfo::exists(copy) &&
        vb::MsgBox(QStringLiteral("Файл %1 уже существует.\nЗаменить его копией документа № %2?")
                       .arg(QDir::toNativeSeparators(copy), number),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return std::nullopt;
    return BlankCopy{blank.filePath(), copy};
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle);
    return std::nullopt;
  }
}

std::optional<BlankCopy> PrintExcelFileCreate(const QString& folder, const QString& blankName, const QString& number) {
  return prepareCopy(QStringLiteral("Patterns/") + folder, blankName, number, kNoBlank,
                     QStringLiteral("mdPatterns:PrintExcelFileCreate"));
}

std::optional<BlankCopy> PrintExcelPDVCreate(const QString& number) {
  return prepareCopy(QStringLiteral("PDV"), QStringLiteral("PDV.xlsx"), number, kNoTaxBlank,
                     QStringLiteral("mdPatterns: PrintExcelPDVCreate"));
}

// The numbers of a line that a filler writes as numbers.
struct LineNumbers {
  double quantity = 0, price = 0, sum = 0;
};
enum Checked { kQuantity = 1, kPrice = 2, kSum = 4 };

// The lines' numbers; a text that is not a number stops the document before anything is
// written, with a message that names the line and the column.
std::optional<std::vector<LineNumbers>> readNumbers(const std::vector<BlankLine>& lines, int checked) {
  std::vector<LineNumbers> out;
  int i = 0;
  for (const BlankLine& line : lines) {
    ++i;
    LineNumbers n;
    const struct {
      int flag;
      const QString* text;
      double* value;
      const char* what;
    } fields[] = {{kQuantity, &line.quantity, &n.quantity, "количество"},
                  {kPrice, &line.price, &n.price, "цена"},
                  {kSum, &line.sum, &n.sum, "сумма"}};
    for (const auto& f : fields) {
      if (!(checked & f.flag)) continue;
      if (vb::parseNumber(*f.text, *f.value) && std::isfinite(*f.value)) continue;
      vb::MsgBox(QStringLiteral("В строке %1 документа %2 «%3» не является числом.\nДокумент в Excel не заполнен.")
                     .arg(i)
                     .arg(QString::fromUtf8(f.what), *f.text),
                 vb::vbExclamation, vb::appTitle());
      return std::nullopt;
    }
    out.push_back(n);
  }
  return out;
}

double round2(double v) { return rounding::halfEven(v, 2); }

// The VAT a total that includes it holds at the rate.
double vatOf(double total, double rate) { return total * (1.0 - 1.0 / (1.0 + rate / 100.0)); }

QString inWords(const SpellAmount& words, double amount) {
  return words ? words(amount, QStringLiteral("руб"), QStringLiteral("коп")) : QString();
}

// Makes room for n lines from the blank's first line row on: the blank holds
// `rowsInBlank` line rows, and the last of them is copied for every line more.
void placeLines(xl::XlsxPatcher& sheet, int firstRow, int rowsInBlank, int n) {
  if (n > rowsInBlank) sheet.insertCopiesOfRow(firstRow + rowsInBlank - 1, n - rowsInBlank);
}

// The lines of the invoice and the act from the line row on, one row each: B the line's
// number, C the work and the goods, then the unit (as text), the quantity, the price and
// the sum from column `unitCol` on. Gives the total of the sums.
double writeLines(xl::XlsxPatcher& s, int firstRow, int unitCol, const std::vector<BlankLine>& lines,
                  const std::vector<LineNumbers>& numbers) {
  placeLines(s, firstRow, 1, static_cast<int>(lines.size()));
  double total = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int r = firstRow + static_cast<int>(i);
    s.setValue(r, 2, static_cast<int>(i) + 1);
    s.setValue(r, 3, lines[i].work + u' ' + lines[i].goods);
    s.setValue(r, unitCol, lines[i].unit);
    s.setValue(r, unitCol + 1, numbers[i].quantity);
    s.setValue(r, unitCol + 2, numbers[i].price);
    s.setValue(r, unitCol + 3, numbers[i].sum);
    total += numbers[i].sum;
  }
  return total;
}

void openCopy(const QString& path) {
  if (!xl::desktop().open(path))
    vb::MsgBox(QStringLiteral("Книга Excel сохранена в файле\n") + QDir::toNativeSeparators(path) +
                   QStringLiteral("\nПрограмма для её просмотра не найдена: откройте файл сами."),
               vb::vbInformation);
}

// The common run: the copy prepared, the blank filled and saved as the copy, the copy
// opened. A failure while filling shows its box under the filler's title and leaves no
// copy; one of the run itself, under the run's title.
template <class Fill>
QString fillBlank(const std::optional<BlankCopy>& copy, const QString& runTitle, const QString& fillTitle, Fill fill) {
  if (!copy) return QString();
  try {
    xl::XlsxPatcher sheet(copy->blank);
    try {
      fill(sheet);
    } catch (const vb::Error& e) {
      vb::showError(e, fillTitle);
      return QString();
    }
    sheet.save(copy->copy);
  } catch (const vb::Error& e) {
    vb::showError(e, runTitle);
    return QString();
  }
  openCopy(copy->copy);
  return copy->copy;
}

// ---------------------------------------------------------------------------------------
// The invoice: the title in row 19, the client in rows 21 and 22, the lines from the
// line row 27, under them the total, the VAT, the amount to pay and the words.

void PrintExcelAccountContent(xl::XlsxPatcher& s, const ExcelAccount& doc, const std::vector<LineNumbers>& numbers,
                              const SpellAmount& words) {
  s.setValue(19, 2, QStringLiteral("СЧЕТ № ") + doc.number + QStringLiteral(" от ") + doc.date);
  s.setValue(21, 2, QStringLiteral("Заказчик: ") + doc.client.name);
  s.setValue(22, 2, QStringLiteral("Плательщик: ") + doc.client.name);
  const int n = static_cast<int>(doc.lines.size());
  if (n == 0) return;
  const double total = writeLines(s, 27, 11, doc.lines, numbers);
  s.setValue(27 + n, 14, round2(total));
  double vat = 0;
  if (doc.vatRate > 0) {
    vat = vatOf(total, doc.vatRate);
    s.setValue(28 + n, 14, round2(vat));
  }
  s.setValue(29 + n, 14, round2(total));
  s.setValue(31 + n, 2, QStringLiteral("К оплате: ") + inWords(words, round2(total)) + QStringLiteral(" в т.ч. НДС: ") +
                            inWords(words, round2(vat)));
}

// The act: the title in J21, the client's requisites in K9 and L11 to L19, the lines
// from the line row 29, the total and VAT under them, the text naming the invoice, and
// the day the act was made.
void PrintExcelActContent(xl::XlsxPatcher& s, const ExcelDocument& doc, const std::vector<LineNumbers>& numbers,
                          const SpellAmount& words) {
  s.setValue(21, 10, QStringLiteral("Акт № ") + doc.number + QStringLiteral(" от ") + doc.date);
  const BlankClient& c = doc.client;
  s.setValue(9, 11, c.nameBrief);
  const QString* requisites[] = {&c.address, &c.kpp, &c.account, &c.bank, &c.accountCorr,
                                 &c.mfo,     &c.okpo1, &c.indCode, &c.phone};
  int row = 11;
  for (const QString* value : requisites) s.setValue(row++, 12, *value);
  const int n = static_cast<int>(doc.lines.size());
  if (n > 0) {
    const double total = writeLines(s, 29, 13, doc.lines, numbers);
    s.setValue(29 + n, 16, round2(total));
    if (doc.vatRate > 0) s.setValue(30 + n, 16, round2(vatOf(total, doc.vatRate)));
    s.setValue(32 + n, 2,
               QStringLiteral("Согласно Счёту № ") + doc.accountNumber + QStringLiteral(" от ") + doc.accountDate +
                   QStringLiteral(". Общая стоимость работ составляет: ") + AmountText(total) + QStringLiteral(" руб. /") +
                   inWords(words, round2(total)) + u'/');
  }
  // A document without lines keeps the blank's one line row, and its date cell with it.
  s.setValue(46 + std::max(n, 1), 2, vb::clock().now().dateOnly());
}

// The tax invoice's boxes take one character each, every `step` columns: the text's
// first characters from `first` on, or its last ones ending at `last`.
void boxesFrom(xl::XlsxPatcher& s, int row, int first, int step, const QString& text) {
  for (int i = 0; i < text.size(); ++i) s.setValue(row, first + i * step, QString(text[i]));
}
void boxesEndingAt(xl::XlsxPatcher& s, int row, int last, int step, const QString& text) {
  for (int i = 0; i < text.size() && last - i * step >= 1; ++i)
    s.setValue(row, last - i * step, QString(text[text.size() - 1 - i]));
}

void PrintExcelPDVContentNew(xl::XlsxPatcher& s, const ExcelDocument& doc, const std::vector<LineNumbers>& numbers) {
  boxesFrom(s, 9, 35, 2, QString(doc.date).remove(u'.').left(8));
  boxesEndingAt(s, 9, 103, 2, doc.number.right(7));
  const BlankClient& c = doc.client;
  s.setValue(12, 83, c.name);
  s.setValue(17, 95, c.address);
  // The individual tax number: the first three characters in boxes of their own, the
  // rest after them; a number of ten characters or fewer is none.
  if (const QString code = c.indCode.trimmed(); code.size() > 10) {
    boxesFrom(s, 15, 81, 4, code.left(3));
    boxesFrom(s, 15, 92, 3, code.mid(3, 9));
  }
  // The certificate goes with the telephone only.
  if (const QString phone = c.phone.trimmed(); !phone.isEmpty()) {
    boxesFrom(s, 19, 95, 2, phone.left(10));
    if (const QString svid = c.svidNumber.trimmed(); !svid.isEmpty()) boxesEndingAt(s, 22, 113, 2, svid);
  }
  // A contract reference of five words: two words, the number, a word, the date.
  if (const QStringList words = c.contractText.split(u' '); words.size() == 5) {
    if (!words[2].trimmed().isEmpty()) boxesFrom(s, 25, 103, 2, words[2].left(6));
    if (!words[4].trimmed().isEmpty() && vb::Date::parse(words[4]))
      boxesFrom(s, 25, 83, 2, QString(words[4]).remove(u'.').left(8));
  }
  const int n = static_cast<int>(doc.lines.size());
  placeLines(s, 34, 2, n);
  for (int i = 1; i <= n; ++i) {
    const BlankLine& line = doc.lines[size_t(i - 1)];
    const int r = 33 + i;
    s.setValue(r, 6, doc.date);
    s.setValue(r, 23, line.work + u' ' + line.goods);
    s.setValue(r, 48, line.unit);
    // A quantity that reads as a number goes in as one, as Excel takes a text typed into
    // a cell: the blank multiplies it by the price whatever the desktop's language.
    const auto quantity = xl::numberFromText(line.quantity);
    s.setValue(r, 56, quantity ? vb::Variant(*quantity) : vb::Variant(line.quantity));
    s.setValue(r, 63, round2(numbers[size_t(i - 1)].price / (1.0 + doc.vatRate / 100.0)));
  }
}

}  // namespace

QString SafeFileName(const QString& number) {
  QString name;
  name.reserve(number.size());
  for (QChar c : number)
    name += c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' ? c : QChar(u'_');
  name = name.trimmed();
  return name.isEmpty() ? QStringLiteral("0") : name;
}

QString PrintExcelAccount(const ExcelAccount& doc, const SpellAmount& words) {
  std::vector<LineNumbers> numbers;
  if (doc.clientKnown) {
    auto read = readNumbers(doc.lines, kQuantity | kPrice | kSum);
    if (!read) return QString();
    numbers = std::move(*read);
  }
  return fillBlank(PrintExcelFileCreate(QStringLiteral("Accounts"), QStringLiteral("Account.xlsx"), doc.number),
                   QStringLiteral("mdPatterns:PrintExcelAccount"), QStringLiteral("mdPatterns:PrintExcelAccountContent"),
                   [&](xl::XlsxPatcher& s) {
                     if (doc.clientKnown) PrintExcelAccountContent(s, doc, numbers, words);
                   });
}

QString PrintExcelAct(const ExcelDocument& doc, const SpellAmount& words) {
  const auto numbers = readNumbers(doc.lines, kQuantity | kPrice | kSum);
  if (!numbers) return QString();
  return fillBlank(PrintExcelFileCreate(QStringLiteral("Acts"), QStringLiteral("Act.xlsx"), doc.number),
                   QStringLiteral("mdPatterns:PrintExcelAct"), QStringLiteral("mdPatterns:PrintExcelActContent"),
                   [&](xl::XlsxPatcher& s) { PrintExcelActContent(s, doc, *numbers, words); });
}

QString PrintExcelPDV(const ExcelDocument& doc) {
  const auto numbers = readNumbers(doc.lines, kPrice);
  if (!numbers) return QString();
  return fillBlank(PrintExcelPDVCreate(doc.number), QStringLiteral("mdPatterns:PrintExcelPDV"),
                   QStringLiteral(" mdPatterns:PrintExcelPDVContentNew"),
                   [&](xl::XlsxPatcher& s) { PrintExcelPDVContentNew(s, doc, *numbers); });
}
