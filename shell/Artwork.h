#pragma once
// The program's pictures, drawn by its own code: the window icon, the side
// picture of the information tab and the About window's picture. All share
// one look: black screens with green traces, as on the memory tab.

#include <QIcon>
#include <QPixmap>

namespace Artwork {

QIcon WindowIcon();                 // 32 x 32 and 16 x 16
QPixmap IconPicture(int size);      // the window icon's picture, size x size
QPixmap SidePicture();              // 200 x 300
QPixmap AboutPicture();             // 270 x 150

} // namespace Artwork
