// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window "Informações sobre o sistema": a fixed-size window with
// three tabs and every control of shell/frmMain_Layout.cpp. The modules reach
// the controls through the public members, named after the controls; each control's
// objectName is the same name.

#include "memory/modTicker.h"
#include "platform/SystemServices.h"
#include "sysinfo/modMyComputer.h"
#include "tasks/PriorityTable.h"
#include "tasks/modTasks.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QTimer;
class frm_sobre;
class WindowPlacement;

namespace toolkit {
class ColorDialog;
class FilterStrip;
class Label;
class LineControl;
class ListView;
class Panel;
class PictureBox;
class Notice;
class TabbedContainer;
} // namespace toolkit

class frmMain : public QWidget {
    Q_OBJECT
public:
    // Builds every control in its first state, starts both timers and runs
    // the load sequence. The window is not shown yet: see Show().
    explicit frmMain(platform::SystemServices& services);

    // The index of the "Processos" tab in SSTab1.
    static constexpr int ProcessesTab = 1;

    // Shows the loaded window centred on the screen, on its first tab.
    void Show();

    platform::HWND hWnd();
    // The window's size in twips, as the size lock keeps it.
    double widthTwips() const;
    double heightTwips() const;

    modTicker& Ticker() { return m_ticker; }
    modTasks& Tasks() { return m_tasks; }
    modMyComputer& MyComputer() { return m_myComputer; }
    frm_sobre* aboutWindow() const;

    // Handlers, named by control and event.
    void Form_Load();
    // The size lock: run after each resize, once the desktop is done with the window.
    void Form_Resize();
    void cmd_sobre_Click();
    void mnusobre1_Click();
    void mnu_sobre2_Click();
    void Command1_Click();
    void mnuExit_Click();
    void mnuStayOnTop_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void sldUpdate_Change();
    // The ticker's interval, in milliseconds, at a position of sldUpdate.
    static int UpdateInterval(int sliderValue);
    void mnuPause_Click();
    void SSTab1_Click(int previousTab);
    void cmdRefresh_Click();

    // State of the window.
    std::int16_t SavedWidth = 0;
    std::int16_t SavedHeight = 0;
    std::int16_t OnTopState = 0;

    // ---- controls ------------------------------------------------------
    toolkit::TabbedContainer* SSTab1 = nullptr;
    toolkit::Label* Label19 = nullptr;
    // Over the bottom strip for a few seconds: a command the system refused.
    toolkit::Notice* lblNotice = nullptr;

    // Tab 0: side panel.
    QFrame* Frame9 = nullptr;
    QLabel* Image1 = nullptr;
    toolkit::Label* Label24 = nullptr;
    toolkit::Label* Label22 = nullptr;
    toolkit::Label* Label25 = nullptr;
    toolkit::Label* Label26 = nullptr;
    toolkit::Label* Label23 = nullptr;
    toolkit::LineControl* Line1 = nullptr;
    toolkit::LineControl* Line3 = nullptr;
    toolkit::LineControl* Line6 = nullptr;
    toolkit::LineControl* Line5 = nullptr;
    toolkit::LineControl* Line4 = nullptr;
    QPushButton* cmd_sobre = nullptr;
    QPushButton* Command1 = nullptr;
    toolkit::LineControl* Line2 = nullptr;

    // Tab 0: information panels.
    QFrame* Frame8 = nullptr;
    toolkit::Panel* Picture9 = nullptr;
    toolkit::Panel* Picture8 = nullptr;
    toolkit::Panel* Picture7 = nullptr;
    toolkit::Panel* Picture6 = nullptr;
    toolkit::Label* Label18 = nullptr;
    toolkit::Label* Label17 = nullptr;
    toolkit::Label* Label16 = nullptr;
    toolkit::Label* Label15 = nullptr;
    toolkit::Label* Label21 = nullptr;
    toolkit::Label* Label14 = nullptr;
    toolkit::Label* Label13 = nullptr;
    toolkit::Label* Label12 = nullptr;
    toolkit::Label* Label11 = nullptr;
    toolkit::Label* Label10 = nullptr;
    toolkit::Label* Label9 = nullptr;
    toolkit::Label* lblComputerName = nullptr;
    toolkit::Label* lblUserName = nullptr;
    toolkit::Label* lblOSPlatform = nullptr;
    toolkit::Label* lblOSVersion = nullptr;
    toolkit::Label* lblOSUpdate = nullptr;
    toolkit::Label* lblProcessorMake = nullptr;
    toolkit::Label* lblProcessorModel = nullptr;
    toolkit::Label* lblProcessorSpeed = nullptr;
    toolkit::Label* lblRegisteredUser = nullptr;
    toolkit::Label* lblRegisteredOrganization = nullptr;
    toolkit::Label* lblProductID = nullptr;

