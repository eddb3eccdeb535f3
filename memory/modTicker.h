// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticker module: on every tick it samples the memory status and the CPU
// times, writes the memory figures, moves the two load gauges and extends
// their traces in the scrolling graph. It owns the loads, the gauge colours
// and the trace positions for the whole run.

#include "memory/CpuLoadSampler.h"
#include "platform/SystemServices.h"
#include "platform/toolkit/VbColor.h"

#include <QString>

#include <cstdint>

class frmMain;

namespace toolkit {
class Label;
class Panel;
} // namespace toolkit

class modTicker {
public:
    modTicker(platform::SystemServices& services, frmMain& form);

    // One tick: memory figures, CPU sample, gauges, traces, one yield.
    void UpdateTicker();
    // Draws one segment of a trace and stores its new last point into the
    // trace that tag names ("M" the memory trace, anything else the CPU's).
    void PlotSample(std::int16_t& lastX, std::int16_t& lastY, std::int16_t& load,
                    toolkit::VbColor& color, QString& tag);
    // How far, in pixels, a trace advances per sample at a position of the
    // graph-speed slider (sldStep).
    static std::int16_t GraphStep(int sliderValue);

    // Handlers of the memory tab's controls.
    void picBackCPU_Click();
    void picBackMemory_Click();
    void lblBarMemory_Click();
    void lblBarCPU_Click();
    void mnuClear_Click();
    void picGraph_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    platform::MEMORYSTATUS MemStatus;
    std::int16_t MemLoad = 0;
    std::int16_t CpuLoad = 0;
    toolkit::VbColor MemColor = 0;
    toolkit::VbColor CpuColor = 0;
    std::int16_t CpuPrevX = 0;
    std::int16_t CpuPrevY = 0;
    std::int16_t MemPrevX = 0;
    std::int16_t MemPrevY = 0;

private:
    void ShowMemoryFigures();
    void SampleCpuLoad();
    // Moves a gauge's bar and value to load and extends its trace.
    void ShowGauge(toolkit::Panel& box, toolkit::Label& bar, toolkit::Label& value, std::int16_t& load,
                   std::int16_t& lastX, std::int16_t& lastY, toolkit::VbColor& color, QString tag);
    // The colour dialog of a gauge; cancelling it changes nothing.
    void ChooseColor(const QString& title, toolkit::VbColor& color, toolkit::Label& value, toolkit::Label& bar);

    platform::SystemServices& m_services;
    frmMain& m_form;
    CpuLoadSampler m_cpuSampler;
};
