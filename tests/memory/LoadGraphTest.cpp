// SPDX-License-Identifier: GPL-3.0-or-later
// The scrolling load graph: where each segment goes, when the strip scrolls,
// clearing, the graph menu, and a run far longer than 16-bit coordinates
// could last.

#include "MemoryTabFixture.h"

#include "memory/GraphOrigin.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PictureBox.h"
#include "support/RepaintCount.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

class LoadGraph : public MemoryTab {
protected:
    LoadGraph()
    {
        open();
        strip = window->picGraph;
    }

    // One segment of the CPU trace from (lastX, lastY) at load.
    void plot(std::int16_t lastX, std::int16_t lastY, std::int16_t load, QString tag = QStringLiteral("P"))
    {
        toolkit::VbColor colour = 0x00FFFFFF;
        ticker().PlotSample(lastX, lastY, load, colour, tag);
    }
    // What the viewport shows, border excluded.
    QImage screen() const { return window->picBackRight->client()->grab().toImage(); }
    // Both loads for the ticks to come; the CPU load keeps its pace.
    void loads(int memory, int processor)
    {
        fake.memoryStatus.dwMemoryLoad = platform::DWORD(memory);
        nextCpuLoad(processor);
        cpuLoad = processor;
    }
    void tickSteady()
    {
        nextCpuLoad(cpuLoad);
        tick();
    }

    toolkit::PictureBox* strip = nullptr;
    int cpuLoad = 0;
};

TEST_F(LoadGraph, StartsFillingTheViewport)
{
    EXPECT_EQ(strip->x(), 0);
    EXPECT_EQ(strip->width(), 393);
    EXPECT_EQ(strip->height(), 173);
    EXPECT_EQ(strip->ScaleWidth(), 393);
    EXPECT_EQ(strip->ScaleHeight(), 173);
}

TEST_F(LoadGraph, LoadsPlotAtTheirRows)
{
    struct Row {
        std::int16_t load, y;
    };
    // 86.5 goes to the even neighbour; 0 lands just below the lowest row.
    const Row rows[] = {{100, 0}, {50, 86}, {51, 85}, {0, 173}};
    for (const Row& row : rows) {
        plot(10, 20, row.load);
        EXPECT_EQ(ticker().CpuPrevY, row.y) << row.load;
        EXPECT_EQ(ticker().CpuPrevX, 11);
    }
    EXPECT_EQ(strip->Point(11, 85), 0x00FFFFFFu);
    EXPECT_EQ(strip->Point(11, 0), 0x00FFFFFFu);
}

TEST_F(LoadGraph, TheTagNamesTheTraceThatTakesThePoint)
{
    ticker().MemPrevX = ticker().CpuPrevX = 0;
    plot(100, 0, 100, QStringLiteral("M"));
    EXPECT_EQ(ticker().MemPrevX, 101);
    EXPECT_EQ(ticker().CpuPrevX, 0);
    plot(200, 0, 100, QStringLiteral("anything"));
    EXPECT_EQ(ticker().CpuPrevX, 201);
    EXPECT_EQ(ticker().MemPrevX, 101);
}

TEST_F(LoadGraph, EachTickReachesTheScreenInOneRepaint)
{
    // Figures, gauges and both traces change on every tick, the strip scrolls
    // on some; the yields of the traces show none of it on their own.
    QApplication::processEvents();
    const RepaintCount count(*window);
    for (int tickNumber = 0; tickNumber < 400; ++tickNumber) {
        loads(20 + tickNumber % 60, 70 - tickNumber % 50);
        fake.memoryStatus.dwAvailPhys = platform::DWORD(1000000 + 4096 * tickNumber);
        const int before = count.repaints;
        tick();
        ASSERT_EQ(count.repaints - before, 1) << "tick " << tickNumber;
    }
}

