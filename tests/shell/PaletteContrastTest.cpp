// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the window reads clearly on a light and on a dark desktop
// palette: texts on the window's own colours (the side panel's picture, the
// orange buttons, the black panels, the gauges) keep the colours the layout
// gives them; texts on system colours take the palette's matching pair.
// Measured on the rendered pixels: each control is drawn with and without
// its text, and every pixel the text covers must stand out from what lies
// beneath it.

#include "Palettes.h"

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using palettes::contrast;

QString textOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return qobject_cast<const QAbstractButton*>(control)->text();
}

void setTextOf(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else
        qobject_cast<QAbstractButton*>(control)->setText(text);
}

// The weakest contrast between the control's text colour and the pixels
// beneath any part of its text. The colour is read from two full blocks
// drawn in the control's place: a small font's thin strokes may cover no
// pixel fully.
double weakestTextContrast(QWidget& window, QWidget* control)
{
    const QRect area(control->mapTo(&window, QPoint(0, 0)), control->size());
    const auto renderWith = [&](const QString& text) {
        const QString kept = textOf(control);
        setTextOf(control, text);
        const QImage image = window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        setTextOf(control, kept);
        return image;
    };
    const QImage withText = renderWith(textOf(control));
    const QImage beneath = renderWith(QString());
    const QImage blocks = renderWith(QStringLiteral("\u2588\u2588"));

    QRgb textColour = 0;
    double strongest = 0;
    for (int y = 0; y < blocks.height(); ++y)
        for (int x = 0; x < blocks.width(); ++x)
            if (const double ratio = contrast(blocks.pixel(x, y), beneath.pixel(x, y)); ratio > strongest) {
                strongest = ratio;
                textColour = blocks.pixel(x, y);
            }
    double weakest = strongest > 1.0 ? 21.0 : 1.0; // 1: no text drawn at all
    bool drawn = false;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            if (withText.pixel(x, y) != beneath.pixel(x, y)) {
                drawn = true;
                weakest = std::min(weakest, contrast(textColour, beneath.pixel(x, y)));
            }
    return drawn ? weakest : 1.0;
}

using palettes::Scheme;
using palettes::Schemes;

class OnAnyPalette : public ::testing::TestWithParam<Scheme> {
protected:
    void SetUp() override
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(GetParam().palette());
        window = std::make_unique<frmMain>(fake);
        window->Show();
    }
    void TearDown() override
    {
        window.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    platform::FakeServices fake;
    std::unique_ptr<frmMain> window;
};

TEST_P(OnAnyPalette, EveryTextStandsOutFromWhatLiesBeneathIt)
{
    struct Shown {
        int tab;
        const char* name;
    };
    const Shown controls[] = {
        // On the side panel's picture and the orange buttons.
        {0, "Label24"}, {0, "Label22"}, {0, "Label25"}, {0, "Label26"}, {0, "Label23"}, {0, "cmd_sobre"},
        {0, "Command1"},
        // On the black panels and the gauges.
        {0, "Label18"}, {0, "Label21"}, {1, "Label7"}, {1, "Label8"}, {2, "Label1"}, {2, "Label2"},
        {2, "lblLoadMemory"}, {2, "lblLoadCPU"},
        // On system colours.
        {0, "Label19"}, {1, "cmdRefresh"}, {2, "Label6"}, {2, "Label20"},
    };
    for (const Shown& shown : controls) {
        SCOPED_TRACE(shown.name);
        window->SSTab1->setTab(shown.tab);
        auto* control = window->findChild<QWidget*>(QLatin1String(shown.name));
        ASSERT_NE(control, nullptr);
        ASSERT_FALSE(textOf(control).isEmpty());
        // WCAG's level for normal text.
        EXPECT_GE(weakestTextContrast(*window, control), 4.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, OnAnyPalette, ::testing::ValuesIn(Schemes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
