/*
 * Asks CUPS what a queue offers, keeps the user's printer defaults in the lpoptions file and sends
 * PDF files as jobs. A printer name may carry an instance after a slash; queue lookups and jobs
 * use the split name, while the lines of the file are matched by the whole name. printPages()
 * draws the pages into a temporary PDF and passes it to printFile(), which merges the
 * destination's options with those userDefaults() reads from the file. storeUserDefaults() parses
 * and rewrites that same file, so its quoting must stay readable to parseOptions().
 */
#include "CupsPrinters.h"

#include <cups/cups.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "PageRenderer.h"
#include "VbError.h"

namespace print::cups {

namespace {

// cupsFreeDests() takes an array, so a single destination is freed as an array of one.
struct DestDeleter {
  void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct InfoDeleter {
  void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoDeleter>;

// "PDF/draft": the queue and the instance.
std::pair<QByteArray, QByteArray> splitName(const QString& printer) {
  const QByteArray name = printer.toUtf8();
  const int slash = name.indexOf('/');
  // A name without a slash is all queue, with an empty instance.
  if (slash < 0) return {name, {}};
  return {name.left(slash), name.mid(slash + 1)};
}

DestPtr namedDest(const QString& printer) {
  const auto [queue, instance] = splitName(printer);
  // A missing instance must be passed as null, since an empty string would be looked up as an
  // instance name.
  return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData()));
}

// The value of one element of an attribute as lpoptions and job options write it.
QByteArray valueOf(ipp_attribute_t* attr, int i) {
  switch (ippGetValueTag(attr)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM: return QByteArray::number(ippGetInteger(attr, i));
    case IPP_TAG_KEYWORD:
    case IPP_TAG_NAME:
    case IPP_TAG_TEXT: return QByteArray(ippGetString(attr, i, nullptr));
    // Types not handled above give an empty value, which optionsOf() leaves out of the choices.
    default: return {};
  }
}

// One line of the lpoptions file: its keyword ("Dest" or "Default"), the printer and the
// options after them.
struct Line {
  QByteArray keyword;
  QByteArray printer;
  QByteArray rest;
};

// "Dest PDF sides=one-sided" gives the keyword "Dest", the printer "PDF" and the rest
// "sides=one-sided". Lines with another keyword, or with a keyword alone, give nullopt, and
// storeUserDefaults() then keeps them as they are.
std::optional<Line> parseLine(const QByteArray& text) {
  const QByteArray t = text.trimmed();
  const int sp = t.indexOf(' ');
  const QByteArray keyword = sp < 0 ? t : t.left(sp);
  if (keyword.compare("Dest", Qt::CaseInsensitive) != 0 && keyword.compare("Default", Qt::CaseInsensitive) != 0)
    return std::nullopt;
  if (sp < 0) return std::nullopt;
  QByteArray after = t.mid(sp + 1).trimmed();
  const int sp2 = after.indexOf(' ');
  Line line{keyword, sp2 < 0 ? after : after.left(sp2), sp2 < 0 ? QByteArray() : after.mid(sp2 + 1).trimmed()};
  return line;
}

// The names and values are copied out before the array CUPS allocated is freed.
OptionValues parseOptions(const QByteArray& text) {
  cups_option_t* options = nullptr;
  const int n = cupsParseOptions(text.constData(), 0, &options);
  OptionValues out;
  for (int i = 0; i < n; ++i) out.emplace_back(options[i].name, options[i].value);
  cupsFreeOptions(n, options);
  return out;
}

// A value as the lpoptions file quotes it: in double quotes with \ before " and \ when it
// holds a blank, a quote or a backslash.
QByteArray quoted(const QByteArray& value) {
  // An empty value counts as not plain and is written as "" in quotes.
  bool plain = !value.isEmpty();
  for (char c : value)
    if (c == ' ' || c == '\t' || c == '\'' || c == '"' || c == '\\') plain = false;
  if (plain) return value;
  QByteArray out = "\"";
  for (char c : value) {
    // The value a"b is written "a\"b"; a single quote makes the value quoted but needs no
    // backslash within double quotes.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

QByteArray lineText(const QByteArray& keyword, const QByteArray& printer, const OptionValues& options) {
  QByteArray out = keyword + ' ' + printer;
  for (const auto& [name, value] : options) out += ' ' + name + '=' + quoted(value);
  return out;
}

}  // namespace

bool schedulerRunning() {
  // The connection attempt is given up after 3000 milliseconds, so a scheduler that does not
  // answer holds the caller no longer than that.
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

int activeJobs(const QString& printer) {
  cups_job_t* jobs = nullptr;
  // The 0 asks for the jobs of every user, not only this one's. A failed query returns -1, which
  // is reported as 0 jobs, so 0 does not prove that the scheduler was reached.
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, splitName(printer).first.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(std::max(n, 0), jobs);
  return std::max(n, 0);
}

std::optional<std::vector<Option>> optionsOf(const QString& printer, const std::vector<QByteArray>& keywords) {
  DestPtr dest = namedDest(printer);
  if (!dest) return std::nullopt;
  InfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  if (!info) return std::nullopt;
  std::vector<Option> out;
  for (const QByteArray& keyword : keywords) {
    ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), keyword.constData());
    if (!supported) continue;
    Option o;
    o.keyword = keyword;
    if (ippGetValueTag(supported) == IPP_TAG_RANGE) {
      // ippGetRange() returns the lower bound and writes the upper one through the pointer; such
      // an option keeps its choices empty.
      o.minimum = ippGetRange(supported, 0, &o.maximum);
    } else {
      for (int i = 0; i < ippGetCount(supported); ++i) {
        const QByteArray value = valueOf(supported, i);
        if (value.isEmpty()) continue;
        // CUPS may have no wording for a value; the raw value is then shown instead.
        const char* text =
            cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), keyword.constData(), value.constData());
        o.choices.push_back({value, QString::fromUtf8(text ? text : value.constData())});
      }
      // An option none of whose values could be read is left out, as if the queue did not offer
      // it.
      if (o.choices.empty()) continue;
    }
    if (ipp_attribute_t* def = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), keyword.constData()))
      o.queueDefault = valueOf(def, 0);
    out.push_back(std::move(o));
  }
  return out;
}

