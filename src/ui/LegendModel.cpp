/*
 * Counts how many cells of a map window's grid hold each value and offers the result to Qt views
 * as a table. SetMapWindow connects to the window, and its signals lead to Recount, which rebuilds
 * the rows inside a model reset. The counts are a snapshot, while data reads the colours from the
 * window's palette at the moment a view asks.
 */
#include "LegendModel.h"

#include "FollowMapWindow.h"
#include "map/MapGrid.h"
#include "render/Color.h"
#include "ui/MapWnd.h"

#include <QColor>
#include <QLocale>

CLegendModel::CLegendModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void CLegendModel::SetMapWindow(CMapWnd* map)
{
    // The connections below are made only when FollowMapWindow returns true; a call it answers
    // with false adds no second set.
    if (!FollowMapWindow(*this, m_map, map)) {
        return;
    }
    if (m_map) {
        // A reload, a new palette or a colour set: the counts or the swatches are others.
        connect(m_map, &CMapWnd::PictureChanged, this, [this] { Recount(); });
        // By then only the QObject is left of the window: nothing of it may be read.
        connect(m_map, &QObject::destroyed, this, [this] {
            // Cleared before Recount, which then takes its null path and leaves the table empty.
            m_map = nullptr;
            Recount();
        });
    }
    Recount();
}

void CLegendModel::Recount()
{
    beginResetModel();
    m_counts.clear();
    m_cells = 0;
    const CMapGrid* grid = m_map ? m_map->GetRenderer().GetGrid() : nullptr;
    // Without a window, a grid or cells, the reset still completes, with no rows and a total of 0.
    if (grid && grid->HasCells()) {
        m_counts = CountValues(*grid);
        // The width is widened first, so the product is computed in 64 bits.
        m_cells = static_cast<std::uint64_t>(grid->GetWidth()) * grid->GetHeight();
    }
    endResetModel();
}

int CLegendModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_counts.size());
}

int CLegendModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CLegendModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || !m_map) {
        return QVariant();
    }
    const ValueCount& count = m_counts[static_cast<std::size_t>(index.row())];
    // 25 cells of 200 give 12.5; a total of 0 gives 0 instead of a division by zero.
    const double share = m_cells > 0 ? 100.0 * static_cast<double>(count.count) / m_cells : 0;
    // Numbers rather than display texts, so that 9 sorts before 10. The share sorts by the count,
    // since every row is divided by the same total.
    if (role == kSortRole) {
        switch (index.column()) {
        case CountColumn:
        case ShareColumn:
            return QVariant::fromValue<qulonglong>(count.count);
        default:
            return QVariant::fromValue<uint>(count.value);
        }
    }
    switch (index.column()) {
    case ColourColumn: {
        // Only the low eight bits choose the palette entry: the value 0x1FF takes entry 255.
        const COLORREF colour = m_map->GetRenderer().GetPalette().GetMain(count.value & 0xFF);
        if (role == Qt::DecorationRole || role == Qt::BackgroundRole) {
            return QColor(QRgb(ToPixel(colour)));
        }
        if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
            // Six hexadecimal digits padded with zeros: a swapped colour of 255 reads 0000ff.
            return tr("colour %1").arg(SwapRedBlue(colour), 6, 16, QChar('0'));
        }
        return QVariant();
    }
    case HexColumn:
        return role == Qt::DisplayRole ? QVariant(QString::number(count.value, 16)) : QVariant();
    case DecimalColumn:
        return role == Qt::DisplayRole ? QVariant(QString::number(count.value)) : QVariant();
    // The value is the map's, written as the map reads it; counts are numbers of the user's
    // locale.
    case CountColumn:
        return role == Qt::DisplayRole
                   ? QVariant(QLocale().toString(static_cast<qulonglong>(count.count)))
                   : QVariant();
    case ShareColumn:
        return role == Qt::DisplayRole ? QVariant(tr("%1 %").arg(QLocale().toString(share, 'f', 2)))
                                       : QVariant();
    }
    return QVariant();
}

QVariant CLegendModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QVariant();
    }
    switch (section) {
    case ColourColumn:
        return tr("Colour");
    case HexColumn:
        return tr("Value");
    case DecimalColumn:
        return tr("Decimal");
    case CountColumn:
        return tr("Cells");
    case ShareColumn:
        return tr("Share");
    }
    return QVariant();
}
