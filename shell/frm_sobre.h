#pragma once
// The About window: a small tool window, filled by its picture, without
// owner or controls, with the program's icon. Escape closes it, as its close
// box does; closing it destroys it.

#include <QWidget>

class frm_sobre : public QWidget {
    Q_OBJECT
public:
    frm_sobre();

    // Puts the window's frame centred over another window's frame.
    void placeOver(const QWidget& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
};
