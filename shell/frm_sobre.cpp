// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frm_sobre.h"

#include "platform/toolkit/Accessibility.h"
#include "shell/ApplicationInfo.h"
#include "shell/Artwork.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

frm_sobre::frm_sobre()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
    , m_picture(Artwork::AboutPicture(ApplicationInfo::Title(), ApplicationInfo::Version()))
{
    setObjectName(QStringLiteral("frm_sobre"));
    toolkit::SetAccessibleRole(*this, QAccessible::Window);
    setWindowTitle(QStringLiteral("Sobre"));
    setWindowIcon(Artwork::WindowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(m_picture.size()); // 4050 x 2250 twips
}

void frm_sobre::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(contentsRect().topLeft(), m_picture); // below a title bar of the program's own
}

void frm_sobre::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frm_sobre::placeOver(const QWidget& window)
{
    // The frame's size is the manager's until the window is shown; the
    // client area is placed so that a frame like the other window's lands
    // centred over it.
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    QRect place(QPoint(), size().grownBy(frame));
    place.moveCenter(window.frameGeometry().center());
    move(place.topLeft());
}

void frm_sobre::belongTo(const QWidget& window)
{
    // Without it, a tool window is left transient for the toolkit's hidden
    // leader window, which managers reject (mutter warns of an invalid
    // WM_TRANSIENT_FOR each time), and on Windows it opens without taking
    // the focus. When the other window closes, Qt unlinks its dialogs from
    // it first, so that Windows does not destroy them with it.
    create();
    windowHandle()->setTransientParent(window.windowHandle());
}
