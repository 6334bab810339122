/*
 * Frames images in white and decodes linear barcodes through zbar's C interface. The decoder adds
 * no margin itself, so a tightly cropped symbol goes through withQuietZones first.
 */
#include "ZbarReader.h"

#include <QPainter>
#include <zbar.h>

// zbar.h puts its C interface into namespace zbar when read as C++.
using namespace zbar;

namespace symbols {

QImage withQuietZones(const QImage& image, int pixels) {
  QImage out(image.width() + 2 * pixels, image.height() + 2 * pixels, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(pixels, pixels, image);
  return out;
}

QStringList decodeSymbols(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  // zbar wants the rows packed one after the other.
  QByteArray data;
  // Qt pads each scan line to a multiple of four bytes, so a width of 101 occupies 104; only the
  // 101 pixels are copied.
  for (int y = 0; y < grey.height(); ++y)
    data.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());

  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  // ZBAR_NONE addresses every symbology, so this switches them all off before the loop enables
  // four; the reverse order would leave none enabled.
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  for (zbar_symbol_type_t t : {ZBAR_CODE128, ZBAR_CODE39, ZBAR_CODABAR, ZBAR_I25}) {
    zbar_image_scanner_set_config(scanner, t, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner, t, ZBAR_CFG_MIN_LEN, 1);
  }
  zbar_image_t* img = zbar_image_create();
  zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(img, static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()));
  // Without a cleanup handler the buffer stays with data, which must outlive img.
  zbar_image_set_data(img, data.constData(), static_cast<unsigned long>(data.size()), nullptr);

  QStringList found;
  if (zbar_scan_image(scanner, img) > 0) {
    for (const zbar_symbol_t* s = zbar_image_first_symbol(img); s; s = zbar_symbol_next(s))
      found << QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s))) + u':' +
                   QString::fromLatin1(zbar_symbol_get_data(s));
  }
  found.removeDuplicates();
  zbar_image_destroy(img);
  zbar_image_scanner_destroy(scanner);
  return found;
}

}  // namespace symbols
