// SPDX-License-Identifier: GPL-3.0-or-later
// The window's construction: every control in its place, the
// menus, and the wiring of each control to its handler. The handlers
// themselves are in frmMain.cpp.
#include "shell/frmMain.h"

#include "platform/toolkit/Accessibility.h"
#include "platform/toolkit/CheckBox.h"
#include "platform/toolkit/ColorDialog.h"
#include "platform/toolkit/FilterStrip.h"
#include "platform/toolkit/Fonts.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/LineControl.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/Notice.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PictureBox.h"
#include "platform/toolkit/Slider.h"
#include "platform/toolkit/TabbedContainer.h"
#include "platform/toolkit/Twips.h"
#include "shell/ApplicationInfo.h"
#include "shell/Artwork.h"
#include "shell/WindowColors.h"
#include "tasks/PriorityTable.h"
#include "tasks/ProcessColumns.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTimer>

#include <algorithm>

using namespace colors;
using toolkit::FontFamily;
using toolkit::TwipsRect;
using toolkit::VbColor;

namespace {

// The client area: 7395 x 5640 twips.
constexpr double ClientWidthTwips = 7395;
constexpr double ClientHeightTwips = 5640;

template <typename Widget>
Widget* placed(Widget* widget, const char* name, double left, double top, double width, double height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(TwipsRect(left, top, width, height));
    return widget;
}

// How one of the window's labels looks; the defaults are the toolkit's.
struct LabelLook {
    VbColor fore = toolkit::SystemButtonText;
    VbColor back = toolkit::SystemButtonFace;
    bool opaque = true;
    Qt::Alignment align = Qt::AlignLeft;
    bool border = false;
};

toolkit::Label* label(QWidget* in, const char* name, double left, double top, double width, double height,
                      const QString& text, const LabelLook& look = {})
{
    auto* made = placed(new toolkit::Label(in), name, left, top, width, height);
    made->setText(text);
    made->setColors(look.fore, look.back, look.opaque);
    made->setAlignment(look.align | Qt::AlignTop);
    made->setSingleBorder(look.border);
    // Every text reads whole whatever face stands in for the named one and
    // however the screen hints it: long processor models and host names,
    // 64-bit address spaces, and captions in a wider face ("Nome do
    // computador:" would lose its colon, "Arquivo de pag...." its start).
    made->setShrinkToFit(true);
    return made;
}

// Frames have no caption: an etched rectangle around their controls.
QFrame* frame(QWidget* in, const char* name, double left, double top, double width, double height)
{
    auto* made = placed(new QFrame(in), name, left, top, width, height);
    made->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // A group of controls to a screen reader, which takes a frame for a window.
    toolkit::SetAccessibleRole(*made, QAccessible::Grouping);
    return made;
}

// The side panel's picture is wider than its frame, and its texts and the
// lines of its "Menu" box reach the frame's edges: they show inside the
// frame's border, which then closes the box on the right. A text keeps its
// place and starts inside the border.
void keepInsideBorder(QFrame& frame)
{
    const QRect inside = frame.contentsRect();
    for (QWidget* control : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = control->geometry();
        if (inside.contains(place))
            continue;
        if (auto* text = qobject_cast<toolkit::Label*>(control))
            text->setContentsMargins(std::max(0, inside.left() - place.left()), 0,
                                     std::max(0, place.right() - inside.right()), 0);
        else
            control->setMask(QRegion((place & inside).translated(-place.topLeft())));
    }
}

toolkit::Panel* panel(QWidget* in, const char* name, double left, double top, double width, double height,
                      VbColor back)
{
    auto* made = placed(new toolkit::Panel(in), name, left, top, width, height);
    made->setBackColor(back);
    return made;
}

toolkit::LineControl* line(QWidget* in, const char* name, double x1, double y1, double x2, double y2)
{
    auto* made = new toolkit::LineControl(in, TwipsRect(x1, y1, 0, 0).topLeft(), TwipsRect(x2, y2, 0, 0).topLeft());
    made->setObjectName(QLatin1String(name));
    return made;
}

// A command button: a push button that never becomes the window's default.
QPushButton* button(QWidget* in, const char* name, double left, double top, double width, double height,
                    const QString& text)
{
    auto* made = placed(new QPushButton(text, in), name, left, top, width, height);
    made->setAutoDefault(false);
    return made;
}

// Styles that draw push buttons from the system's theme (Windows Vista and
// later, macOS) leave the palette's face colour out.
bool drawsThemedButtons(const QStyle* style)
{
    static const QStringList themed{QStringLiteral("windowsvista"), QStringLiteral("windows11"),
                                    QStringLiteral("macos")};
    return themed.contains(style->name(), Qt::CaseInsensitive);
}

// The caption keeps the classic black on a face of the window's own colour,
// whatever text colour the desktop's palette gives buttons; under a themed
// style, Fusion draws the button so that the face keeps its colour.
void paintFace(QPushButton* button, VbColor face)
{
    QPalette colors = button->palette();
    colors.setColor(QPalette::Button, toolkit::ToQColor(face));
    colors.setColor(QPalette::ButtonText, toolkit::ToQColor(Black));
    button->setPalette(colors);
    if (drawsThemedButtons(button->style())) {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        fusion->setParent(button); // a widget does not own the style it is given
        button->setStyle(fusion);
    }
}

toolkit::Slider* slider(toolkit::Panel* in, const char* name, double left, double top, double width, double height,
                        int value)
{
    auto* made = placed(new toolkit::Slider(in->client()), name, left, top, width, height);
    made->setRange(0, 10);
    made->setSingleStep(1);
    made->setPageStep(5);
    made->setTickInterval(1);
    made->setValue(value);
    // The layout's heights (13 and 9 pixels) are lower than a handle and
    // its tick marks.
    made->fitHeight(in->contentsRect().height());
    return made;
}

QCheckBox* checkBox(QWidget* in, const char* name, double left, double top, const QString& caption)
{
    // 195 x 195 twips leave room for the box alone; the caption is cut off.
    // Where a style's box is larger (Fusion's is a pixel more), the check
    // box grows to it, which still leaves the caption no room.
    auto* made = placed(new toolkit::CheckBox(caption, in), name, left, top, 195, 195);
    QStyleOptionButton option;
    option.initFrom(made);
    const QRect box = made->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, made);
    made->resize(made->size().expandedTo(box.size()));
    made->setChecked(true);
    made->setToolTip(QStringLiteral("Mostrar/ocultar"));
    return made;
}

