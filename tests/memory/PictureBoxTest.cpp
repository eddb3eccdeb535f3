// SPDX-License-Identifier: GPL-3.0-or-later
// The auto-redraw picture box: its drawing survives widening, also while
// the box is not shown, and its backing image keeps only a margin beyond
// what its container shows.

#include "platform/toolkit/PictureBox.h"

#include <gtest/gtest.h>

namespace {

using toolkit::PictureBox;

constexpr toolkit::VbColor White = 0x00FFFFFF;

TEST(PictureBox, WideningKeepsTheDrawingEvenBeforeTheBoxIsShown)
{
    QWidget container;
    container.resize(200, 50);
    PictureBox box(&container);
    box.setGeometry(0, 0, 200, 50);
    box.setBackColor(0);
    box.Line(10, 5, 20, 5, White);
    // A box that is not shown gets its resize event only when it is shown;
    // drawing on the new part must not wait for that.
    box.resize(300, 50);
    box.Line(250, 7, 290, 7, White);
    EXPECT_EQ(box.Point(10, 5), White);
    EXPECT_EQ(box.Point(20, 5), White);
    EXPECT_EQ(box.Point(290, 7), White);
    EXPECT_EQ(box.Point(295, 7), 0u);
    EXPECT_EQ(box.Point(300, 7), std::nullopt);

    container.show();
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(toolkit::FromQColor(shown.pixelColor(290, 7)), White);
}

TEST(PictureBox, LetsGoOfWhatHasPassedOutOfViewOnTheLeft)
{
    QWidget container;
    container.resize(100, 20);
    PictureBox box(&container);
    box.setGeometry(0, 0, 100, 20);
    box.Line(5, 1, 5, 1, White);
    box.setGeometry(-5000, 0, 5100, 20);
    box.Line(5050, 2, 5099, 2, White);
    EXPECT_EQ(box.Point(5, 1), std::nullopt);
    EXPECT_EQ(box.Point(5099, 2), White);
    EXPECT_EQ(box.Point(5000 - PictureBox::KeptMargin, 2), 0u);
    EXPECT_LE(box.backingSize().width(), 100 + 3 * PictureBox::KeptMargin);

    // Renumbered so that its first column in view is column 0, it looks the same.
    const QImage before = container.grab().toImage();
    box.ShiftOrigin(5000);
    EXPECT_EQ(box.geometry(), QRect(0, 0, 100, 20));
    EXPECT_EQ(box.Point(99, 2), White);
    EXPECT_EQ(container.grab().toImage(), before);
}

} // namespace
