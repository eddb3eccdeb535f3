// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frmMain.h"

#include "platform/toolkit/Accessibility.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/TabbedContainer.h"
#include "platform/toolkit/TitleBar.h"
#include "platform/toolkit/Rounding.h"
#include "platform/toolkit/Twips.h"
#include "shell/ApplicationInfo.h"
#include "shell/WindowColors.h"
#include "shell/WindowPlacement.h"
#include "shell/frm_sobre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QTimer>

// The fixed-size hint gives the window a dialog frame on Windows, with no
// sizing border; other systems take their cue from the fixed size alone.
frmMain::frmMain(platform::SystemServices& services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
    , m_services(services)
    , m_ticker(services, *this)
    , m_tasks(services, *this)
    , m_myComputer(services, *this)
{
    // The size lock runs once the desktop is done with the window.
    m_placement = new WindowPlacement(*this, [this] { Form_Resize(); });
    toolkit::RegisterAccessibleControls();
    // A window of its own to a screen reader, not an anonymous part of one.
    toolkit::SetAccessibleRole(*this, QAccessible::Window);
    buildWindow();
    buildMenus();
    describeForScreenReaders();
    connectHandlers();
    // Before the load sequence, which saves the window's size with its title bar.
    m_drawsOwnTitleBars = !services.DesktopDrawsTitleBars();
    if (m_drawsOwnTitleBars)
        toolkit::TitleBar::Install(*this, toolkit::TitleBar::Buttons::MinimiseAndClose);
    // Both timers run from the window's creation.
    Timer1->start();
    Timer2->start();
    Form_Load();
}

// ---- load, size lock, showing ------------------------------------------

void frmMain::Form_Load()
{
    SavedWidth = toolkit::RoundToInt16(widthTwips());
    SavedHeight = toolkit::RoundToInt16(heightTwips());

    m_ticker.MemPrevY = toolkit::RoundToInt16(picBackRight->height());
    m_ticker.CpuPrevY = toolkit::RoundToInt16(picBackRight->height());

    Timer1->setInterval(500);

    m_ticker.MemColor = colors::Green;
    m_ticker.CpuColor = colors::DarkYellow;

    for (auto [bar, box] : {std::pair{lblBarCPU, picBackCPU}, std::pair{lblBarMemory, picBackMemory}}) {
        bar->setTopTwips(0);
        bar->setLeftTwips(0);
        bar->setHeightTwips(box->heightTwips());
        bar->setWidthTwips(box->widthTwips());
    }

    // Widths are worked out in twips as fractions and only turned into
    // pixels by the list view.
    lstTasks->setColumnWidthTwips(1, float(lstTasks->widthTwips()) / 4.0f);
    lstTasks->setColumnWidthTwips(2, float(lstTasks->widthTwips()) / 6.0f);
    lstTasks->setColumnWidthTwips(3, float(lstTasks->widthTwips()) / 6.0f);
    lstTasks->setColumnWidthTwips(4, float(lstTasks->widthTwips()) / 6.0f);

    m_myComputer.LoadComputerInfo();
    m_ticker.UpdateTicker();
    m_tasks.ListTasks();
}

void frmMain::Show()
{
    SSTab1->setTab(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    show();
}

void frmMain::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Once the window's face is on the screen: neither the first map nor the
    // first paint waits for the theme.
    if (!m_themeIconAsked) {
        m_themeIconAsked = true;
        QTimer::singleShot(0, this, &frmMain::useThemeIcon);
    }
}

void frmMain::useThemeIcon()
{
    // The theme's icon at every size it has, or the built-in picture when the
    // program runs from its build folder. The installed icon is drawn from the
    // same picture, so the window looks no different. The lookup reads and
    // parses the theme's whole index (hicolor's has some 650 folders), which
    // costs more than anything else the window does before its first show.
    setWindowIcon(QIcon::fromTheme(ApplicationInfo::Id(), windowIcon()));
}

frm_sobre* frmMain::aboutWindow() const
{
    return m_about;
}

platform::HWND frmMain::hWnd()
{
    return platform::HWND(winId());
}

// Qt sets the size of the client area and leaves the frame to the window
// manager, so the size the window keeps is that of its client area, with
// the title bar where the window draws its own.
double frmMain::widthTwips() const { return toolkit::PixelsToTwips(width()); }
double frmMain::heightTwips() const { return toolkit::PixelsToTwips(height()); }

void frmMain::Form_Resize()
{
    if (isMinimized())
        return;
    resize(width(), toolkit::TwipsToPixels(SavedHeight));
    resize(toolkit::TwipsToPixels(SavedWidth), height());
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_placement->windowChanged();
}

void frmMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    m_placement->windowChanged();
}

void frmMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A restore from the minimized state lands on the loaded size.
    if (event->type() == QEvent::WindowStateChange)
        m_placement->windowChanged();
    // The window is worked by keyboard as much as by mouse: where the focus
    // is shows from the start, not only once Tab has moved it. Qt sets the
    // flag that styles draw the focus by only when Tab moves the focus, and
    // the window loses it on its way to the screen; it is set again each time
    // the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        setAttribute(Qt::WA_KeyboardFocusChange);
}

// ---- exits, About, always on top ---------------------------------------

void frmMain::closeEvent(QCloseEvent* event)
{
    // Unloading stops the timers; the program ends when its last window is gone.
    Timer1->stop();
    Timer2->stop();
    event->accept();
}

void frmMain::ShowAbout()
{
    if (!m_about) {
        m_about = new frm_sobre();
        if (m_drawsOwnTitleBars)
            toolkit::TitleBar::Install(*m_about, toolkit::TitleBar::Buttons::CloseOnly);
        // Over the window it was asked from, where the user is looking; it
        // stays where the user then puts it while it is open.
        m_about->placeOver(*this);
        m_about->belongTo(*this);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void frmMain::cmd_sobre_Click() { ShowAbout(); }
void frmMain::mnusobre1_Click() { ShowAbout(); }
void frmMain::mnu_sobre2_Click() { ShowAbout(); }

void frmMain::Command1_Click()
{
    close();
}

void frmMain::mnuExit_Click()
{
    close();
    if (m_about)
        m_about->close();
    QCoreApplication::quit();
}

void frmMain::mnuStayOnTop_Click()
{
    mnuStayOnTop->setChecked(!mnuStayOnTop->isChecked());
    const auto insertAfter = platform::HWND(std::int32_t(OnTopState) - 1);
    m_services.SetWindowPos(hWnd(), insertAfter, 0, 0, 0, 0, platform::SWP_NOSIZE | platform::SWP_NOMOVE);
    OnTopState = mnuStayOnTop->isChecked() ? -1 : 0;
}

// ---- refresh scheduling ------------------------------------------------

void frmMain::Timer1_Timer()
{
    m_ticker.UpdateTicker();
}

void frmMain::Timer2_Timer()
{
    // The snapshot is taken on a worker thread; the window answers meanwhile.
    if (taskListMayChange())
        m_tasks.ListTasksInBackground([this] { return taskListMayChange(); });
}

bool frmMain::taskListMayChange() const
{
    // While the task menu is open, its row must not be replaced under it.
    // While another tab is shown nobody sees the list: selecting "Processos"
    // rebuilds it, and its counters sit on that tab too.
    return SSTab1->Tab() == ProcessesTab && !mnuPopupTasks->isVisible();
}

int frmMain::UpdateInterval(int sliderValue)
{
    return (sliderValue + 1) * 100;
}

void frmMain::sldUpdate_Change()
{
    Timer1->setInterval(UpdateInterval(sldUpdate->value()));
}

void frmMain::mnuPause_Click()
{
    if (Timer1->isActive()) {
        mnuPause->setChecked(true);
        Timer1->stop();
    } else {
        mnuPause->setChecked(false);
        Timer1->start();
    }
}

void frmMain::SSTab1_Click(int)
{
    if (SSTab1->Tab() == ProcessesTab)
        m_tasks.ListTasks();
}

void frmMain::cmdRefresh_Click()
{
    m_tasks.ListTasks();
}
