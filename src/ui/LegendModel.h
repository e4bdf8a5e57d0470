#pragma once

#include "map/ValueSearch.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

class CMapWnd;

// The legend of a map window: one row per value its map holds, with the colour the window's
// palette gives it, the value in hexadecimal and decimal, how many cells hold it and their share
// of all cells. It follows the window's grid and palette.
class CLegendModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        ColourColumn,
        HexColumn,
        DecimalColumn,
        CountColumn,
        ShareColumn,
        ColumnCount,
    };
    // What rows sort by in each column: the value, the count or the share, as numbers.
    static constexpr int kSortRole = Qt::UserRole;

    explicit CLegendModel(QObject* parent = nullptr);

    // The window to follow; null shows no rows.
    void SetMapWindow(CMapWnd* map);
    CMapWnd* GetMapWindow() const { return m_map; }
    // The value of a row.
    std::uint32_t ValueAt(int row) const { return m_counts[static_cast<std::size_t>(row)].value; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // Counts the values again: the window's grid changed.
    void Recount();

    QPointer<CMapWnd> m_map;
    std::vector<ValueCount> m_counts;
    std::uint64_t m_cells = 0;
};
