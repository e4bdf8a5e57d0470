#pragma once

#include <QObject>

class QMdiArea;
class QWidget;

// How the document windows of an area are placed and gone through: Cascade, Tile and Arrange
// Icons of the Window menu, and the keys every document window has from its system menu
// (Ctrl+F4 closes it, Ctrl+F6 and Ctrl+Tab go to the next, with Shift the previous).
class CWindowArrangement : public QObject
{
public:
    explicit CWindowArrangement(QMdiArea* area);

    // The document windows' keys, on the window that holds the area.
    void AddKeys(QWidget* owner);

    // Back to front, so that the active window stays in front, furthest down and right.
    void Cascade();
    void Tile();
    // Minimized document windows line up along the bottom of the area, in the order they were
    // made; a full row goes on in the row above.
    void ArrangeIcons();

private:
    // Next is the window behind the active one, which then goes to the back; previous is the
    // window at the back.
    void ActivateNext(bool previous);

    QMdiArea* m_area;
};