QMenu* menu(QWidget* owner, const char* name, const QString& caption)
{
    auto* made = new QMenu(caption, owner);
    made->setObjectName(QLatin1String(name));
    return made;
}

QAction* separator(QMenu* menu, const char* name)
{
    QAction* made = menu->addSeparator();
    made->setObjectName(QLatin1String(name));
    return made;
}

QAction* entry(QMenu* menu, const char* name, const QString& caption)
{
    QAction* made = menu->addAction(caption);
    made->setObjectName(QLatin1String(name));
    return made;
}

} // namespace

void frmMain::buildWindow()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ApplicationInfo::Title());
    // The built-in picture until the window is first painted; then the
    // installed theme icon, if there is one (see useThemeIcon()).
    setWindowIcon(Artwork::WindowIcon());
    setFont(toolkit::ProgramFont(FontFamily::Dialog, 8.25));
    // Fixed-size hints as well as the size lock: a window manager then offers
    // neither a resize border nor a maximise button, and never shows the
    // window at another size for as long as the lock takes to spring back.
    setFixedSize(toolkit::TwipsToPixels(ClientWidthTwips), toolkit::TwipsToPixels(ClientHeightTwips));

    SSTab1 = new toolkit::TabbedContainer(
        this, {QStringLiteral("Informações do sistema"), QStringLiteral("Processos"), QStringLiteral("Memória")},
        toolkit::TwipsToPixels(300));
    placed(SSTab1, "SSTab1", 0, 0, 7395, 5355);

    Label19 = label(this, "Label19", 0, 5340, 7395, 300,
                    ApplicationInfo::Title() + QStringLiteral(" — versão ") + ApplicationInfo::Version(),
                    {toolkit::SystemTooltipText, toolkit::SystemTooltipBack, true, Qt::AlignHCenter, true});
    Label19->setFont(toolkit::ProgramFont(FontFamily::Verdana, 9.75, true));
    lblNotice = new toolkit::Notice(*Label19);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));

    buildInformationTab(SSTab1->page(0));
    buildProcessesTab(SSTab1->page(ProcessesTab));
    buildMemoryTab(SSTab1->page(2));
}

