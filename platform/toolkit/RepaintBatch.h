// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace toolkit {

// Collects a window's repaints while it lives and hands them to the toolkit
// at its end, so that they reach the screen together at the next yield: one
// paint, one flush and one round trip to the display instead of one at each
// yield in between. Events other than repaints run at those yields as ever.
//
// The moment the program would wait for something (a modal dialog or a menu
// opened by an event at such a yield), the batch ends early: a window whose
// repaints are held must never wait for the user.
class RepaintBatch final : public QObject {
public:
    explicit RepaintBatch(QWidget& window);
    ~RepaintBatch() override;

    RepaintBatch(const RepaintBatch&) = delete;
    RepaintBatch& operator=(const RepaintBatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    QPointer<QWidget> m_window;
    QMetaObject::Connection m_beforeWaiting;
    bool m_holding = true;
    bool m_repaintHeld = false;
};

} // namespace toolkit
