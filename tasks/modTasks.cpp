#include "tasks/modTasks.h"

#include "platform/toolkit/DoEvents.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/NumberFormat.h"
#include "platform/toolkit/Notice.h"
#include "shell/frmMain.h"
#include "tasks/PriorityTable.h"
#include "tasks/ProcessName.h"
#include "tasks/RefusalNotice.h"

#include <QAction>
#include <QMenu>

#include <optional>

using namespace platform;

namespace {

// Columns of the task list after the name (the row's own text).
constexpr int NameColumn = 0;
constexpr int PriorityColumn = 1;
constexpr int ProcessIdColumn = 2;
constexpr int ThreadsColumn = 3;

// The process id a row names: its id text read back as a signed 32-bit
// number. None for the trailing empty row or any text that is not a whole
// number, so that no command can act on an id the row does not show.
std::optional<std::int32_t> ProcessIdOfRow(const QTreeWidgetItem& row)
{
    bool isNumber = false;
    const std::int32_t processId = row.text(ProcessIdColumn).toInt(&isNumber, 10);
    if (!isNumber)
        return std::nullopt;
    return processId;
}

} // namespace

modTasks::modTasks(platform::SystemServices& services, frmMain& form)
    : m_services(services)
    , m_form(form)
{
}

void modTasks::ListTasks()
{
    RebuildList([this] { return m_services.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0); });
}

void modTasks::ListTasksInBackground(std::function<bool()> stillWanted)
{
    const unsigned rebuildsBefore = m_rebuilds;
    const bool coming = m_background.Take([this, rebuildsBefore, stillWanted = std::move(stillWanted)](HANDLE taken) {
        if (m_rebuilds == rebuildsBefore && stillWanted())
            RebuildList([taken] { return taken; });
        else
            m_services.CloseHandle(taken);
    });
    // No thread to spare: the rebuild reads the processes here.
    if (!coming)
        ListTasks();
}

// The rebuild, with the snapshot taken in its place in the order of the
// steps: here, or already on the worker thread.
void modTasks::RebuildList(const std::function<HANDLE()>& takeSnapshot)
{
    ++m_rebuilds;
    toolkit::ListView& list = *m_form.lstTasks;
    // The user's row and scroll position outlive the rebuild.
    const toolkit::ListView::Place place = list.place(ProcessIdColumn);
    list.clear();

    // Both counters are 32-bit: busy machines run more than 32767 threads.
    std::int32_t processCount = 0;
    std::int32_t threadTotal = 0;

    const HANDLE snapshot = takeSnapshot();
    PROCESSENTRY32 entry{};
    entry.dwSize = PROCESSENTRY32_SIZE;
    BOOL found = m_services.Process32First(snapshot, entry);
    while (found) {
        const QString name = tasks::ProcessNameFromExeFile(entry.szExeFile);
        // A base priority outside the table shows no name rather than the
        // name of an earlier row.
        const QString priority = tasks::PriorityNameForBase(entry.pcPriClassBase);
        const auto processId = static_cast<std::int32_t>(entry.th32ProcessID);
        const auto threads = static_cast<std::int32_t>(entry.cntThreads);

        QTreeWidgetItem* row = list.addRow(name);
        row->setText(PriorityColumn, priority);
        row->setText(ProcessIdColumn, toolkit::PlainDecimal(processId));
        row->setText(ThreadsColumn, toolkit::PlainDecimal(threads));

        ++processCount;
        threadTotal += threads;
        found = m_services.Process32Next(snapshot, entry);
    }
    m_services.CloseHandle(snapshot);

    list.addRow(QString());
    m_form.lblProcesses->setText(toolkit::PlainDecimal(processCount));
    m_form.lblThreads->setText(toolkit::PlainDecimal(threadTotal));
    list.restorePlace(place);
}

void modTasks::noteFailure(std::optional<DWORD>& refusal)
{
    if (!refusal)
        refusal = m_services.GetLastError();
}

// The command sequences are kept as they are; a failed call's reason is read
// right after it, and the first reason is the one that counts: once the
// open has failed, the later calls fail only for want of a handle.
std::optional<DWORD> modTasks::EndTask(std::int32_t processId)
{
    std::optional<DWORD> refusal;
    ProcHandle = m_services.OpenProcess(PROCESS_TERMINATE, 0, static_cast<DWORD>(processId));
    if (!ProcHandle)
        noteFailure(refusal);
    // Terminate access alone does not allow the query, so ExitCode keeps the
    // value of the last query that succeeded.
    m_services.GetExitCodeProcess(ProcHandle, ExitCode);
    const BOOL ended = m_services.TerminateProcess(ProcHandle, ExitCode);
    if (!ended)
        noteFailure(refusal);
    m_services.CloseHandle(ProcHandle);
    return ended ? std::nullopt : refusal;
}

std::optional<DWORD> modTasks::SetTaskPriority(std::int32_t processId, const QString& priorityName)
{
    std::optional<DWORD> refusal;
    ProcHandle = m_services.OpenProcess(PROCESS_SET_INFORMATION, 0, static_cast<DWORD>(processId));
    if (!ProcHandle)
        noteFailure(refusal);
    if (const DWORD priorityClass = tasks::PriorityClassForName(priorityName))
        PriorityClass = priorityClass;
    const BOOL set = m_services.SetPriorityClass(ProcHandle, PriorityClass);
    if (!set)
        noteFailure(refusal);
    m_services.CloseHandle(ProcHandle);
    return set ? std::nullopt : refusal;
}

void modTasks::lstTasks_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (button != Qt::RightButton)
        return;
    toolkit::ListView& list = *m_form.lstTasks;
    QTreeWidgetItem* row = list.HitTest(x, y);
    if (!row)
        return;
    list.selectRow(row);

    for (int index = 1; index <= tasks::PriorityCount; ++index)
        m_form.mnuPriority[std::size_t(index)]->setChecked(false);
    const int checked = tasks::MenuIndexForName(list.SelectedItem()->text(PriorityColumn));
    if (checked != 0)
        m_form.mnuPriority[std::size_t(checked)]->setChecked(true);

    // For a click the point is the mouse position; the menu key passes a
    // point inside the selected row.
    m_form.mnuPopupTasks->exec(list.viewport()->mapToGlobal(QPoint(x, y)));
}

void modTasks::mnuEndProcess_Click()
{
    const QTreeWidgetItem* row = m_form.lstTasks->SelectedItem();
    if (!row)
        return;
    if (const auto processId = ProcessIdOfRow(*row)) {
        // Read now: the yields below may rebuild the list.
        const QString name = row->text(NameColumn);
        if (const auto refusal = EndTask(*processId))
            m_form.lblNotice->show(tasks::EndRefusedNotice(name, *processId, *refusal));
    }
    toolkit::DoEvents();
    toolkit::DoEvents();
    ListTasks();
}

void modTasks::mnuPriority_Click(int index)
{
    const QTreeWidgetItem* row = m_form.lstTasks->SelectedItem();
    if (!row)
        return;
    const QString priorityName = tasks::PriorityNameForMenuIndex(index);
    if (const auto processId = ProcessIdOfRow(*row)) {
        const QString name = row->text(NameColumn);
        if (const auto refusal = SetTaskPriority(*processId, priorityName))
            m_form.lblNotice->show(tasks::PriorityRefusedNotice(name, *processId,
                                                                m_form.mnuPriority[std::size_t(index)]->text(), *refusal));
    }
    toolkit::DoEvents();
    toolkit::DoEvents();
    ListTasks();
}
