// SPDX-License-Identifier: GPL-3.0-or-later
// The task commands where the system or the backend refuses them: on the
// running system, the process runs on and the window's strip says what was
// refused and why.
//
// As a user who may not touch the process: as root (CI), the test runs
// itself again as the unprivileged user "nobody" against a child of root's;
// as any other user, against a process of another user. And in a pid
// namespace whose /proc is another namespace's.

#include "ChildProcess.h"
#include "PidNamespace.h"

#include "platform/linux/LinuxServices.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/Notice.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"
#include "tasks/RefusalNotice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// Names the process the unprivileged run acts on.
constexpr char TargetVariable[] = "INFOSISTEMA_REFUSED_TARGET";

bool IsRunning(pid_t process)
{
    return std::filesystem::exists("/proc/" + std::to_string(process));
}

// Ends and re-prioritises target through the window, which refuses each
// command for the reason given.
void CommandsAreRefusedAndSaid(pid_t target, DWORD reason)
{
    LinuxServices services;
    frmMain window(services);
    window.Show();
    window.SSTab1->setTab(1);
    QApplication::processEvents();
    const auto rowOfTarget = [&] {
        window.Tasks().ListTasks();
        QAbstractItemModel& rows = *window.lstTasks->model();
        const QModelIndexList found =
            rows.match(rows.index(0, 2), Qt::DisplayRole, QString::number(target), -1, Qt::MatchExactly);
        return found.size() == 1 ? found.first().row() : -1;
    };

    struct Command {
        QAction* entry;
        QString notice;
    };
    int row = rowOfTarget();
    ASSERT_GE(row, 0) << "process " << target << " is not listed";
    const QString name = window.lstTasks->text(row, 0);
    const Command commands[] = {
        {window.mnuEndProcess, tasks::EndRefusedNotice(name, target, reason)},
        {window.mnuPriority[2], tasks::PriorityRefusedNotice(name, target, "Alta", reason)},
        {window.mnuPriority[4], tasks::PriorityRefusedNotice(name, target, "Baixa", reason)},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.notice.toStdString());
        row = rowOfTarget();
        ASSERT_GE(row, 0);
        window.lstTasks->selectRow(row);
        window.lblNotice->hide();
        command.entry->trigger();
        EXPECT_TRUE(window.lblNotice->isVisible());
        EXPECT_EQ(window.lblNotice->text(), command.notice);
        EXPECT_TRUE(IsRunning(target));
    }
}

// A process of another user than this one, if one is listed.
std::optional<pid_t> ProcessOfAnotherUser()
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string id = entry.path().filename();
        struct stat owner {};
        if (id.find_first_not_of("0123456789") == std::string::npos && ::stat(entry.path().c_str(), &owner) == 0
            && owner.st_uid != ::getuid())
            return pid_t(std::stoi(id));
    }
    return std::nullopt;
}

TEST(RefusedCommands, AnotherUsersProcessRunsOnAndTheRefusalIsSaid)
{
    if (const QByteArray target = qgetenv(TargetVariable); !target.isEmpty()) {
        CommandsAreRefusedAndSaid(pid_t(target.toInt()), DWORD(ERROR_ACCESS_DENIED));
        return;
    }
    if (::geteuid() != 0) {
        const std::optional<pid_t> other = ProcessOfAnotherUser();
        ASSERT_TRUE(other) << "needs root, or a process of another user to act on";
        CommandsAreRefusedAndSaid(*other, DWORD(ERROR_ACCESS_DENIED));
        return;
    }

    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user nobody to run as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    ChildProcess child(2);
    const std::vector<long> niceBefore = NiceOfEachThread(child.id());

    // The build may lie where nobody cannot read (root's home): the program
    // runs from a copy of its own.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath("refused_commands");
    ASSERT_TRUE(QFile::copy("/proc/self/exe", program));
    const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(program, readable | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(folder.path(), readable | QFile::WriteOwner));

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(TargetVariable, QString::number(child.id()));
    environment.insert("HOME", folder.path());
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(125);
    });
    run.start(program, {"--gtest_filter=RefusedCommands.*"});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    EXPECT_TRUE(child.isRunning());
    EXPECT_EQ(NiceOfEachThread(child.id()), niceBefore);
}

// An idle child of this process, which only waits to be killed.
pid_t IdleChild()
{
    const pid_t child = ::fork();
    if (child == 0)
        for (;;)
            ::pause();
    return child;
}

// The window, in a pid namespace that sees the /proc of the one around it,
// acts on the row of the process listed there at listedId, while an innocent
// process of this namespace has that id.
void TheProcessAtTheListedIdRunsOnUnchanged(pid_t listedId)
{
    ASSERT_TRUE(SetNextProcessId(listedId));
    const pid_t innocent = IdleChild();
    ASSERT_EQ(innocent, listedId) << "the namespace's next id was not the listed one's";
    const int niceBefore = ::getpriority(PRIO_PROCESS, id_t(innocent));

    CommandsAreRefusedAndSaid(listedId, DWORD(ERROR_FOREIGN_PID_NAMESPACE));

    EXPECT_EQ(::waitpid(innocent, nullptr, WNOHANG), 0) << "the innocent process was ended";
    EXPECT_EQ(::getpriority(PRIO_PROCESS, id_t(innocent)), niceBefore);
    ::kill(innocent, SIGKILL);
    ::waitpid(innocent, nullptr, 0);
}

// Names the listed process's id for the run inside the inner namespace.
constexpr char ListedIdVariable[] = "INFOSISTEMA_FOREIGN_PROC_LISTED_ID";

// Under unshare --pid without a /proc of its own, the program reads the
// /proc of the namespace around its own, whose ids name other processes in
// its namespace, or none: the listed process at an id and an innocent one
// at the same id in the program's namespace both run on unchanged, and
// every command says why it was refused.
TEST(ForeignProc, EveryCommandIsRefusedAndTheProcessAtTheSameIdRunsOnUnchanged)
{
    if (const QByteArray listedId = qgetenv(ListedIdVariable); !listedId.isEmpty()) {
        TheProcessAtTheListedIdRunsOnUnchanged(pid_t(listedId.toInt()));
        return;
    }
    InPidNamespace([] {
        ChildProcess listed(1);
        const std::vector<long> niceBefore = NiceOfEachThread(listed.id());
        InPidNamespace(
            [&listed] {
                // The window runs in this program started afresh: a fork keeps
                // none of the toolkit's threads (its painting's among them),
                // and would wait for them forever.
                ::setenv(ListedIdVariable, std::to_string(listed.id()).c_str(), 1);
                char program[] = "/proc/self/exe";
                char filter[] = "--gtest_filter=ForeignProc.*";
                char* const arguments[] = {program, filter, nullptr};
                ::execv(program, arguments);
                FAIL() << "cannot start the test program again";
            },
            ProcOfTheNamespace::Inherited);
        EXPECT_TRUE(listed.isRunning());
        EXPECT_EQ(NiceOfEachThread(listed.id()), niceBefore);
    });
}

} // namespace
