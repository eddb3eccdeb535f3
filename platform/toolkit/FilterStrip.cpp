// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/FilterStrip.h"

#include "platform/toolkit/Label.h"
#include "platform/toolkit/Notice.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace toolkit {

FilterStrip::FilterStrip(QWidget* parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
    , m_count(new Label(this))
    , m_announcement(new Notice(*m_count))
{
    // The strip's own background, not the rows' showing through it.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 4, 1);
    layout->setSpacing(6);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_count);
    m_field->installEventFilter(this);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseBeforeAnnouncingMs);
    connect(&m_pause, &QTimer::timeout, this, &FilterStrip::announce);
}

void FilterStrip::setTypedCount(const QString& text)
{
    setCount(text);
    m_pause.start();
}

void FilterStrip::setCount(const QString& text)
{
    m_count->setText(text);
    // An announcement on screen shows what the count shows, without being
    // announced again.
    if (m_announcement->isVisible())
        m_announcement->setText(text);
}

void FilterStrip::announce()
{
    // Nothing is said for a strip on a tab that is not shown.
    if (isVisible())
        m_announcement->showNotice(m_count->text());
}

void FilterStrip::hideEvent(QHideEvent* event)
{
    m_pause.stop();
    QWidget::hideEvent(event);
}

bool FilterStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Escape) {
                emit closeRequested();
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                emit downPressed();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace toolkit
