// Every control of the main window is in its place: its container, its
// geometry in pixels (twips at 15 per pixel) and its text.
//
// The table below is a golden copy of shell/frmMain_Layout.cpp on purpose:
// written out by hand rather than derived from the layout code, it catches a
// control moved, resized or renamed by mistake. A deliberate change of the
// layout changes both.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/ApplicationInfo.h"
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

struct Placed {
    const char* name;
    const char* container;
    int left, top, width, height; // twips
    const char* text;             // nullptr: not a text control; %v: the version
};

// The layout, in twips. Containers: the window, the three tab pages, frames and panels.
const Placed ExpectedLayout[] = {
    {"SSTab1", "frmMain", 0, 0, 7395, 5355, nullptr},
    {"Label19", "frmMain", 0, 5340, 7395, 300, "Informações sobre o sistema — versão %v"},
    // Tab 0: side panel.
    {"Frame9", "tab0", 120, 360, 1815, 4635, nullptr},
    {"Image1", "Frame9", 0, 105, 3000, 4500, nullptr},
    {"Label24", "Frame9", 0, 1200, 1815, 255, "Monitor do"},
    {"Label25", "Frame9", 0, 1680, 1815, 255, "versão %v "},
    {"Label26", "Frame9", 0, 2040, 1815, 735, "Memória, processos e dados do computador"},
    {"Label23", "Frame9", 120, 3360, 1695, 255, "Menu"},
    {"cmd_sobre", "Frame9", 360, 3720, 1095, 315, "Sobre"},
    {"Command1", "Frame9", 360, 4200, 1095, 315, "Sair"},
    // Tab 0: information panels.
    {"Frame8", "tab0", 2040, 360, 5175, 4635, nullptr},
    {"Picture9", "Frame8", 120, 240, 4935, 795, nullptr},
    {"Picture8", "Frame8", 120, 1080, 4935, 1155, nullptr},
    {"Picture7", "Frame8", 120, 2280, 4935, 1095, nullptr},
    {"Picture6", "Frame8", 120, 3420, 4935, 1095, nullptr},
    {"Label18", "Picture9", 60, 120, 1575, 195, "Nome do computador:"},
    {"lblComputerName", "Picture9", 1680, 120, 3135, 195, nullptr},
    {"Label17", "Picture9", 310, 420, 1335, 195, "Nome do usuário:"},
    {"lblUserName", "Picture9", 1680, 420, 3135, 195, nullptr},
    {"Label16", "Picture8", 60, 180, 1395, 195, "Plataforma:"},
    {"lblOSPlatform", "Picture8", 1680, 180, 3135, 195, nullptr},
    {"Label15", "Picture8", 360, 480, 1095, 195, " Versão:"},
    {"lblOSVersion", "Picture8", 1680, 480, 3135, 195, nullptr},
    {"Label21", "Picture8", 300, 780, 1155, 195, "Atualização:"},
    {"lblOSUpdate", "Picture8", 1680, 780, 3135, 195, nullptr},
    {"Label14", "Picture7", 60, 120, 1395, 195, "CPU:"},
    {"lblProcessorMake", "Picture7", 1620, 120, 3135, 195, nullptr},
    {"Label13", "Picture7", 420, 420, 1035, 195, "Modelo:"},
    {"lblProcessorModel", "Picture7", 1620, 420, 3135, 195, nullptr},
    {"Label12", "Picture7", 600, 720, 855, 195, "Velocidade:"},
    {"lblProcessorSpeed", "Picture7", 1620, 720, 3135, 195, nullptr},
    {"Label11", "Picture6", 180, 120, 1275, 195, "Registrado para:"},
    {"lblRegisteredUser", "Picture6", 1620, 120, 3135, 195, nullptr},
    {"Label10", "Picture6", 180, 420, 1275, 195, "Organização:"},
    {"lblRegisteredOrganization", "Picture6", 1620, 420, 3135, 195, nullptr},
    {"Label9", "Picture6", 360, 720, 1095, 195, "ID do produto:"},
    {"lblProductID", "Picture6", 1620, 720, 3135, 195, nullptr},
    // Tab 1.
    {"Frame2", "tab1", 240, 360, 6915, 3855, nullptr},
    {"lstTasks", "Frame2", 120, 240, 6675, 3495, nullptr},
    {"Frame3", "tab1", 240, 4080, 2415, 915, nullptr},
    {"Picture4", "Frame3", 120, 240, 2055, 555, nullptr},
    {"Label7", "Picture4", 180, 180, 915, 195, "Ativos:"},
    {"lblProcesses", "Picture4", 1200, 180, 555, 195, nullptr},
    {"Frame6", "tab1", 2640, 4080, 2415, 915, nullptr},
    {"Picture5", "Frame6", 180, 240, 2055, 555, nullptr},
    {"Label8", "Picture5", 120, 180, 1155, 195, "Máxima/carga:"},
    {"lblThreads", "Picture5", 1320, 180, 555, 195, nullptr},
    {"Frame7", "tab1", 5640, 4080, 1515, 915, nullptr},
    {"cmdRefresh", "Frame7", 240, 360, 1155, 375, "Atualizar"},
    // Tab 2.
    {"Frame1", "tab2", 165, 480, 7155, 1875, nullptr},
    {"Picture1", "Frame1", 120, 240, 4035, 1395, nullptr},
    {"Label1", "Picture1", 1560, 120, 1035, 195, "Total"},
    {"Label5", "Picture1", 2820, 120, 1035, 195, "Disponivél"},
    {"Label2", "Picture1", 120, 420, 1275, 195, "Memória ram"},
    {"Label3", "Picture1", -240, 720, 1635, 195, "Arquivo de pag...."},
    {"Label4", "Picture1", 0, 1020, 1395, 195, "Memória Virtual"}, // reaches left, for a wider face
    {"lblTotPhys", "Picture1", 1560, 420, 1035, 195, nullptr},
    {"lblTotalPageFile", "Picture1", 1560, 720, 1035, 195, nullptr},
    // The virtual row's boxes take the row beside its caption, for 15-digit figures.
    {"lblTotalVirtual", "Picture1", 1455, 1020, 1200, 195, nullptr},
    {"lblAvailPhys", "Picture1", 2820, 420, 1035, 195, nullptr},
    {"lblAvailPageFile", "Picture1", 2820, 720, 1035, 195, nullptr},
    {"lblAvailVirtual", "Picture1", 2745, 1020, 1185, 195, nullptr},
    {"Picture3", "Frame1", 4080, 240, 1035, 1395, nullptr},
    {"lblPercPhysical", "Picture3", 120, 420, 675, 195, nullptr},
    {"lblPercPage", "Picture3", 120, 720, 675, 195, nullptr},
    {"lblPercVirtual", "Picture3", 120, 1020, 675, 195, nullptr},
    {"Picture2", "Frame1", 5160, 240, 1875, 1395, nullptr},
    {"Label6", "Picture2", 0, 180, 1815, 195, "Veloc. de atualização"},
    {"Label20", "Picture2", 0, 780, 1815, 195, "veloc. dos gráficos"},
    {"Frame4", "tab2", 120, 2160, 855, 3015, nullptr},
    {"lblLoadMemory", "Frame4", 120, 240, 315, 255, nullptr},
    {"lblLoadCPU", "Frame4", 420, 240, 315, 255, nullptr},
    {"picBackMemory", "Frame4", 120, 480, 315, 2115, nullptr},
    {"picBackCPU", "Frame4", 420, 480, 315, 2115, nullptr},
    {"Frame5", "tab2", 960, 2160, 6375, 3015, nullptr},
    {"picBackRight", "Frame5", 180, 240, 5955, 2655, nullptr},
    {"picGraph", "picBackRight", 0, 0, 5895, 2595, nullptr},
};

