// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer-information module: reads the names, the version record and
// registry values once at startup and fills the information tab.

#include "platform/SystemServices.h"
#include "sysinfo/FixedLengthText.h"

#include <QString>

class frmMain;

class modMyComputer {
public:
    modMyComputer(platform::SystemServices& services, frmMain& form);

    // Fills the value labels of the information tab: names, operating
    // system, registration data and processor.
    void LoadComputerInfo();
    // One registry value as text: a 32-bit number as its decimal text, any
    // other value as its data less one ending NUL; empty text on failure.
    QString GetRegistryValue(platform::HKEY root, const QString& subKey, const QString& valueName);

    // The version record as the last GetVersionExA left it.
    platform::OSVERSIONINFOEX OsInfo;
    // The key that holds the registration data, chosen by the platform id.
    QString RegPath;
    // Serves in turn for the computer name, the user name and the speed.
    FixedLengthText NameBuffer{255};

private:
    platform::SystemServices& m_services;
    frmMain& m_form;
};
