// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window over scripted processes, on its "Processos" tab, with the
// means to click the task list and to see what the task menu showed.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// What the task menu showed while it was open: the check mark of each
// priority entry, by index 1 to 4, and its first line as a screen reader
// reads it.
struct ShownMenu {
    std::array<bool, 5> checked{};
    QString firstLine;
    bool firstLineActive = true;
    // The menu's own name to a screen reader.
    QString name;
    int checkedCount() const { return int(std::count(checked.begin() + 1, checked.end(), true)); }
};

class TaskWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer away from the window: a rebuild keeps the row under
        // it where it is.
        QCursor::setPos(0, 0);
        window = std::make_unique<frmMain>(fake);
        window->Show();
        window->SSTab1->setTab(1);
        QApplication::processEvents();
    }

    toolkit::ListView& list() { return *window->lstTasks; }

    // Scripts the processes, rebuilds the list and lets pending work run.
    void listProcesses(std::vector<platform::PROCESSENTRY32> processes)
    {
        fake.processes = std::move(processes);
        window->Tasks().ListTasks();
        QApplication::processEvents();
    }

    // Lets a rebuild whose snapshot is taken on the worker thread land.
    void waitForTheRebuildComing()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Tasks().RebuildComing(); }, 5000));
    }

    int rowCount() { return list().rowCount(); }
    QString cell(int row, int column) { return list().text(row, column); }
    QStringList rowTexts(int row)
    {
        QStringList texts;
        for (int column = 0; column < 4; ++column)
            texts << cell(row, column);
        return texts;
    }
    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < rowCount(); ++row)
            texts << cell(row, column);
        return texts;
    }

    QPoint pointOfRow(int row)
    {
        list().scrollToRow(row);
        return list().rowRect(row).center();
    }

    // Runs open (which may open the task menu) and returns what the menu
    // showed, closing it at once, or nothing when it did not open. While it
    // is open, whileOpen runs, for instance to pick an entry.
    std::optional<ShownMenu> menuDuring(const std::function<void()>& open,
                                        const std::function<void()>& whileOpen = {})
    {
        std::optional<ShownMenu> shown;
        openedDuring(*window->mnuPopupTasks, open, [&] {
            ShownMenu seen;
            for (int index = 1; index <= 4; ++index)
                seen.checked[std::size_t(index)] = window->mnuPriority[std::size_t(index)]->isChecked();
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(window->mnuPopupTasks);
            const QList<QAction*> entries = window->mnuPopupTasks->actions();
            const auto first = std::find_if(entries.begin(), entries.end(), [](QAction* entry) { return entry->isVisible(); });
            if (first != entries.end()) {
                QAccessibleInterface* line = menu->child(int(first - entries.begin()));
                seen.firstLine = line->text(QAccessible::Name);
                seen.firstLineActive = !line->state().disabled;
            }
            seen.name = menu->text(QAccessible::Name);
            shown = seen;
            window->mnuPopupTasks->close();
            if (whileOpen)
                whileOpen();
        });
        return shown;
    }

    // Runs open, which may open menu; once it is open, runs whileOpen, which
    // must close it. Whether it opened.
    bool openedDuring(QMenu& menu, const std::function<void()>& open, const std::function<void()>& whileOpen)
    {
        bool opened = false;
        QTimer probe;
        probe.setInterval(10);
        QObject::connect(&probe, &QTimer::timeout, &menu, [&] {
            if (!menu.isVisible())
                return;
            probe.stop();
            opened = true;
            whileOpen();
        });
        probe.start();
        open();
        // The menus open in exec(), inside the event that asks for them, so
        // once open() and the events it left behind have run, a menu that
        // did not open never will: it is not waited for.
        QCoreApplication::processEvents();
        return opened;
    }

    std::optional<ShownMenu> rightClickAt(QPoint point, Qt::MouseButton button = Qt::RightButton)
    {
        return menuDuring([&] { QTest::mouseClick(list().viewport(), button, {}, point); });
    }

    platform::FakeServices fake;
    std::unique_ptr<frmMain> window;
};

inline platform::PROCESSENTRY32 Process(platform::DWORD id, const std::string& exeFile,
                                        platform::LONG basePriority = 8, platform::DWORD threads = 1)
{
    return platform::FakeServices::process(id, exeFile, basePriority, threads);
}
