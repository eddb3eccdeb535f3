// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tabbed container whose controls are placed in the container's own
// coordinates, tab row included: one row of tabs that share the width, and
// one page per tab covering the whole container, of which only the selected
// one is visible. Ctrl+Tab and Ctrl+PgDn select the next tab, Ctrl+Shift+Tab
// and Ctrl+PgUp the one before, from anywhere in the window.

#include <QWidget>

#include <vector>

class QTabBar;

namespace toolkit {

class TabbedContainer : public QWidget {
    Q_OBJECT
public:
    TabbedContainer(QWidget* parent, const QStringList& captions, int tabHeightPixels);

    QWidget* page(int tab) const { return m_pages.at(std::size_t(tab)); }
    QTabBar* tabBar() const { return m_tabBar; }
    int Tab() const;
    void setTab(int tab);

signals:
    // The selected tab changed; carries the tab selected before.
    void Click(int previousTab);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showSelectedPage();
    void addSwitchingKeys();
    // Selects the tab step places on, wrapping around at either end.
    void stepTab(int step);

    QTabBar* m_tabBar;
    std::vector<QWidget*> m_pages;
    int m_tabHeight;
    int m_shownTab = 0;
};

} // namespace toolkit
