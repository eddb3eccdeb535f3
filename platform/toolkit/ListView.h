#pragma once
// A list view in report style: a header with captioned columns whose widths
// are set in twips, rows with a text and sub-items, and the row at a point.

#include <QTreeWidget>

namespace toolkit {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent, const QStringList& columnCaptions);

    double widthTwips() const;
    // column counts from 1, as the column headers do.
    void setColumnWidthTwips(int column, double twips);

    // ListItems.Add: a new last row with text in its first column.
    QTreeWidgetItem* addRow(const QString& text);
    // The row at a point of the rows' area, or nullptr where there is none.
    QTreeWidgetItem* HitTest(int x, int y) const;
    QTreeWidgetItem* SelectedItem() const;

signals:
    // A button went down over the rows' area, at x, y in that area.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace toolkit
