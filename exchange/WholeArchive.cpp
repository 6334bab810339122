#include "exchange/WholeArchive.h"

#include <zip.h>

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct ZipClose {
  void operator()(zip_t* z) const { zip_discard(z); }
};

// Reads the entry to its end: libzip checks the CRC when the last byte is read. Reading
// stops as soon as the entry gives more than the size it declares.
QString entryFault(zip_t* zip, zip_uint64_t index, zip_uint64_t declared) {
  zip_file_t* f = zip_fopen_index(zip, index, 0);
  if (!f) return QString::fromUtf8(zip_strerror(zip));
  std::vector<char> buffer(1 << 16);
  QString fault;
  zip_uint64_t read = 0;
  for (;;) {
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

}  // namespace

QString ZipArchiveFault(const QString& file, qint64 maxUnpacked) {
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
    const QString fault = entryFault(zip.get(), static_cast<zip_uint64_t>(i), sizes[static_cast<std::size_t>(i)]);
    if (!fault.isEmpty()) {
      const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), 0);
      return QStringLiteral("файл архива %1 поврежден (%2)").arg(name ? QString::fromUtf8(name) : QString::number(i), fault);
    }
  }
  return QString();
}

QByteArray FileSha256(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&f)) return QByteArray();
  return hash.result().toHex();
}
