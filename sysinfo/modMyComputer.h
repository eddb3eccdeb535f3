#pragma once
// The computer-information module: reads the names, the version record and
// registry values once at startup and fills the information tab.

#include "platform/SystemServices.h"

#include <QString>

class frmMain;

class modMyComputer {
public:
    modMyComputer(platform::SystemServices& services, frmMain& form);

    void LoadComputerInfo();
    // One registry value as text: a 32-bit number as its decimal text, any
    // other value as its data less one ending NUL; empty text on failure.
    QString GetRegistryValue(platform::HKEY root, const QString& subKey, const QString& valueName);

private:
    platform::SystemServices& m_services;
    frmMain& m_form;
};
