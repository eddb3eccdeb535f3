// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the repaints that reach a window: the update requests Qt sends it,
// each of which paints what changed and flushes it to the screen once.

#include <QEvent>
#include <QObject>
#include <QWidget>

class RepaintCount : public QObject {
public:
    explicit RepaintCount(QWidget& window) { window.installEventFilter(this); }
    int repaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++repaints;
        return false;
    }
};
