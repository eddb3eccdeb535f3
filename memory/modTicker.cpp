#include "memory/modTicker.h"

#include "shell/frmMain.h"

modTicker::modTicker(platform::SystemServices& services, frmMain& form)
    : m_services(services)
    , m_form(form)
{
}

void modTicker::UpdateTicker() {}

void modTicker::PlotSample(std::int16_t&, std::int16_t&, std::int16_t&, toolkit::VbColor&, QString&) {}

void modTicker::picBackCPU_Click() {}
void modTicker::picBackMemory_Click() {}
void modTicker::lblBarMemory_Click() {}
void modTicker::mnuClear_Click() {}
void modTicker::picGraph_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
