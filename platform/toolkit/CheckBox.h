// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check box whose caption has no room beside its box, as in the layout:
// only the box shows, and it is drawn as a check box without a caption, so
// that every style puts its focus mark round the box. (Styles that mark the
// focus round the caption would otherwise mark a caption cut off out of
// sight, and show no focus at all.) The caption still names the control.

#include <QCheckBox>

namespace toolkit {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
};

} // namespace toolkit
