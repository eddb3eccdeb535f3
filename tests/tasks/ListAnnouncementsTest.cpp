// What the task list announces to screen readers across rebuilds: only the
// list that has the focus announces its row. Runs where Qt's accessibility
// bridge is on (a desktop with an accessibility bus), since Qt sends these
// events only then.

#include "TaskWindowFixture.h"

#include <QAccessible>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

// The focus events Qt sends while this lives, kept from the bridge.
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

    // The focus events sent by object.
    int focusEventsFrom(const QObject* object) const
    {
        return int(std::count(m_focused.begin(), m_focused.end(), object));
    }
    void clear() { m_focused.clear(); }

private:
    static void record(QAccessibleEvent* event)
    {
        if (recorder && event->type() == QAccessible::Focus)
            recorder->m_focused.push_back(event->object());
    }

    static inline AccessibilityEvents* recorder = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
    std::vector<const QObject*> m_focused;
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
        list().selectRow(list().topLevelItem(1));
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

} // namespace
