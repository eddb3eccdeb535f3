// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program on an X desktop whose Xft.dpi the test's desktop has
// set: opened as a user opens it (the icon theme installed beside it, a
// fresh home), taken through every tab, each pop-up menu, a tooltip, the
// colour dialog and the About window, and closed through "Sair", it writes
// nothing on its error stream and ends well.
//   shell_dpi_tests <cmake> <build dir>
// installs the build into a scratch prefix and runs the program from there.
// Clicks land where this build lays out the controls, scaled as the screen
// scales the window.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PictureBox.h"
#include "platform/toolkit/TabbedContainer.h"
#include "platform/toolkit/Twips.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the command writes on its output; its error stream goes to the test's.
QString run(const QString& program, const QStringList& arguments, int* status = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    process.waitForFinished();
    if (status)
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The program's windows on screen (its main window, and whatever menu,
// tooltip or dialog it shows), by their class: nothing else on this private
// desktop carries it. With a title, those of that title alone.
QStringList shownWindows(const QString& title = QString())
{
    QStringList windows = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--class"), QStringLiteral("^infosistema$")})
                              .split(u'\n', Qt::SkipEmptyParts);
    if (!title.isEmpty())
        windows.removeIf([&](const QString& window) {
            return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}) != title;
        });
    return windows;
}

void xdotool(const QStringList& arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

void click(QPoint at, const char* button)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QLatin1String(button)});
}

// Repeats the action until it has done what it should: on a loaded machine
// a window can be on screen a moment before the program takes its input.
bool repeatUntil(const std::function<void()>& action, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        action();
        if (QTest::qWaitFor(done, 3000))
            return true;
    }
    return false;
}

class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList arguments = QCoreApplication::arguments();
        ASSERT_GE(arguments.size(), 3) << "usage: shell_dpi_tests <cmake> <build dir>";
        ASSERT_TRUE(scratch.isValid());
        const QString prefix = scratch.filePath(QStringLiteral("prefix"));
        int installed = -1;
        run(arguments.at(arguments.size() - 2),
            {QStringLiteral("--install"), arguments.last(), QStringLiteral("--prefix"), prefix}, &installed);
        ASSERT_EQ(installed, 0);
        program = prefix + QStringLiteral("/bin/infosistema");

        // A new user's session: a home of their own, a runtime folder, and
        // the installed icon theme where the desktop looks for icons.
        QDir home(scratch.path());
        ASSERT_TRUE(home.mkpath(QStringLiteral("home")) && home.mkpath(QStringLiteral("runtime")));
        QFile::setPermissions(scratch.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("HOME"), scratch.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), prefix + QStringLiteral("/share:/usr/local/share:/usr/share"));
        for (const char* own : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            environment.remove(QLatin1String(own));
    }

    // Where a control's point lies on the screen, the window's corner given:
    // the screen draws the window's pixels at its scale.
    QPoint onScreen(QPoint corner, const QWidget* control, QPoint inControl) const
    {
        const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
        return corner + (QPointF(control->mapTo(&layout, inControl)) * scale).toPoint();
    }
    QPoint onScreen(QPoint corner, const QWidget* control) const
    {
        return onScreen(corner, control, control->rect().center());
    }
    // The tabs share the container's width in one row.
    QPoint tabOnScreen(QPoint corner, int tab) const
    {
        const QWidget* tabs = layout.SSTab1;
        return onScreen(corner, tabs, QPoint(tabs->width() * (2 * tab + 1) / 6, toolkit::TwipsToPixels(300) / 2));
    }

    QTemporaryDir scratch;
    QString program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    platform::FakeServices fake;
    const frmMain layout{fake};
};

