// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture box used as a container: a background colour, the standard
// sunken border, and a client area inside the border in which its
// controls are placed. Reports clicks and mouse-downs anywhere on it. A panel
// that acts on a click can take the keyboard focus, and then Enter or Space
// is a click too; a screen reader then knows it as a button.

#include "platform/toolkit/VbColor.h"

#include <QFrame>

namespace toolkit {

class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    // The widget that the panel's controls belong to; its origin is the
    // top-left corner inside the border.
    QWidget* client() const { return m_client; }

    void setBackColor(VbColor color);
    VbColor backColor() const { return m_backColor; }

    void setClickableByKeyboard(bool clickable);

    // The outer size, in twips, as the layout measures it.
    double widthTwips() const;
    double heightTwips() const;

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_client;
    VbColor m_backColor = SystemButtonFace;
};

} // namespace toolkit
