// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A strip with a field to type a filter in and, beside it, how many rows
// match: for a ListView to show under its rows (ListView::setStrip).
// Escape in the field asks to close it, Down to go to the rows.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace toolkit {

class FilterStrip : public QWidget {
    Q_OBJECT
public:
    explicit FilterStrip(QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QLabel* count() const { return m_count; }

signals:
    void closeRequested();
    void downPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
    QLabel* m_count;
};

} // namespace toolkit
