#pragma once
// The list view's column header. The sort arrow sits in a strip of its own
// above the captions, centred on its column, as Windows has drawn it since
// Vista: in a column no wider than its caption, an arrow at the right
// end would cover the caption's last letters.

#include <QHeaderView>

namespace toolkit {

class ListHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ListHeader(QWidget* parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

} // namespace toolkit
