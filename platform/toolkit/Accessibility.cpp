// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/Accessibility.h"

#include "platform/toolkit/AccessibleList.h"
#include "platform/toolkit/AccessibleTabList.h"
#include "platform/toolkit/Label.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <tuple>

namespace toolkit {

namespace {

constexpr char RoleProperty[] = "toolkitAccessibleRole";
constexpr char CaptionOfProperty[] = "toolkitCaptionOf";

using CaptionedControls = QList<QPointer<QWidget>>;

// A widget that acts on a click: pressing it from a screen reader is that click.
class AccessiblePressable : public QAccessibleWidget {
public:
    explicit AccessiblePressable(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    {
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(action);
    }
};

// A group of controls whose children read in reading order, by rows from
// the top and from the left within a row, rather than in the order they are
// stacked: a control raised over its neighbours reads where it stands. Of
// controls at the same place the smaller reads first (a tab row before the
// pages it covers).
class AccessibleGroup : public QAccessibleWidget {
public:
    explicit AccessibleGroup(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Grouping)
    {
    }

    int childCount() const override { return int(readingOrder().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> controls = readingOrder();
        if (index < 0 || index >= controls.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(controls.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(readingOrder().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    // The children Qt would list (no windows, no menus), reordered.
    QList<QWidget*> readingOrder() const
    {
        QList<QWidget*> controls;
        for (QObject* child : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && !control->isWindow() && !qobject_cast<QMenu*>(control))
                controls << control;
        }
        std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
            return std::tuple(a->y(), a->x(), a->height()) < std::tuple(b->y(), b->x(), b->height());
        });
        return controls;
    }
};

// A label read as its spoken form. Every label gets one, whether it has a
// spoken form yet or not, since Qt keeps an interface once it has made it.
class AccessibleLabel : public QAccessibleWidget {
public:
    AccessibleLabel(Label* label, QAccessible::Role role)
        : QAccessibleWidget(label, role)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        return static_cast<const Label*>(widget())->spokenText();
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Labelled))
            return found;
        for (const QPointer<QWidget>& control : widget()->property(CaptionOfProperty).value<CaptionedControls>()) {
            if (QAccessibleInterface* captioned = control ? QAccessible::queryAccessibleInterface(control) : nullptr)
                found.append({captioned, QAccessible::Labelled});
        }
        return found;
    }
};

QAccessibleInterface* ToolkitInterface(const QString& className, QObject* object)
{
    // Asked once per class up the object's inheritance chain; only the most
    // derived class decides, so that Qt's own interfaces serve the rest.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QVariant role = widget->property(RoleProperty);
    if (auto* label = qobject_cast<Label*>(widget))
        return new AccessibleLabel(label, role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::StaticText);
    if (!role.isValid())
        return nullptr;
    const auto chosen = QAccessible::Role(role.toInt());
    if (chosen == QAccessible::Button)
        return new AccessiblePressable(widget);
    if (chosen == QAccessible::Grouping)
        return new AccessibleGroup(widget);
    if (auto* tabBar = qobject_cast<QTabBar*>(widget); tabBar && chosen == QAccessible::PageTabList)
        return MakeAccessibleTabList(tabBar);
    if (auto* list = qobject_cast<QTreeView*>(widget); list && chosen == QAccessible::Tree)
        return MakeAccessibleList(list);
    return new QAccessibleWidget(widget, chosen);
}

} // namespace

void RegisterAccessibleControls()
{
    static const bool registered = [] {
        QAccessible::installFactory(ToolkitInterface);
        return true;
    }();
    Q_UNUSED(registered);
}

void SetAccessibleRole(QWidget& widget, QAccessible::Role role)
{
    widget.setProperty(RoleProperty, int(role));
}

void SetCaptionOf(QWidget& caption, const QList<QWidget*>& controls)
{
    CaptionedControls captioned;
    for (QWidget* control : controls)
        captioned.append(control);
    caption.setProperty(CaptionOfProperty, QVariant::fromValue(captioned));
}

} // namespace toolkit
