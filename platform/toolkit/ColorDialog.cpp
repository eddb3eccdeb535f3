// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/ColorDialog.h"

#include <QColorDialog>
#include <QWidget>

namespace toolkit {

ColorDialog::ColorDialog(QWidget* owner)
    : QObject(owner)
    , m_owner(owner)
{
}

void ColorDialog::ShowColor()
{
    // Qt's own dialog rather than the desktop's: it always shows its
    // custom-colour part, which is what cdlCCFullOpen asks for.
    QColorDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("colorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(DialogTitle);
    if (Flags & cdlCCRGBInit)
        dialog.setCurrentColor(ToQColor(Color));
    if (dialog.exec() == QDialog::Accepted) {
        Color = FromQColor(dialog.currentColor());
        return;
    }
    if (CancelError)
        throw DialogCancelled();
}

} // namespace toolkit
