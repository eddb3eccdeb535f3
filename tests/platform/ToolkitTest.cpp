// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit layer: number patterns and their parse in the user's locale,
// rounding into integers, colour values, the colour dialog's cancel, the
// window's fonts, and the repaints a batch holds back.

#include "platform/toolkit/ColorDialog.h"
#include "platform/toolkit/DoEvents.h"
#include "platform/toolkit/Fonts.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/NumberFormat.h"
#include "platform/toolkit/RepaintBatch.h"
#include "platform/toolkit/Rounding.h"
#include "platform/toolkit/Twips.h"
#include "platform/toolkit/VbColor.h"
#include "support/RepaintCount.h"

#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Sets the program's locale for one test and puts the old one back.
class WithLocale {
public:
    // By the time this body runs, m_previous already holds the old locale: members are built
    // first, and a default-constructed QLocale takes the default in force at that moment.
    explicit WithLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~WithLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

using enum toolkit::NumberPattern;

// One row of the pattern table: the value formatted under the locale must give exactly the text,
// which is read as UTF-8.
struct Formatted {
    const char* locale;
    double value;
    toolkit::NumberPattern pattern;
    const char* text;
};

TEST(NumberFormat, PatternsFollowTheLocale)
{
    const Formatted table[] = {
        {"pt_BR", 2097024, Grouped, "2.097.024"},
        {"pt_BR", 3145728, Grouped, "3.145.728"},
        {"pt_BR", 1.5, Grouped, "2"}, // halves away from zero
        {"pt_BR", 0.4, Grouped, "0"},
        {"pt_BR", 37.52, TwoDecimals, "37,52"},
        {"pt_BR", 50, TwoDecimals, "50,00"},
        {"pt_BR", 1234.5, TwoDecimals, "1234,50"}, // no grouping
        {"pt_BR", 0.125, TwoDecimals, "0,13"},
        {"en_US", 2097024, Grouped, "2,097,024"},
        {"en_US", 50, TwoDecimals, "50.00"},
        {"C", 1024, Grouped, "1,024"}, // C stands in as English: grouped
        {"C", 0, Grouped, "0"},
        {"pt_BR", 0, TwoDigits, "00"},
        {"pt_BR", 1, TwoDigits, "01"},
        {"pt_BR", 100, TwoDigits, "100"},
        {"pt_BR", 12345, TwoDigits, "12345"},
    };
    for (const Formatted& row : table) {
        SCOPED_TRACE(std::string(row.locale) + " " + std::to_string(int(row.pattern)) + " " + std::to_string(row.value));
        // Made inside the loop, so the old locale is back before the next row sets its own.
        WithLocale locale{QLocale(QLatin1String(row.locale))};
        EXPECT_EQ(toolkit::Format(row.value, row.pattern), QString::fromUtf8(row.text));
    }
}

// Format and ParseNumber must agree on the separator of whichever locale is the default, so both
// run under the same guard. The largest value, 137438953471, is 2^37 - 1: it does not fit 32 bits,
// and a double still holds it exactly.
TEST(NumberFormat, GroupedFiguresParseBackToTheSameWholeNumbers)
{
    for (const char* name : {"pt_BR", "en_US", "de_DE", "fr_FR", "C"}) {
        SCOPED_TRACE(name);
        WithLocale locale{QLocale(QLatin1String(name))};
        for (double value : {0.0, 512.0, 1024.0, 2097024.0, 25165824.0, 137438953471.0}) {
            const QString text = toolkit::Format(value, toolkit::NumberPattern::Grouped);
            EXPECT_EQ(toolkit::ParseNumber(text), value) << text.toStdString();
        }
    }
    // Text that is no number gives 0, which the result alone does not tell apart from a written
    // "0".
    EXPECT_EQ(toolkit::ParseNumber(QStringLiteral("not a number")), 0.0);
}

// The argument is in bytes. 1535 / 1024 is just under 1.5 and gives 1, while 1536 / 1024 is
// exactly 1.5 and gives 2.
TEST(NumberFormat, KilobytesRoundToTheNearestWholeKilobyte)
{
    WithLocale locale{QLocale(QStringLiteral("pt_BR"))};
    EXPECT_EQ(toolkit::KilobyteText(0), QStringLiteral("0"));
    EXPECT_EQ(toolkit::KilobyteText(1535), QStringLiteral("1"));
    EXPECT_EQ(toolkit::KilobyteText(1536), QStringLiteral("2"));
    // 2^32 bytes, one more than 32 bits can count, make 4194304 kilobytes. The ULL suffix has the
    // product worked out in 64 bits, where int would overflow.
    EXPECT_EQ(toolkit::KilobyteText(4096ULL * 1048576), QStringLiteral("4.194.304"));
}

TEST(NumberFormat, PlainDecimalHasNoSeparatorsAndASignWhenNegative)
{
    WithLocale locale{QLocale(QStringLiteral("pt_BR"))};
    EXPECT_EQ(toolkit::PlainDecimal(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(toolkit::PlainDecimal(0), QStringLiteral("0"));
    // The lowest 32-bit value: its magnitude does not fit a signed 32-bit integer, so the sign
    // cannot be handled by negating in that width.
    EXPECT_EQ(toolkit::PlainDecimal(-2147483648LL), QStringLiteral("-2147483648"));
}

// Ties go to the even side here, unlike in Format, which takes them away from zero: 62.5 falls to
// 62 and 37.5 rises to 38, while 84.77 is no tie and simply goes to 85. A value beyond the type's
// range stops at its limit, so 40000 gives 32767 and does not wrap to a negative number.
TEST(Rounding, HalvesGoToTheEvenNeighbourAndValuesStayInRange)
{
    EXPECT_EQ(toolkit::RoundToInt16(62.5), 62);
    EXPECT_EQ(toolkit::RoundToInt16(37.5), 38);
    EXPECT_EQ(toolkit::RoundToInt16(86.5), 86);
    EXPECT_EQ(toolkit::RoundToInt16(84.77), 85);
    EXPECT_EQ(toolkit::RoundToInt16(-0.5), 0);
    EXPECT_EQ(toolkit::RoundToInt16(40000.0), 32767);
    EXPECT_EQ(toolkit::RoundToInt32(111.25), 111);
    // A pixel is 15 twips here: 1668.75 / 15 is 111.25, which rounds to 111, and 5955 / 15 is
    // exactly 397.
    EXPECT_EQ(toolkit::TwipsToPixels(1668.75), 111);
    EXPECT_EQ(toolkit::TwipsToPixels(5955), 397);
}

TEST(VbColor, ValuesAreLaidOutBlueGreenRedAndSystemColoursComeFromThePalette)
{
    // Red is the lowest byte, then green, then blue. 0x0000C0C0 therefore has red C0, green C0 and
    // blue 00, or 192, 192, 0; in 0x000080FF red is FF and green is 80.
    EXPECT_EQ(toolkit::ToQColor(0x0000C0C0), QColor(192, 192, 0));
    EXPECT_EQ(toolkit::ToQColor(0x000080FF), QColor(255, 128, 0));
    EXPECT_EQ(toolkit::FromQColor(QColor(255, 128, 0)), 0x000080FFu);

    // Each role gets a colour of its own, so a system colour looked up under the wrong role cannot
    // match by chance.
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::ButtonText, QColor(7, 8, 9));
    palette.setColor(QPalette::ToolTipBase, QColor(10, 11, 12));
    palette.setColor(QPalette::ToolTipText, QColor(13, 14, 15));
    EXPECT_EQ(toolkit::ToQColor(toolkit::SystemButtonFace, palette), QColor(4, 5, 6));
    EXPECT_EQ(toolkit::ToQColor(toolkit::SystemButtonText, palette), QColor(7, 8, 9));
    EXPECT_EQ(toolkit::ToQColor(toolkit::SystemTooltipBack, palette), QColor(10, 11, 12));
    EXPECT_EQ(toolkit::ToQColor(toolkit::SystemTooltipText, palette), QColor(13, 14, 15));
}

TEST(ColorDialog, OkReturnsTheChosenColourAndCancelThrowsWithColourUnchanged)
{
    QWidget owner;
    toolkit::ColorDialog dialog(&owner);
    dialog.DialogTitle = QStringLiteral("CPU cor");
    dialog.Flags = toolkit::cdlCCRGBInit | toolkit::cdlCCFullOpen;
    dialog.Color = 0x0000C0C0;
    dialog.CancelError = true;

    QString shownTitle;
    QColor initial;
    // Queued before ShowColor, which does not return until the dialog is closed: the zero timer
    // fires in the dialog's own event loop, when it is the active modal widget. Queued afterwards,
    // it would come too late to answer the dialog.
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        shownTitle = open->windowTitle();
        // Read before the new colour is set, so it shows what dialog.Color was turned into:
        // 0x0000C0C0 opens the dialog at 192, 192, 0.
        initial = open->currentColor();
        open->setCurrentColor(QColor(255, 0, 0));
        open->accept();
    });
    dialog.ShowColor();
    EXPECT_EQ(shownTitle, QStringLiteral("CPU cor"));
    EXPECT_EQ(initial, QColor(192, 192, 0));
    EXPECT_EQ(dialog.Color, 0x000000FFu);