void frmMain::buildInformationTab(QWidget* tab)
{
    // The side panel: picture, texts and the two buttons.
    Line2 = line(tab, "Line2", 120, 4440, 1920, 4440);
    Frame9 = frame(tab, "Frame9", 120, 360, 1815, 4635);
    Image1 = placed(new QLabel(Frame9), "Image1", 0, 105, 3000, 4500);
    Image1->setPixmap(Artwork::SidePicture());
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The panel's texts and lines lie on the picture, not on a system colour:
    // they keep the classic black (white on the picture's dark band) that the
    // picture is drawn for, whatever the desktop's palette.
    const LabelLook onPicture{Black, toolkit::SystemButtonFace, false, Qt::AlignLeft, false};
    Label24 = label(Frame9, "Label24", 0, 1200, 1815, 255, QStringLiteral("Monitor do"), onPicture);
    Label24->setFont(toolkit::ProgramFont(FontFamily::Dialog, 8.25, true));
    Label22 = label(Frame9, "Label22", 270, 1440, 1335, 210, QStringLiteral("SISTEMA"),
                    {White, toolkit::SystemButtonFace, false, Qt::AlignHCenter, false});
    Label22->setFont(toolkit::ProgramFont(FontFamily::Verdana, 9, true));
    // "Sized to its text": the label grows or shrinks around its caption, keeping its left edge.
    Label22->adjustSize();
    Label25 = label(Frame9, "Label25", 0, 1680, 1815, 255, QStringLiteral("versão %1 ").arg(ApplicationInfo::Version()),
                    {Black, toolkit::SystemButtonFace, false, Qt::AlignRight, false});
    Label25->setFont(toolkit::ProgramFont(FontFamily::Dialog, 8.25, true));
    Label26 = label(Frame9, "Label26", 0, 2040, 1815, 735, QStringLiteral("Memória, processos e dados do computador"),
                    {Black, toolkit::SystemButtonFace, false, Qt::AlignHCenter, false});
    Label26->setFont(toolkit::ProgramFont(FontFamily::Verdana, 9));
    Label26->setWordWrap(true);
    Label23 = label(Frame9, "Label23", 120, 3360, 1695, 255, QStringLiteral("Menu"),
                    {Black, toolkit::SystemButtonFace, false, Qt::AlignHCenter, false});
    Line1 = line(Frame9, "Line1", 120, 3360, 1800, 3360);
    Line3 = line(Frame9, "Line3", 120, 3600, 1800, 3600);
    Line6 = line(Frame9, "Line6", 120, 4080, 1800, 4080);
    Line5 = line(Frame9, "Line5", 1800, 4560, 120, 4560);
    Line4 = line(Frame9, "Line4", 120, 3360, 120, 4560);
    for (toolkit::LineControl* onPicture : {Line1, Line3, Line6, Line5, Line4})
        onPicture->setColor(Black);
    cmd_sobre = button(Frame9, "cmd_sobre", 360, 3720, 1095, 315, QStringLiteral("Sobre"));
    paintFace(cmd_sobre, Orange);
    Command1 = button(Frame9, "Command1", 360, 4200, 1095, 315, QStringLiteral("Sair"));
    paintFace(Command1, Orange);
    keepInsideBorder(*Frame9);

    // The information panels.
    Frame8 = frame(tab, "Frame8", 2040, 360, 5175, 4635);
    Picture9 = panel(Frame8, "Picture9", 120, 240, 4935, 795, Black);
    Picture8 = panel(Frame8, "Picture8", 120, 1080, 4935, 1155, Black);
    Picture7 = panel(Frame8, "Picture7", 120, 2280, 4935, 1095, Black);
    Picture6 = panel(Frame8, "Picture6", 120, 3420, 4935, 1095, Black);

    const LabelLook caption{Green, Black, true, Qt::AlignRight, false};
    const LabelLook value{BrightGreen, Black, false, Qt::AlignLeft, false};
    struct Row {
        toolkit::Panel* in;
        toolkit::Label** captionLabel;
        const char* captionName;
        const char* text;
        double left, top, width;
        toolkit::Label** valueLabel;
        const char* valueName;
        double valueLeft;
    };
    const Row rows[] = {
        {Picture9, &Label18, "Label18", "Nome do computador:", 60, 120, 1575, &lblComputerName, "lblComputerName", 1680},
        {Picture9, &Label17, "Label17", "Nome do usuário:", 310, 420, 1335, &lblUserName, "lblUserName", 1680},
        {Picture8, &Label16, "Label16", "Plataforma:", 60, 180, 1395, &lblOSPlatform, "lblOSPlatform", 1680},
        {Picture8, &Label15, "Label15", " Versão:", 360, 480, 1095, &lblOSVersion, "lblOSVersion", 1680},
        {Picture8, &Label21, "Label21", "Atualização:", 300, 780, 1155, &lblOSUpdate, "lblOSUpdate", 1680},
        {Picture7, &Label14, "Label14", "CPU:", 60, 120, 1395, &lblProcessorMake, "lblProcessorMake", 1620},
        {Picture7, &Label13, "Label13", "Modelo:", 420, 420, 1035, &lblProcessorModel, "lblProcessorModel", 1620},
        {Picture7, &Label12, "Label12", "Velocidade:", 600, 720, 855, &lblProcessorSpeed, "lblProcessorSpeed", 1620},
        {Picture6, &Label11, "Label11", "Registrado para:", 180, 120, 1275, &lblRegisteredUser, "lblRegisteredUser", 1620},
        {Picture6, &Label10, "Label10", "Organização:", 180, 420, 1275, &lblRegisteredOrganization,
         "lblRegisteredOrganization", 1620},
        {Picture6, &Label9, "Label9", "ID do produto:", 360, 720, 1095, &lblProductID, "lblProductID", 1620},
    };
    for (const Row& row : rows) {
        *row.captionLabel = label(row.in->client(), row.captionName, row.left, row.top, row.width, 195,
                                  QString::fromUtf8(row.text), caption);
        *row.valueLabel = label(row.in->client(), row.valueName, row.valueLeft, row.top, 3135, 195, QString(), value);
    }
    Label18->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label21->setOpaque(false);
}

