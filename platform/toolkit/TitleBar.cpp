// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/TitleBar.h"

#include "platform/toolkit/Accessibility.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace toolkit {

namespace {

constexpr int ButtonWidth = 26;
constexpr int ButtonHeight = 22;
constexpr int ButtonGap = 2;
constexpr int EdgeMargin = 6;
constexpr int IconSize = 16;

// The colour of the title and the glyphs: the window's text colour, greyed
// while the window is not the active one, as the desktops' title bars are.
QColor TitleInk(const QWidget& painted, const QWidget& window)
{
    return painted.palette().color(window.isActiveWindow() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText);
}

// A title-bar button: its glyph in the window's text colour, on a shade of
// that colour while the pointer is on it, so that it reads in a light and in
// a dark palette alike.
class TitleButton : public QAbstractButton {
public:
    enum class Glyph { Minimise, Close };

    TitleButton(QWidget* bar, Glyph glyph, const QString& name)
        : QAbstractButton(bar)
        , m_glyph(glyph)
    {
        // Not in the window's Tab order, as the buttons of a desktop's title bar are not.
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(name);
        setToolTip(name);
        setAttribute(Qt::WA_Hover);
        resize(ButtonWidth, ButtonHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor ink = TitleInk(*this, *window());
        if (isDown() || underMouse()) {
            QColor shade = palette().color(QPalette::WindowText);
            shade.setAlphaF(isDown() ? 0.3f : 0.15f);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(shade);
            painter.drawRoundedRect(QRectF(rect()), 3, 3);
        }
        painter.setRenderHint(QPainter::Antialiasing, m_glyph == Glyph::Close);
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap));
        const QRectF box(QPointF(), QSizeF(9, 9));
        const QRectF glyph = QRectF(box).translated(QRectF(rect()).center() - box.center());
        if (m_glyph == Glyph::Minimise) {
            painter.drawLine(glyph.bottomLeft(), glyph.bottomRight());
        } else {
            painter.drawLine(glyph.topLeft(), glyph.bottomRight());
            painter.drawLine(glyph.bottomLeft(), glyph.topRight());
        }
    }

private:
    Glyph m_glyph;
};

} // namespace

TitleBar* TitleBar::Install(QWidget& window, Buttons buttons)
{
    // Without a frame, Qt draws no title bar of its own. What the title bar
    // holds is the bar's now: Qt gives a frame back to a window that asks
    // for any part of one.
    constexpr Qt::WindowFlags TitleBarHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    window.setWindowFlags((window.windowFlags() & ~TitleBarHints) | Qt::FramelessWindowHint);
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow())
            control->move(control->x(), control->y() + Height);
    QMargins margins = window.contentsMargins();
    margins.setTop(margins.top() + Height);
    window.setContentsMargins(margins);
    const QSize clientArea = window.minimumSize();
    window.setFixedSize(clientArea.width(), clientArea.height() + Height);

    auto* bar = new TitleBar(window, buttons);
    // First among the window's controls, where it stands on the screen:
    // screen readers read the controls in this order.
    bar->lower();
    return bar;
}

TitleBar::TitleBar(QWidget& window, Buttons buttons)
    : QWidget(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("titleBar"));
    // A group of buttons to a screen reader, as a desktop's client-side
    // title bars are: Qt's bridge would present a title bar as a blank text.
    SetAccessibleRole(*this, QAccessible::Grouping);
    setFocusPolicy(Qt::NoFocus);
    // The desktop's face for titles, not the one the window sets for its controls.
    setFont(QApplication::font());
    if (buttons == Buttons::MinimiseAndClose) {
        m_minimise = new TitleButton(this, TitleButton::Glyph::Minimise, QStringLiteral("Minimizar"));
        m_minimise->setObjectName(QStringLiteral("titleBarMinimise"));
        connect(m_minimise, &QAbstractButton::clicked, &window, &QWidget::showMinimized);
    }
    m_close = new TitleButton(this, TitleButton::Glyph::Close, QStringLiteral("Fechar"));
    m_close->setObjectName(QStringLiteral("titleBarClose"));
    // As the desktop's close box does: the window's own close, which it may refuse.
    connect(m_close, &QAbstractButton::clicked, &window, &QWidget::close);
    setGeometry(0, 0, window.minimumWidth(), Height);
    window.installEventFilter(this);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange:
            update();
            for (QWidget* button : findChildren<QWidget*>())
                button->update();
            break;
        case QEvent::KeyPress: {
            // The desktops that draw the title bars close the window that
            // has the keyboard on Alt+F4; one that leaves the title bar to
            // the window leaves that key to it too. The key reaches the
            // window once no control of it took it.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::AltModifier) {
                m_window.close();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return false;
}

void TitleBar::resizeEvent(QResizeEvent*)
{
    placeButtons();
}

void TitleBar::placeButtons()
{
    const int top = (height() - ButtonHeight) / 2;
    int right = width() - EdgeMargin;
    for (QAbstractButton* button : {m_close, m_minimise}) {
        if (!button)
            continue;
        button->move(right - ButtonWidth, top);
        right -= ButtonWidth + ButtonGap;
    }
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);

    const QIcon icon = m_window.windowIcon();
    const QRect iconPlace(EdgeMargin, (height() - IconSize) / 2, IconSize, IconSize);
    if (!icon.isNull())
        icon.paint(&painter, iconPlace);

    // Centred on the bar, as the desktops' title bars centre it, within the
    // room the icon and the buttons leave.
    const int buttonsLeft = (m_minimise ? m_minimise : m_close)->x();
    const int room = std::min(width() / 2 - iconPlace.right() - EdgeMargin, buttonsLeft - width() / 2 - EdgeMargin);
    const QRect titlePlace(width() / 2 - room, 0, 2 * room, height() - 1);
    const QString title = painter.fontMetrics().elidedText(m_window.windowTitle(), Qt::ElideRight, titlePlace.width());
    painter.setPen(TitleInk(*this, m_window));
    painter.drawText(titlePlace, Qt::AlignCenter, title);
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    // The compositor moves the window while the button is held.
    if (event->button() == Qt::LeftButton && m_window.windowHandle())
        m_window.windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

} // namespace toolkit