    // Closing the window counts as cancelling. With CancelError set this comes out as an
    // exception, and Color keeps the red chosen in the first round.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_THROW(dialog.ShowColor(), toolkit::DialogCancelled);
    EXPECT_EQ(dialog.Color, 0x000000FFu);

    // The same close without CancelError returns normally, and Color is again left as it was.
    dialog.CancelError = false;
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_NO_THROW(dialog.ShowColor());
    EXPECT_EQ(dialog.Color, 0x000000FFu);
}

// Whether any pixel of the image's column x differs from the background.
bool columnHasInk(const QImage& image, int x, QRgb background)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != background)
            return true;
    return false;
}

TEST(Label, ShrinkToFitKeepsALongFigureWhole)
{
    toolkit::Label label;
    label.setGeometry(0, 0, 69, 13);
    label.setForeColor(0x00FF00);
    label.setBackColor(0x000000);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setText(QStringLiteral("137,438,953,468"));
    const QRgb black = qRgb(0, 0, 0);

    // Without this the test would prove nothing: a font in which the figure already fits would
    // leave the edge columns empty with no shrinking at all.
    ASSERT_GT(label.fontMetrics().horizontalAdvance(label.text()), label.width()) << "the figure must not fit as it is";

    label.setShrinkToFit(true);
    const QImage whole = label.grab().toImage();
    // Empty first and last columns show that the centred figure is cut on neither side. Ink in the
    // middle column rules out a label that passes because it drew nothing.
    EXPECT_FALSE(columnHasInk(whole, 0, black));
    EXPECT_FALSE(columnHasInk(whole, whole.width() - 1, black));
    EXPECT_TRUE(columnHasInk(whole, whole.width() / 2, black));
}