QString userOptionsPath() { return QDir::homePath() + QStringLiteral("/.cups/lpoptions"); }

OptionValues userDefaults(const QString& printer) {
  QFile f(userOptionsPath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray name = printer.toUtf8();
  for (const QByteArray& text : f.readAll().split('\n')) {
    const std::optional<Line> line = parseLine(text);
    // The whole name must match, instance and letter case included, and the first matching line
    // wins: "PDF/draft" does not find the line of "PDF".
    if (line && line->printer == name) return parseOptions(line->rest);
  }
  return {};
}

void storeUserDefaults(const QString& printer, const OptionValues& values) {
  const QString path = userOptionsPath();
  const QByteArray name = printer.toUtf8();
  QList<QByteArray> lines;
  {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) lines = f.readAll().split('\n');
  }
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  bool found = false;
  for (QByteArray& text : lines) {
    const std::optional<Line> line = parseLine(text);
    if (!line || line->printer != name) continue;
    OptionValues options = parseOptions(line->rest);
    for (const auto& [option, value] : values) {
      // With "sides=one-sided media=a4" stored, a new sides value is changed in its place and
      // media stays; an option not yet there goes to the end.
      auto it = std::find_if(options.begin(), options.end(), [&option = option](const auto& o) { return o.first == option; });
      if (it != options.end())
        it->second = value;
      else
        options.emplace_back(option, value);
    }
    // The line keeps its own keyword, so a "Default" printer stays the default one.
    text = lineText(line->keyword, name, options);
    found = true;
    break;
  }
  if (!found) lines << lineText("Dest", name, values);

  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) throw vb::Error(75, QStringLiteral("Ошибка доступа к файлу %1").arg(path));
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failure
  // leaves the old file whole. commit() also reports a write that failed earlier, which is why the
  // writes in the loop are not checked one by one.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) throw vb::Error(75, QStringLiteral("Ошибка доступа к файлу %1").arg(path));
  for (const QByteArray& text : lines) out.write(text + '\n');
  if (!out.commit()) throw vb::Error(75, QStringLiteral("Ошибка доступа к файлу %1").arg(path));
}

int printFile(const QString& printer, const QString& pdf, const QString& title) {
  // What `lp` sends: the queue's defaults, this user's over them.
  cups_option_t* options = nullptr;
  int n = 0;
  // cupsAddOption() replaces a value already set under the same name, so the later source wins:
  // the user's defaults must be added after the destination's.
  if (DestPtr dest = namedDest(printer))
    for (int i = 0; i < dest->num_options; ++i) n = cupsAddOption(dest->options[i].name, dest->options[i].value, n, &options);
  for (const auto& [name, value] : userDefaults(printer)) n = cupsAddOption(name.constData(), value.constData(), n, &options);
  // The pages are drawn on their sheets already turned: a stored orientation would turn
  // them a second time.
  n = cupsRemoveOption("orientation-requested", n, &options);
  n = cupsRemoveOption("landscape", n, &options);
  // The job goes to the queue alone; an instance such as "draft" in "PDF/draft" has already had
  // its effect through the options.
  const int job = cupsPrintFile(splitName(printer).first.constData(), QFile::encodeName(pdf).constData(),
                                title.toUtf8().constData(), n, options);
  cupsFreeOptions(n, options);
  // CUPS gives job ids from 1 up, and 0 means the job was not accepted.
  if (job == 0) throw vb::Error(482, QString::fromUtf8(cupsLastErrorString()));
  return job;
}

int printPages(const QString& printer, const std::vector<const Page*>& pages, int orientation, const QString& title) {
  // The folder and the PDF in it are removed when this returns or throws; by then cupsPrintFile()
  // has already sent the file's contents.
  QTemporaryDir dir;
  if (!dir.isValid()) throw vb::Error(75, QStringLiteral("Ошибка доступа к файлу %1").arg(dir.path()));
  const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
  writePdf(pages, pdf, title, orientation);
  return printFile(printer, pdf, title);
}

}  // namespace print::cups
