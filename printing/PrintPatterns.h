#pragma once
// Documents of an account filled into Excel blanks that the centre prepares itself: the
// invoice (Patterns/Accounts/Account.xlsx under the program folder), the act of
// completed works (Patterns/Acts/Act.xlsx) and the Ukrainian tax invoice (PDV/PDV.xlsx).
// The blank is filled in fixed cells of its first sheet, a copy of its line row going
// in for every further line, and saved in the blank's folder as the document's number
// with ".xlsx"; the copy then opens in the desktop's spreadsheet program for the worker
// to print or edit. A file of that name already there (an earlier copy, or one of
// another number that gives the same name) is replaced only when the worker answers
// Yes; No keeps it and makes no copy.
//
// The number becomes a file name that stays in the blank's folder: letters, digits,
// blanks, "-" and "_" are kept, every other character becomes "_", blanks around it go,
// and an empty number is "0". A copy never replaces its blank.
//
// The fillers take the document as the account window shows it (the texts of its boxes
// and grid cells) and the client's record. The quantities, prices and sums a filler
// writes as numbers are checked before anything is written: one that is not a number
// gets a message naming the line, and no copy is made. A missing blank gets
// "Отсутствует бланк документа!" (the tax invoice "Отсутствует бланк налоговой!") and
// its missing folders are made for the centre to put it in. Any other failure shows
// the error box titled by the step ("mdPatterns:PrintExcelAct" …) and leaves no copy.
//
// The invoice's amount to pay is the total: the total already holds the VAT, as the
// line "К оплате: … в т.ч. НДС: …" under it says.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One line of the document, as the window's lines grid shows it.
struct BlankLine {
  QString work;      // the work's name
  QString goods;     // the goods' name
  QString unit;
  QString quantity;
  QString price;
  QString sum;
};

// The client's record: its name as the client record gives it ("Клиент не выбран"
// without one) and the fields the blanks print (empty for Null).
struct BlankClient {
  QString name;
  QString nameBrief, address, kpp, account, bank, accountCorr, mfo, okpo1, indCode, phone, svidNumber, contractText;
};

// The invoice: the account's own number, date, VAT rate and lines.
struct ExcelAccount {
  QString number;   // as typed ("" gives the file "0.xlsx")
  QString date;     // as shown
  double vatRate = 0;
  // Whether the account names its client (its client id is a number); without one the
  // copy is made and opened with nothing written into it.
  bool clientKnown = false;
  BlankClient client;
  std::vector<BlankLine> lines;
};

// The act and the tax invoice: the account's document chosen in its documents list.
struct ExcelDocument {
  QString number;  // the document's, as listed
  QString date;    // the document's date as listed
  QString accountNumber, accountDate;  // the account's, which the act names
  double vatRate = 0;
  BlankClient client;
  std::vector<BlankLine> lines;
};

// An amount in Russian words with its currency and cents words, as the documents spell
// sums ("сто двадцать руб 50 коп").
using SpellAmount = std::function<QString(double amount, const QString& currency, const QString& cents)>;

// Each gives the path of the filled copy, or "" when none was made (a message said why).
QString PrintExcelAccount(const ExcelAccount& doc, const SpellAmount& words);
QString PrintExcelAct(const ExcelDocument& doc, const SpellAmount& words);
QString PrintExcelPDV(const ExcelDocument& doc);

// The file name a document number gives, without ".xlsx".
QString SafeFileName(const QString& number);