// A right-aligned caption that reaches past its container's left edge, as
// the layout places some, has room only for the part its container shows.
TEST(Label, ShrinkToFitKeepsWholeACaptionThatReachesPastItsContainer)
{
    QWidget container;
    QPalette black = container.palette();
    black.setColor(QPalette::Window, Qt::black);
    container.setPalette(black);
    // The label is not opaque, so the black behind its text comes from the container, and a pixel
    // of another colour is ink.
    container.setAutoFillBackground(true);
    toolkit::Label label(&container);
    label.setForeColor(0x00FF00);
    label.setOpaque(false);
    label.setAlignment(Qt::AlignRight | Qt::AlignTop);
    label.setText(QStringLiteral("Arquivo de pag...."));
    const int textWidth = label.fontMetrics().horizontalAdvance(label.text());
    // The label's right edge, -20 + textWidth + 14, falls on the container's right edge, textWidth
    // - 6. For a text 90 wide the label spans -20 to 84 and the container shows 0 to 84. The text
    // fits the label's own 104 pixels, yet at full size it would start at -6 and lose its left
    // end, so shrinking has to go by the visible part.
    container.resize(textWidth - 6, 13);
    label.setGeometry(-20, 0, textWidth + 14, 13);
    label.setShrinkToFit(true);

    const QImage shown = container.grab().toImage();
    EXPECT_FALSE(columnHasInk(shown, 0, qRgb(0, 0, 0)));
    EXPECT_TRUE(columnHasInk(shown, shown.width() / 2, qRgb(0, 0, 0)));
}

