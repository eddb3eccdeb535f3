// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the window reads whole, at a size that reads: no caption is
// cut by its own edges or by the container that shows it, none is drawn
// smaller than the window's smallest type, no tab's caption is cut, no sort
// arrow covers a column's caption, and no slider's handle is clipped. Run at the normal size, again
// at QT_SCALE_FACTOR=2, where fonts are hinted for another pixel grid, in
// DejaVu Sans where it stands in for every face, and on an X desktop at each
// Xft.dpi from 96 to 192.

#include "ExpectedLayout.h"
#include "Palettes.h"

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListHeader.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/Slider.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/Artwork.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
}

namespace {

// Where a one-line text of that width lands inside the room, as aligned.
QRect textBox(const QRect& room, int width, Qt::Alignment alignment)
{
    QRect box(room.left(), room.top(), width, room.height());
    if (alignment & Qt::AlignRight)
        box.moveRight(room.right());
    else if (alignment & Qt::AlignHCenter)
        box.moveLeft(room.left() + (room.width() - width) / 2);
    return box;
}

// The part of the control that its containers leave in view, in its own
// coordinates.
QRect shownPart(const QWidget* control)
{
    const QPoint origin = control->mapTo(control->window(), QPoint(0, 0));
    QRect shown = control->rect();
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget())
        shown &= QRect(up->mapTo(control->window(), QPoint(0, 0)) - origin, up->size());
    return shown;
}

QImage rendered(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class TextsFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The memory figures as wide as a 64-bit machine makes them: 128 TiB
        // of address space, 64 GiB of memory.
        const platform::ULONGLONG GiB = 1ull << 30;
        fake.memoryStatus.dwTotalPhys = 64 * GiB;
        fake.memoryStatus.dwAvailPhys = 48 * GiB;
        fake.memoryStatus.dwTotalPageFile = 72 * GiB;
        fake.memoryStatus.dwAvailPageFile = 56 * GiB;
        fake.memoryStatus.dwTotalVirtual = 0x7FFFFFFFF000;
        fake.memoryStatus.dwAvailVirtual = 0x7FFFFFFFF000 - 8 * GiB;
        window.Ticker().UpdateTicker();
        window.Show();
    }

    // The labels with a text on the tab shown, and those around the tabs;
    // containers lay out their controls only once shown.
    std::vector<toolkit::Label*> labelsInView(int tab)
    {
        window.SSTab1->setTab(tab);
        std::vector<toolkit::Label*> shown;
        for (toolkit::Label* label : window.findChildren<toolkit::Label*>())
            if (label->isVisible() && !label->text().isEmpty())
                shown.push_back(label);
        return shown;
    }

    platform::FakeServices fake;
    frmMain window{fake};
};

// The window's smallest type: Tahoma 6.75 pt, 9 pixels.
constexpr int ReadablePixels = 9;

TEST_F(TextsFit, EveryLabelShowsItsWholeTextAtAReadableSize)
{
    for (const int tab : {0, 1, 2})
        for (toolkit::Label* label : labelsInView(tab)) {
            SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
                continue;
            }
            const int width = QFontMetrics(label->drawnFont()).horizontalAdvance(label->text());
            const QRect text = textBox(room, width, label->alignment());
            EXPECT_TRUE(room.contains(text)) << "needs " << width << " of " << room.width() << " pixels";
            EXPECT_EQ(shownPart(label) & text, text) << "its containers hide part of it";
            EXPECT_GE(QFontInfo(label->drawnFont()).pixelSize(), ReadablePixels);
        }
}

TEST_F(TextsFit, EveryButtonShowsItsWholeCaption)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width());
    }
}

TEST_F(TextsFit, EveryTabShowsItsWholeCaption)
{
    const QTabBar* tabs = window.SSTab1->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        QStyleOptionTab option;
        option.initFrom(tabs);
        option.shape = tabs->shape();
        option.rect = tabs->tabRect(tab);
        option.text = tabs->tabText(tab);
        const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
        EXPECT_LE(tabs->fontMetrics().horizontalAdvance(option.text), room.width());
    }
}