int px(int twips) { return int(std::lround(twips / 15.0)); }

// The control's container by name; a panel's client area and the tab
// container's pages stand for the panel and the tab.
QString containerOf(const QWidget* control)
{
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        const QString name = up->objectName();
        if (!name.isEmpty() && name != QLatin1String("client"))
            return name;
    }
    return QString();
}

QString textOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return QString();
}

class MainWindowLayout : public ::testing::Test {
protected:
    platform::FakeServices fake;
    frmMain window{fake};
};

TEST_F(MainWindowLayout, EveryControlIsInItsPlaceWithItsText)
{
    for (const Placed& control : ExpectedLayout) {
        SCOPED_TRACE(control.name);
        auto* found = window.findChild<QWidget*>(QLatin1String(control.name));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(containerOf(found), QLatin1String(control.container));
        EXPECT_EQ(found->geometry(),
                  QRect(px(control.left), px(control.top), px(control.width), px(control.height)));
        if (control.text) {
            EXPECT_EQ(textOf(found),
                      QString::fromUtf8(control.text).replace(QStringLiteral("%v"), ApplicationInfo::Version()));
        }
    }
}

TEST_F(MainWindowLayout, WindowHasItsCaptionClientSizeAndThreeTabs)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Informações sobre o sistema"));
    EXPECT_EQ(window.size(), QSize(493, 376));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QTabBar* tabs = window.SSTab1->tabBar();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Informações do sistema"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Processos"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Memória"));
    EXPECT_EQ(window.SSTab1->Tab(), 0);
    window.Show();
    EXPECT_EQ(tabs->geometry(), QRect(0, 0, 493, 20));
}

