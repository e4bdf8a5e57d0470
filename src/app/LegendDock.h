#pragma once

#include <QDockWidget>

class CLegendModel;
class CMapWnd;
class QSortFilterProxyModel;
class QTableView;

// View > Legend: the values of the active window's map, with their colours, counts and shares,
// sortable by each. Selecting a row marks its value's cells in the window; a double-click sets
// its palette entry through a colour picker, as Set Color does.
class CLegendDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit CLegendDock(QWidget* parent = nullptr);

    void Follow(CMapWnd* map);
    QTableView* GetTable() const { return m_table; }
    CLegendModel* GetModel() const { return m_model; }

private:
    // The value of a row of the table as it is sorted.
    std::uint32_t ValueOfRow(int row) const;
    void MarkSelected();
    void PickColour(int row);

    CLegendModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QTableView* m_table;
};
