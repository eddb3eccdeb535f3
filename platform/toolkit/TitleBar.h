// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A title bar the program draws itself, for a desktop that leaves the title
// bar to its windows (Wayland compositors without server-side decorations:
// weston, mutter). Qt's own title bar there offers a maximise button to every
// window, also to one of fixed size; this one offers only the buttons the
// window asks for, as a window manager does on X11.
//
// The bar takes a strip above the window's client area: the window grows by
// the strip's height and its controls move down by it, so that the client
// area keeps its size and everything in it its place. The window's contents
// margins mark the client area (contentsRect()).

#include <QAbstractButton>
#include <QWidget>

namespace toolkit {

class TitleBar : public QWidget {
    Q_OBJECT
public:
    // The strip's height in pixels at 96 dpi, that of Qt's own title bar on Wayland.
    static constexpr int Height = 30;

    enum class Buttons { CloseOnly, MinimiseAndClose };

    // Puts a title bar on top of a fixed-size window that has no native
    // window yet, and makes the window frameless.
    static TitleBar* Install(QWidget& window, Buttons buttons);

    QAbstractButton* minimiseButton() const { return m_minimise; }
    QAbstractButton* closeButton() const { return m_close; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TitleBar(QWidget& window, Buttons buttons);
    void placeButtons();

    QWidget& m_window;
    QAbstractButton* m_minimise = nullptr;
    QAbstractButton* m_close = nullptr;
};

} // namespace toolkit
