// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/modTicker.h"

#include "memory/GraphOrigin.h"
#include "platform/toolkit/ColorDialog.h"
#include "platform/toolkit/DoEvents.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/NumberFormat.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PictureBox.h"
#include "platform/toolkit/RepaintBatch.h"
#include "platform/toolkit/Rounding.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QMenu>
#include <QSlider>

namespace {

// The available share of a row, from the two figures as shown. A total of 0
// shows 0 rather than a number that is not one.
void ShowShare(toolkit::Label& share, const toolkit::Label& available, const toolkit::Label& total)
{
    const double availableKb = toolkit::ParseNumber(available.text());
    const double totalKb = toolkit::ParseNumber(total.text());
    const double percent = totalKb != 0.0 ? availableKb / totalKb * 100.0 : 0.0;
    share.setText(toolkit::Format(percent, toolkit::NumberPattern::TwoDecimals) + QLatin1Char('%'));
}

} // namespace

modTicker::modTicker(platform::SystemServices& services, frmMain& form)
    : m_services(services)
    , m_form(form)
{
}

void modTicker::UpdateTicker()
{
    {
        // The yields of the traces run waiting events but show nothing: what
        // the tick changed reaches the screen at its last yield, in one paint.
        const toolkit::RepaintBatch oneRepaint(m_form);
        ShowMemoryFigures();
        SampleCpuLoad();

        KeepGraphCoordinatesSmall(*m_form.picGraph, CpuPrevX, MemPrevX);
        if (m_form.chkShowCPU->checkState() != Qt::Unchecked)
            ShowGauge(*m_form.picBackCPU, *m_form.lblBarCPU, *m_form.lblLoadCPU, CpuLoad, CpuPrevX, CpuPrevY,
                      CpuColor, QStringLiteral("P"));
        if (m_form.chkShowMemory->checkState() != Qt::Unchecked)
            ShowGauge(*m_form.picBackMemory, *m_form.lblBarMemory, *m_form.lblLoadMemory, MemLoad, MemPrevX,
                      MemPrevY, MemColor, QStringLiteral("M"));
    }
    toolkit::DoEvents();
}

void modTicker::ShowMemoryFigures()
{
    m_services.GlobalMemoryStatus(MemStatus);

    m_form.lblTotalPageFile->setText(toolkit::KilobyteText(MemStatus.dwTotalPageFile));
    m_form.lblTotalVirtual->setText(toolkit::KilobyteText(MemStatus.dwTotalVirtual));
    m_form.lblTotPhys->setText(toolkit::KilobyteText(MemStatus.dwTotalPhys));
    m_form.lblAvailPageFile->setText(toolkit::KilobyteText(MemStatus.dwAvailPageFile));
    m_form.lblAvailPhys->setText(toolkit::KilobyteText(MemStatus.dwAvailPhys));
    m_form.lblAvailVirtual->setText(toolkit::KilobyteText(MemStatus.dwAvailVirtual));

    // The shares are worked out from the whole kilobytes just shown.
    ShowShare(*m_form.lblPercPage, *m_form.lblAvailPageFile, *m_form.lblTotalPageFile);
    ShowShare(*m_form.lblPercVirtual, *m_form.lblAvailVirtual, *m_form.lblTotalVirtual);
    ShowShare(*m_form.lblPercPhysical, *m_form.lblAvailPhys, *m_form.lblTotPhys);

    if (MemStatus.dwMemoryLoad != 0) {
        MemLoad = std::int16_t(MemStatus.dwMemoryLoad);
        return;
    }
    const double total = toolkit::ParseNumber(m_form.lblTotPhys->text());
    const double available = toolkit::ParseNumber(m_form.lblAvailPhys->text());
    MemLoad = total != 0.0 ? std::int16_t(100 - toolkit::RoundToInt16(available / total * 100.0)) : 0;
}

