#include "exchange/WholeArchive.h"

#include <zip.h>

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// How much is read between two questions whether to go on: a few milliseconds' reading.
constexpr std::size_t kPieceBytes = 1 << 20;

const QString kNotGoneOn = QStringLiteral("проверка прервана");

// Asked at every piece read; no question, always on.
bool goesOn(const std::function<bool()>& goOn) { return !goOn || goOn(); }

struct ZipClose {
  void operator()(zip_t* z) const { zip_discard(z); }
};

// Reads the entry to its end: libzip checks the CRC when the last byte is read. Reading
// stops as soon as the entry gives more than the size it declares, or when the caller
// does not go on.
QString entryFault(zip_t* zip, zip_uint64_t index, zip_uint64_t declared, const std::function<bool()>& goOn) {
  zip_file_t* f = zip_fopen_index(zip, index, 0);
  if (!f) return QString::fromUtf8(zip_strerror(zip));
  std::vector<char> buffer(kPieceBytes);
  QString fault;
  zip_uint64_t read = 0;
  for (;;) {
    if (read > 0 && !goesOn(goOn)) {
      fault = kNotGoneOn;
      break;
    }
    const zip_int64_t got = zip_fread(f, buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0) {
      fault = QString::fromUtf8(zip_file_strerror(f));
      break;
    }
    read += static_cast<zip_uint64_t>(got);
    if (read > declared) {
      fault = QStringLiteral("распаковывается больше заявленных %1 байт").arg(declared);
      break;
    }
  }
  if (zip_fclose(f) != 0 && fault.isEmpty()) fault = QStringLiteral("не закрывается");
  return fault;
}

// The most entries an archive may hold, and the largest central directory: libzip holds
// every entry of the directory in memory, some hundred bytes each and more for their
// extra fields, before a single size can be added up.
constexpr quint64 kMaxEntries = 65535;
constexpr quint64 kMaxDirectoryBytes = 4 * 1024 * 1024;

QString tooManyEntries() { return QStringLiteral("в архиве больше допустимых %1 файлов").arg(kMaxEntries); }

quint64 littleEndian(const QByteArray& bytes, qsizetype at, int width) {
  quint64 v = 0;
  for (int b = width - 1; b >= 0; --b) v = (v << 8) | static_cast<quint8>(bytes[at + b]);
  return v;
}

// The entries and the size of the central directory as the archive's end states them,
// before libzip reads it. libzip tries every end record it finds in the last 64 KB (an
// archive's comment may be that long), with the zip64 record a locator just before it
// points to: each of them is held to the bounds.
QString directoryFault(QFile& f) {
  constexpr qint64 kEnd = 22, kLocator = 20, kZip64End = 56, kTail = 65535 + kEnd + kLocator + 1024;
  const qint64 from = std::max<qint64>(0, f.size() - kTail);
  if (!f.seek(from)) return QStringLiteral("не читается");
  const QByteArray tail = f.read(kTail);
  for (qsizetype at = tail.indexOf("PK\x05\x06"); at >= 0; at = tail.indexOf("PK\x05\x06", at + 1)) {
    if (at + kEnd > tail.size()) break;
    // A field of all ones in the classic record says "see the zip64 record": it counts
    // as itself only where no such record follows.
    const quint64 classicEntries[] = {littleEndian(tail, at + 8, 2), littleEndian(tail, at + 10, 2)};
    const quint64 classicSize = littleEndian(tail, at + 12, 4);
    quint64 entries = std::max(classicEntries[0], classicEntries[1]);
    quint64 size = classicSize;
    if (at >= kLocator && tail.mid(at - kLocator, 4) == "PK\x06\x07") {
      const quint64 record = littleEndian(tail, at - kLocator + 8, 8);
      QByteArray end64;
      if (record < static_cast<quint64>(f.size()) && f.seek(static_cast<qint64>(record))) end64 = f.read(kZip64End);
      if (end64.size() == kZip64End && end64.startsWith("PK\x06\x06")) {
        entries = std::max(littleEndian(end64, 24, 8), littleEndian(end64, 32, 8));
        for (const quint64 classic : classicEntries)
          if (classic != 0xFFFF) entries = std::max(entries, classic);
        size = std::max(littleEndian(end64, 40, 8), classicSize != 0xFFFFFFFF ? classicSize : 0);
      }
    }
    if (entries > kMaxEntries) return tooManyEntries();
    if (size > kMaxDirectoryBytes)
      return QStringLiteral("оглавление архива больше допустимых %1 МБ").arg(kMaxDirectoryBytes / (1024 * 1024));
  }
  return QString();
}

}  // namespace

QString ZipArchiveFault(const QString& file, qint64 maxUnpacked, const std::function<bool()>& goOn) {
  // The count of entries is bounded before libzip reads the directory whole.
  {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("не читается (%1)").arg(f.errorString());
    if (const QString fault = directoryFault(f); !fault.isEmpty()) return fault;
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_file_create(QFile::encodeName(file).constData(), 0, -1, &error);
  std::unique_ptr<zip_t, ZipClose> zip(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr);
  if (!zip) {
    if (source) zip_source_free(source);
    const QString why = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return QStringLiteral("не архив zip (%1)").arg(why);
  }
  zip_error_fini(&error);
  const zip_int64_t entries = zip_get_num_entries(zip.get(), 0);
  if (entries <= 0) return QStringLiteral("в архиве нет ни одного файла");
  // A count that wrapped past 65535 in the end record (as some tools write it) shows only
  // now; the directory's bound held its memory meanwhile.
  if (static_cast<quint64>(entries) > kMaxEntries) return tooManyEntries();
  // The sizes the central directory declares, before any entry is read.
  std::vector<zip_uint64_t> sizes;
  zip_uint64_t total = 0;
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
      return QStringLiteral("размер файла %1 архива не читается").arg(i + 1);
    sizes.push_back(st.size);
    total += std::min<zip_uint64_t>(st.size, static_cast<zip_uint64_t>(maxUnpacked) + 1);
    if (total > static_cast<zip_uint64_t>(maxUnpacked))
      return QStringLiteral("файлы архива в распакованном виде больше допустимых %1 МБ").arg(maxUnpacked / (1024 * 1024));
  }
  for (zip_int64_t i = 0; i < entries; ++i) {
    if (!goesOn(goOn)) return kNotGoneOn;
    const QString fault = entryFault(zip.get(), static_cast<zip_uint64_t>(i), sizes[static_cast<std::size_t>(i)], goOn);
    if (fault == kNotGoneOn) return fault;
    if (!fault.isEmpty()) {
      const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), 0);
      return QStringLiteral("файл архива %1 поврежден (%2)").arg(name ? QString::fromUtf8(name) : QString::number(i), fault);
    }
  }
  return QString();
}

QByteArray FileSha256(const QString& file, const std::function<bool()>& goOn) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  std::vector<char> buffer(kPieceBytes);
  for (;;) {
    if (!goesOn(goOn)) return QByteArray();
    const qint64 got = f.read(buffer.data(), static_cast<qint64>(buffer.size()));
    if (got < 0) return QByteArray();
    if (got == 0) break;
    hash.addData(QByteArrayView(buffer.data(), got));
  }
  return hash.result().toHex();
}
