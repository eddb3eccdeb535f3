// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/modTasks.h"

#include "platform/toolkit/DisplayText.h"
#include "platform/toolkit/DoEvents.h"
#include "platform/toolkit/FilterStrip.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListRow.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/NumberFormat.h"
#include "platform/toolkit/TextSearch.h"
#include "platform/toolkit/Notice.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"
#include "tasks/PriorityTable.h"
#include "tasks/ProcessName.h"
#include "tasks/ProcessFigures.h"
#include "tasks/RefusalNotice.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <optional>

using namespace platform;

namespace {

// Columns of the task list after the name (the row's own text); the
// optional columns follow them.
constexpr int NameColumn = 0;
constexpr int PriorityColumn = 1;
constexpr int ProcessIdColumn = 2;
constexpr int ThreadsColumn = 3;
constexpr int ListColumnCount = 4;

// How much of a process's name the task menu's first line shows: enough to
// tell processes apart, short enough for the menu to stay by the pointer.
constexpr qsizetype MenuNameLength = 64;

// The process id a row names: its id text read back as a signed 32-bit
// number. None for the trailing empty row or any text that is not a whole
// number, so that no command can act on an id the row does not show.
std::optional<std::int32_t> ProcessIdOfRow(const toolkit::ListView& list, int row)
{
    bool isNumber = false;
    const std::int32_t processId = list.text(row, ProcessIdColumn).toInt(&isNumber, 10);
    if (!isNumber)
        return std::nullopt;
    return processId;
}

// What the filter strip says of the rows it lets through: "12 de 340",
// "nenhum de 340".
QString FilterCountText(int matches, std::int32_t processes)
{
    const QString total = toolkit::PlainDecimal(processes);
    if (matches == 0)
        return QStringLiteral("nenhum de %1").arg(total);
    return QStringLiteral("%1 de %2").arg(toolkit::PlainDecimal(matches), total);
}

} // namespace

modTasks::modTasks(platform::SystemServices& services, frmMain& form)
    : m_services(services)
    , m_form(form)
{
}

void modTasks::ListTasks()
{
    const HANDLE snapshot = m_services.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    ShowRows(snapshot, ReadRows(snapshot, m_shown, SnapshotNaming()));
}

void modTasks::ListTasksInBackground(std::function<bool()> stillWanted)
{
    const unsigned rebuildsBefore = m_rebuilds;
    // The rows are read with the columns shown now: showing or hiding one
    // meanwhile rebuilds the list itself, and these rows are then let go.
    const bool coming = m_background.Take(
        [this, shown = m_shown, naming = SnapshotNaming()](HANDLE snapshot) {
            return ReadRows(snapshot, shown, naming);
        },
        [this, rebuildsBefore, stillWanted = std::move(stillWanted)](HANDLE taken, tasks::TaskRows rows) {
            if (m_rebuilds != rebuildsBefore || !stillWanted()) {
                m_services.CloseHandle(taken);
                return;
            }
            // The commands answer to the snapshot this thread walked last:
            // the rows come from this one, so its walk begins here too.
            PROCESSENTRY32 entry{};
            entry.dwSize = PROCESSENTRY32_SIZE;
            m_services.Process32First(taken, entry);
            ShowRows(taken, std::move(rows));
        });
    // No thread to spare: the rebuild reads the processes here.
    if (!coming)
        ListTasks();
}

tasks::ExeFileNaming modTasks::SnapshotNaming() const
{
    // The version record, which the load reads before the first rebuild,
    // tells how the snapshot names the processes.
    return tasks::ExeFileNamingOf(m_form.MyComputer().OsInfo.dwPlatformId);
}