TEST_F(LoadGraph, ScrollsOnceTheNewPointPassesFivePixelsFromTheRightEnd)
{
    plot(387, 100, 50); // x 388: no scroll
    EXPECT_EQ(strip->width(), 393);
    EXPECT_EQ(strip->x(), 0);
    plot(388, 100, 50); // x 389: one step
    EXPECT_EQ(strip->width(), 394);
    EXPECT_EQ(strip->x(), -1);

    window->sldStep->setValue(10);
    plot(389, 100, 50); // x 400 with a step of 11
    EXPECT_EQ(ticker().CpuPrevX, 400);
    EXPECT_EQ(strip->width(), 405);
    EXPECT_EQ(strip->x(), -12);
}

TEST_F(LoadGraph, NewestPointStaysNearTheRightEndAndOlderPartsSlideOut)
{
    loads(50, 25);
    for (int step : {1, 11, 4}) {
        window->sldStep->setValue(step - 1);
        for (int i = 0; i < 500; ++i) // enough to scroll at a step of 1
            tickSteady();
        const int fromRightEnd = strip->width() - ticker().CpuPrevX;
        EXPECT_GE(fromRightEnd, 5) << "step " << step;
        EXPECT_LT(fromRightEnd, 5 + step) << "step " << step;
        EXPECT_EQ(ticker().MemPrevX, ticker().CpuPrevX);
        EXPECT_EQ(strip->x() + strip->width(), 393); // the right end stays put
    }
    // The newest memory segment shows at the viewport's right end.
    const QImage shown = screen();
    EXPECT_EQ(toolkit::FromQColor(shown.pixelColor(strip->x() + ticker().MemPrevX - 1, 86)), ticker().MemColor);
}

TEST_F(LoadGraph, ClearingEmptiesTheStripAndRestartsBothTracesAtTheLeftEdge)
{
    loads(50, 100);
    window->sldStep->setValue(10);
    for (int i = 0; i < 60; ++i)
        tickSteady();
    ASSERT_LT(strip->x(), 0);

    window->mnuClear->trigger();
    EXPECT_EQ(ticker().MemPrevX, 0);
    EXPECT_EQ(ticker().CpuPrevX, 0);
    EXPECT_EQ(ticker().MemPrevY, 86);
    EXPECT_EQ(ticker().CpuPrevY, 0);
    EXPECT_EQ(strip->width(), 397);
    EXPECT_EQ(strip->x(), 0);
    const QImage shown = screen();
    EXPECT_EQ(shown.copy(0, 0, 393, 173), [&] {
        QImage black(393, 173, shown.format());
        black.fill(Qt::black);
        return black;
    }());

    tickSteady();
    EXPECT_EQ(ticker().CpuPrevX, 11);
    EXPECT_EQ(strip->Point(0, 86), ticker().MemColor);
    EXPECT_EQ(strip->Point(11, 86), ticker().MemColor);
    EXPECT_EQ(strip->Point(0, 0), ticker().CpuColor);
}

TEST_F(LoadGraph, OnlyTheRightButtonOpensTheGraphMenu)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        QTest::mousePress(strip, button, {}, QPoint(50, 50));
        QTest::mouseRelease(strip, button, {}, QPoint(50, 50));
        EXPECT_FALSE(window->mnuPopupGraph->isVisible()) << button;
    }
    QTest::mousePress(strip, Qt::RightButton, {}, QPoint(50, 50));
    ASSERT_TRUE(window->mnuPopupGraph->isVisible());
    EXPECT_EQ(window->mnuPopupGraph->pos(), strip->mapToGlobal(QPoint(50, 50)));
    QStringList captions;
    for (const QAction* entry : window->mnuPopupGraph->actions())
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(captions, QStringList({"Limpar Gráfico", "-", "Pausar", "-", "Sobre"}));
    window->mnuPopupGraph->close();
}