TEST_F(MainWindowLayout, OnlyTheSelectedTabsControlsAreVisible)
{
    window.Show();
    EXPECT_TRUE(window.lblComputerName->isVisible());
    EXPECT_FALSE(window.lstTasks->isVisible());
    EXPECT_FALSE(window.lblTotPhys->isVisible());
    window.SSTab1->setTab(2);
    EXPECT_FALSE(window.lblComputerName->isVisible());
    EXPECT_TRUE(window.lblTotPhys->isVisible());
}

TEST_F(MainWindowLayout, TaskListHasItsFourColumns)
{
    const QStringList expected{QStringLiteral("Processos"), QStringLiteral("Prioridade"), QStringLiteral("Identificação"),
                               QStringLiteral("Máxima/carga")};
    ASSERT_EQ(window.lstTasks->columnCount(), 4);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(window.lstTasks->columnCaption(column), expected[column]);
}

TEST_F(MainWindowLayout, ColoursOfFiguresAndGauges)
{
    struct Colours {
        toolkit::Label* label;
        toolkit::VbColor fore;
        toolkit::VbColor back;
        bool opaque;
    };
    const Colours table[] = {
        {window.lblComputerName, 0x00FF00, 0x000000, false}, {window.Label18, 0x00C000, 0x000000, true},
        {window.Label21, 0x00C000, 0x000000, false},         {window.lblProcesses, 0x00FF00, 0x000000, false},
        {window.Label8, 0x00C000, 0x000000, true},           {window.lblTotPhys, 0x00C000, 0x000000, false},
        {window.lblPercPage, 0x00FF00, 0x000000, false},     {window.lblLoadMemory, 0x00FF00, 0x000000, true},
        {window.lblLoadCPU, 0x0000FF, 0x000000, true},       {window.Label19, 0x80000017, 0x80000018, true},
    };
    for (const Colours& row : table) {
        SCOPED_TRACE(row.label->objectName().toStdString());
        EXPECT_EQ(row.label->foreColor(), row.fore);
        EXPECT_EQ(row.label->backColor(), row.back);
        EXPECT_EQ(row.label->isOpaque(), row.opaque);
    }
    // The bars keep their own colours after load.
    EXPECT_EQ(window.lblBarMemory->backColor(), 0x00C000u);
    EXPECT_EQ(window.lblBarCPU->backColor(), 0x0000FFu);
}

