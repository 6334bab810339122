#include "foundation/SeriesNumber.h"

#include "VbError.h"

namespace {

bool blank(QChar c) { return c.isSpace() || c.category() == QChar::Other_Format; }

// The text without its invisible characters, and with its blanks at both ends trimmed.
QString withoutBlanks(const QString& text) {
  QString visible;
  visible.reserve(text.size());
  for (QChar c : text)
    if (c.category() != QChar::Other_Format) visible += c;
  qsizetype from = 0;
  qsizetype to = visible.size();
  while (from < to && blank(visible[from])) ++from;
  while (to > from && blank(visible[to - 1])) --to;
  return visible.mid(from, to - from);
}

}  // namespace

std::optional<std::int64_t> SeriesNumberValue(const QString& stored) {
  const QString digits = withoutBlanks(stored);
  if (digits.isEmpty()) return std::nullopt;
  std::int64_t value = 0;
  for (QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
    // Checked at each digit: a long text never runs past what a whole number holds.
    if (value > kHighestSeriesNumber) return std::nullopt;
  }
  if (value < 1) return std::nullopt;
  return value;
}

std::optional<std::int64_t> TypedSeriesNumberValue(const QString& typed, const QString& prefix) {
  if (const std::optional<std::int64_t> plain = SeriesNumberValue(typed)) return plain;
  const QString text = withoutBlanks(typed);
  const QString ownPrefix = withoutBlanks(prefix);
  if (ownPrefix.isEmpty() || !text.startsWith(ownPrefix, Qt::CaseInsensitive)) return std::nullopt;
  // With a prefix of digits («1») the prefix touching the number would be another number
  // («15» is 15, never 5 of «1»'s series): it comes off only when a blank stands between.
  const QString rest = text.mid(ownPrefix.size());
  const bool apart = !rest.isEmpty() && (blank(rest.front()) || !ownPrefix.back().isDigit());
  return apart ? SeriesNumberValue(rest) : std::nullopt;
}

QString TypedSeriesNumber(const QString& typed, const QString& prefix) {
  if (withoutBlanks(typed).isEmpty()) return QString();
  const std::optional<std::int64_t> value = TypedSeriesNumberValue(typed, prefix);
  if (!value)
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Номер «%1» не принят: номер — целое число от 1 до 999 999 999").arg(typed.trimmed()));
  return QString::number(*value);
}

bool SameSeriesNumber(const QString& typed, const QString& stored, const QString& prefix) {
  const std::optional<std::int64_t> x = TypedSeriesNumberValue(typed, prefix);
  const std::optional<std::int64_t> y = SeriesNumberValue(stored);
  if (x && y) return *x == *y;
  return !x && !y && withoutBlanks(typed) == withoutBlanks(stored);
}
