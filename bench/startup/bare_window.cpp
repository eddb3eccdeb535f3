// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the program's start: a bare Qt window that shows one label
// in the program's main font (toolkit::ProgramFont, whose family lookup
// loads fontconfig's configuration as the program's first text does), the
// size of the program's window, shown centred. It is built in the same tree
// with the same flags. bench/startup.sh times it beside the program.

#include "platform/toolkit/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFont(toolkit::ProgramFont(toolkit::FontFamily::Dialog, 8.25));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Informações sobre o sistema")));
    window.setFixedSize(466, 375);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return application.exec();
}
