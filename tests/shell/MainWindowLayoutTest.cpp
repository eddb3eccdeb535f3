// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the main window is in its place (ExpectedLayout.h): its
// container, its geometry in pixels (twips at 15 per pixel) and its text.

#include "ExpectedLayout.h"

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

using layout::ExpectedLayout;
using layout::Placed;


// Compares a freshly built frmMain with the expected layout table and with values written out in
// the tests. Expected positions are in twips and go through one conversion to pixels before they
// meet Qt's geometry, while containers and texts are read back by helpers that hide the toolkit's
// inner widgets. Check boxes and sliders have tests of their own, because their final size depends
// on the widget style. Tests that depend on visibility or on a settled layout show the window
// first; the others read it as constructed.
int px(int twips) { return int(std::lround(twips / 15.0)); }

// The control's container by name; a panel's client area and the tab
// container's pages stand for the panel and the tab.
QString containerOf(const QWidget* control)
{
    // Climbs until it meets a named ancestor other than "client", so a check box inside Frame4's
    // client area reports "Frame4". Unnamed widgets in between are skipped, and an empty string
    // means no ancestor had a usable name.
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        const QString name = up->objectName();
        if (!name.isEmpty() && name != QLatin1String("client"))
            return name;
    }
    return QString();
}

// Reads the caption of a label or any kind of button; other controls, such as sliders and lists,
// give an empty string.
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
    // Must stay declared before the window: the window's constructor uses it, and members are
    // destroyed in reverse order, so it also outlives the window.
    platform::FakeServices fake;
    frmMain window{fake};
};

TEST_F(MainWindowLayout, EveryControlIsInItsPlaceWithItsText)
{
    for (const Placed& control : ExpectedLayout) {
        SCOPED_TRACE(control.name);
        auto* found = window.findChild<QWidget*>(QLatin1String(control.name));
        // Stops the whole test at the first missing control, because the lines below dereference
        // it; later rows then go unchecked.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(containerOf(found), QLatin1String(control.container));
        // px rounds to the nearest pixel: 420 twips give 28, and 1112 twips (74.13) give 74. The
        // position is relative to the direct parent, which may be a client area or tab page rather
        // than the named container.
        EXPECT_EQ(found->geometry(),
                  QRect(px(control.left), px(control.top), px(control.width), px(control.height)));
        // A null text skips the comparison, while an empty string would still demand an empty
        // caption. The %v mark is replaced by the program's current version, so the table need not
        // change with it.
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
    // Qt puts off laying out hidden widgets, so the tab bar's geometry is read only after the
    // window is shown.
    window.Show();
    EXPECT_EQ(tabs->geometry(), QRect(0, 0, 493, 20));
}

TEST_F(MainWindowLayout, OnlyTheSelectedTabsControlsAreVisible)
{
    // isVisible() is true only when all ancestors are shown too, so without this call every check
    // would see false, whichever tab is selected.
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
    // Asserted first, so that the loop does not ask for captions of columns that do not exist.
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
    // Values with the high bit set, as on Label19, stand for system colours. They are compared as
    // stored, not as the colour they resolve to on the current desktop.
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
        // Checked on transparent labels too, so the stored back colour must hold whether or not
        // the label is opaque.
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
        // Copies the box's state, rectangle and font details into the option, so the style
        // computes its parts for this very widget.
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        // expandedTo takes the larger value on each axis: a 15 x 12 indicator asks for a 15 x 13
        // box, a 16 x 16 one for 16 x 16.
        EXPECT_EQ(box->size(), QSize(13, 13).expandedTo(indicator.size()));
        // An intersection equal to the indicator means that no part of it is cut off.
        EXPECT_EQ(box->rect() & indicator, indicator);
        const QRect captionRoom = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        // The caption is still set on the control, but the room left for it is narrower than the
        // text.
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
        // The slider may move up but not down. For sldUpdate, 420 and 195 twips are 28 and 13
        // pixels, so it must start at pixel 28 or above and be taller than 13.
        EXPECT_LE(place.top(), px(row.top));
        // bottom() is the last pixel row inside the caption, so a strictly greater top means they
        // share no row.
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

// Lists a menu as "name:caption" strings in order, with "-" for a separator. An entry that opens a
// submenu goes by the submenu's object name, as in "mnuSetPriority:Prioridade".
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
    // mnuProcessName has no caption at this point, so its entry ends at the colon.
    EXPECT_EQ(entries(window.mnuPopupTasks),
              (QStringList{"mnuProcessName:", "-", "mnuEndProcess:Finalizar Tarefa", "-", "mnuSetPriority:Prioridade",
                           "-", "mnusobre1:Sobre"}));
    // The four priority actions share one object name, so the caption and the index property are
    // what tell them apart.
    EXPECT_EQ(entries(window.mnuSetPriority), (QStringList{"mnuPriority:Tempo real", "mnuPriority:Alta",
                                                           "mnuPriority:Normal", "mnuPriority:Baixa"}));
    EXPECT_EQ(entries(window.mnuPopupGraph),
              (QStringList{"mnuClear:Limpar Gráfico", "-", "mnuPause:Pausar", "-", "mnu_sobre2:Sobre"}));
    // Priorities are numbered from 1 to match their index property; element 0 of the array is not
    // one of the entries checked.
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
