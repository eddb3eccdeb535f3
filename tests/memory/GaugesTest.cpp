// SPDX-License-Identifier: GPL-3.0-or-later
// The two load gauges: bar and value follow the load, a cleared check box
// freezes a gauge and its trace, and a click on a box or on its bar
// chooses the gauge's colour in the colour dialog.

#include "MemoryTabFixture.h"

#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PictureBox.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QSlider>
#include <QTest>

#include <functional>

namespace {

// Drives the memory tab through its real widgets, with faked load figures, and checks that each
// gauge's bar, value and trace agree. The load tests queue a memory status and a CPU reading, tick
// once, then compare the widgets with the ticker's stored points. The colour tests first arm an
// answer for the colour dialog and then cause the click, key or press that opens it, because that
// call comes back only once the dialog is closed. What the dialog showed is kept in two fields, to
// be checked afterwards.
class Gauges : public MemoryTab {
protected:
    // Ticks with both loads at load.
    void tickAt(int load)
    {
        fake.memoryStatus = {};
        fake.memoryStatus.dwMemoryLoad = platform::DWORD(load);
        // A load of 0 comes from the figures: all of it available.
        fake.memoryStatus.dwTotalPhys = fake.memoryStatus.dwAvailPhys = 1 << 20;
        nextCpuLoad(load);
        tick();
    }

    // Runs answer on the colour dialog once it is open; records its title
    // and the colour it opened with.
    void onColorDialog(std::function<void(QColorDialog&)> answer)
    {
        // Emptied first, so that an action which opens no dialog leaves an empty title and fails
        // the caller's comparison instead of passing on the previous dialog's title.
        dialogTitle.clear();
        // Runs from the dialog's own event loop, while the caller is still inside the click or key
        // that opened it. Armed after that call it would come too late, as nothing would close the
        // dialog.
        QTimer::singleShot(0, [this, answer] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialogTitle = dialog->windowTitle();
            // Read before the answer runs, since the answer may change the dialog's current
            // colour.
            dialogOpenedWith = toolkit::FromQColor(dialog->currentColor());
            answer(*dialog);
        });
    }
    static void choose(QColorDialog& dialog, toolkit::VbColor color)
    {
        dialog.setCurrentColor(toolkit::ToQColor(color));
        dialog.accept();
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }
    // Whether action opens a modal dialog; one that opens is closed at once.
    static bool opensADialog(const std::function<void()>& action)
    {
        bool opened = false;
        // Like onColorDialog this must be queued before the action: a modal dialog would otherwise
        // hold the test inside action() for good.
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        action();
        // When the action opened nothing, the queued check has not run yet. The wait lets it run
        // and find no modal widget while the local flag it refers to still exists.
        QTest::qWait(10);
        return opened;
    }

    QString dialogTitle;
    // Unlike the title this isn't cleared between dialogs, so it means something only once the
    // title has shown that a dialog was answered.
    toolkit::VbColor dialogOpenedWith = 0;
};

TEST_F(Gauges, BarStandsOnTheBoxBottomAtTheLoadsHeight)
{
    struct Row {
        int load;
        double height, top; // twips, as the bar reports them
    };
    // Boxes 2115 twips high; half of it, 1057.5, is snapped by the bar to
    // whole pixels (1050), and the top follows what the bar took.
    const Row rows[] = {{0, 0, 2115}, {50, 1050, 1065}, {100, 2115, 0}};
    // A first CPU reading has nothing to be compared with and gives a load of 0. Queued before the
    // form opens, it is the base the later loads are measured from.
    fake.cpuTimes.push_back(cpu);
    frmMain& form = open();
    for (const Row& row : rows) {
        tickAt(row.load);
        // Both gauges get the same load in one tick, so one row of figures holds for either.
        for (auto [bar, value] : {std::pair{form.lblBarCPU, form.lblLoadCPU}, {form.lblBarMemory, form.lblLoadMemory}}) {
            SCOPED_TRACE(bar->objectName().toStdString() + " at " + std::to_string(row.load));
            EXPECT_EQ(bar->heightTwips(), row.height);
            EXPECT_EQ(bar->topTwips(), row.top);
            EXPECT_EQ(value->text(), QString::number(row.load));
        }
    }
}

