#pragma once
// Reads barcodes back from an image with zbar, as a scanner at the counter would.
#include <QImage>
#include <QStringList>

namespace symbols {

// The white margin that a symbol needs around it to be read; the drawers add none, the
// caller of a drawing leaves it.
QImage withQuietZones(const QImage& image, int pixels);
// Every symbol zbar finds in the image, as "TYPE:data" (CODE-128, CODE-39, Codabar,
// I2/5), in the order found.
QStringList decodeSymbols(const QImage& image);

}  // namespace symbols
