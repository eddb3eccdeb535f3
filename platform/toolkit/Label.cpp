// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/Label.h"

#include "platform/toolkit/FontToFit.h"
#include "platform/toolkit/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    // A caption is plain text: names and values read from the system must
    // never be taken for markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    applyColors();
}

void Label::setForeColor(VbColor color) { setColors(color, m_backColor, m_opaque); }
void Label::setBackColor(VbColor color) { setColors(m_foreColor, color, m_opaque); }
void Label::setOpaque(bool opaque) { setColors(m_foreColor, m_backColor, opaque); }

// Only a change is applied, and all of it at once: each application resolves
// a new palette and hands it down, and most labels are given their whole look
// as they are made.
void Label::setColors(VbColor fore, VbColor back, bool opaque)
{
    if (fore == m_foreColor && back == m_backColor && opaque == m_opaque)
        return;
    m_foreColor = fore;
    m_backColor = back;
    m_opaque = opaque;
    applyColors();
}

void Label::setSingleBorder(bool border)
{
    setFrameStyle(border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
}

void Label::setSpokenForm(const QString& pattern)
{
    m_spokenForm = pattern;
}

QString Label::spokenText() const
{
    return m_spokenForm.isEmpty() ? text() : m_spokenForm.arg(text());
}

void Label::applyColors()
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, ToQColor(m_foreColor));
    colors.setColor(QPalette::Window, ToQColor(m_backColor));
    setPalette(colors);
    setAutoFillBackground(m_opaque);
    update();
}

double Label::topTwips() const { return PixelsToTwips(y()); }
double Label::leftTwips() const { return PixelsToTwips(x()); }
double Label::widthTwips() const { return PixelsToTwips(width()); }
double Label::heightTwips() const { return PixelsToTwips(height()); }

void Label::setTopTwips(double twips) { move(x(), TwipsToPixels(twips)); }
void Label::setLeftTwips(double twips) { move(TwipsToPixels(twips), y()); }
void Label::setWidthTwips(double twips) { resize(TwipsToPixels(twips), height()); }
void Label::setHeightTwips(double twips) { resize(width(), TwipsToPixels(twips)); }

void Label::setShrinkToFit(bool shrink)
{
    m_shrinkToFit = shrink;
    update();
}

QRect Label::shownContents() const
{
    QRect shown = contentsRect();
    if (const QWidget* container = parentWidget())
        shown &= QRect(-pos(), container->size());
    return shown;
}

QFont Label::drawnFont() const
{
    if (!m_shrinkToFit || wordWrap())
        return font();
    // Painted again on every tick, a figure mostly keeps its text; the size
    // is sought only when the text, the font or the room changes.
    const int roomWidth = shownContents().width();
    if (m_fitted.text != text() || m_fitted.font != font() || m_fitted.roomWidth != roomWidth) {
        // A text that fits keeps its size, even where it touches an edge; a
        // smaller one has a pixel to spare at each end, so that none of its
        // glyphs touches them.
        const bool fits = fontMetrics().horizontalAdvance(text()) <= roomWidth;
        m_fitted = {text(), font(), roomWidth, fits ? font() : FontToFit(font(), text(), roomWidth - 2)};
    }
    return m_fitted.drawn;
}

void Label::paintEvent(QPaintEvent* event)
{
    const QFont drawn = drawnFont();
    const QRect shown = shownContents();
    if (drawn == font() && shown == contentsRect()) {
        QLabel::paintEvent(event);
        return;
    }
    QRect room = shown;
    if (drawn != font()) {
        room.adjust(1, 0, -1, 0);
        // A smaller size keeps the line's baseline, in line with the texts
        // beside it.
        if (alignment() & Qt::AlignTop)
            room.translate(0, fontMetrics().ascent() - QFontMetrics(drawn).ascent());
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(drawn);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(room, int(alignment()), text());
}

void Label::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Taken here too, or the release would reach the box that holds the label
    // and count as a click on it.
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace toolkit
