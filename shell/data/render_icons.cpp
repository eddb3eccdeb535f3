// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon into a hicolor icon theme folder, drawn by the
// same code as the window's own icon: one PNG for each size a desktop asks
// for, and a scalable SVG.
//   render_icons <application id> <folder>
// writes <folder>/<N>x<N>/apps/<id>.png and <folder>/scalable/apps/<id>.svg.

#include "shell/ApplicationInfo.h"
#include "shell/Artwork.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int PngSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The SVG's own coordinates: the icon drawn for a square of this size.
constexpr int SvgSize = 256;

bool writePng(const QDir& theme, const QString& id, int size)
{
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        Artwork::PaintIcon(painter, size);
    }
    return theme.mkpath(folder) && image.save(theme.filePath(folder + u'/' + id + QStringLiteral(".png")));
}

bool writeSvg(const QDir& theme, const QString& id)
{
    const QString folder = QStringLiteral("scalable/apps");
    if (!theme.mkpath(folder))
        return false;
    QSvgGenerator svg;
    svg.setFileName(theme.filePath(folder + u'/' + id + QStringLiteral(".svg")));
    svg.setSize(QSize(SvgSize, SvgSize));
    svg.setViewBox(QRect(0, 0, SvgSize, SvgSize));
    svg.setTitle(ApplicationInfo::Title());
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    // The generator writes the painter's font into every group it draws,
    // text or not. Outside an application that font has no size, written as
    // font-size="-1", which Qt's renderer reads back as -1 points and warns
    // of ("Point size <= 0") on each drawing: a desktop draws the icon
    // whenever it needs a size the theme has no PNG for, as at 120 dpi.
    QFont sized;
    sized.setPixelSize(SvgSize / 16);
    painter.setFont(sized);
    Artwork::PaintIcon(painter, SvgSize);
    return painter.end();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: render_icons <application id> <folder>\n", stderr);
        return 2;
    }
    const QString id = QString::fromLocal8Bit(argv[1]);
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    for (const int size : PngSizes) {
        if (!writePng(theme, id, size))
            return 1;
    }
    return writeSvg(theme, id) ? 0 : 1;
}
