// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing surface with automatic redraw: what is drawn on it is kept in a
// backing image and repainted by the toolkit. Its scale is pixels. When it is
// made wider the drawing stays at the same coordinates and the new part is
// background.
//
// The backing image does not grow with the box. It holds the columns from a
// margin left of the containing widget's left edge up to the box's right
// end: a box that is wider than its container and scrolls left (the load
// graph) never shows again what has passed out of view on the left, so that
// part is let go. Drawing there is not kept.
//
// A box that takes the focus reports the menu key and Shift+F10 as the right
// button going down in the middle of its part in view.

#include "platform/toolkit/VbColor.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace toolkit {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    // How far left of the container's left edge the drawing is still kept,
    // and how much room the image keeps ahead of the right end, in pixels.
    static constexpr int KeptMargin = 256;

    explicit PictureBox(QWidget* parent = nullptr);

    void setBackColor(VbColor color);
    int ScaleWidth() const { return width(); }
    int ScaleHeight() const { return height(); }

    // A solid line one pixel wide from (x1, y1) to (x2, y2), both ends drawn.
    void Line(int x1, int y1, int x2, int y2, VbColor color);
    // Erases the drawing to the background colour.
    void Cls();
    // The colour at a point of the box; empty outside the kept drawing.
    std::optional<VbColor> Point(int x, int y) const;

    // Renumbers the box's columns so that column offset becomes column 0: the
    // left edge moves right and the width shrinks by offset, and the drawing
    // keeps its place on screen. Lets a box that grows to the right keep its
    // coordinates small.
    void ShiftOrigin(int offset);

    // The size of the backing image.
    QSize backingSize() const { return m_drawing.size(); }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Moves or resizes the backing image when the box's place or size no
    // longer fits it. Works from the geometry alone, since a box on a hidden
    // tab gets its resize and move events only once it is shown.
    void fitDrawing();
    // The box's first column inside its container's left edge; the columns
    // left of it have scrolled out of view for good.
    int firstColumnInView() const;
    // What keeps the backing image as it is: the box's height, every column
    // from the first in view to the box's right end, and no more than two
    // margins of the columns out of view on the left.
    bool drawingHasBoxHeight() const;
    bool drawingHoldsViewToRightEnd() const;
    bool drawingHoldsLittleOutOfView() const;
    // The part of the box inside its container, in the box's coordinates.
    QRect partInView() const;
    void reportMenuKey(Qt::KeyboardModifiers modifiers);

    QColor m_background;
    QImage m_drawing;
    int m_origin = 0; // the box column held by the image's column 0
};

} // namespace toolkit
