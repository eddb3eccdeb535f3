// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader meets as a part of a control that is no widget of
// its own and has no parts (a tab of a tab row, a cell of a list): no
// object, no children, a text it cannot change.

#include <QAccessibleInterface>

namespace toolkit {

class AccessibleLeaf : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
};

} // namespace toolkit
