/*
 * The cell is checked only on OK, which reads both fields through the getters that callers use
 * too. A cell on the map closes the dialog; any other leaves it open with the valid ranges in the
 * note and the focus in a wrong field. The getters read the fields as they stand, so their values
 * are known to be on the map only once the dialog was accepted.
 */
#include "GoToCellDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The cell's coordinate as typed, or -1 when it is no number.
int ValueOf(const QLineEdit& edit)
{
    bool ok = false;
    const int value = edit.text().trimmed().toInt(&ok);
    // -1 fails the lower bound in accept(), so an empty field is refused like a column beyond the
    // map.
    return ok ? value : -1;
}

} // namespace

CGoToCellDialog::CGoToCellDialog(int columns, int rows, QWidget* parent)
    : QDialog(parent), m_columns(columns), m_rows(rows), m_column(new QLineEdit),
      m_row(new QLineEdit), m_note(new QLabel)
{
    setWindowTitle(tr("Go to Cell"));
    // Nine digits at most, 999999999, fit an int, so toInt cannot overflow. Spaces around them are
    // let through because ValueOf trims them.
    auto digits = new QRegularExpressionValidator(QRegularExpression("\\s*[0-9]{0,9}\\s*"), this);
    m_column->setValidator(digits);
    m_row->setValidator(digits);
    auto form = new QFormLayout;
    form->addRow(tr("&Column:"), m_column);
    form->addRow(tr("&Row:"), m_row);
    m_note->setText(tr("The map has %1 x %2 cells.").arg(columns).arg(rows));
    m_note->setWordWrap(true);
    // Room for the refusal in two or three lines, so that the dialog need not grow much.
    m_note->setMinimumWidth(m_note->fontMetrics().horizontalAdvance(
        tr("There is no such cell: the map has %1 x %2 cells,").arg(columns).arg(rows)));
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept() is virtual, so this reaches the override below and its check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The widgets were made without a parent; the dialog's layout makes the dialog their owner.
    auto layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_note);
    layout->addWidget(buttons);
    m_column->setFocus();
}

int CGoToCellDialog::GetColumn() const
{
    return ValueOf(*m_column);
}

int CGoToCellDialog::GetRow() const
{
    return ValueOf(*m_row);
}

void CGoToCellDialog::accept()
{
    const int column = GetColumn(), row = GetRow();
    const bool columnOk = column >= 0 && column < m_columns;
    const bool rowOk = row >= 0 && row < m_rows;
    if (columnOk && rowOk) {
        QDialog::accept();
        return;
    }
    m_note->setText(tr("There is no such cell: the map has %1 x %2 cells, columns 0 to %3 and "
                       "rows 0 to %4.")
                        .arg(m_columns)
                        .arg(m_rows)
                        .arg(m_columns - 1)
                        .arg(m_rows - 1));
    adjustSize();
    // With both wrong the column comes first. Its text is selected so that typing replaces it.
    QLineEdit* wrong = columnOk ? m_row : m_column;
    wrong->setFocus();
    wrong->selectAll();
}
