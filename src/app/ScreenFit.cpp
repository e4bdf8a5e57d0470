#include "ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The screen's available area. At a scale of a fraction it is rounded to whole pixels and may end
// up to half a pixel beyond the screen's; a pixel less is sure to lie on it.
QRect AvailableArea(const QScreen* screen)
{
    QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        area.adjust(0, 0, -1, -1);
    }
    return area;
}

// Watches a window from its first showing until the window manager has framed it, and keeps the
// frame within the screen; a window manager that frames nothing leaves it watching, harmlessly.
class CScreenKeeper : public QObject
{
public:
    CScreenKeeper(QWidget* window, const QSize& wanted)
        : QObject(window), m_window(window), m_wanted(wanted), m_guess(window->size())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move) {
            Keep();
        }
        return false;
    }

private:
    void Keep()
    {
        const QRect inner = m_window->geometry();
        const QRect framed = m_window->frameGeometry();
        const bool framedByNow = framed != inner;
        // The size guessed before the real frame was known, unless something else sized the
        // window since (a -geometry option, a layout kept from the last run), becomes the one
        // for the real frame.
        if (framedByNow && inner.size() == m_guess) {
            const QMargins frame(inner.left() - framed.left(), inner.top() - framed.top(),
                                 framed.right() - inner.right(), framed.bottom() - inner.bottom());
            m_window->resize(FitSize(m_wanted, AvailableArea(m_window->screen()), frame));
        }
        MoveWithinScreen(m_window);
        if (framedByNow) {
            m_window->removeEventFilter(this);
            deleteLater();
        }
    }

    QWidget* m_window;
    QSize m_wanted;
    QSize m_guess;
};

} // namespace

QSize FitSize(const QSize& wanted, const QRect& available, const QMargins& frame)
{
    const QSize room = available.marginsRemoved(frame).size();
    return wanted.boundedTo(room).expandedTo(QSize(1, 1));
}

QRect FitPlace(const QRect& framed, const QRect& available)
{
    QRect place(framed.topLeft(), framed.size().boundedTo(available.size()));
    place.moveLeft(
        std::clamp(place.left(), available.left(), available.right() + 1 - place.width()));
    place.moveTop(
        std::clamp(place.top(), available.top(), available.bottom() + 1 - place.height()));
    return place;
}

void MoveWithinScreen(QWidget* window)
{
    const QRect framed = window->frameGeometry();
    const QRect place = FitPlace(framed, AvailableArea(window->screen()));
    if (place.size() != framed.size()) {
        window->resize(window->size() - (framed.size() - place.size()));
    }
    if (place.topLeft() != framed.topLeft()) {
        window->move(place.topLeft());
    }
}

void KeepWithinScreen(QWidget* window, const QSize& wanted)
{
    // Until it is shown, the frame is the window manager's secret: about a caption and a border.
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const QMargins likelyFrame(border, caption + border, border, border);
    window->resize(FitSize(wanted, AvailableArea(window->screen()), likelyFrame));
    new CScreenKeeper(window, wanted);
}
