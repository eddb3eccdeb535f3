#include "sysinfo/modMyComputer.h"

#include "shell/frmMain.h"

modMyComputer::modMyComputer(platform::SystemServices& services, frmMain& form)
    : m_services(services)
    , m_form(form)
{
}

void modMyComputer::LoadComputerInfo() {}

QString modMyComputer::GetRegistryValue(platform::HKEY, const QString&, const QString&)
{
    return QString();
}