// Each column of the task list, sorted by it and not: the caption fits its
// column, shrunk if need be to a size that reads, and the arrow is drawn but
// on none of the caption's pixels.
TEST_F(TextsFit, TheSortArrowLeavesEveryColumnCaptionWhole)
{
    window.SSTab1->setTab(1);
    toolkit::ListView* list = window.lstTasks;
    auto* header = qobject_cast<toolkit::ListHeader*>(list->header());
    ASSERT_TRUE(header);
    for (int column = 0; column < list->columnCount(); ++column) {
        const QString caption = list->columnCaption(column);
        SCOPED_TRACE(caption.toStdString());

        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
        option.text = caption;
        const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const QFont drawn = header->captionFont(column);
        EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(caption), room.width());
        EXPECT_GE(QFontInfo(drawn).pixelSize(), ReadablePixels);

        header->setSortIndicatorShown(false);
        const QImage unsorted = rendered(header);
        list->setColumnCaption(column, QString());
        const QImage blank = rendered(header);
        list->setColumnCaption(column, caption);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
        ASSERT_TRUE(header->isSortIndicatorShown());
        ASSERT_EQ(header->sortIndicatorSection(), column);
        const QImage sorted = rendered(header);

        int captionPixels = 0;
        int arrowPixels = 0;
        int captionPixelsCovered = 0;
        for (int y = 0; y < unsorted.height(); ++y)
            for (int x = 0; x < unsorted.width(); ++x) {
                const bool ofCaption = unsorted.pixel(x, y) != blank.pixel(x, y);
                const bool ofArrow = sorted.pixel(x, y) != unsorted.pixel(x, y);
                captionPixels += ofCaption;
                arrowPixels += ofArrow;
                captionPixelsCovered += ofCaption && ofArrow;
            }
        EXPECT_GT(captionPixels, 0);
        EXPECT_GT(arrowPixels, 0);
        EXPECT_EQ(captionPixelsCovered, 0);
    }
}

// A caption's fitted size is kept between paints, and found again when its
// column narrows or widens, or the header's font changes.
TEST_F(TextsFit, AColumnCaptionIsFittedAnewWhenItsRoomOrFontChanges)
{
    window.SSTab1->setTab(1);
    toolkit::ListView* list = window.lstTasks;
    auto* header = qobject_cast<toolkit::ListHeader*>(list->header());
    ASSERT_TRUE(header);
    const int column = 0;
    const int wide = header->sectionSize(column);
    const int full = QFontInfo(header->captionFont(column)).pixelSize();

    header->resizeSection(column, wide / 3);
    const int narrow = QFontInfo(header->captionFont(column)).pixelSize();
    EXPECT_LT(narrow, full);
    header->resizeSection(column, wide);
    EXPECT_EQ(QFontInfo(header->captionFont(column)).pixelSize(), full);

    QFont larger = header->font();
    larger.setPixelSize(full * 3);
    header->setFont(larger);
    EXPECT_GT(QFontInfo(header->captionFont(column)).pixelSize(), full);
}

TEST_F(TextsFit, EverySliderHasRoomForItsHandle)
{
    window.SSTab1->setTab(2);
    for (QSlider* slider : {window.sldUpdate, window.sldStep}) {
        SCOPED_TRACE(slider->objectName().toStdString());
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.tickPosition = slider->tickPosition();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->value();
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        EXPECT_EQ(slider->rect() & handle, handle);
        EXPECT_EQ(shownPart(slider), slider->rect()) << "its panel hides part of it";
    }
}

// The tab whose page holds the control.
int tabOf(const QWidget* control, const toolkit::TabbedContainer& tabs)
{
    for (int tab = 0; tab < 3; ++tab)
        if (tabs.page(tab)->isAncestorOf(control))
            return tab;
    return 0;
}

// What the control draws, in its container's pixels: those that change as
// the control shows.
QRect drawnExtent(QWidget* control)
{
    QWidget* box = control->parentWidget();
    const QImage shown = rendered(box);
    control->hide();
    const QImage hidden = rendered(box);
    control->show();
    const qreal scale = shown.devicePixelRatio();
    QRect extent;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != hidden.pixel(x, y))
                extent |= QRect(int(x / scale), int(y / scale), 1, 1);
    return extent;
}