TEST_F(LoadGraph, TheMenuKeyAndShiftF10OpenTheGraphMenuInTheMiddleOfThePartInView)
{
    // Scrolled far, so that most of the strip lies left of the viewport.
    window->sldStep->setValue(10);
    for (int i = 0; i < 60; ++i)
        tick();
    ASSERT_LT(strip->x(), -100);
    const QRect inView(-strip->x(), 0, window->picBackRight->client()->width(), strip->height());
    const QPoint middle = strip->mapToGlobal(inView.intersected(strip->rect()).center());

    const std::function<void()> keys[] = {
        [&] {
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), strip->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(strip, &menuKey);
        },
        [&] { QTest::keyClick(strip, Qt::Key_F10, Qt::ShiftModifier); },
    };
    for (const auto& key : keys) {
        key();
        ASSERT_TRUE(window->mnuPopupGraph->isVisible());
        EXPECT_EQ(window->mnuPopupGraph->pos(), middle);
        window->mnuPopupGraph->close();
    }
    QTest::keyClick(strip, Qt::Key_F10);
    EXPECT_FALSE(window->mnuPopupGraph->isVisible()) << "F10 alone is no menu key";
}

TEST_F(LoadGraph, RenumberingLeavesThePictureAsItWas)
{
    loads(50, 25);
    window->sldStep->setValue(10);
    for (int i = 0; i < 80; ++i) {
        loads(i % 2 ? 20 : 80, i % 3 ? 10 : 60); // a jagged picture
        tick();
    }
    const int left = strip->x(), width = strip->width();
    const int cpuX = ticker().CpuPrevX, memX = ticker().MemPrevX;
    ASSERT_LT(left, -400);
    const QImage before = screen();

    RenumberGraph(*strip, ticker().CpuPrevX, ticker().MemPrevX);
    EXPECT_EQ(strip->x(), 0);
    EXPECT_EQ(strip->width(), width + left);
    EXPECT_EQ(ticker().CpuPrevX, cpuX + left);
    EXPECT_EQ(ticker().MemPrevX, memX + left);
    EXPECT_EQ(screen(), before);

    // A trace left far behind stops at the smallest 16-bit x.
    ticker().MemPrevX = -20000;
    strip->move(-30000, 0);
    strip->resize(30393, strip->height());
    RenumberGraph(*strip, ticker().CpuPrevX, ticker().MemPrevX);
    EXPECT_EQ(ticker().MemPrevX, -32768);
}

TEST_F(LoadGraph, RunsFarPastTheSixteenBitLimitInBoundedMemory)
{
    // At step 11 a 16-bit x would wrap after 2979 ticks.
    constexpr int Ticks = 100'000;
    loads(50, 25);
    window->sldStep->setValue(10);
    int widest = 0, largestStore = 0, renumberings = 0, previousLeft = 0;
    for (int i = 0; i < Ticks; ++i) {
        tickSteady();
        widest = std::max(widest, strip->width());
        largestStore = std::max(largestStore, strip->backingSize().width());
        renumberings += strip->x() > previousLeft;
        previousLeft = strip->x();
    }
    EXPECT_GT(renumberings, 30);
    EXPECT_LE(widest, GraphRenumberWidth + 2 * 11);
    // What the viewport shows plus the picture box's margins.
    EXPECT_LE(largestStore, 393 + 3 * toolkit::PictureBox::KeptMargin);
    EXPECT_EQ(strip->backingSize().height(), 173);

    const int fromRightEnd = strip->width() - ticker().CpuPrevX;
    EXPECT_GE(fromRightEnd, 5);
    EXPECT_LT(fromRightEnd, 16);
    EXPECT_EQ(ticker().MemPrevX, ticker().CpuPrevX);
    EXPECT_EQ(strip->x() + strip->width(), 393);
    // The newest segments are on screen: memory at row 86, CPU at 130
    // (173 - 43.25), both up to the newest point.
    const QImage shown = screen();
    const int newest = strip->x() + ticker().CpuPrevX;
    for (int x : {newest - 10, newest}) {
        EXPECT_EQ(toolkit::FromQColor(shown.pixelColor(x, 86)), ticker().MemColor) << x;
        EXPECT_EQ(toolkit::FromQColor(shown.pixelColor(x, 130)), ticker().CpuColor) << x;
    }
}

} // namespace
