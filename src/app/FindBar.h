#pragma once

#include "map/ValueRange.h"

#include <QToolBar>

#include <cstdint>
#include <functional>
#include <optional>

class CMapWnd;
class QLineEdit;

// Edit > Find Value: a bar that takes a value or a range in hexadecimal and marks its cells in
// the active window; F3 and Shift+F3 go to the next and the previous such cell in row order, and
// the status bar says how many cells match. Esc closes it and ends the marking.
class CFindBar : public QToolBar
{
    Q_OBJECT

public:
    // activeMap gives the active document window's map window, or null; tell puts a line on the
    // status bar.
    CFindBar(std::function<CMapWnd*()> activeMap, std::function<void(const QString&)> tell,
             QWidget* parent = nullptr);

    // Shows the bar with the keyboard in its field.
    void Open();
    // Scrolls the active window to the next (direction > 0) or previous cell of the range it
    // marks, or of the range typed, and outlines it for a moment.
    void FindNext(int direction);
    QLineEdit* GetField() const { return m_field; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Marks the cells of what is typed in the active window, and tells how many there are.
    void MarkTyped();
    void Close();

    std::function<CMapWnd*()> m_activeMap;
    std::function<void(const QString&)> m_tell;
    QLineEdit* m_field;
    // Where the last search stopped, in the window it searched.
    CMapWnd* m_searched = nullptr;
    std::int64_t m_found = -1;
};