// Reads on whichever thread took the snapshot; touches no widget.
tasks::TaskRows modTasks::ReadRows(HANDLE snapshot, const std::vector<tasks::OptionalColumn>& shown,
                                   tasks::ExeFileNaming naming)
{
    using tasks::OptionalColumn;
    const auto isShown = [&](OptionalColumn column) {
        return std::find(shown.begin(), shown.end(), column) != shown.end();
    };
    // The optional columns are read, a process at a time, only while shown.
    tasks::FiguresWanted wanted;
    wanted.times = isShown(OptionalColumn::Cpu);
    wanted.memory = isShown(OptionalColumn::Memory);
    wanted.owner = isShown(OptionalColumn::User);
    wanted.imageName = isShown(OptionalColumn::CommandLine);
    tasks::ProcessFigureReader reader(m_services, wanted);
    // A rebuild on the window's thread may meet one on the worker.
    const std::lock_guard cpuUsageLock(m_cpuUsageMutex);
    if (wanted.times)
        m_cpuUsage.beginRebuild(m_services.GetTickCount64());
    else
        m_cpuUsage.clear();

    tasks::TaskRows read;
    PROCESSENTRY32 entry{};
    entry.dwSize = PROCESSENTRY32_SIZE;
    BOOL found = m_services.Process32First(snapshot, entry);
    while (found) {
        const QString name = tasks::ProcessNameFromExeFile(entry.szExeFile, naming);
        // A base priority outside the table shows no name rather than the
        // name of an earlier row.
        const QString priority = tasks::PriorityNameForBase(entry.pcPriClassBase);
        const auto processId = static_cast<std::int32_t>(entry.th32ProcessID);
        const auto threads = static_cast<std::int32_t>(entry.cntThreads);

        toolkit::ListRow& row = read.rows.emplace_back(name);
        row.setText(PriorityColumn, priority);
        // Held as numbers; ListRow writes them as PlainDecimal does.
        row.setNumber(ProcessIdColumn, processId);
        row.setNumber(ThreadsColumn, threads);
        if (wanted.any())
            ShowFigures(row, entry.th32ProcessID, reader, shown);

        ++read.processCount;
        read.threadTotal += threads;
        found = m_services.Process32Next(snapshot, entry);
    }
    read.rows.emplace_back();
    return read;
}

void modTasks::ShowRows(HANDLE snapshot, tasks::TaskRows read)
{
    ++m_rebuilds;
    m_services.CloseHandle(snapshot);
    toolkit::ListView& list = *m_form.lstTasks;
    // The user's row and scroll position outlive the rebuild. The rows were
    // written aside and replace the list's all at once: the view and screen
    // readers meet one change instead of one a row.
    const toolkit::ListView::Place place = list.place(ProcessIdColumn);
    list.setRows(std::move(read.rows));
    m_processCount = read.processCount;
    m_form.lblProcesses->setText(toolkit::PlainDecimal(read.processCount));
    m_form.lblThreads->setText(toolkit::PlainDecimal(read.threadTotal));
    list.restorePlace(place);
    if (list.filtering())
        m_form.picFilter->setCount(FilterCount());
}

void modTasks::lstTasks_Typed(const QString& text)
{
    QLineEdit& field = *m_form.txtFilter;
    // What is typed in the list goes on at the end of the filter.
    field.setText(m_form.picFilter->isVisible() ? field.text() + text : text);
    m_form.picFilter->show();
    // Not as a shortcut would: that selects the text, which the next key
    // would then replace.
    field.setFocus(Qt::OtherFocusReason);
}

void modTasks::OpenFilter()
{
    m_form.SSTab1->setTab(frmMain::ProcessesTab);
    m_form.picFilter->show();
    m_form.txtFilter->setFocus(Qt::ShortcutFocusReason);
    m_form.txtFilter->selectAll();
}

void modTasks::txtFilter_Change()
{
    // Deleting the last character leaves as Escape does.
    if (m_form.txtFilter->text().isEmpty())
        CloseFilter();
    else
        ApplyFilter();
}

void modTasks::txtFilter_Down()
{
    toolkit::ListView& list = *m_form.lstTasks;
    list.setFocus(Qt::OtherFocusReason);
    if (list.rowCount() > 0 && !list.text(0, ProcessIdColumn).isEmpty())
        list.selectRow(0);
}