    // Tab 1: processes.
    QFrame* Frame2 = nullptr;
    toolkit::ListView* lstTasks = nullptr;
    // Under the list's rows while a filter is typed: the field and how
    // many processes match.
    toolkit::FilterStrip* picFilter = nullptr;
    QLineEdit* txtFilter = nullptr;
    toolkit::Label* lblFilterCount = nullptr;
    QFrame* Frame3 = nullptr;
    toolkit::Panel* Picture4 = nullptr;
    toolkit::Label* Label7 = nullptr;
    toolkit::Label* lblProcesses = nullptr;
    QFrame* Frame6 = nullptr;
    toolkit::Panel* Picture5 = nullptr;
    toolkit::Label* Label8 = nullptr;
    toolkit::Label* lblThreads = nullptr;
    QFrame* Frame7 = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QTimer* Timer2 = nullptr;

    // Tab 2: memory.
    QFrame* Frame1 = nullptr;
    toolkit::Panel* Picture1 = nullptr;
    toolkit::Label* Label1 = nullptr;
    toolkit::Label* Label5 = nullptr;
    toolkit::Label* Label2 = nullptr;
    toolkit::Label* Label3 = nullptr;
    toolkit::Label* Label4 = nullptr;
    toolkit::Label* lblTotPhys = nullptr;
    toolkit::Label* lblTotalPageFile = nullptr;
    toolkit::Label* lblTotalVirtual = nullptr;
    toolkit::Label* lblAvailPhys = nullptr;
    toolkit::Label* lblAvailPageFile = nullptr;
    toolkit::Label* lblAvailVirtual = nullptr;
    toolkit::Panel* Picture3 = nullptr;
    toolkit::Label* lblPercPhysical = nullptr;
    toolkit::Label* lblPercPage = nullptr;
    toolkit::Label* lblPercVirtual = nullptr;
    toolkit::Panel* Picture2 = nullptr;
    toolkit::Label* Label6 = nullptr;
    QSlider* sldUpdate = nullptr;
    toolkit::Label* Label20 = nullptr;
    QSlider* sldStep = nullptr;
    QFrame* Frame4 = nullptr;
    toolkit::Label* lblLoadMemory = nullptr;
    toolkit::Label* lblLoadCPU = nullptr;
    toolkit::Panel* picBackMemory = nullptr;
    toolkit::Label* lblBarMemory = nullptr;
    toolkit::Panel* picBackCPU = nullptr;
    toolkit::Label* lblBarCPU = nullptr;
    QCheckBox* chkShowMemory = nullptr;
    QCheckBox* chkShowCPU = nullptr;
    QFrame* Frame5 = nullptr;
    toolkit::Panel* picBackRight = nullptr;
    toolkit::PictureBox* picGraph = nullptr;
    QTimer* Timer1 = nullptr;
    toolkit::ColorDialog* cmmDlg = nullptr;

    // Menus; none is shown in a menu bar.
    QMenu* mnuFile = nullptr;
    QAction* mnuStayOnTop = nullptr;
    QAction* sepf1 = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuPopupTasks = nullptr;
    // The task menu's first line, inactive: the process the menu is for.
    QAction* mnuProcessName = nullptr;
    QAction* sepProcessName = nullptr;
    QAction* mnuEndProcess = nullptr;
    QAction* sep1 = nullptr;
    QMenu* mnuSetPriority = nullptr;
    std::array<QAction*, tasks::PriorityCount + 1> mnuPriority{}; // indexes 1 to PriorityCount
    QAction* aaaa = nullptr;
    QAction* mnusobre1 = nullptr;
    // The task list header's menu "Colunas": the optional columns.
    QMenu* mnuPopupColumns = nullptr;
    std::array<QAction*, tasks::OptionalColumnCount + 1> mnuColumn{}; // indexes 1 to tasks::OptionalColumnCount
    QMenu* mnuPopupGraph = nullptr;
    QAction* mnuClear = nullptr;
    QAction* sepclear = nullptr;
    QAction* mnuPause = nullptr;
    QAction* asas = nullptr;
    QAction* mnu_sobre2 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildWindow();
    void buildInformationTab(QWidget* tab);
    void buildProcessesTab(QWidget* tab);
    void buildMemoryTab(QWidget* tab);
    void buildMenus();
    // What a screen reader reads for the controls whose picture says more
    // than their text (frmMain_ScreenReader.cpp).
    void describeForScreenReaders();
    void connectHandlers();
    void useThemeIcon();
    // Whether the ten-second rebuild may replace the task list now.
    bool taskListMayChange() const;
    void ShowAbout();

    platform::SystemServices& m_services;
    modTicker m_ticker;
    modTasks m_tasks;
    modMyComputer m_myComputer;
    // The About window is the main window's dialog; it lives on if the main
    // window goes.
    QPointer<frm_sobre> m_about;
    WindowPlacement* m_placement = nullptr;
    bool m_themeIconAsked = false;
    // Where the desktop leaves the title bars to the program, its windows
    // carry one of their own (toolkit::TitleBar).
    bool m_drawsOwnTitleBars = false;
};
