// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/FilterStrip.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace toolkit {

FilterStrip::FilterStrip(QWidget* parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
    , m_count(new QLabel(this))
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
    m_count->setTextFormat(Qt::PlainText);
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
