// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window on scripted services, with the "Memória" tab shown and the
// timers stopped, so that each test decides when a tick happens.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QLocale>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// Sets the program's locale for one test and puts the old one back.
class WithLocale {
public:
    explicit WithLocale(const char* name) { QLocale::setDefault(QLocale(QLatin1String(name))); }
    ~WithLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

class MemoryTab : public ::testing::Test {
protected:
    // Opens the window; script the fake before, for what the load reads.
    frmMain& open()
    {
        window = std::make_unique<frmMain>(fake);
        window->Timer1->stop();
        window->Timer2->stop();
        window->Show();
        window->SSTab1->setTab(2);
        return *window;
    }

    modTicker& ticker() { return window->Ticker(); }
    void tick() { ticker().UpdateTicker(); }

    // Scripts the CPU times so that the next reading (and any after it)
    // shows load per cent since the one before.
    void nextCpuLoad(int load)
    {
        cpu.idle += ULONGLONG(100 - load);
        cpu.kernel += ULONGLONG(100 - load);
        cpu.user += ULONGLONG(load);
        fake.cpuTimes = {cpu};
    }

    using ULONGLONG = platform::ULONGLONG;
    platform::FakeServices fake;
    platform::FakeCpuTimes cpu{1000, 1500, 2000};
    std::unique_ptr<frmMain> window;
};