TEST_F(MainWindowLayout, CheckBoxesShowOnlyTheirBoxWithATooltip)
{
    struct Box {
        QCheckBox* box;
        int left, top; // twips, in Frame4
        const char* caption;
    };
    for (const Box& row : {Box{window.chkShowMemory, 180, 2640, "Check2"}, Box{window.chkShowCPU, 480, 2640, "Check1"}}) {
        QCheckBox* box = row.box;
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(containerOf(box), QStringLiteral("Frame4"));
        EXPECT_EQ(box->pos(), QPoint(px(row.left), px(row.top)));
        EXPECT_EQ(box->text(), QLatin1String(row.caption));
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(box->toolTip(), QStringLiteral("Mostrar/ocultar"));
        // The box shows whole (13 pixels square, or the style's box where
        // that is larger), and the caption has no room to show.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        EXPECT_EQ(box->size(), QSize(13, 13).expandedTo(indicator.size()));
        EXPECT_EQ(box->rect() & indicator, indicator);
        const QRect captionRoom = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        EXPECT_LT(captionRoom.width(), box->fontMetrics().horizontalAdvance(box->text()));
    }
}

// The layout's slider heights (13 and 9 pixels) are lower than a handle:
// each slider keeps its left, width and top as far as it can, and grows
// below its caption without leaving its panel.
TEST_F(MainWindowLayout, SlidersSitUnderTheirCaptionsAsHighAsTheirHandles)
{
    struct Slider {
        QSlider* slider;
        toolkit::Label* caption;
        int top, height; // twips
    };
    const Slider sliders[] = {{window.sldUpdate, window.Label6, 420, 195}, {window.sldStep, window.Label20, 1020, 135}};
    // The panel's client area, inside its border.
    const QRect panel(QPoint(0, 0), window.Picture2->contentsRect().size());
    for (const Slider& row : sliders) {
        SCOPED_TRACE(row.slider->objectName().toStdString());
        const QRect place = row.slider->geometry();
        EXPECT_EQ(place.left(), px(60));
        EXPECT_EQ(place.width(), px(1695));
        EXPECT_GT(place.height(), px(row.height));
        EXPECT_LE(place.top(), px(row.top));
        EXPECT_GT(place.top(), row.caption->geometry().bottom());
        EXPECT_EQ(panel & place, place);
    }
}

TEST_F(MainWindowLayout, SlidersHaveTheirRangesAndStartValues)
{
    for (auto [slider, start] : {std::pair{window.sldUpdate, 5}, std::pair{window.sldStep, 0}}) {
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 10);
        EXPECT_EQ(slider->singleStep(), 1);
        EXPECT_EQ(slider->pageStep(), 5);
        EXPECT_EQ(slider->value(), start);
    }
}

QStringList entries(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (action->isSeparator())
            captions << QStringLiteral("-");
        else
            captions << (action->menu() ? action->menu()->objectName() : action->objectName()) + ":" + action->text();
    return captions;
}

TEST_F(MainWindowLayout, HiddenMenusHoldTheirEntries)
{
    EXPECT_EQ(entries(window.mnuFile), (QStringList{"mnuStayOnTop:No topo", "-", "mnuExit:Sair"}));
    EXPECT_EQ(entries(window.mnuPopupTasks),
              (QStringList{"mnuProcessName:", "-", "mnuEndProcess:Finalizar Tarefa", "-", "mnuSetPriority:Prioridade",
                           "-", "mnusobre1:Sobre"}));
    EXPECT_EQ(entries(window.mnuSetPriority), (QStringList{"mnuPriority:Tempo real", "mnuPriority:Alta",
                                                           "mnuPriority:Normal", "mnuPriority:Baixa"}));
    EXPECT_EQ(entries(window.mnuPopupGraph),
              (QStringList{"mnuClear:Limpar Gráfico", "-", "mnuPause:Pausar", "-", "mnu_sobre2:Sobre"}));
    for (int index = 1; index <= 4; ++index) {
        EXPECT_EQ(window.mnuPriority[std::size_t(index)]->property("index").toInt(), index);
        EXPECT_FALSE(window.mnuPriority[std::size_t(index)]->isChecked());
    }
    for (const QMenu* menu : {window.mnuFile, window.mnuPopupTasks, window.mnuPopupGraph})
        EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(window.mnuStayOnTop->isChecked());
    EXPECT_FALSE(window.mnuPause->isChecked());
}

} // namespace
