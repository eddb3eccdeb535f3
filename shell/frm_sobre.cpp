#include "shell/frm_sobre.h"

#include "platform/toolkit/Accessibility.h"
#include "shell/ApplicationInfo.h"
#include "shell/Artwork.h"

#include <QPainter>

frm_sobre::frm_sobre()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
    , m_picture(Artwork::AboutPicture(ApplicationInfo::Version()))
{
    setObjectName(QStringLiteral("frm_sobre"));
    toolkit::SetAccessibleRole(*this, QAccessible::Window);
    setWindowTitle(QStringLiteral("Sobre"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Without an owner, the About window counts as a window of its own: the
    // program lives on while it is open.
    setAttribute(Qt::WA_QuitOnClose);
    setFixedSize(m_picture.size()); // 4050 x 2250 twips
}

void frm_sobre::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
