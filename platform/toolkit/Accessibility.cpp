#include "platform/toolkit/Accessibility.h"

#include "platform/toolkit/Label.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace toolkit {

namespace {

constexpr char RoleProperty[] = "toolkitAccessibleRole";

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

// A label read as its spoken form. Every label gets one, whether it has a
// spoken form yet or not, since Qt keeps an interface once it has made it.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(Label* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        return static_cast<const Label*>(widget())->spokenText();
    }
};

QAccessibleInterface* ToolkitInterface(const QString& className, QObject* object)
{
    // Asked once per class up the object's inheritance chain; only the most
    // derived class decides, so that Qt's own interfaces serve the rest.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* label = qobject_cast<Label*>(widget))
        return new AccessibleLabel(label);
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    const auto chosen = QAccessible::Role(role.toInt());
    if (chosen == QAccessible::Button)
        return new AccessiblePressable(widget);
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

} // namespace toolkit
