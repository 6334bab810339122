#pragma once
// The barcode scanners of the centre type like a keyboard. With the Russian layout on,
// the Latin keys they press arrive as Cyrillic letters, so the barcode boxes read their
// text as it would have been typed with the US English layout.
#include <QString>

// The character the same key gives with the US English layout; any character that is
// not on a Russian letter key comes back unchanged.
QChar LatinKeyChar(QChar c);
// The whole text with every Russian key's character put back to its Latin one.
QString LatinKeysText(const QString& text);