void frmMain::buildProcessesTab(QWidget* tab)
{
    Frame2 = frame(tab, "Frame2", 240, 360, 6915, 3855);
    lstTasks = placed(new toolkit::ListView(Frame2, {QStringLiteral("Processos"), QStringLiteral("Prioridade"),
                                                     QStringLiteral("Identificação"), QStringLiteral("Máxima/carga")}),
                      "lstTasks", 120, 240, 6675, 3495);
    // Priorities sort by rank, not by their English names.
    lstTasks->setColumnRanking(1, tasks::PriorityNamesByRank());
    // The filter takes its room from the rows inside the list's frame, so
    // it covers no row and moves no control.
    picFilter = new toolkit::FilterStrip;
    picFilter->setObjectName(QStringLiteral("picFilter"));
    txtFilter = picFilter->field();
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    lblFilterCount = picFilter->count();
    lblFilterCount->setObjectName(QStringLiteral("lblFilterCount"));
    picFilter->announcement()->setObjectName(QStringLiteral("lblFilterNotice"));
    lstTasks->setStrip(picFilter);
    picFilter->hide();
    // The field comes right after the rows, before their header.
    setTabOrder(lstTasks, txtFilter);
    setTabOrder(txtFilter, lstTasks->header());

    const LabelLook caption{Green, Black, false, Qt::AlignLeft, false};
    const LabelLook figure{BrightGreen, Black, false, Qt::AlignLeft, false};
    Frame3 = frame(tab, "Frame3", 240, 4080, 2415, 915);
    Picture4 = panel(Frame3, "Picture4", 120, 240, 2055, 555, Black);
    Label7 = label(Picture4->client(), "Label7", 180, 180, 915, 195, QStringLiteral("Ativos:"), caption);
    lblProcesses = label(Picture4->client(), "lblProcesses", 1200, 180, 555, 195, QStringLiteral("0"), figure);

    Frame6 = frame(tab, "Frame6", 2640, 4080, 2415, 915);
    Picture5 = panel(Frame6, "Picture5", 180, 240, 2055, 555, Black);
    Label8 = label(Picture5->client(), "Label8", 120, 180, 1155, 195, QStringLiteral("Máxima/carga:"),
                   {Green, Black, true, Qt::AlignLeft, false});
    lblThreads = label(Picture5->client(), "lblThreads", 1320, 180, 555, 195, QStringLiteral("0"), figure);

    Frame7 = frame(tab, "Frame7", 5640, 4080, 1515, 915);
    cmdRefresh = button(Frame7, "cmdRefresh", 240, 360, 1155, 375, QStringLiteral("Atualizar"));

    Timer2 = new QTimer(tab);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(10000);
}

