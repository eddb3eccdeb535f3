// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a fixed-size top-level window at its size and its place whatever the
// desktop does to it, without fighting the desktop while it is at work.
//
// A window manager or compositor that maximises or fills the screen with a
// window sends its answer in several steps (a new size, a new place, the new
// state), in an order of its own. Resizing the window between those steps
// makes some managers lose its place or its frame, and on Wayland breaks the
// protocol (a maximised surface must take the size it was given). So the
// window's changes are only noted as they come; once the desktop has been
// quiet for a moment, the window either asks to leave a screen-filling state
// the desktop reports, or, when the desktop reports it normal, gets its size
// lock and, after such an episode, its place from before.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <functional>
#include <optional>

class QWidget;
class QWindow;

class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // sizeLock sets the window's size back to its loaded size.
    WindowPlacement(QWidget& window, std::function<void()> sizeLock);

    // To be called on each resize, move and state change of the window.
    void windowChanged();

    // How long the desktop must be quiet before the window acts.
    static constexpr int QuietMilliseconds = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchNativeWindow();
    void stateRequested(Qt::WindowState state);
    void settle();
    void repaintEverything();

    QWidget& m_window;
    std::function<void()> m_sizeLock;
    QPointer<QWindow> m_watched;
    QTimer m_quiet;
    // The window's state as the desktop last reported it, not as asked.
    Qt::WindowStates m_reportedState = Qt::WindowNoState;
    // Where the window last stood at rest, at its size and in no special state.
    std::optional<QPoint> m_place;
    QSize m_restSize;
    // The desktop moved, resized or filled the screen with the window since.
    bool m_displaced = false;
    // ... and the desktop said it filled the screen with it.
    bool m_filledScreen = false;
    // Wayland: the size hints are lifted while a maximised state is asked for.
    bool m_hintsLifted = false;
    bool m_awaitingAnswer = false;
    QSize m_liftedMinimum;
    QSize m_liftedMaximum;
};
