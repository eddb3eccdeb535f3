// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Artwork.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Artwork {

namespace {

const QColor ScreenBlack(0, 0, 0);
const QColor GridGreen(0, 64, 0);
const QColor TraceGreen(0, 192, 0);
const QColor BrightGreen(0, 255, 0);
const QColor TraceYellow(192, 192, 0);

// A small monitor screen: black, a green grid and two load traces.
void drawScreen(QPainter& painter, const QRectF& area, qreal gridStep)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, ScreenBlack);
    painter.setPen(GridGreen);
    for (qreal x = area.left() + gridStep; x < area.right(); x += gridStep)
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (qreal y = area.top() + gridStep; y < area.bottom(); y += gridStep)
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));

    // Fixed shapes of a memory trace (steady, rising) and a CPU trace (busy).
    static constexpr qreal memoryShape[] = {0.70, 0.68, 0.66, 0.66, 0.60, 0.58, 0.57, 0.55, 0.55, 0.52};
    static constexpr qreal cpuShape[] = {0.90, 0.75, 0.82, 0.40, 0.55, 0.30, 0.65, 0.45, 0.70, 0.35};
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush); // a trace is a line, not a filled shape
    const auto trace = [&](const qreal* shape, const QColor& colour) {
        QPainterPath path;
        const int points = 10;
        for (int i = 0; i < points; ++i) {
            const QPointF at(area.left() + area.width() * i / (points - 1), area.top() + area.height() * shape[i]);
            i == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        painter.setPen(QPen(colour, qMax<qreal>(1.0, area.height() / 40.0)));
        painter.drawPath(path);
    };
    trace(cpuShape, TraceYellow);
    trace(memoryShape, TraceGreen);
    painter.restore();
}

// The font at the given pixel size, or at the largest smaller one at which
// the text fits the width: families differ in width by a few per cent, and
// full hinting widens a line by as much again (DejaVu Sans: from 244 to 253
// pixels at 11); the text must read whole in whichever the system has.
QFont fittedFont(QFont font, int pixels, bool bold, const QString& text, int width)
{
    font.setBold(bold);
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            break;
    }
    font.setPixelSize(pixels);
    return font;
}

} // namespace

void PaintIcon(QPainter& painter, int size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal edge = size / 16.0;
    painter.setPen(QPen(QColor(96, 96, 96), edge));
    painter.setBrush(QColor(32, 32, 32));
    painter.drawRoundedRect(QRectF(edge / 2, edge / 2, size - edge, size - edge), size / 6.0, size / 6.0);
    const QRectF screen(size * 0.16, size * 0.16, size * 0.50, size * 0.68);
    drawScreen(painter, screen, size / 8.0);
    // The memory gauge beside the screen.
    const QRectF gauge(size * 0.72, size * 0.16, size * 0.12, size * 0.68);
    painter.fillRect(gauge, ScreenBlack);
    painter.fillRect(QRectF(gauge.left(), gauge.top() + gauge.height() * 0.4, gauge.width(), gauge.height() * 0.6),
                     BrightGreen);
    painter.restore();
}

QPixmap IconPicture(int size)
{
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintIcon(painter, size);
    return image;
}

QIcon WindowIcon()
{
    QIcon icon;
    icon.addPixmap(IconPicture(32));
    icon.addPixmap(IconPicture(16));
    return icon;
}

QPixmap SidePicture()
{
    QPixmap image(200, 300);
    QPainter painter(&image);
    // Light behind the panel's dark texts, a dark band behind its white title.
    QLinearGradient light(0, 0, 0, 300);
    light.setColorAt(0.0, QColor(232, 240, 232));
    light.setColorAt(1.0, QColor(196, 216, 196));
    painter.fillRect(image.rect(), light);

    painter.setPen(QPen(QColor(64, 64, 64), 2));
    painter.setBrush(QColor(48, 48, 48));
    painter.drawRoundedRect(QRectF(16, 10, 90, 62), 6, 6);
    drawScreen(painter, QRectF(22, 16, 78, 44), 8);
    painter.fillRect(QRectF(52, 72, 18, 4), QColor(64, 64, 64));

    // The band holds the panel's title ("SISTEMA") and ends just above the
    // version line below it.
    QLinearGradient band(0, 88, 0, 105);
    band.setColorAt(0.0, QColor(0, 72, 0));
    band.setColorAt(1.0, QColor(0, 40, 0));
    painter.fillRect(QRectF(0, 88, 200, 17), band);
    return image;
}

QPixmap AboutPicture(const QString& title, const QString& version, const QFont& typeface)
{
    QPixmap image(270, 150);
    QPainter painter(&image);
    painter.fillRect(image.rect(), ScreenBlack);
    drawScreen(painter, QRectF(0, 70, 270, 80), 10);

    painter.setRenderHint(QPainter::TextAntialiasing);
    const auto line = [&painter, &typeface](int top, int height, int pixels, bool bold, const QString& text) {
        const QRect box(10, top, 250, height);
        painter.setFont(fittedFont(typeface, pixels, bold, text, box.width()));
        // Never cut: a line the smallest size cannot fit runs on into the margin.
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    };
    painter.setPen(BrightGreen);
    line(8, 22, 15, true, title);
    painter.setPen(TraceGreen);
    line(32, 16, 11, false, QStringLiteral("Memória, processos e dados do computador"));
    line(48, 16, 11, false, QStringLiteral("Versão ") + version);
    return image;
}

} // namespace Artwork