void modTasks::CloseFilter()
{
    const bool fieldHadFocus = m_form.txtFilter->hasFocus();
    {
        const QSignalBlocker quiet(m_form.txtFilter);
        m_form.txtFilter->clear();
    }
    ApplyFilter();
    m_form.picFilter->hide();
    if (fieldHadFocus)
        m_form.lstTasks->setFocus(Qt::OtherFocusReason);
}

QList<int> modTasks::FilteredColumns() const
{
    // Figures are not searched: a digit typed would find them everywhere.
    QList<int> columns{NameColumn, ProcessIdColumn};
    for (const tasks::OptionalColumn shown : m_shown)
        if (!tasks::LookOf(shown).byValue)
            columns.append(ColumnOf(shown));
    return columns;
}

void modTasks::ApplyFilter()
{
    toolkit::ListView& list = *m_form.lstTasks;
    const toolkit::ListView::Place place = list.place(ProcessIdColumn);
    list.setFilter(toolkit::SearchWords(m_form.txtFilter->text()), FilteredColumns());
    list.restorePlace(place);
    // A selected process that still matches stays where the user is;
    // otherwise the first match is where the keyboard goes on from.
    if (list.SelectedItem() < 0 && list.filtering())
        list.makeCurrent(0);
    m_form.picFilter->setTypedCount(FilterCount());
}

QString modTasks::FilterCount() const
{
    return FilterCountText(m_form.lstTasks->matchCount(), m_processCount);
}

bool modTasks::IsShown(tasks::OptionalColumn column) const
{
    return std::find(m_shown.begin(), m_shown.end(), column) != m_shown.end();
}

int modTasks::ColumnOf(tasks::OptionalColumn column) const
{
    return ColumnIn(m_shown, column);
}

int modTasks::ColumnIn(const std::vector<tasks::OptionalColumn>& shown, tasks::OptionalColumn column)
{
    return ListColumnCount + int(std::find(shown.begin(), shown.end(), column) - shown.begin());
}

void modTasks::ShowFigures(toolkit::ListRow& row, DWORD processId, tasks::ProcessFigureReader& reader,
                           const std::vector<tasks::OptionalColumn>& shown)
{
    using tasks::OptionalColumn;
    const tasks::ProcessFigures figures = reader.read(processId);
    const auto columnOf = [&](OptionalColumn column) {
        const int index = ColumnIn(shown, column);
        return index < ListColumnCount + int(shown.size()) ? std::optional(index) : std::nullopt;
    };
    if (const std::optional<int> column = columnOf(OptionalColumn::Cpu)) {
        std::optional<double> share;
        if (figures.creation && figures.cpuTime)
            share = m_cpuUsage.share(processId, *figures.creation, *figures.cpuTime);
        row.setText(*column, tasks::CpuShareText(share));
        if (share)
            row.setSortValue(*column, *share);
    }
    const std::optional<int> memoryColumn = columnOf(OptionalColumn::Memory);
    if (memoryColumn && figures.workingSet) {
        row.setText(*memoryColumn, tasks::MemoryText(*figures.workingSet));
        row.setSortValue(*memoryColumn, double(*figures.workingSet / 1024));
    }
    const std::optional<int> userColumn = columnOf(OptionalColumn::User);
    if (userColumn && figures.owner)
        row.setText(*userColumn, reader.accountName(*figures.owner));
    const std::optional<int> commandLineColumn = columnOf(OptionalColumn::CommandLine);
    if (commandLineColumn && figures.imageName)
        row.setText(*commandLineColumn, *figures.imageName);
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
    const int row = list.HitTest(x, y);
    if (row < 0)
        return;
    list.selectRow(row);
    NameProcessInMenu(row);

    for (int index = 1; index <= tasks::PriorityCount; ++index)
        m_form.mnuPriority[std::size_t(index)]->setChecked(false);
    const int checked = tasks::MenuIndexForName(list.text(list.SelectedItem(), PriorityColumn));
    if (checked != 0)
        m_form.mnuPriority[std::size_t(checked)]->setChecked(true);

    // For a click the point is the mouse position; the menu key passes a
    // point inside the selected row.
    m_form.mnuPopupTasks->exec(list.viewport()->mapToGlobal(QPoint(x, y)));
}

