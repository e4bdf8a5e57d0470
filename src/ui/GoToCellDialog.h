#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for a cell by its column and row, counted from 0 in decimal as the pointer pane shows them,
// column first. A cell the map does not have is refused in the dialog, which then tells the map's
// size; OK closes it only on a cell of the map.
class CGoToCellDialog : public QDialog
{
    Q_OBJECT

public:
    CGoToCellDialog(int columns, int rows, QWidget* parent = nullptr);

    int GetColumn() const;
    int GetRow() const;

    void accept() override;

private:
    int m_columns;
    int m_rows;
    QLineEdit* m_column;
    QLineEdit* m_row;
    QLabel* m_note;
};