void modTicker::SampleCpuLoad()
{
    platform::FILETIME idle, kernel, user;
    // A failed reading keeps the last load.
    if (m_services.GetSystemTimes(idle, kernel, user))
        CpuLoad = m_cpuSampler.Take({idle.ticks, kernel.ticks, user.ticks});
}

void modTicker::ShowGauge(toolkit::Panel& box, toolkit::Label& bar, toolkit::Label& value, std::int16_t& load,
                          std::int16_t& lastX, std::int16_t& lastY, toolkit::VbColor& color, QString tag)
{
    bar.setHeightTwips(float(load) * float(box.heightTwips()) / 100.0f);
    // The bar stands on the box's bottom at the height it actually took.
    bar.setTopTwips(box.heightTwips() - bar.heightTwips());
    value.setText(toolkit::PlainDecimal(load));
    PlotSample(lastX, lastY, load, color, tag);
}

void modTicker::PlotSample(std::int16_t& lastX, std::int16_t& lastY, std::int16_t& load, toolkit::VbColor& color,
                           QString& tag)
{
    toolkit::PictureBox& strip = *m_form.picGraph;
    const std::int16_t step = GraphStep(m_form.sldStep->value());
    const std::int32_t plotX = std::int16_t(lastX + step);
    const std::int32_t plotY
        = toolkit::RoundToInt32(strip.ScaleHeight() - double(load) / 100.0 * strip.ScaleHeight());

    // Near the right end: one step wider and one step further left, so the
    // right end stays at the viewport's right edge (see GraphOrigin.h).
    if (plotX > strip.ScaleWidth() - GraphScrollMargin) {
        strip.resize(strip.width() + step, strip.height());
        strip.move(strip.x() - step, strip.y());
    }
    strip.Line(plotX, plotY, lastX, lastY, color);

    if (tag == QLatin1String("M")) {
        MemPrevX = std::int16_t(plotX);
        MemPrevY = toolkit::RoundToInt16(plotY);
    } else {
        CpuPrevX = std::int16_t(plotX);
        CpuPrevY = toolkit::RoundToInt16(plotY);
    }
    toolkit::DoEvents();
}

std::int16_t modTicker::GraphStep(int sliderValue)
{
    return std::int16_t(sliderValue + 1);
}

void modTicker::picBackCPU_Click()
{
    ChooseColor(QStringLiteral("CPU cor"), CpuColor, *m_form.lblLoadCPU, *m_form.lblBarCPU);
}

void modTicker::picBackMemory_Click()
{
    ChooseColor(QStringLiteral("Cor da Memória"), MemColor, *m_form.lblLoadMemory, *m_form.lblBarMemory);
}

void modTicker::lblBarMemory_Click() { picBackMemory_Click(); }

// With a real CPU load the bar covers most of its box, so it answers a click
// as the box does.
void modTicker::lblBarCPU_Click() { picBackCPU_Click(); }

void modTicker::ChooseColor(const QString& title, toolkit::VbColor& color, toolkit::Label& value, toolkit::Label& bar)
{
    toolkit::ColorDialog& dialog = *m_form.cmmDlg;
    dialog.DialogTitle = title;
    dialog.Flags = toolkit::cdlCCRGBInit | toolkit::cdlCCFullOpen;
    dialog.Color = color;
    dialog.CancelError = true;
    try {
        dialog.ShowColor();
    } catch (const toolkit::DialogCancelled&) {
        return;
    }
    color = dialog.Color;
    value.setForeColor(color);
    bar.setBackColor(color);
}

void modTicker::mnuClear_Click()
{
    MemPrevX = 0;
    CpuPrevX = 0;
    toolkit::PictureBox& strip = *m_form.picGraph;
    strip.Cls();
    strip.resize(m_form.picBackRight->width(), strip.height());
    strip.move(0, strip.y());
}

void modTicker::picGraph_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (button == Qt::RightButton)
        m_form.mnuPopupGraph->popup(m_form.picGraph->mapToGlobal(QPoint(x, y)));
}
