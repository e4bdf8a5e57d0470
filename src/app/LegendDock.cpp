/*
 * Shows the legend model in a table through a sorting proxy and turns clicks into changes of the
 * map window. The model holds the window being followed, so each action asks it for the window and
 * does nothing when there is none. Table rows are in sorted order and must pass through ValueOfRow
 * before they mean a value.
 */
#include "LegendDock.h"

#include "render/Color.h"
#include "ui/LegendModel.h"
#include "ui/MapWnd.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

CLegendDock::CLegendDock(QWidget* parent)
    : QDockWidget(tr("Legend"), parent), m_model(new CLegendModel(this)),
      m_sorted(new QSortFilterProxyModel(this)), m_table(new QTableView(this))
{
    // Its place and whether it shows are kept with the main window's state.
    setObjectName("legend");
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(CLegendModel::kSortRole);
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(CLegendModel::HexColumn, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setAccessibleName(tr("Legend"));
    setWidget(m_table);
    // Must come after setModel, which gives the table the selection model connected here.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { MarkSelected(); });
    connect(m_table, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { PickColour(index.row()); });
}

void CLegendDock::Follow(CMapWnd* map)
{
    m_model->SetMapWindow(map);
}

// Maps the row back through the proxy: sorted by another column, the table's row 0 may be row 5 of
// the model.
std::uint32_t CLegendDock::ValueOfRow(int row) const
{
    return m_model->ValueAt(m_sorted->mapToSource(m_sorted->index(row, 0)).row());
}

void CLegendDock::MarkSelected()
{
    CMapWnd* map = m_model->GetMapWindow();
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // Losing the selection leaves the last marking in place.
    if (!map || rows.isEmpty()) {
        return;
    }
    const std::uint32_t value = ValueOfRow(rows.front().row());
    map->SetMarkedValues(ValueRange{value, value});
}

void CLegendDock::PickColour(int row)
{
    CMapWnd* map = m_model->GetMapWindow();
    if (!map) {
        return;
    }
    const std::uint32_t value = ValueOfRow(row);
    // The palette is read by the value's low byte: 1a3 starts the picker at the colour of entry
    // a3.
    const COLORREF current = map->GetRenderer().GetPalette().GetMain(value & 0xFF);
    const QColor chosen = QColorDialog::getColor(QColor(QRgb(ToPixel(current))), this,
                                                 tr("Colour of %1").arg(value, 0, 16));
    // A cancelled dialog returns an invalid colour.
    if (!chosen.isValid()) {
        return;
    }
    // As Set Color does: the entry, drawn again, from the top-left corner.
    map->SetPaletteColor(value, FromPixel(chosen.rgb()), true);
}