void frmMain::buildMemoryTab(QWidget* tab)
{
    Frame1 = frame(tab, "Frame1", 165, 480, 7155, 1875);
    Picture1 = panel(Frame1, "Picture1", 120, 240, 4035, 1395, Black);
    QWidget* figures = Picture1->client();
    const LabelLook centred{Green, Black, false, Qt::AlignHCenter, false};
    const LabelLook rowCaption{Green, Black, false, Qt::AlignRight, false};
    Label1 = label(figures, "Label1", 1560, 120, 1035, 195, QStringLiteral("Total"), centred);
    Label5 = label(figures, "Label5", 2820, 120, 1035, 195, QStringLiteral("Disponivél"), centred);
    Label2 = label(figures, "Label2", 120, 420, 1275, 195, QStringLiteral("Memória ram"), rowCaption);
    Label3 = label(figures, "Label3", -240, 720, 1635, 195, QStringLiteral("Arquivo de pag...."), rowCaption);
    // Right-aligned, so reaching to the panel's left edge changes nothing on
    // screen, and gives a wider face room for the whole caption.
    Label4 = label(figures, "Label4", 0, 1020, 1395, 195, QStringLiteral("Memória Virtual"), rowCaption);
    // A 64-bit address space takes 15 characters in kilobytes (128 TiB is
    // 137.438.953.472), where the boxes were drawn for 32-bit figures. The
    // virtual row's two boxes take the whole row beside its caption, up to
    // the percentage panel, less a gap after the caption and between the
    // figures: the available one's centred on its column, the total's two
    // pixels left of its column's centre.
    lblTotPhys = label(figures, "lblTotPhys", 1560, 420, 1035, 195, QString(), centred);
    lblTotalPageFile = label(figures, "lblTotalPageFile", 1560, 720, 1035, 195, QString(), centred);
    lblTotalVirtual = label(figures, "lblTotalVirtual", 1455, 1020, 1200, 195, QString(), centred);
    lblAvailPhys = label(figures, "lblAvailPhys", 2820, 420, 1035, 195, QString(), centred);
    lblAvailPageFile = label(figures, "lblAvailPageFile", 2820, 720, 1035, 195, QString(), centred);
    lblAvailVirtual = label(figures, "lblAvailVirtual", 2745, 1020, 1185, 195, QString(), centred);

    Picture3 = panel(Frame1, "Picture3", 4080, 240, 1035, 1395, Black);
    const LabelLook share{BrightGreen, Black, false, Qt::AlignHCenter, false};
    lblPercPhysical = label(Picture3->client(), "lblPercPhysical", 120, 420, 675, 195, QString(), share);
    lblPercPage = label(Picture3->client(), "lblPercPage", 120, 720, 675, 195, QString(), share);
    lblPercVirtual = label(Picture3->client(), "lblPercVirtual", 120, 1020, 675, 195, QString(), share);

    Picture2 = panel(Frame1, "Picture2", 5160, 240, 1875, 1395, toolkit::SystemButtonFace);
    const LabelLook sliderCaption{toolkit::SystemButtonText, toolkit::SystemButtonFace, true, Qt::AlignHCenter, false};
    Label6 = label(Picture2->client(), "Label6", 0, 180, 1815, 195, QStringLiteral("Veloc. de atualização"),
                   sliderCaption);
    sldUpdate = slider(Picture2, "sldUpdate", 60, 420, 1695, 195, 5);
    Label20 = label(Picture2->client(), "Label20", 0, 780, 1815, 195, QStringLiteral("veloc. dos gráficos"),
                    sliderCaption);
    sldStep = slider(Picture2, "sldStep", 60, 1020, 1695, 135, 0);

    Frame4 = frame(tab, "Frame4", 120, 2160, 855, 3015);
    const QFont small = toolkit::ProgramFont(FontFamily::Tahoma, 6.75);
    lblLoadMemory = label(Frame4, "lblLoadMemory", 120, 240, 315, 255, QStringLiteral("100"),
                          {BrightGreen, Black, true, Qt::AlignHCenter, true});
    lblLoadMemory->setFont(small);
    lblLoadCPU = label(Frame4, "lblLoadCPU", 420, 240, 315, 255, QStringLiteral("100"), {Red, Black, true, Qt::AlignHCenter, true});
    lblLoadCPU->setFont(small);
    picBackMemory = panel(Frame4, "picBackMemory", 120, 480, 315, 2115, Black);
    picBackMemory->setToolTip(QStringLiteral("Memória Ram"));
    picBackMemory->setClickableByKeyboard(true);
    lblBarMemory = label(picBackMemory->client(), "lblBarMemory", 60, 1740, 135, 195, QString(), {Green, Green, true});
    picBackCPU = panel(Frame4, "picBackCPU", 420, 480, 315, 2115, Black);
    picBackCPU->setToolTip(QStringLiteral("Processos"));
    picBackCPU->setClickableByKeyboard(true);
    lblBarCPU = label(picBackCPU->client(), "lblBarCPU", 60, 1740, 135, 195, QString(), {Red, Red, true});
    chkShowMemory = checkBox(Frame4, "chkShowMemory", 180, 2640, QStringLiteral("Check2"));
    chkShowCPU = checkBox(Frame4, "chkShowCPU", 480, 2640, QStringLiteral("Check1"));

    Frame5 = frame(tab, "Frame5", 960, 2160, 6375, 3015);
    picBackRight = panel(Frame5, "picBackRight", 180, 240, 5955, 2655, toolkit::SystemButtonText);
    // The strip fills the viewport's inside; it grows and scrolls from there
    // (see memory/GraphOrigin.h).
    picGraph = placed(new toolkit::PictureBox(picBackRight->client()), "picGraph", 0, 0, 5895, 2595);
    picGraph->setBackColor(Black);
    toolkit::SetAccessibleRole(*picGraph, QAccessible::Chart);
    // Focus lets the menu key open the graph menu.
    picGraph->setFocusPolicy(Qt::StrongFocus);
    // Frame1 reaches over the tops of Frame4 and Frame5 and is drawn above them.
    Frame1->raise();

    Timer1 = new QTimer(tab);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    cmmDlg = new toolkit::ColorDialog(this);
    cmmDlg->setObjectName(QStringLiteral("cmmDlg"));
}

