// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates ScreenFilling = Qt::WindowMaximized | Qt::WindowFullScreen;

// A Wayland compositor ends the connection of a client whose maximised
// surface is not exactly the size it was told.
bool maximisedSizeIsBinding()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

WindowPlacement::WindowPlacement(QWidget& window, std::function<void()> sizeLock)
    : QObject(&window)
    , m_window(window)
    , m_sizeLock(std::move(sizeLock))
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMilliseconds);
    connect(&m_quiet, &QTimer::timeout, this, &WindowPlacement::settle);
    // The native window, which hears the desktop's answers, appears with the first show.
    window.installEventFilter(this);
}

void WindowPlacement::windowChanged()
{
    watchNativeWindow();
    if (m_place && m_window.size() != m_restSize)
        m_displaced = true;
    m_quiet.start();
}

void WindowPlacement::watchNativeWindow()
{
    QWindow* native = m_window.windowHandle();
    if (!native || native == m_watched)
        return;
    m_watched = native;
    native->installEventFilter(this);
    connect(native, &QWindow::windowStateChanged, this, &WindowPlacement::stateRequested);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            watchNativeWindow();
    } else if (watched == m_watched && event->type() == QEvent::WindowStateChange) {
        // Only the platform sends this to the native window: it is the
        // desktop's own account of the state, whatever was asked of it.
        m_reportedState = m_watched->windowStates();
        m_awaitingAnswer = false;
        if (m_reportedState & ScreenFilling)
            m_displaced = m_filledScreen = true;
        m_quiet.start();
    }
    return false;
}

void WindowPlacement::stateRequested(Qt::WindowState state)
{
    // Qt's own title bar on Wayland, where the window has none of its own
    // (a compositor that could not be asked), offers a maximise button even
    // to a fixed-size window. Once the request is out, the compositor's answer
    // will demand the whole work area: the hints give way until the window
    // has asked for its normal state back and been given it.
    if (state != Qt::WindowMaximized || (m_reportedState & Qt::WindowMaximized) || m_hintsLifted
        || !maximisedSizeIsBinding())
        return;
    m_liftedMinimum = m_window.minimumSize();
    m_liftedMaximum = m_window.maximumSize();
    m_hintsLifted = true;
    m_awaitingAnswer = true;
    m_window.setMinimumSize(0, 0);
    m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void WindowPlacement::settle()
{
    if ((m_reportedState & Qt::WindowMinimized) || m_window.isMinimized() || m_awaitingAnswer)
        return;
    if (m_reportedState & ScreenFilling) {
        // Asked once; the desktop's answer comes back as a new report.
        m_window.setWindowState(m_window.windowState() & ~ScreenFilling);
        return;
    }
    if (m_hintsLifted) {
        m_hintsLifted = false;
        m_window.setMinimumSize(m_liftedMinimum);
        m_window.setMaximumSize(m_liftedMaximum);
    }
    m_sizeLock();
    if (m_displaced && m_place && m_window.pos() != *m_place)
        m_window.move(*m_place); // its move is noted like any other and found at rest
    if (m_filledScreen)
        repaintEverything();
    m_displaced = m_filledScreen = false;
    m_place = m_window.pos();
    m_restSize = m_window.size();
}

void WindowPlacement::repaintEverything()
{
    // Qt's Wayland backing store may come back from a full-screen state with
    // a buffer that lacks what the child widgets painted into the one before,
    // and repaints a child only where the child itself is out of date.
    m_window.update();
    for (QWidget* child : m_window.findChildren<QWidget*>())
        child->update();
}
