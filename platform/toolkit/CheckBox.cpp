// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/CheckBox.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace toolkit {

// Blanks the caption in the style option alone, so text() still holds it.
void CheckBox::initStyleOption(QStyleOptionButton* option) const
{
    QCheckBox::initStyleOption(option);
    // Needs the base call first, which fills in the text and font metrics.
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, option, this);
    if (room.width() < option->fontMetrics.horizontalAdvance(option->text))
        option->text.clear();
}

} // namespace toolkit