void frmMain::buildMenus()
{
    mnuFile = menu(this, "mnuFile", QStringLiteral("File"));
    mnuStayOnTop = entry(mnuFile, "mnuStayOnTop", QStringLiteral("No topo"));
    mnuStayOnTop->setCheckable(true);
    sepf1 = separator(mnuFile, "sepf1");
    mnuExit = entry(mnuFile, "mnuExit", QStringLiteral("Sair"));

    mnuPopupTasks = menu(this, "mnuPopupTasks", QStringLiteral("Popup"));
    // Named, and shown, for the row each right click opens the menu on.
    mnuProcessName = entry(mnuPopupTasks, "mnuProcessName", QString());
    mnuProcessName->setEnabled(false);
    mnuProcessName->setVisible(false);
    sepProcessName = separator(mnuPopupTasks, "sepProcessName");
    sepProcessName->setVisible(false);
    mnuEndProcess = entry(mnuPopupTasks, "mnuEndProcess", QStringLiteral("Finalizar Tarefa"));
    sep1 = separator(mnuPopupTasks, "sep1");
    mnuSetPriority = mnuPopupTasks->addMenu(QStringLiteral("Prioridade"));
    mnuSetPriority->setObjectName(QStringLiteral("mnuSetPriority"));
    const std::array<QString, tasks::PriorityCount> priorityCaptions{
        QStringLiteral("Tempo real"), QStringLiteral("Alta"), QStringLiteral("Normal"), QStringLiteral("Baixa")};
    for (int index = 1; index <= tasks::PriorityCount; ++index) {
        QAction* priority = entry(mnuSetPriority, "mnuPriority", priorityCaptions[index - 1]);
        priority->setProperty("index", index);
        priority->setCheckable(true);
        mnuPriority[std::size_t(index)] = priority;
    }
    aaaa = separator(mnuPopupTasks, "aaaa");
    mnusobre1 = entry(mnuPopupTasks, "mnusobre1", QStringLiteral("Sobre"));

    mnuPopupColumns = menu(this, "mnuPopupColumns", QStringLiteral("Colunas"));
    for (const tasks::OptionalColumnLook& optional : tasks::OptionalColumns()) {
        const int index = int(optional.which) + 1;
        QAction* column = entry(mnuPopupColumns, "mnuColumn", QString::fromUtf8(optional.caption));
        column->setProperty("index", index);
        column->setCheckable(true);
        mnuColumn[std::size_t(index)] = column;
    }

    mnuPopupGraph = menu(this, "mnuPopupGraph", QStringLiteral("Popup"));
    mnuClear = entry(mnuPopupGraph, "mnuClear", QStringLiteral("Limpar Gráfico"));
    sepclear = separator(mnuPopupGraph, "sepclear");
    mnuPause = entry(mnuPopupGraph, "mnuPause", QStringLiteral("Pausar"));
    mnuPause->setCheckable(true);
    asas = separator(mnuPopupGraph, "asas");
    mnu_sobre2 = entry(mnuPopupGraph, "mnu_sobre2", QStringLiteral("Sobre"));
}

