#pragma once

#include "render/DisplayScale.h"
#include "ui/MapWnd.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

// The whole map of a map window reduced to the panel, in the window's mode and palette, with the
// part the window shows outlined. A click or a drag in it moves the window there. The reduced
// picture is drawn again only when the window's picture changes; scrolling only moves the
// outline.
class COverviewPanel : public QWidget
{
    Q_OBJECT

public:
    explicit COverviewPanel(QWidget* parent = nullptr);

    // The window to follow; null shows nothing.
    void SetMapWindow(CMapWnd* map);
    CMapWnd* GetMapWindow() const { return m_map; }

    // The reduced picture as the panel shows it, and at what scale of the mode's own pixels.
    const QImage& GetPicture() const { return m_picture; }
    const CDisplayScale& GetScale() const { return m_scale; }
    // The outline of the part the window shows, in the panel's coordinates.
    QRect GetShownOutline() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Draws the reduced picture again, on the window's threads.
    void Rebuild();
    // Moves the window so that the picture's point under the panel's point is in its middle.
    void MoveMapTo(const QPoint& at);

    QPointer<CMapWnd> m_map;
    QImage m_picture;
    CDisplayScale m_scale;
    bool m_stale = true; // the picture must be drawn again before it is shown
};
