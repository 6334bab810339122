#include "exchange/CounterpartySource.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include "Cp1251.h"

namespace {

Refusal refusalOf(const QString& text) { return Refusal{text, vb::vbExclamation, vb::appTitle()}; }

// The fields of one line: ";" between them, a field in quotes may hold ";" and a
// doubled quote. False when a quote is left open.
bool splitLine(const QString& line, QStringList& fields) {
  fields.clear();
  QString field;
  bool quoted = false, wasQuoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < line.size() && line[i + 1] == u'"') {
          field += u'"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == u'"' && field.trimmed().isEmpty() && !wasQuoted) {
      field.clear();
      quoted = wasQuoted = true;
    } else if (c == u';') {
      fields << (wasQuoted ? field : field.trimmed());
      field.clear();
      wasQuoted = false;
    } else if (!wasQuoted) {
      field += c;
    }
  }
  if (quoted) return false;
  fields << (wasQuoted ? field : field.trimmed());
  return true;
}

// The group mark: 1 a group, 0 an element, -1 neither.
int groupMark(const QString& text) {
  const QString t = text.trimmed().toLower();
  if (t.isEmpty() || t == u"0" || t == u"нет" || t == u"ложь" || t == u"false") return 0;
  if (t == u"1" || t == u"да" || t == u"истина" || t == u"true") return 1;
  return -1;
}

}  // namespace

QString CatalogueFileSource::fileName() { return QStringLiteral("Контрагенты.csv"); }

QString CatalogueFileSource::path() const { return QDir(folder_).filePath(fileName()); }

Counterparties CatalogueFileSource::read() {
  QFile file(path());
  if (!file.open(QIODevice::ReadOnly))
    return {{}, refusalOf(QStringLiteral("Не удалось прочитать файл 1С ") + QDir::toNativeSeparators(path()) +
                          QStringLiteral(": ") + file.errorString())};
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return {{}, refusalOf(QStringLiteral("Не удалось прочитать файл 1С ") + QDir::toNativeSeparators(path()) +
                          QStringLiteral(": ") + file.errorString())};
  return parse(bytes, QDir::toNativeSeparators(path()));
}

Counterparties CatalogueFileSource::parse(const QByteArray& bytes, const QString& where) {
  const QString file = QStringLiteral("Файл 1С ") + where;
  const auto wrongEncoding = [&] {
    return Counterparties{{}, refusalOf(file + QStringLiteral(" не в кодировке Windows-1251 и не в UTF-8 с меткой "
                                                               "порядка байтов: выгрузите его из 1С заново."))};
  };
  // UTF-16 and UTF-32 files carry a NUL in nearly every character; 1C writes neither.
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0')) return wrongEncoding();
  QString text;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    text = utf8.decode(bytes.mid(3));
    if (utf8.hasError()) return wrongEncoding();
  } else {
    const std::optional<QString> decoded = cp1251::decode(bytes);
    if (!decoded) return wrongEncoding();
    text = *decoded;
  }
  QStringList lines = text.split(u'\n');
  for (QString& l : lines)
    if (l.endsWith(u'\r')) l.chop(1);
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();

  const auto atLine = [&](qsizetype i, const QString& what) {
    return Counterparties{{}, refusalOf(file + QStringLiteral(", строка ") + QString::number(i + 1) +
                                        QStringLiteral(": ") + what + QStringLiteral(". Клиенты не загружены."))};
  };
  QStringList fields;
  // A file in another single-byte code page (KOI8-R, DOS) reads here as other letters,
  // so its header is not ours: it is refused there rather than giving clients named in
  // nonsense.
  if (lines.isEmpty() || !splitLine(lines.front(), fields) ||
      fields != QStringList{QStringLiteral("Код"), QStringLiteral("Наименование"), QStringLiteral("ЭтоГруппа")})
    return atLine(0, QStringLiteral("ожидается заголовок «Код;Наименование;ЭтоГруппа» (файл не из 1С или в другой "
                                    "кодировке)"));

  Counterparties out;
  out.elements.reserve(lines.size());
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].trimmed().isEmpty()) continue;
    if (!splitLine(lines[i], fields)) return atLine(i, QStringLiteral("не закрыты кавычки"));
    if (fields.size() != 3) return atLine(i, QStringLiteral("ожидается три поля через «;»"));
    if (fields[0].isEmpty()) return atLine(i, QStringLiteral("нет кода"));
    const int mark = groupMark(fields[2]);
    if (mark < 0) return atLine(i, QStringLiteral("признак группы «") + fields[2] + QStringLiteral("» не 1 и не 0"));
    out.elements.push_back(Counterparty{fields[0], fields[1], mark == 1});
  }
  // A file cut after its header (1C stopped while writing it, or its catalogue was
  // empty) is no catalogue: taken as one, it would delete every client.
  if (out.elements.empty())
    return Counterparties{{}, refusalOf(file + QStringLiteral(": в нём нет ни одного элемента каталога, только "
                                                              "заголовок. Клиенты не загружены."))};
  return out;
}