void frmMain::connectHandlers()
{
    // Check marks change only through the handlers, not by a click alone.
    QList<QAction*> checkables{mnuStayOnTop, mnuPause};
    for (int index = 1; index <= tasks::PriorityCount; ++index)
        checkables << mnuPriority[std::size_t(index)];
    for (int index = 1; index <= tasks::OptionalColumnCount; ++index)
        checkables << mnuColumn[std::size_t(index)];
    for (QAction* checkable : checkables)
        connect(checkable, &QAction::triggered, checkable, [checkable](bool checked) { checkable->setChecked(!checked); });

    connect(cmd_sobre, &QPushButton::clicked, this, &frmMain::cmd_sobre_Click);
    connect(mnusobre1, &QAction::triggered, this, &frmMain::mnusobre1_Click);
    connect(mnu_sobre2, &QAction::triggered, this, &frmMain::mnu_sobre2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuStayOnTop, &QAction::triggered, this, &frmMain::mnuStayOnTop_Click);

    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &frmMain::Timer2_Timer);
    connect(sldUpdate, &QSlider::valueChanged, this, &frmMain::sldUpdate_Change);
    connect(mnuPause, &QAction::triggered, this, &frmMain::mnuPause_Click);
    connect(SSTab1, &toolkit::TabbedContainer::Click, this, &frmMain::SSTab1_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmMain::cmdRefresh_Click);

    connect(picBackCPU, &toolkit::Panel::clicked, this, [this] { m_ticker.picBackCPU_Click(); });
    connect(picBackMemory, &toolkit::Panel::clicked, this, [this] { m_ticker.picBackMemory_Click(); });
    connect(lblBarMemory, &toolkit::Label::clicked, this, [this] { m_ticker.lblBarMemory_Click(); });
    connect(lblBarCPU, &toolkit::Label::clicked, this, [this] { m_ticker.lblBarCPU_Click(); });
    connect(mnuClear, &QAction::triggered, this, [this] { m_ticker.mnuClear_Click(); });
    connect(picGraph, &toolkit::PictureBox::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                m_ticker.picGraph_MouseDown(button, shift, x, y);
            });

    connect(lstTasks, &toolkit::ListView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                m_tasks.lstTasks_MouseDown(button, shift, x, y);
            });
    connect(lstTasks, &toolkit::ListView::typed, this, [this](const QString& text) { m_tasks.lstTasks_Typed(text); });
    connect(lstTasks, &toolkit::ListView::escapePressed, this, [this] {
        if (lstTasks->filtering())
            m_tasks.CloseFilter();
    });
    connect(txtFilter, &QLineEdit::textChanged, this, [this] { m_tasks.txtFilter_Change(); });
    connect(picFilter, &toolkit::FilterStrip::closeRequested, this, [this] { m_tasks.CloseFilter(); });
    connect(picFilter, &toolkit::FilterStrip::downPressed, this, [this] { m_tasks.txtFilter_Down(); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] { m_tasks.OpenFilter(); });
    connect(lstTasks, &toolkit::ListView::headerMenuRequested, this,
            [this](const QPoint& globalPosition) { m_tasks.lstTasks_HeaderMenu(globalPosition); });
    for (int index = 1; index <= tasks::OptionalColumnCount; ++index)
        connect(mnuColumn[std::size_t(index)], &QAction::triggered, this, [this, index] { m_tasks.mnuColumn_Click(index); });
    connect(mnuEndProcess, &QAction::triggered, this, [this] { m_tasks.mnuEndProcess_Click(); });
    for (int index = 1; index <= tasks::PriorityCount; ++index)
        connect(mnuPriority[std::size_t(index)], &QAction::triggered, this, [this, index] { m_tasks.mnuPriority_Click(index); });
}
