/*
 * Splits the text of a CREATE TABLE statement into columns and constraints, so that one can be
 * changed while the others stay as written. parse() cuts the SQL into head, items and tail at the
 * commas outside quotes and parentheses, and text() joins them again. The lookups break an item
 * into tokens and give its index, or -1. foreignKeyItem() writes the form that parseForeignKey()
 * reads, so the two must change together.
 */
#include "TableText.h"

#include "JetTypes.h"
#include "RussianText.h"

namespace dao::schema {

namespace {

// Where a quoted part that opens at `i` ends (the index of its closing character).
qsizetype quotedEnd(const QString& s, qsizetype i) {
  const QChar open = s[i];
  const QChar close = open == u'[' ? QChar(u']') : open;
  for (qsizetype j = i + 1; j < s.size(); ++j) {
    if (s[j] != close) continue;
    // A doubled quote inside a quoted part stands for the quote itself.
    if (close != u']' && j + 1 < s.size() && s[j + 1] == close) {
      ++j;
      continue;
    }
    return j;
  }
  // An unclosed quote runs to the last character, so the callers' loops still move forward and
  // end.
  return s.size() - 1;
}

bool opensQuote(QChar c) { return c == u'"' || c == u'\'' || c == u'[' || c == u'`'; }

struct Token {
  QString text;  // a name unquoted, a keyword as written, or one punctuation character
  bool name = false;
};

std::vector<Token> tokens(const QString& s) {
  std::vector<Token> out;
  for (qsizetype i = 0; i < s.size();) {
    const QChar c = s[i];
    if (c.isSpace()) {
      ++i;
    } else if (opensQuote(c)) {
      const qsizetype end = quotedEnd(s, i);
      QString inner = s.mid(i + 1, end - i - 1);
      // Takes the doubling back: "a""b" is read as a"b. Brackets have no doubled form.
      if (c != u'[') inner.replace(QString(2, c), QString(c));
      // A part in single quotes is a string, so it is not marked as a name.
      out.push_back({inner, c != u'\''});
      i = end + 1;
    } else if (c.isLetterOrNumber() || c == u'_') {
      qsizetype j = i;
      while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_')) ++j;
      out.push_back({s.mid(i, j - i), true});
      i = j;
    } else {
      out.push_back({QString(c), false});
      ++i;
    }
  }
  return out;
}

bool isWord(const Token& t, const char* word) { return t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

bool startsWithKeyword(const QString& item, const char* word) {
  // The first word is enough, so only the start of a long item is tokenised. An item that opens
  // with a quote begins with a name: a column called "CHECK" is not taken for a constraint.
  const QString head = item.trimmed().left(40);
  if (head.isEmpty() || opensQuote(head[0])) return false;
  const std::vector<Token> t = tokens(head);
  return !t.empty() && isWord(t[0], word);
}

}  // namespace

// "CREATE TABLE T (a TEXT(5), b)" gives a head up to the first parenthesis, the items "a TEXT(5)"
// and "b", and the tail ")". When it returns false the members may hold only part of the text.
bool TableText::parse(const QString& sql) {
  items.clear();
  qsizetype open = -1;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    if (opensQuote(sql[i])) {
      i = quotedEnd(sql, i);
    } else if (sql[i] == u'(') {
      open = i;
      break;
    }
  }
  if (open < 0) return false;
  head = sql.left(open + 1);
  // Counts the parentheses inside an item, so that the comma in DECIMAL(10,2) does not split it
  // and only the outer one ends the list.
  int depth = 0;
  qsizetype start = open + 1;
  for (qsizetype i = open + 1; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (opensQuote(c)) {
      i = quotedEnd(sql, i);
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')' && depth > 0) {
      --depth;
    } else if ((c == u',' || c == u')') && depth == 0) {
      items.push_back(sql.mid(start, i - start).trimmed());
      start = i + 1;
      if (c == u')') {
        tail = sql.mid(i);
        return true;
      }
    }
  }
  return false;
}

QString TableText::text() const {
  QString out = head;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += QStringLiteral(", ");
    out += items[i];
  }
  return out + tail;
}

int TableText::columnItem(QStringView column) const {
  for (size_t i = 0; i < items.size(); ++i) {
    const QString& item = items[i];
    // Constraints of the table are passed over, or their first word could be taken for a column's
    // name.
    if (startsWithKeyword(item, "CONSTRAINT") || startsWithKeyword(item, "PRIMARY") || startsWithKeyword(item, "UNIQUE") ||
        startsWithKeyword(item, "CHECK") || startsWithKeyword(item, "FOREIGN"))
      continue;
    const std::vector<Token> t = tokens(item);
    if (!t.empty() && vb::text::equal(t[0].text, column)) return static_cast<int>(i);
  }
  return -1;
}

int TableText::constraintItem(QStringView name) const {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!startsWithKeyword(items[i], "CONSTRAINT")) continue;
    const std::vector<Token> t = tokens(items[i]);
    if (t.size() > 1 && vb::text::equal(t[1].text, name)) return static_cast<int>(i);
  }
  return -1;
}

// Takes only a named key of one field: with two fields the seventh token is a comma, not a
// parenthesis, and the item is refused.
std::optional<ForeignKey> parseForeignKey(const QString& item) {
  if (!startsWithKeyword(item, "CONSTRAINT")) return std::nullopt;
  const std::vector<Token> t = tokens(item);
  // CONSTRAINT name FOREIGN KEY ( field ) REFERENCES master ( field ) ...
  if (t.size() < 12 || !isWord(t[2], "FOREIGN") || !isWord(t[3], "KEY") || t[4].text != u"(" || t[6].text != u")" ||
      !isWord(t[7], "REFERENCES") || t[9].text != u"(" || t[11].text != u")")
    return std::nullopt;
  ForeignKey fk;
  fk.name = t[1].text;
  fk.field = t[5].text;
  fk.masterTable = t[8].text;
  fk.masterField = t[10].text;
  // The actions follow the twelve fixed tokens. ON DELETE CASCADE sets its flag; another action,
  // such as SET NULL, leaves it false.
  for (size_t i = 12; i + 2 < t.size(); ++i) {
    if (!isWord(t[i], "ON") || !isWord(t[i + 2], "CASCADE")) continue;
    if (isWord(t[i + 1], "UPDATE")) fk.updateCascade = true;
    if (isWord(t[i + 1], "DELETE")) fk.deleteCascade = true;
  }
  return fk;
}

QString foreignKeyItem(const ForeignKey& fk) {
  QString out = QStringLiteral("CONSTRAINT ") + quoteName(fk.name) + QStringLiteral(" FOREIGN KEY (") + quoteName(fk.field) +
                QStringLiteral(") REFERENCES ") + quoteName(fk.masterTable) + QStringLiteral(" (") + quoteName(fk.masterField) +
                u')';
  if (fk.updateCascade) out += QStringLiteral(" ON UPDATE CASCADE");
  if (fk.deleteCascade) out += QStringLiteral(" ON DELETE CASCADE");
  return out;
}

bool refusesZeroLength(const QString& columnItem) {
  const std::vector<Token> t = tokens(columnItem);
  // The rule is known by the start of the constraint's name, not by its condition; the name mark
  // rules out a string with the same text.
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (isWord(t[i], "CONSTRAINT") && t[i + 1].name && t[i + 1].text.startsWith(QLatin1String("jet_zls_"))) return true;
  return false;
}

}  // namespace dao::schema
