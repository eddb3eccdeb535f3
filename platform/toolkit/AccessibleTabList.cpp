// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/AccessibleTabList.h"

#include "platform/toolkit/AccessibleLeaf.h"

#include <QHash>
#include <QPointer>
#include <QTabBar>

namespace toolkit {

namespace {

// Stands for a position in the tab bar, not for a particular tab: after tabs are moved or removed
// it speaks for whichever tab now has its index.
class AccessibleTab : public AccessibleLeaf, public QAccessibleActionInterface {
public:
    AccessibleTab(QTabBar* tabBar, int index)
        : m_tabBar(tabBar)
        , m_index(index)
    {
    }

    // Checked before the tab bar is used for text, state, rectangle or action, since the bar may
    // be gone or may have fewer tabs by then. An index that exists again makes the same object
    // valid again.
    bool isValid() const override { return m_tabBar && m_index < m_tabBar->count(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_tabBar.data()); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return QString();
        switch (kind) {
        case QAccessible::Name: return m_tabBar->tabText(m_index);
        case QAccessible::Description: return m_tabBar->tabToolTip(m_index);
        default: return QString();
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // The tab bar's own state comes first, so that a disabled or hidden bar passes this on to
        // its tabs. The lines below then overwrite what differs from tab to tab and must stay
        // after it.
        state = parent()->state();
        const bool current = m_index == m_tabBar->currentIndex();
        state.selectable = true;
        state.selected = current;
        state.focusable = m_tabBar->focusPolicy() != Qt::NoFocus;
        state.focused = current && m_tabBar->hasFocus();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect tab = m_tabBar->tabRect(m_index);
        return QRect(m_tabBar->mapToGlobal(tab.topLeft()), tab.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Pressing a tab makes it the current one. An action of another name, or a tab that no
        // longer exists, is ignored.
        if (isValid() && action == pressAction())
            m_tabBar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return m_index; }

private:
    QPointer<QTabBar> m_tabBar;
    int m_index;
};

// The tabs are its children, in their order; they are made once each and
// go with the list.
class AccessibleTabList : public QAccessibleWidget {
public:
    explicit AccessibleTabList(QTabBar* tabBar)
        : QAccessibleWidget(tabBar, QAccessible::PageTabList)
    {
    }
    ~AccessibleTabList() override
    {
        // The tabs were registered with QAccessible, which keeps them until they are deleted by
        // id; dropping the hash alone would leave them behind.
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return tabBar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        // The bound is the present number of tabs, so an entry left in m_tabs by a removed tab is
        // not handed out; it serves again if the bar grows back to that index.
        if (index < 0 || index >= tabBar()->count())
            return nullptr;
        if (const QAccessible::Id id = m_tabs.value(index))
            return QAccessible::accessibleInterface(id);
        auto* tab = new AccessibleTab(tabBar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The role and the parent are what make the cast below valid: a page tab whose parent is
        // this list is one made by child().
        if (!child || child->role() != QAccessible::PageTab || child->parent() != this)
            return -1;
        return static_cast<const AccessibleTab*>(child)->index();
    }
    QAccessibleInterface* focusChild() const override
    {
        // With no tabs the current index is -1, for which child() returns null.
        return tabBar()->hasFocus() ? child(tabBar()->currentIndex()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int index = tabBar()->tabAt(tabBar()->mapFromGlobal(QPoint(x, y)));
        // tabAt gives -1 for a point on no tab, such as the empty space after the last one.
        return index >= 0 ? child(index) : nullptr;
    }

private:
    QTabBar* tabBar() const { return static_cast<QTabBar*>(widget()); }

    // From tab index to registered id; 0, the value for an absent key, means the tab has not been
    // made yet.
    mutable QHash<int, QAccessible::Id> m_tabs;
};

} // namespace

QAccessibleInterface* MakeAccessibleTabList(QTabBar* tabBar)
{
    // The new interface is not registered here: ToolkitInterface hands it to Qt, which registers
    // what its factories return and owns it from then on.
    return new AccessibleTabList(tabBar);
}

} // namespace toolkit
