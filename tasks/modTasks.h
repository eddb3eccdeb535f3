// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task module: builds the task list from a process snapshot and carries
// out the commands of the task menu on the selected process.

#include "platform/SystemServices.h"
#include "tasks/BackgroundSnapshot.h"
#include "tasks/CpuUsage.h"
#include "tasks/ProcessColumns.h"
#include "tasks/ProcessName.h"
#include "tasks/TaskRows.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class frmMain;
class QPoint;

namespace tasks {
class ProcessFigureReader;
}

namespace toolkit {
class ListRow;
}

class modTasks {
public:
    modTasks(platform::SystemServices& services, frmMain& form);

    // Rebuilds the task list and the two counters from a fresh snapshot.
    void ListTasks();
    // The same rebuild, from a snapshot taken on a worker thread while this
    // thread goes on. Once it is taken, the list is rebuilt from it only if
    // stillWanted() says so and no other rebuild came in between (it would
    // be older than what the list shows); otherwise it is let go unseen.
    void ListTasksInBackground(std::function<bool()> stillWanted);
    // Whether such a rebuild is on its way.
    bool RebuildComing() const { return m_background.Busy(); }
    // Each command gives the system's reason when it was refused (a Win32
    // error code, which may be 0 where the system gave none), nothing when it
    // was carried out.
    std::optional<platform::DWORD> EndTask(std::int32_t processId);
    std::optional<platform::DWORD> SetTaskPriority(std::int32_t processId, const QString& priorityName);

    // Handlers of the task list and its menu.
    void lstTasks_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mnuEndProcess_Click();
    void mnuPriority_Click(int index);
    // The header's menu of optional columns, and its entries (1 to 4).
    void lstTasks_HeaderMenu(const QPoint& globalPosition);
    void mnuColumn_Click(int index);

    // The task list's filter: typing in the list opens it with what was
    // typed, OpenFilter (Ctrl+F) opens it as it is; emptied or closed, the
    // whole list comes back.
    void lstTasks_Typed(const QString& text);
    void OpenFilter();
    void txtFilter_Change();
    void txtFilter_Down();
    void CloseFilter();

    // Whether an optional column is shown (none is at start), and where.
    bool IsShown(tasks::OptionalColumn column) const;
    int ColumnOf(tasks::OptionalColumn column) const;

    platform::HANDLE ProcHandle = 0;
    platform::DWORD ExitCode = 0;
    platform::DWORD PriorityClass = 0;

private:
    // The rows of the snapshot's processes, with the shown columns' figures.
    tasks::TaskRows ReadRows(platform::HANDLE snapshot, const std::vector<tasks::OptionalColumn>& shown,
                             tasks::ExeFileNaming naming);
    // How the system's snapshots name the processes.
    tasks::ExeFileNaming SnapshotNaming() const;
    // Closes the snapshot the rows were read from and shows them.
    void ShowRows(platform::HANDLE snapshot, tasks::TaskRows read);
    static int ColumnIn(const std::vector<tasks::OptionalColumn>& shown, tasks::OptionalColumn column);
    // Puts the row's process in the first line of the task menu.
    void NameProcessInMenu(int row);
    // Writes the shown optional columns of a process's row.
    void ShowFigures(toolkit::ListRow& row, platform::DWORD processId, tasks::ProcessFigureReader& reader,
                     const std::vector<tasks::OptionalColumn>& shown);
    // Applies the field's words to the list, keeping the user's place.
    void ApplyFilter();
    // The columns the filter searches: the name, the id and the shown
    // columns of text.
    QList<int> FilteredColumns() const;
    // What the filter strip says: "12 de 340".
    QString FilterCount() const;
    // The error of the call that just failed, unless an earlier call of the
    // same command already gave one.
    void noteFailure(std::optional<platform::DWORD>& refusal);

    platform::SystemServices& m_services;
    frmMain& m_form;
    unsigned m_rebuilds = 0;
    // The processes the shown rows were read from.
    std::int32_t m_processCount = 0;
    // The shown optional columns, in the order they were shown: so they
    // stand after the list's own.
    std::vector<tasks::OptionalColumn> m_shown;
    std::mutex m_cpuUsageMutex; // guards m_cpuUsage
    tasks::CpuUsage m_cpuUsage;
    // Last: its worker, which reads the rows with the members above, ends
    // before they go.
    tasks::BackgroundSnapshot m_background{m_services};
};
