// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list view's column header. The sort arrow sits in a strip of its own
// above the captions, centred on its column, as Windows has drawn it since
// Vista: in a column no wider than its caption, an arrow at the right
// end would cover the caption's last letters.
//
// The header takes the focus from the keyboard (Tab), never from a click,
// which sorts. With the focus one column is marked: Left, Right, Home and
// End move the mark, Enter and Space click the marked column, and the menu
// key and Shift+F10 ask for the header's menu under it, as a right click
// does under the mouse.

#include <QHeaderView>

#include <vector>

namespace toolkit {

class ListHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ListHeader(QWidget* parent);

    // The column (logical index) the keyboard marks; -1 when none is shown.
    int markedSection() const;
    // The font a column's caption is drawn in: the header's own, or the
    // largest smaller size at which the whole caption fits its section.
    QFont captionFont(int logicalIndex) const;

signals:
    void menuRequested(const QPoint& globalPosition);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The shown column nearest to visual place from, going by step.
    int shownSectionFrom(int visual, int step) const;
    void mark(int logicalIndex);
    void requestMenuAtMark();

    int m_marked = -1;

    // The font found for each column's caption, kept until the caption, its
    // room or the header's font changes: a section's paint asks twice, and
    // every repaint of the header asks again.
    struct FittedCaption {
        QString text;
        int width = -1;
        QFont font;
        QFont fitted;
    };
    mutable std::vector<FittedCaption> m_fitted;
};

} // namespace toolkit
