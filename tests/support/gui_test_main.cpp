// SPDX-License-Identifier: GPL-3.0-or-later
// main() of every test program: GUI tests drive real widgets, so a
// QApplication exists for the whole run, on the offscreen platform unless
// the caller chose another.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
