#pragma once
// The program's pictures, drawn by its own code: the window icon, the side
// picture of the information tab and the About window's picture. All share
// one look: black screens with green traces, as on the memory tab.

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace Artwork {

// The program's icon on any paint device (an image, an SVG generator), drawn
// for a square of size x size from the device's top-left corner.
void PaintIcon(QPainter& painter, int size);
QPixmap IconImage(int size);

QIcon WindowIcon();                 // 32 x 32 and 16 x 16
QPixmap SidePicture();              // 200 x 300
QPixmap AboutPicture();             // 270 x 150

} // namespace Artwork
