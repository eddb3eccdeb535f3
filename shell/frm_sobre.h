#pragma once
// The About window: a small tool window, filled by its picture, without
// owner, controls or handlers. Closing it destroys it.

#include <QWidget>

class frm_sobre : public QWidget {
    Q_OBJECT
public:
    frm_sobre();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
