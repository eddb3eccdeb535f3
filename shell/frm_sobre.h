// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window: a small tool window, filled by its picture, without
// controls, with the program's icon. Escape closes it, as its close box
// does; closing it destroys it.

#include <QEventLoopLocker>
#include <QWidget>

class frm_sobre : public QWidget {
    Q_OBJECT
public:
    frm_sobre();

    // Puts the window's frame centred over another window's frame.
    void placeOver(const QWidget& window);

    // Makes the About window the other window's dialog: the desktop keeps
    // it over that window, gives it the focus when it opens and hands the
    // focus back when it closes. It stays open if that window closes.
    void belongTo(const QWidget& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
    // Qt ends the program when its last window without an owner closes; a
    // dialog does not count, so the About window keeps the program running
    // itself, until it is destroyed.
    QEventLoopLocker m_keepsTheProgramRunning;
};