TEST_F(Gauges, ClearedCheckBoxFreezesItsGaugeAndTraceWhileTheOtherGoesOn)
{
    fake.cpuTimes.push_back(cpu);
    frmMain& form = open();
    tickAt(30);
    // The bar height and the trace points as they stand at a load of 30, to be held against those
    // after the next ticks.
    const double barHeight = form.lblBarMemory->heightTwips();
    const std::int16_t memX = ticker().MemPrevX, memY = ticker().MemPrevY;
    const std::int16_t cpuX = ticker().CpuPrevX;

    QTest::mouseClick(form.chkShowMemory, Qt::LeftButton);
    ASSERT_EQ(form.chkShowMemory->checkState(), Qt::Unchecked);
    // 90 is far from 30, so a memory gauge that still followed its load would show in the height,
    // the text and the stored y alike.
    tickAt(90);
    EXPECT_EQ(form.lblBarMemory->heightTwips(), barHeight);
    EXPECT_EQ(form.lblLoadMemory->text(), QStringLiteral("30"));
    EXPECT_EQ(ticker().MemPrevX, memX);
    EXPECT_EQ(ticker().MemPrevY, memY);
    EXPECT_EQ(form.lblLoadCPU->text(), QStringLiteral("90"));
    // Only the CPU trace advances, by one pixel per tick at the slider's starting position.
    EXPECT_EQ(ticker().CpuPrevX, cpuX + 1);

    // Shown again, it continues from its last stored point.
    QTest::mouseClick(form.chkShowMemory, Qt::LeftButton);
    tickAt(60);
    EXPECT_EQ(form.lblLoadMemory->text(), QStringLiteral("60"));
    // One pixel on from the frozen point, not two: the tick missed while the box was cleared
    // leaves no gap, and the memory trace now lags the CPU trace by one.
    EXPECT_EQ(ticker().MemPrevX, memX + 1);
    EXPECT_EQ(ticker().MemPrevY, 69); // 173 - 103.8
    EXPECT_EQ(form.picGraph->Point(memX + 1, 69), ticker().MemColor);
}

TEST_F(Gauges, CpuBoxAndCpuBarChooseTheCpuColour)
{
    // Between the two readings 100 ticks pass, all user time and none idle: (100 - 0) / 100 gives
    // a load of 100.
    fake.cpuTimes = {{0, 0, 0}, {0, 0, 100}}; // the CPU bar fills its box
    frmMain& form = open();
    tick();
    // The click lands 3 pixels from the bar's top left corner, so the bar needs a real height; at
    // a load of 0 there would be nothing to click.
    ASSERT_GE(form.lblBarCPU->height(), form.picBackCPU->client()->height());
    for (QWidget* target : {static_cast<QWidget*>(form.picBackCPU), static_cast<QWidget*>(form.lblBarCPU)}) {
        SCOPED_TRACE(target->objectName().toStdString());
        // Each target chooses its own colour, so the second pass can't succeed on what the first
        // one left behind.
        const toolkit::VbColor colour = target == form.lblBarCPU ? 0x00FF8000 : 0x00804020;
        // Taken before the click. In the first pass it is the starting colour, in the second the
        // one just chosen on the box, so the dialog must open with the current colour each time.
        const toolkit::VbColor openedWith = ticker().CpuColor;
        onColorDialog([colour](QColorDialog& dialog) { choose(dialog, colour); });
        click(target);
        EXPECT_EQ(dialogTitle, QStringLiteral("CPU cor"));
        EXPECT_EQ(dialogOpenedWith, openedWith);
        EXPECT_EQ(ticker().CpuColor, colour);
        EXPECT_EQ(form.lblLoadCPU->foreColor(), colour);
        EXPECT_EQ(form.lblBarCPU->backColor(), colour);
    }
    // The memory trace still has its starting colour after both choices: the two gauges don't
    // share one.
    EXPECT_EQ(ticker().MemColor, 0x0000C000u);
}

TEST_F(Gauges, MemoryBoxAndMemoryBarChooseTheMemoryColour)
{
    fake.memoryStatus.dwMemoryLoad = 100; // the bar fills its box
    frmMain& form = open();
    for (QWidget* target : {static_cast<QWidget*>(form.picBackMemory), static_cast<QWidget*>(form.lblBarMemory)}) {
        // Differs by target for the same reason as in the CPU test: a bar that ignored its click
        // would still carry the box's colour.
        const toolkit::VbColor colour = target == form.lblBarMemory ? 0x00112233 : 0x00445566;
        onColorDialog([colour](QColorDialog& dialog) { choose(dialog, colour); });
        click(target);
        EXPECT_EQ(dialogTitle, QStringLiteral("Cor da Memória")) << target->objectName().toStdString();
        EXPECT_EQ(ticker().MemColor, colour);
        EXPECT_EQ(form.lblLoadMemory->foreColor(), colour);
        EXPECT_EQ(form.lblBarMemory->backColor(), colour);
    }
}

