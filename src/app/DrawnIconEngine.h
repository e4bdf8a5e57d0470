#pragma once

#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <functional>
#include <map>
#include <utility>

// An icon drawn anew for each size it is asked for, in device pixels, so that no picture is
// scaled once drawn: on a screen of 1.5 device pixels to a pixel a 16-pixel icon is drawn at 24
// pixels, not taken from 16 or 32 and smoothed. The disabled, active and selected looks are the
// style's, made from the normal picture as for any icon.
class CDrawnIconEngine : public QIconEngine
{
public:
    // The picture on an image of exactly the size given, transparent where nothing is drawn.
    using Draw = std::function<QImage(const QSize& size)>;

    // The icon lists the sizes given as its own: the window system takes a window's icon at
    // those.
    CDrawnIconEngine(Draw draw, QList<QSize> sizes);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    Draw m_draw;
    QList<QSize> m_sizes;
    // What was drawn, by size: the buttons ask again at every repaint.
    std::map<std::pair<int, int>, QPixmap> m_drawn;
};
