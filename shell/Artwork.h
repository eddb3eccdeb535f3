// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures, drawn by its own code: the window icon, the side
// picture of the information tab and the About window's picture. All share
// one look: black screens with green traces, as on the memory tab.

#include <QFont>
#include <QIcon>
#include <QPixmap>

class QPainter;

namespace Artwork {

// The program's icon on any paint device (an image, an SVG generator), drawn
// for a square of size x size from the device's top-left corner.
void PaintIcon(QPainter& painter, int size);

QIcon WindowIcon();                           // 32 x 32 and 16 x 16
QPixmap IconPicture(int size);                // the window icon's picture, size x size
QPixmap SidePicture();                        // 200 x 300
// 270 x 150, with the version under the title, its texts in the typeface
// given (its family, or the one the system puts in its place, and its
// hinting), each at a size at which it reads whole.
QPixmap AboutPicture(const QString& title, const QString& version,
                     const QFont& typeface = QFont(QStringLiteral("DejaVu Sans")));

} // namespace Artwork
