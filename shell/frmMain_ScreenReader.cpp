// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window reads through a screen reader. The window shows many
// things by picture alone: bare figures under column and row captions, a
// gauge whose meaning is its colour, check boxes without captions. Here each
// gets a name (and, where the name cannot say it all, a description) in the
// window's language; nothing shown on screen or in a tooltip changes.

#include "platform/toolkit/Accessibility.h"
#include "platform/toolkit/FilterStrip.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/LineControl.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/Notice.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PictureBox.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTabBar>

#include <utility>

void frmMain::describeForScreenReaders()
{
    // The rules of the side panel's menu box only draw it.
    for (toolkit::LineControl* rule : {Line1, Line2, Line3, Line4, Line5, Line6})
        toolkit::SetAccessibleRole(*rule, QAccessible::Separator);

    // Figures read as sentences: the memory table's say their row and
    // column, the counters and gauges what they count.
    struct Figure {
        toolkit::Label* label;
        const char* pattern;
    };
    const Figure figures[] = {
        {lblProcesses, "Processos ativos: %1"},
        {lblThreads, "Threads ao todo: %1"},
        {lblFilterCount, "Processos encontrados: %1"},
        {picFilter->announcement(), "Processos encontrados: %1"},
        {lblTotPhys, "Memória ram, total: %1 KB"},
        {lblAvailPhys, "Memória ram, disponível: %1 KB"},
        {lblPercPhysical, "Memória ram, parte disponível: %1"},
        {lblTotalPageFile, "Arquivo de paginação, total: %1 KB"},
        {lblAvailPageFile, "Arquivo de paginação, disponível: %1 KB"},
        {lblPercPage, "Arquivo de paginação, parte disponível: %1"},
        {lblTotalVirtual, "Memória virtual, total: %1 KB"},
        {lblAvailVirtual, "Memória virtual, disponível: %1 KB"},
        {lblPercVirtual, "Memória virtual, parte disponível: %1"},
        {lblLoadMemory, "Carga da memória: %1 %"},
        {lblLoadCPU, "Carga da CPU: %1 %"},
    };
    for (const Figure& figure : figures)
        figure.label->setSpokenForm(QString::fromUtf8(figure.pattern));

    // The memory table's captions are in its figures' names already, and
    // each slider's caption in the slider's: they caption them, so that a
    // screen reader entering the tab reads the figures alone, in rows, and
    // no caption of a slider among them.
    const std::pair<toolkit::Label*, QList<QWidget*>> captions[] = {
        {Label1, {lblTotPhys, lblTotalPageFile, lblTotalVirtual}},
        {Label5, {lblAvailPhys, lblAvailPageFile, lblAvailVirtual}},
        {Label2, {lblTotPhys, lblAvailPhys, lblPercPhysical}},
        {Label3, {lblTotalPageFile, lblAvailPageFile, lblPercPage}},
        {Label4, {lblTotalVirtual, lblAvailVirtual, lblPercVirtual}},
        {Label6, {sldUpdate}},
        {Label20, {sldStep}},
    };
    for (const auto& [caption, controls] : captions)
        toolkit::SetCaptionOf(*caption, controls);

    // The sliders' bare positions say nothing of what they set.
    const QString updateSpeed = QStringLiteral("Uma leitura a cada %1 ms em %2, até uma a cada %3 ms em %4")
                                    .arg(UpdateInterval(sldUpdate->minimum()))
                                    .arg(sldUpdate->minimum())
                                    .arg(UpdateInterval(sldUpdate->maximum()))
                                    .arg(sldUpdate->maximum());
    const QString graphSpeed = QStringLiteral("O gráfico avança %1 pixel por leitura em %2, até %3 em %4")
                                   .arg(modTicker::GraphStep(sldStep->minimum()))
                                   .arg(sldStep->minimum())
                                   .arg(modTicker::GraphStep(sldStep->maximum()))
                                   .arg(sldStep->maximum());

    // Controls whose look says what they are, but whose text does not.
    struct Reading {
        QWidget* control;
        const char* name;
        QString description = {};
    };
    const Reading readings[] = {
        // Qt names a tab row after its current tab.
        {SSTab1->tabBar(), "Abas da janela"},
        {Image1, "Monitor do sistema"},
        {lstTasks, "Processos em execução"},
        {txtFilter, "Filtrar processos",
         QStringLiteral("Mostra só os processos com estas palavras no nome, na identificação ou numa coluna de texto")},
        {lstTasks->header(), "Colunas da lista de processos",
         QStringLiteral("Setas escolhem a coluna, Enter ordena por ela; a tecla de menu abre o menu Colunas")},
        {mnuPopupColumns, "Colunas"},
        {sldUpdate, "Velocidade de atualização", updateSpeed},
        {sldStep, "Velocidade do gráfico", graphSpeed},
        {picBackMemory, "Cor da memória", QStringLiteral("Escolhe a cor do medidor e do traço da memória")},
        {lblBarMemory, "Barra da carga da memória"},
        {picBackCPU, "Cor da CPU", QStringLiteral("Escolhe a cor do medidor e do traço da CPU")},
        {lblBarCPU, "Barra da carga da CPU"},
        {chkShowMemory, "Mostrar a memória no gráfico"},
        {chkShowCPU, "Mostrar a CPU no gráfico"},
        {picGraph, "Gráfico de carga",
         QStringLiteral("Carga da memória e da CPU ao longo do tempo; a tecla de menu abre o menu do gráfico")},
    };
    for (const Reading& reading : readings) {
        reading.control->setAccessibleName(QString::fromUtf8(reading.name));
        if (!reading.description.isEmpty())
            reading.control->setAccessibleDescription(reading.description);
    }
}
