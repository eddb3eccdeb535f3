// SPDX-License-Identifier: GPL-3.0-or-later
// What the process tab announces to screen readers: across rebuilds only the
// list that has the focus announces its row, and a refused command is
// announced as a notification. Runs where Qt's accessibility bridge is on (a
// desktop with an accessibility bus), since Qt sends these events only then.

#include "TaskWindowFixture.h"

#include "platform/toolkit/Notice.h"

#include <QAccessible>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

// The focus and show events Qt sends while this lives, kept from the bridge.
class AccessibilityEvents {
public:
    AccessibilityEvents()
    {
        recorder = this;
        m_previous = QAccessible::installUpdateHandler(&AccessibilityEvents::record);
    }
    ~AccessibilityEvents()
    {
        QAccessible::installUpdateHandler(m_previous);
        recorder = nullptr;
    }

    int count(QAccessible::Event type, const QObject* object) const
    {
        return int(std::count(m_events.begin(), m_events.end(), std::pair(type, object)));
    }
    int focusEventsFrom(const QObject* object) const { return count(QAccessible::Focus, object); }
    void clear() { m_events.clear(); }

private:
    static void record(QAccessibleEvent* event)
    {
        if (recorder && (event->type() == QAccessible::Focus || event->type() == QAccessible::ObjectShow))
            recorder->m_events.emplace_back(event->type(), event->object());
    }

    static inline AccessibilityEvents* recorder = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
    std::vector<std::pair<QAccessible::Event, const QObject*>> m_events;
};

class ListAnnouncements : public TaskWindowTest {
protected:
    void SetUp() override
    {
        // The bridge turns on once it has found the accessibility bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "needs Qt's accessibility bridge on";
        TaskWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        listProcesses({Process(100, "firefox"), Process(101, "bash")});
        list().selectRow(1);
    }
    AccessibilityEvents events;
};

TEST_F(ListAnnouncements, ARebuildAnnouncesTheRowOnlyWhileTheListHasTheFocus)
{
    // "Atualizar" has the focus: its rebuild is not read out as the list's row.
    window->cmdRefresh->setFocus();
    events.clear();
    for (int rebuild = 0; rebuild < 3; ++rebuild)
        window->cmdRefresh->click();
    EXPECT_EQ(events.focusEventsFrom(&list()), 0);

    list().setFocus();
    events.clear();
    QTest::keyClick(&list(), Qt::Key_Up);
    EXPECT_GT(events.focusEventsFrom(&list()), 0) << "the focused list still reads the row the keys move to";
}

TEST_F(ListAnnouncements, EachRefusalIsAnnouncedAsANotification)
{
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(window->lblNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_TRUE(notice->state().invisible) << "nothing to announce yet";

    fake.refusedCommandIds = {101};
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        list().selectRow(1);
        events.clear();
        window->mnuEndProcess->trigger();
        EXPECT_EQ(events.count(QAccessible::ObjectShow, window->lblNotice), 1) << "a second refusal is announced too";
        EXPECT_FALSE(notice->state().invisible);
        EXPECT_TRUE(notice->text(QAccessible::Name).startsWith("Não foi possível finalizar"));
    }
}

} // namespace
