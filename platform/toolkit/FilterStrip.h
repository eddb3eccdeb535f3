// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A strip with a field to type a filter in and, beside it, how many rows
// match: for a ListView to show under its rows (ListView::setStrip).
// Escape in the field asks to close it, Down to go to the rows. The count
// typing changed is announced to screen readers once typing stops, while
// the strip shows; a count that changes by itself is not.

#include <QTimer>
#include <QWidget>

class QLineEdit;

namespace toolkit {

class Label;
class Notice;

class FilterStrip : public QWidget {
    Q_OBJECT
public:
    explicit FilterStrip(QWidget* parent = nullptr);

    // How long typing stops before the count is announced.
    static constexpr int PauseBeforeAnnouncingMs = 800;

    QLineEdit* field() const { return m_field; }
    Label* count() const { return m_count; }
    // The count as it is announced, over the count while it is.
    Notice* announcement() const { return m_announcement; }

    // The count as typing made it, announced after the pause.
    void setTypedCount(const QString& text);
    // The count as a rebuild made it, not announced.
    void setCount(const QString& text);
    // Whether a typed count waits for the pause to be announced; when not,
    // nothing is announced until typing changes the count again.
    bool announcementPending() const { return m_pause.isActive(); }

signals:
    void closeRequested();
    void downPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void announce();

    QLineEdit* m_field;
    Label* m_count;
    Notice* m_announcement;
    QTimer m_pause;
};

} // namespace toolkit
