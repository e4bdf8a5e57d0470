/*
 * Draws an icon through a callback at the exact size asked for and keeps each normal picture by
 * size; paint goes through pixmap, which has the style derive the other looks from it.
 */
#include "DrawnIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <utility>

CDrawnIconEngine::CDrawnIconEngine(Draw draw, QList<QSize> sizes)
    : m_draw(std::move(draw)), m_sizes(std::move(sizes))
{
}

QPixmap CDrawnIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State)
{
    if (size.isEmpty()) {
        return QPixmap();
    }
    // A size not seen before gets a null pixmap here, which marks it as still to be drawn.
    QPixmap& drawn = m_drawn[{size.width(), size.height()}];
    if (drawn.isNull()) {
        drawn = QPixmap::fromImage(m_draw(size));
    }
    const QPixmap normal = drawn;
    auto application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (mode == QIcon::Normal || !application) {
        return normal;
    }
    // As Qt's own icons get their looks.
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
    return generated.isNull() ? normal : generated;
}

void CDrawnIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state)
{
    const qreal ratio = painter->device()->devicePixelRatioF();
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    // Set on a copy, so the kept pixmap stays as drawn.
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), drawn);
}

QList<QSize> CDrawnIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return m_sizes;
}

// The clone starts with no pictures kept and draws its own.
QIconEngine* CDrawnIconEngine::clone() const
{
    return new CDrawnIconEngine(m_draw, m_sizes);
}
