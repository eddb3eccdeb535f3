// What Qt itself costs to start and map a window like the program's: a
// QMainWindow holding a QTabWidget with three tabs, the second a tree of 300
// rows of four columns, shown centred. bench/startup.sh times it beside the
// program.

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, QStringLiteral("Informações do sistema"));
    auto* tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Processos"), QStringLiteral("Prioridade"), QStringLiteral("Identificação"),
                           QStringLiteral("Máxima/carga")});
    for (int row = 0; row < 300; ++row)
        new QTreeWidgetItem(tree, {QStringLiteral("process-%1").arg(row), QStringLiteral("Normal"),
                                   QString::number(1000 + row), QString::number(row % 17 + 1)});
    tabs->addTab(tree, QStringLiteral("Processos"));
    tabs->addTab(new QWidget, QStringLiteral("Memória"));
    window.setCentralWidget(tabs);
    window.resize(466, 375);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return application.exec();
}
