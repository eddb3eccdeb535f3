// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window icon as a Windows .ico file with the sizes that Explorer,
// the taskbar and the title bar pick from. Each image is stored as a PNG,
// which every Windows since Vista reads.
//   render_ico <file.ico>

#include "shell/Artwork.h"

#include <QBuffer>
#include <QSaveFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr int IconSizes[] = {16, 24, 32, 48, 256};

void appendLittleEndian16(QByteArray& out, quint16 value)
{
    const quint16 stored = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

void appendLittleEndian32(QByteArray& out, quint32 value)
{
    const quint32 stored = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The ICONDIR header, one ICONDIRENTRY per image, then the images.
QByteArray icoFile(const QList<QImage>& images)
{
    constexpr int headerSize = 6;
    constexpr int entrySize = 16;
    QList<QByteArray> pngs;
    for (const QImage& image : images)
        pngs.append(pngOf(image));

    QByteArray ico;
    appendLittleEndian16(ico, 0);  // reserved
    appendLittleEndian16(ico, 1);  // an icon, not a cursor
    appendLittleEndian16(ico, quint16(images.size()));
    quint32 offset = headerSize + entrySize * images.size();
    for (int i = 0; i < images.size(); ++i) {
        // A width or height of 256 is written as 0.
        ico.append(char(images[i].width() & 0xff));
        ico.append(char(images[i].height() & 0xff));
        ico.append(char(0));          // no palette
        ico.append(char(0));          // reserved
        appendLittleEndian16(ico, 1); // colour planes
        appendLittleEndian16(ico, 32); // bits per pixel
        appendLittleEndian32(ico, quint32(pngs[i].size()));
        appendLittleEndian32(ico, offset);
        offset += pngs[i].size();
    }
    for (const QByteArray& png : pngs)
        ico.append(png);
    return ico;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_ico <file.ico>\n");
        return 2;
    }
    QList<QImage> images;
    for (int size : IconSizes)
        images.append(Artwork::IconPicture(size).toImage().convertToFormat(QImage::Format_ARGB32));

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(icoFile(images)) < 0 || !file.commit()) {
        std::fprintf(stderr, "render_ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