// A shrinking label keeps the size it found only while what it was found for
// holds: after each change it draws as a label made afresh in that state.
TEST(Label, ShrinkToFitFindsTheSizeAgainWhenTheTextTheFontOrTheRoomChanges)
{
    const QString wide = QStringLiteral("137,438,953,468");
    // The last case leaves the label itself alone: it stays 69 wide while its container narrows to
    // 50, so a size kept by the label's own text, font and geometry would go stale unnoticed.
    const struct {
        const char* change;
        std::function<void(QWidget&, toolkit::Label&)> apply;
    } cases[] = {
        {"a text that fits", [](QWidget&, toolkit::Label& label) { label.setText(QStringLiteral("1")); }},
        {"a longer text", [&](QWidget&, toolkit::Label& label) { label.setText(wide + QStringLiteral(",000")); }},
        {"a smaller font", [](QWidget&, toolkit::Label& label) {
             QFont smaller = label.font();
             smaller.setPixelSize(8);
             label.setFont(smaller);
         }},
        {"a wider label", [](QWidget&, toolkit::Label& label) { label.resize(label.width() * 2, label.height()); }},
        {"a narrower container", [](QWidget& container, toolkit::Label&) { container.resize(50, container.height()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        QWidget container;
        container.resize(200, 20);
        // A fixed pixel size, which the label takes from its container, keeps the desktop's
        // default font out of the comparison.
        QFont layoutSize = container.font();
        layoutSize.setPixelSize(11);
        container.setFont(layoutSize);
        toolkit::Label label(&container);
        label.setShrinkToFit(true);
        label.setGeometry(0, 0, 69, 13);
        label.setText(wide);
        ASSERT_GT(label.fontMetrics().horizontalAdvance(wide), label.width()) << "the figure must not fit as it is";
        // Asking for the drawn font here makes the label settle on a size before the change, so
        // that there is an old size it could wrongly keep.
        const int first = QFontInfo(label.drawnFont()).pixelSize();
        ASSERT_LT(first, QFontInfo(label.font()).pixelSize());

        c.apply(container, label);
        // Built after the change, in the same container and with the label's present font,
        // geometry and text, so it has no earlier size to fall back on.
        toolkit::Label fresh(&container);
        fresh.setShrinkToFit(true);
        fresh.setFont(label.font());
        fresh.setGeometry(label.geometry());
        fresh.setText(label.text());
        const int afresh = QFontInfo(fresh.drawnFont()).pixelSize();
        // If both states called for the same size, a label that never looked again would pass the
        // next check too.
        ASSERT_NE(afresh, first) << "the change must call for another size";
        EXPECT_EQ(QFontInfo(label.drawnFont()).pixelSize(), afresh);
    }
}

// A window with two labels that count their paints, and the window's
// repaints.
struct PaintCounting {
    class CountedLabel : public QLabel {
    public:
        using QLabel::QLabel;
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent* event) override
        {
            ++paints;
            QLabel::paintEvent(event);
        }
    };

    // The order matters: the window is shown, its exposure awaited and pending events run before
    // the counters are cleared, so paints due to the first showing are not charged to the test.
    PaintCounting()
    {
        first->setGeometry(0, 0, 100, 20);
        second->setGeometry(0, 40, 100, 20);
        window.resize(200, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        first->paints = second->paints = 0;
        count = std::make_unique<RepaintCount>(window);
    }

    // Declared ahead of the labels because their initialisers take its address as parent, which
    // also makes the window their owner. The counter, declared last, is destroyed before the
    // window it was made for.
    QWidget window;
    CountedLabel* first = new CountedLabel(&window);
    CountedLabel* second = new CountedLabel(&window);
    // Made after the first paint, so it counts only what the test causes.
    std::unique_ptr<RepaintCount> count;
};

// A program font names one family: the named one when the system has it
// installed, else the first stand-in it has (the test machines have DejaVu
// Sans and Liberation Sans). A font of several families would have Qt list
// every family of the system as its fallbacks at its first use.
TEST(ProgramFont, NamesOneFamilyTheNamedOneOrTheFirstStandInTheSystemHas)
{
    const QStringList installed = QFontDatabase::families();
    ASSERT_TRUE(installed.contains(QStringLiteral("DejaVu Sans")));
    ASSERT_TRUE(installed.contains(QStringLiteral("Liberation Sans")));
    struct Case {
        toolkit::FontFamily family;
        const char* named;
        const char* standIn;
    };
    for (const Case& font : {Case{toolkit::FontFamily::Dialog, "MS Sans Serif", "Liberation Sans"},
                             Case{toolkit::FontFamily::Verdana, "Verdana", "DejaVu Sans"},
                             Case{toolkit::FontFamily::Tahoma, "Tahoma", "Liberation Sans"}}) {
        const QString named = QString::fromLatin1(font.named);
        const QString expected = installed.contains(named) ? named : QString::fromLatin1(font.standIn);
        // The whole list is joined and compared, so a font that named a second family would give
        // "A, B" and fail even with the right one first.
        EXPECT_EQ(toolkit::ProgramFont(font.family, 8.25).families().join(u", ").toStdString(), expected.toStdString());
    }
}

TEST(RepaintBatch, RepaintsWaitForTheBatchsEndAndThenComeInOnePass)
{
    PaintCounting counting;
    {
        // The inner block bounds the batch: its destructor at the closing brace is what ends the
        // hold, and the counts after that are read once events have run again.
        const toolkit::RepaintBatch batch(counting.window);
        counting.first->setText(QStringLiteral("one"));
        // A yield after each change gives the window a chance to repaint twice. Both counters
        // staying at 0 shows that the batch held the repaints, and not that no events ran.
        toolkit::DoEvents();
        counting.second->setText(QStringLiteral("two"));
        toolkit::DoEvents();
        EXPECT_EQ(counting.count->repaints, 0);
        EXPECT_EQ(counting.first->paints + counting.second->paints, 0);
    }
    toolkit::DoEvents();
    // Two changes made at separate yields end in a single repaint of the window, with each label
    // painted once in it.
    EXPECT_EQ(counting.count->repaints, 1);
    EXPECT_EQ(counting.first->paints, 1);
    EXPECT_EQ(counting.second->paints, 1);

    // Over: later changes repaint at the next yield as ever.
    counting.first->setText(QStringLiteral("three"));
    toolkit::DoEvents();
    EXPECT_EQ(counting.first->paints, 2);
}

TEST(RepaintBatch, AWaitInsideTheBatchShowsWhatItHeld)
{
    // As when an event at a yield opens a modal dialog or a menu: the window
    // must not wait with its repaints held.
    PaintCounting counting;
    // Lives until the test ends, so the label's paint below happens while the batch is still open.
    const toolkit::RepaintBatch batch(counting.window);
    counting.first->setText(QStringLiteral("one"));
    toolkit::DoEvents();
    // A value no count can have, so a timer that never ran is told apart from a label that was not
    // painted.
    int paintsWhileWaiting = -1;
    QEventLoop waiting;
    // The delay leaves the loop time to paint before the count is taken. It is taken inside the
    // loop, since a paint that came only after the wait would not help a dialog standing open.
    QTimer::singleShot(50, &waiting, [&] {
        paintsWhileWaiting = counting.first->paints;
        waiting.quit();
    });
    // A nested event loop run directly, where the other test yields through DoEvents: held
    // repaints stay held across a yield but must come out during a wait like this.
    waiting.exec();
    EXPECT_EQ(paintsWhileWaiting, 1);
}

} // namespace
