// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/TabbedContainer.h"

#include "platform/toolkit/Accessibility.h"

#include <QAccessible>
#include <QFrame>
#include <QShortcut>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace toolkit {

namespace {

// Tabs share the container's width equally and keep the height they are given.
class EvenTabBar : public QTabBar {
public:
    EvenTabBar(QWidget* parent, int tabHeight)
        : QTabBar(parent)
        , m_tabHeight(tabHeight)
    {
        setExpanding(true);
        setDrawBase(false);
        setElideMode(Qt::ElideNone);
        setUsesScrollButtons(false);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        const int tabs = qMax(1, count());
        const int width = this->width() / tabs + (index < this->width() % tabs ? 1 : 0);
        return QSize(width, m_tabHeight);
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    // The row taking the focus is announced, once Qt has announced the row
    // itself, as its current tab taking it, as a change of tab is: a screen
    // reader then says which tab is selected.
    void focusInEvent(QFocusEvent* event) override
    {
        QTabBar::focusInEvent(event);
        if (QAccessible::isActive())
            QMetaObject::invokeMethod(this, &EvenTabBar::announceCurrentTab, Qt::QueuedConnection);
    }

private:
    void announceCurrentTab()
    {
        if (!hasFocus() || currentIndex() < 0)
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentIndex());
        QAccessible::updateAccessibility(&focus);
    }

    int m_tabHeight;
};

} // namespace

TabbedContainer::TabbedContainer(QWidget* parent, const QStringList& captions, int tabHeightPixels)
    : QWidget(parent)
    , m_tabBar(new EvenTabBar(this, tabHeightPixels))
    , m_tabHeight(tabHeightPixels)
{
    for (const QString& caption : captions) {
        m_tabBar->addTab(caption);
        auto* page = new QFrame(this);
        page->setObjectName(QStringLiteral("tab%1").arg(m_pages.size()));
        // A screen reader reads the page as a group named after its tab.
        SetAccessibleRole(*page, QAccessible::Grouping);
        page->setAccessibleName(caption);
        m_pages.push_back(page);
    }
    // A screen reader reads the row by the name the window gives it.
    SetAccessibleRole(*m_tabBar, QAccessible::PageTabList);
    m_tabBar->raise();
    // Read as a group: the tab row first, then the page shown.
    SetAccessibleRole(*this, QAccessible::Grouping);
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int) {
        const int previous = m_shownTab;
        showSelectedPage();
        emit Click(previous);
    });
    showSelectedPage();
    addSwitchingKeys();
}

void TabbedContainer::addSwitchingKeys()
{
    // Window-wide, so that a focused list or slider, which takes PgDn and
    // PgUp itself, does not keep the keys from the tabs.
    auto* next = new QShortcut(this);
    next->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    connect(next, &QShortcut::activated, this, [this] { stepTab(+1); });
    auto* previous = new QShortcut(this);
    // Ctrl+Shift+Tab reaches the shortcuts in whichever form the platform
    // makes of it: X11 and Wayland turn Shift+Tab into Backtab and count the
    // Shift as used up by it (Ctrl+Backtab), others keep the Tab with its
    // Shift, or report Backtab with the Shift still held.
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    connect(previous, &QShortcut::activated, this, [this] { stepTab(-1); });
    // One key press can match more than one of those forms (X11 offers the
    // key both with and without its Shift); every match is this shortcut's.
    connect(previous, &QShortcut::activatedAmbiguously, this, [this] { stepTab(-1); });
}

void TabbedContainer::stepTab(int step)
{
    const int tabs = m_tabBar->count();
    if (tabs > 0)
        setTab((Tab() + step + tabs) % tabs);
}

int TabbedContainer::Tab() const
{
    return m_tabBar->currentIndex();
}

void TabbedContainer::setTab(int tab)
{
    m_tabBar->setCurrentIndex(tab);
}

void TabbedContainer::showSelectedPage()
{
    m_shownTab = m_tabBar->currentIndex();
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(int(i) == m_shownTab);
}

// The frame around the pages, below the tab row; the pages let it show through.
void TabbedContainer::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, m_tabHeight - 1, width(), height() - m_tabHeight + 1);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarRect = m_tabBar->geometry();
    frame.tabBarSize = m_tabBar->size();
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TabbedContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_tabBar->setGeometry(0, 0, width(), m_tabHeight);
    for (QWidget* page : m_pages) {
        page->setGeometry(0, 0, width(), height());
        page->lower();
    }
}

} // namespace toolkit