TEST_F(Gauges, AFocusedBoxOpensItsDialogWithEnterOrSpace)
{
    frmMain& form = open();
    struct Case {
        toolkit::Panel* box;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString title;
    };
    // The keypad's Enter arrives as a key of its own and with the keypad modifier set, so a box
    // that accepted only unmodified keys would miss it.
    const Case cases[] = {
        {form.picBackMemory, Qt::Key_Return, {}, QStringLiteral("Cor da Memória")},
        {form.picBackMemory, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("Cor da Memória")},
        {form.picBackCPU, Qt::Key_Space, {}, QStringLiteral("CPU cor")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A key reaches the box only when it has the focus, so the Tab key must be able to give
        // it.
        EXPECT_TRUE(c.box->focusPolicy() & Qt::TabFocus);
        onColorDialog([](QColorDialog& dialog) { choose(dialog, 0x00123456); });
        QTest::keyClick(c.box, c.key, c.modifiers);
        EXPECT_EQ(dialogTitle, c.title);
    }
    EXPECT_EQ(ticker().MemColor, 0x00123456u);
    EXPECT_EQ(ticker().CpuColor, 0x00123456u);
    // opensADialog closes whatever opens, so even a failure here doesn't leave the test waiting in
    // a dialog.
    EXPECT_FALSE(opensADialog([&] { QTest::keyClick(form.picBackCPU, Qt::Key_Space, Qt::ControlModifier); }))
        << "Ctrl+Space is not a click";
}

TEST_F(Gauges, AScreenReaderPressesAGaugeBoxAsAButton)
{
    frmMain& form = open();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form.picBackCPU);
    ASSERT_EQ(box->role(), QAccessible::Button);
    // The spoken name is its own text, neither the tooltip nor the dialog's title "CPU cor".
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Cor da CPU"));
    EXPECT_EQ(form.picBackCPU->toolTip(), QStringLiteral("Processos")) << "the tooltip stays the layout's";
    QAccessibleActionInterface* actions = box->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    actions->doAction(QAccessibleActionInterface::pressAction());
    // The press comes back through the event loop, so that the reader's
    // call returns before the dialog waits for the user.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    onColorDialog([](QColorDialog& dialog) { choose(dialog, 0x00123456); });
    // Delivers the waiting press, which opens the dialog; the answer therefore has to be armed
    // before this line.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialogTitle, QStringLiteral("CPU cor"));
    EXPECT_EQ(ticker().CpuColor, 0x00123456u);
}

TEST_F(Gauges, CancellingTheDialogChangesNothing)
{
    frmMain& form = open();
    const toolkit::VbColor bar = form.lblBarCPU->backColor(), value = form.lblLoadCPU->foreColor();
    onColorDialog([](QColorDialog& dialog) {
        // A colour is picked and then rejected, so taking over the dialog's current colour without
        // regard to its result would be noticed.
        dialog.setCurrentColor(Qt::blue);
        dialog.reject();
    });
    click(form.picBackCPU);
    // Proves that the dialog did open; without it the unchanged colours below would say nothing.
    EXPECT_EQ(dialogTitle, QStringLiteral("CPU cor"));
    EXPECT_EQ(ticker().CpuColor, 0x0000C0C0u);
    EXPECT_EQ(form.lblBarCPU->backColor(), bar);
    EXPECT_EQ(form.lblLoadCPU->foreColor(), value);
}

TEST_F(Gauges, ValueLabelsOpenNoDialog)
{
    frmMain& form = open();
    for (QWidget* target : {static_cast<QWidget*>(form.lblLoadMemory), static_cast<QWidget*>(form.lblLoadCPU)})
        EXPECT_FALSE(opensADialog([&] { click(target); })) << target->objectName().toStdString();
}

TEST_F(Gauges, TheTraceTakesANewColourWithItsNextSegmentOnly)
{
    frmMain& form = open();
    // A slider value of 10 makes steps of 11 pixels, wide enough to probe well inside a segment.
    form.sldStep->setValue(10);
    fake.memoryStatus.dwMemoryLoad = 50; // row 86
    tick();
    // The first segment may come from another row; the second starts and ends at a load of 50 and
    // so lies wholly on row 86.
    tick();
    const int before = ticker().MemPrevX;
    onColorDialog([](QColorDialog& dialog) { choose(dialog, 0x00FFFFFF); });
    click(form.picBackMemory);
    tick();
    // With before at 22, the last old segment spans 11 to 22 and the new one 22 to 33. The probes
    // at 17 and 27 fall inside each, clear of the shared end point.
    EXPECT_EQ(form.picGraph->Point(before - 5, 86), 0x0000C000u);
    EXPECT_EQ(form.picGraph->Point(before + 5, 86), 0x00FFFFFFu);
}

} // namespace
