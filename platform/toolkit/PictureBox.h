#pragma once
// A drawing surface with automatic redraw: what is drawn on it is kept in a
// backing image and repainted by the toolkit. Its scale is pixels. When it is
// made wider the drawing stays at the same coordinates and the new part is
// background.

#include "platform/toolkit/VbColor.h"

#include <QImage>
#include <QWidget>

namespace toolkit {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setBackColor(VbColor color);
    int ScaleWidth() const { return width(); }
    int ScaleHeight() const { return height(); }

    // A solid line one pixel wide from (x1, y1) to (x2, y2), both ends drawn.
    void Line(int x1, int y1, int x2, int y2, VbColor color);
    // Erases the drawing to the background colour.
    void Cls();

    const QImage& drawing() const { return m_drawing; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor m_background;
    QImage m_drawing;
};

} // namespace toolkit
