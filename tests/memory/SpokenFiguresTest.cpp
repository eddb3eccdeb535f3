// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads for the memory tab's figures: each says its row
// and column, or what it measures, and the name follows the figure on every
// tick. Nothing on screen changes for it.

#include "MemoryTabFixture.h"

#include "platform/toolkit/Label.h"

#include <QAccessible>
#include <QCheckBox>
#include <QSlider>

namespace {

// Opens the form over a faked system and compares the names and descriptions Qt gives a screen
// reader with whole Portuguese sentences. In the tests of figures, readings go into the fake
// before open(), nextCpuLoad() sets the load that comes next, and tick() brings it to the labels.
// Names are read only after the tick, since they must carry its figures. The other tests need no
// tick: check boxes and sliders have their wording once the form is open.
constexpr platform::ULONGLONG KiB = 1024;

class SpokenFigures : public MemoryTab {
protected:
    // Goes through the accessible interface Qt supplies for the widget, so the test sees what
    // assistive technology would. The widget must not be null, as the interface is used unchecked.
    static QString spoken(QWidget* widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
};

TEST_F(SpokenFigures, EachFigureReadsWithItsRowAndColumn)
{
    WithLocale locale("pt_BR");
    fake.memoryStatus.dwMemoryLoad = 40;
    // The amounts are chosen for exact shares: 12340330 of 24680660 is 50,00%, and 500 of 2000 in
    // the page file is 25,00%. KiB is 64 bits wide, which the product needs: it passes 25 thousand
    // million bytes.
    fake.memoryStatus.dwTotalPhys = 24680660 * KiB;
    fake.memoryStatus.dwAvailPhys = 12340330 * KiB;
    fake.memoryStatus.dwTotalPageFile = 2000 * KiB;
    fake.memoryStatus.dwAvailPageFile = 500 * KiB;
    fake.memoryStatus.dwTotalVirtual = 1000 * KiB;
    fake.memoryStatus.dwAvailVirtual = 1000 * KiB;
    fake.cpuTimes.push_back(cpu); // what the load reads, before any tick
    frmMain& form = open();
    nextCpuLoad(27);
    tick();

    const std::pair<toolkit::Label*, QString> figures[] = {
        {form.lblTotPhys, QStringLiteral("Memória ram, total: 24.680.660 KB")},
        {form.lblAvailPhys, QStringLiteral("Memória ram, disponível: 12.340.330 KB")},
        {form.lblPercPhysical, QStringLiteral("Memória ram, parte disponível: 50,00%")},
        {form.lblTotalPageFile, QStringLiteral("Arquivo de paginação, total: 2.000 KB")},
        {form.lblPercPage, QStringLiteral("Arquivo de paginação, parte disponível: 25,00%")},
        {form.lblAvailVirtual, QStringLiteral("Memória virtual, disponível: 1.000 KB")},
        {form.lblLoadMemory, QStringLiteral("Carga da memória: 40 %")},
        {form.lblLoadCPU, QStringLiteral("Carga da CPU: 27 %")},
    };
    for (const auto& [label, name] : figures)
        EXPECT_EQ(spoken(label), name) << label->objectName().toStdString();
    EXPECT_EQ(form.lblLoadCPU->text(), QStringLiteral("27")) << "the gauge still shows the bare figure";
}

TEST_F(SpokenFigures, TheNameFollowsTheFigureOnEveryTick)
{
    fake.cpuTimes.push_back(cpu);
    frmMain& form = open();
    nextCpuLoad(27);
    tick();
    ASSERT_EQ(spoken(form.lblLoadCPU), QStringLiteral("Carga da CPU: 27 %"));

    // A second load on the same open form: a name set once and then left would still say 27.
    nextCpuLoad(50);
    tick();
    EXPECT_EQ(spoken(form.lblLoadCPU), QStringLiteral("Carga da CPU: 50 %"));
}

TEST_F(SpokenFigures, CheckBoxesReadWhatTheyShowWhileTheirTextsStayAsLaidOut)
{
    frmMain& form = open();
    EXPECT_EQ(spoken(form.chkShowMemory), QStringLiteral("Mostrar a memória no gráfico"));
    EXPECT_EQ(spoken(form.chkShowCPU), QStringLiteral("Mostrar a CPU no gráfico"));
    EXPECT_EQ(form.chkShowCPU->text(), QStringLiteral("Check1"));
    EXPECT_EQ(form.chkShowCPU->toolTip(), QStringLiteral("Mostrar/ocultar"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.chkShowCPU)->text(QAccessible::Description),
              QStringLiteral("Mostrar/ocultar"));
}

TEST_F(SpokenFigures, SlidersDescribeWhatTheirEndsSet)
{
    frmMain& form = open();
    const auto description = [](QWidget* slider) {
        return QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Description);
    };
    // The sentence gives both ends of the range: position 0 is 100 ms, not zero, and position 10
    // is 1100 ms.
    EXPECT_EQ(description(form.sldUpdate),
              QStringLiteral("Uma leitura a cada 100 ms em 0, até uma a cada 1100 ms em 10"));
    EXPECT_EQ(description(form.sldStep), QStringLiteral("O gráfico avança 1 pixel por leitura em 0, até 11 em 10"));
}

} // namespace
