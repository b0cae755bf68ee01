#pragma once

#include <QLocale>
#include <QString>

// How the screens write a file's size: in decimal units (1 kB = 1000 bytes), as file managers
// do, with the numbers of `locale`. Whole bytes and kilobytes, one decimal for megabytes, two
// from gigabytes on, trailing zeros left out; a size that rounds to 1000 of one unit is written in
// the next ("1 MB", never "1 000 kB"). Zero is "0 byte".

namespace kestrelay {

QString fileSizeText(qint64 byteCount, const QLocale &locale = QLocale());

} // namespace kestrelay