TEST_F(InstalledProgram, WritesNothingOnItsErrorStreamThroughEveryTabMenuAndDialog)
{
    SCOPED_TRACE(testing::Message() << "the screen's scale " << QGuiApplication::primaryScreen()->devicePixelRatio());
    QProcess running;
    running.setProcessEnvironment(environment);
    running.start(program, {});
    ASSERT_TRUE(running.waitForStarted());
    const auto endRunning = qScopeGuard([&] {
        if (running.state() != QProcess::NotRunning) {
            running.kill();
            running.waitForFinished();
        }
    });

    const QString title = QStringLiteral("Informações sobre o sistema");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownWindows(title).isEmpty(); }, 20000)) << "the window did not show";
    const QString main = shownWindows(title).first();
    // The client area's corner on the screen (xdotool's geometry is off by
    // the frame under some managers).
    const QString place = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), main});
    const QRegularExpressionMatch corner =
        QRegularExpression(QStringLiteral("Absolute upper-left X: *(\\d+)\\n *Absolute upper-left Y: *(\\d+)")).match(place);
    ASSERT_TRUE(corner.hasMatch()) << place.toStdString();
    const QPoint origin(corner.captured(1).toInt(), corner.captured(2).toInt());

    const int alone = 1;
    const auto another = [&] { return shownWindows().size() > alone; };
    const auto onlyTheWindow = [&] { return shownWindows().size() == alone; };
    // A pop-up that a press opens, closed again with Escape.
    const auto openAndClose = [&](const char* what, const std::function<void()>& open) {
        EXPECT_TRUE(repeatUntil(open, another)) << what << " did not open";
        EXPECT_TRUE(repeatUntil([] { xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); }, onlyTheWindow))
            << what << " did not close";
    };
    // A press on a control of a tab, the tab selected first.
    // A press on a control of a tab (at its centre unless told), the tab
    // selected first.
    const auto onTab = [&](int tab, const QWidget* control, const char* button, QPoint inControl = {}) {
        click(tabOnScreen(origin, tab), "1");
        click(onScreen(origin, control, inControl.isNull() ? control->rect().center() : inControl), button);
    };

    // "Processos": the task menu on a row, the columns menu on the header.
    const toolkit::ListView* list = layout.lstTasks;
    openAndClose("the task menu", [&] { onTab(1, list, "3"); });
    openAndClose("the columns menu", [&] { onTab(1, list, "3", QPoint(list->width() / 2, 8)); });

    // "Memória": the graph menu, the gauge's tooltip and its colour dialog.
    openAndClose("the graph menu", [&] { onTab(2, layout.picGraph, "3"); });
    const QPoint gauge = onScreen(origin, layout.picBackMemory);
    EXPECT_TRUE(repeatUntil(
        [&] {
            xdotool({QStringLiteral("mousemove"), QString::number(gauge.x()), QString::number(gauge.y() + 2)});
            xdotool({QStringLiteral("mousemove"), QString::number(gauge.x()), QString::number(gauge.y())});
        },
        another))
        << "the gauge showed no tooltip";
    click(onScreen(origin, layout.Label19), "1");
    ASSERT_TRUE(QTest::qWaitFor(onlyTheWindow, 15000)) << "the tooltip stayed";
    openAndClose("the colour dialog", [&] { onTab(2, layout.picBackMemory, "1"); });

    // "Informações do sistema": "Sobre", then "Sair"; the About window is
    // then closed as a window manager's close box closes it.
    const QString aboutTitle = QStringLiteral("Sobre");
    ASSERT_TRUE(repeatUntil([&] { onTab(0, layout.cmd_sobre, "1"); },
                            [&] { return !shownWindows(aboutTitle).isEmpty(); }))
        << "\"Sobre\" showed no About window";
    const QString about = shownWindows(aboutTitle).first();
    ASSERT_TRUE(repeatUntil([&] { click(onScreen(origin, layout.Command1), "1"); },
                            [&] { return shownWindows(title).isEmpty(); }))
        << "\"Sair\" left the window on screen";
    QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), about});
    ASSERT_TRUE(running.waitForFinished(10000)) << "the program still runs with no window left";
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    const QByteArray errors = running.readAllStandardError();
    EXPECT_TRUE(errors.isEmpty()) << "it wrote on its error stream:\n" << errors.toStdString();
}

} // namespace
