#pragma once
// Where the 1C counterparty catalogue comes from for the client import. 1C reaches the
// program through a source that gives the catalogue's elements in 1C's hierarchical
// order, each group before its elements; the centre's source is the catalogue file
// that 1C writes into its own folder (README: "Клиенты из 1С").
//
// The catalogue file: "Контрагенты.csv" in the 1C folder (local setting 41); the first
// line is the header "Код;Наименование;ЭтоГруппа", then one element a line with ";"
// between its fields (a field may be quoted with "…", a quote inside doubled); code
// page 1251, or UTF-8 with its byte-order mark. The group mark is "1", "Да" or
// "Истина" for a group, "0", "Нет", "Ложь" or nothing for an element. A file that
// cannot be read, that is in another encoding, or that has a line without a code or
// with a group mark of another kind is refused whole, naming the line; so is a file
// without a single element.
#include <QString>
#include <vector>

#include "foundation/Refusal.h"

// One element of the catalogue as 1C gives it.
struct Counterparty {
  QString code;  // Код, as written (leading zeros and letters kept)
  QString name;  // Наименование
  bool isGroup = false;
};

// The catalogue's elements, or why they cannot be read (then elements is empty).
struct Counterparties {
  std::vector<Counterparty> elements;
  Refusal refusal;
};

class CounterpartySource {
 public:
  virtual ~CounterpartySource() = default;
  // Every element, in hierarchical order.
  virtual Counterparties read() = 0;
};

// The catalogue file in the 1C folder.
class CatalogueFileSource : public CounterpartySource {
 public:
  explicit CatalogueFileSource(QString folder) : folder_(std::move(folder)) {}
  // The file's name in the 1C folder.
  static QString fileName();
  QString path() const;
  Counterparties read() override;
  // The elements of the file's bytes; where names the file in a refusal.
  static Counterparties parse(const QByteArray& bytes, const QString& where);

 private:
  QString folder_;
};