// Nothing is drawn outside the box that holds it: every control of the
// layout's table, and the lines, sliders and check boxes it leaves out,
// draws inside its container and never on the container's border.
TEST_F(TextsFit, EveryControlDrawsInsideTheBoxThatHoldsIt)
{
    QStringList names;
    for (const layout::Placed& placed : layout::ExpectedLayout)
        names << QLatin1String(placed.name);
    names << QStringList{"Line1", "Line3", "Line4", "Line5", "Line6", "sldUpdate", "sldStep", "chkShowMemory",
                         "chkShowCPU"};
    for (const palettes::Scheme& scheme : palettes::Schemes) {
        QApplication::setPalette(scheme.palette());
        for (const QString& name : std::as_const(names)) {
            SCOPED_TRACE(testing::Message() << scheme.name << ", " << name.toStdString());
            auto* control = window.findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr);
            window.SSTab1->setTab(tabOf(control, *window.SSTab1));
            // A control that gives up the focus as it hides would change
            // what another draws.
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
            const QRect inside = control->parentWidget()->contentsRect();
            const QRect drawn = drawnExtent(control);
            EXPECT_EQ(inside & drawn, drawn) << "draws on its box's border";
        }
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// Each slider's eleven tick marks are drawn whole, below its handle, inside
// the part its panel shows, and stand out from the panel on either palette.
TEST_F(TextsFit, EverySliderDrawsItsTickMarksWholeAndClear)
{
    window.SSTab1->setTab(2);
    for (const palettes::Scheme& scheme : palettes::Schemes) {
        QApplication::setPalette(scheme.palette());
        for (QSlider* shown : {window.sldUpdate, window.sldStep}) {
            SCOPED_TRACE(testing::Message() << scheme.name << ", " << shown->objectName().toStdString());
            auto* slider = qobject_cast<toolkit::Slider*>(shown);
            ASSERT_NE(slider, nullptr);
            const QList<QLine> marks = slider->tickMarks();
            ASSERT_EQ(marks.size(), 11);
            const QImage image = rendered(slider);
            const qreal scale = image.devicePixelRatio();
            const auto pixel = [&](int x, int y) { return image.pixel(int(x * scale), int(y * scale)); };
            for (const QLine& mark : marks) {
                EXPECT_TRUE(shownPart(slider).contains(QRect(mark.p1(), mark.p2())));
                EXPECT_GE(mark.dy() + 1, 3) << "a mark cut short";
                const int middle = (mark.y1() + mark.y2()) / 2;
                // Beside the mark, halfway to the next one, lies the panel.
                const int beside = mark.x1() + (marks[1].x1() - marks[0].x1()) / 2;
                // WCAG's level for a part of a control.
                EXPECT_GE(palettes::contrast(pixel(mark.x1(), middle), pixel(beside, middle)), 3.0);
            }
        }
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace

namespace {

// The About picture's lines are drawn in a box from 10 to 260 pixels across,
// above its picture of a screen (from row 70 down): a line too long for its
// box shows past the box's right edge, where nothing else is drawn.
TEST(AboutPicture, EveryLineReadsWholeInEachTypefaceThatCanStandIn)
{
    for (const char* family : {"DejaVu Sans", "Liberation Sans"})
        for (const QFont::HintingPreference hinting : {QFont::PreferDefaultHinting, QFont::PreferFullHinting}) {
            SCOPED_TRACE(testing::Message() << family << ", hinting " << int(hinting));
            ASSERT_TRUE(QFontDatabase::hasFamily(QLatin1String(family)));
            QFont typeface{QLatin1String(family)};
            typeface.setHintingPreference(hinting);
            const QImage picture = Artwork::AboutPicture(QStringLiteral("Informações sobre o sistema"), QStringLiteral("1.0"), typeface).toImage();
            int textPixels = 0;
            int pastTheBox = 0;
            for (int y = 0; y < 70; ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qGray(picture.pixel(x, y)) > 0)
                        ++(x < 260 ? textPixels : pastTheBox);
            EXPECT_GT(textPixels, 500);
            EXPECT_EQ(pastTheBox, 0);
        }
}

} // namespace