// The menu says which process it is for, so that nobody ends a process
// other than the one they saw; a row that names no process shows no line.
void modTasks::NameProcessInMenu(int row)
{
    const toolkit::ListView& list = *m_form.lstTasks;
    const auto processId = ProcessIdOfRow(list, row);
    QString label;
    if (processId)
        label = tasks::ProcessLabel(toolkit::DisplayText(list.text(row, NameColumn), MenuNameLength), *processId);
    // An ampersand in a name is a letter, not a menu mnemonic.
    m_form.mnuProcessName->setText(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_form.mnuProcessName->setVisible(processId.has_value());
    m_form.sepProcessName->setVisible(processId.has_value());
    m_form.mnuPopupTasks->setAccessibleName(label);
}

void modTasks::mnuEndProcess_Click()
{
    const toolkit::ListView& list = *m_form.lstTasks;
    const int row = list.SelectedItem();
    if (row < 0)
        return;
    if (const auto processId = ProcessIdOfRow(list, row)) {
        // Read now: the yields below may rebuild the list.
        const QString name = list.text(row, NameColumn);
        if (const auto refusal = EndTask(*processId))
            m_form.lblNotice->showNotice(tasks::EndRefusedNotice(name, *processId, *refusal));
    }
    toolkit::DoEvents();
    toolkit::DoEvents();
    ListTasks();
}

void modTasks::mnuPriority_Click(int index)
{
    const toolkit::ListView& list = *m_form.lstTasks;
    const int row = list.SelectedItem();
    if (row < 0)
        return;
    const QString priorityName = tasks::PriorityNameForMenuIndex(index);
    if (const auto processId = ProcessIdOfRow(list, row)) {
        const QString name = list.text(row, NameColumn);
        if (const auto refusal = SetTaskPriority(*processId, priorityName)) {
            const QString caption = m_form.mnuPriority[std::size_t(index)]->text();
            m_form.lblNotice->showNotice(tasks::PriorityRefusedNotice(name, *processId, caption, *refusal));
        }
    }
    toolkit::DoEvents();
    toolkit::DoEvents();
    ListTasks();
}

void modTasks::lstTasks_HeaderMenu(const QPoint& globalPosition)
{
    m_form.mnuPopupColumns->exec(globalPosition);
}

void modTasks::mnuColumn_Click(int index)
{
    const auto& columns = tasks::OptionalColumns();
    if (index < 1 || index > int(columns.size()))
        return;
    const tasks::OptionalColumnLook& look = columns[std::size_t(index - 1)];
    const bool shown = !IsShown(look.which);
    if (shown)
        m_shown.push_back(look.which);
    else
        m_shown.erase(std::find(m_shown.begin(), m_shown.end(), look.which));
    m_form.mnuColumn[std::size_t(index)]->setChecked(shown);

    QList<toolkit::ListView::ColumnLook> looks;
    for (const tasks::OptionalColumn which : m_shown) {
        const tasks::OptionalColumnLook& optional = tasks::LookOf(which);
        toolkit::ListView::ColumnLook& column = looks.emplace_back();
        column.caption = QString::fromUtf8(optional.caption);
        column.widthTwips = optional.widthTwips;
        column.spokenForm = QString::fromUtf8(optional.spokenForm);
        if (optional.byValue) {
            // Figures read best aligned on their last digit; the largest
            // first is what one looks for in them.
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
            column.byValue = Qt::DescendingOrder;
        }
    }
    m_form.lstTasks->setTrailingColumns(ListColumnCount, looks);
    if (m_form.lstTasks->filtering())
        m_form.lstTasks->setFilter(toolkit::SearchWords(m_form.txtFilter->text()), FilteredColumns());
    ListTasks();
    // A CPU share needs two rebuilds: the next one comes as soon as the
    // share means something, rather than ten seconds later.
    if (shown && look.which == tasks::OptionalColumn::Cpu)
        QTimer::singleShot(int(tasks::CpuUsage::MinimumInterval), &m_form, [this] { m_form.Timer2_Timer(); });
}
