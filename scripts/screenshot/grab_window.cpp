// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of each tab of the main window, running on this machine's
// real services: grab_window <folder>. Writes tab0.png, tab1.png, tab2.png.

#include "platform/NativeServices.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    const std::unique_ptr<platform::SystemServices> services = platform::CreateNativeServices();
    frmMain window(*services);
    window.Show();
    // The memory tab first, once the ticker has drawn a stretch of the graph.
    for (const int tab : {2, 0, 1}) {
        window.SSTab1->setTab(tab);
        QTest::qWait(tab == 2 ? 10000 : 100);
        if (!window.grab().save(folder.filePath(QStringLiteral("tab%1.png").arg(tab))))
            return 1;
    }
    return 0;
}
