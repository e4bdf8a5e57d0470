/*
 * Parses the typed range, marks it in the active map window and steps through its cells. The
 * marking itself lives in the map window, so FindNext follows whatever range that window has
 * marked and falls back on the field when there is none. m_searched and m_found belong together:
 * the position counts only for the window it was found in.
 */
#include "FindBar.h"

#include "map/MapGrid.h"
#include "map/ValueSearch.h"
#include "ui/MapWnd.h"
#include "util/ValueRangeText.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

// Written in hexadecimal, as the field takes it: 31 to 31 gives "1f", 160 to 175 gives "a0-af".
QString RangeText(const ValueRange& range)
{
    return range.first == range.last
               ? QString::number(range.first, 16)
               : QString("%1-%2").arg(range.first, 0, 16).arg(range.last, 0, 16);
}

} // namespace

CFindBar::CFindBar(std::function<CMapWnd*()> activeMap, std::function<void(const QString&)> tell,
                   QWidget* parent)
    : QToolBar(tr("Find Value"), parent), m_activeMap(std::move(activeMap)),
      m_tell(std::move(tell)), m_field(new QLineEdit)
{
    setObjectName("find");
    setMovable(false);
    auto label = new QLabel(tr("Find &value:"));
    label->setBuddy(m_field);
    m_field->setPlaceholderText(tr("hexadecimal, or a range such as a0-af"));
    m_field->setClearButtonEnabled(true);
    m_field->setMaximumWidth(m_field->fontMetrics().horizontalAdvance("ffffffff-ffffffff") * 2);
    addWidget(label);
    addWidget(m_field);
    // Each button's tip names its key, as the user's language writes keys.
    const auto key = [](const char* portable) {
        return QKeySequence(portable).toString(QKeySequence::NativeText);
    };
    addAction(tr("&Previous"), this, [this] { FindNext(-1); })->setToolTip(key("Shift+F3"));
    addAction(tr("&Next"), this, [this] { FindNext(1); })->setToolTip(key("F3"));
    addAction(tr("Close"), this, [this] { Close(); })->setToolTip(key("Esc"));
    // textEdited reports the user's edits only; text set by the program marks nothing.
    connect(m_field, &QLineEdit::textEdited, this, [this] { MarkTyped(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { FindNext(1); });
    hide();
}

void CFindBar::Open()
{
    show();
    m_field->setFocus();
    m_field->selectAll();
    // The field keeps its text while the bar is hidden, so reopening marks that range again.
    if (!m_field->text().isEmpty()) {
        MarkTyped();
    }
}

void CFindBar::MarkTyped()
{
    CMapWnd* map = m_activeMap();
    if (!map || !map->GetRenderer().GetGrid()) {
        return;
    }
    // A new range starts a new search, so the old position is dropped.
    m_searched = nullptr;
    const std::optional<ValueRange> range = ParseValueRange(m_field->text().toStdString());
    // Set before the range is tested, so that text which is no range clears the previous marking.
    map->SetMarkedValues(range);
    if (!range) {
        if (!m_field->text().trimmed().isEmpty()) {
            m_tell(tr("Type a value in hexadecimal, such as 1f, or a range, such as a0-af."));
        }
        return;
    }
    const std::uint64_t count = CountMatching(*map->GetRenderer().GetGrid(), *range);
    m_tell(count == 0 ? tr("No cell holds %1.").arg(RangeText(*range))
           : count == 1
               ? tr("1 cell holds %1.").arg(RangeText(*range))
               : tr("%1 cells hold %2.")
                     .arg(QLocale().toString(static_cast<qulonglong>(count)), RangeText(*range)));
}

void CFindBar::FindNext(int direction)
{
    CMapWnd* map = m_activeMap();
    if (!map || !map->GetRenderer().GetGrid()) {
        return;
    }
    if (!map->GetMarkedValues()) {
        MarkTyped();
    }
    const std::optional<ValueRange> range = map->GetMarkedValues();
    // Neither the window nor the field gives a range, so the user is taken to the field to type
    // one.
    if (!range) {
        Open();
        return;
    }
    const CMapGrid& grid = *map->GetRenderer().GetGrid();
    // -1 stands for no position yet. m_searched is merely compared, not dereferenced.
    const std::int64_t from = map == m_searched ? m_found : -1;
    const std::optional<std::int64_t> found = FindMatching(grid, *range, from, direction);
    if (!found) {
        m_tell(tr("No cell holds %1.").arg(RangeText(*range)));
        return;
    }
    m_searched = map;
    m_found = *found;
    // Cells are numbered row by row: in a grid 100 wide, cell 250 is column 50 of row 2.
    const int column = static_cast<int>(*found % grid.GetWidth());
    const int row = static_cast<int>(*found / grid.GetWidth());
    map->ShowCell(column, row);
    map->MarkCell(column, row);
}

void CFindBar::Close()
{
    m_tell(QString()); // the count told is of a marking that ends
    if (CMapWnd* map = m_activeMap()) {
        map->SetMarkedValues(std::nullopt);
        map->setFocus();
    }
    hide();
}

void CFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Close();
        event->accept();
        return;
    }
    QToolBar::keyPressEvent(event);
}
