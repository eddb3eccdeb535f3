#pragma once
// A row of a ListView. It keeps its texts itself, so that writing the cells
// of rows just added costs no change notice: the view lays out every row
// again before it shows them. It also orders itself for sorting.

#include <QTreeWidgetItem>

#include <optional>

namespace toolkit {

class ListView;

class ListRow final : public QTreeWidgetItem {
public:
    explicit ListRow(ListView* view);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    // By the view's sort column: by the column's ranking where it has one,
    // else whole numbers by value and before any text, texts in the locale's
    // order; a blank row last in either direction.
    bool operator<(const QTreeWidgetItem& other) const override;

    // Nothing in any cell: the row a list may end with.
    bool isBlank() const;

    // The value a column that sorts by value orders the row by.
    void setSortValue(int column, double value);

private:
    const QString& cell(int column) const;

    ListView* m_view;
    std::optional<double> sortValue(int column) const;

    QList<QString> m_cells;
    QList<std::optional<double>> m_sortValues;
};

} // namespace toolkit
