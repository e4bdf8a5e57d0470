#include "ui/MapWnd.h"

#include "map/MapGrid.h"
#include "render/MemCanvas.h"
#include "render/ScaledPicture.h"
#include "support/CaseName.h"
#include "support/MapFixtures.h"
#include "support/MapWindowPixels.h"
#include "support/TempDir.h"
#include "util/WorkerPool.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr Pixel kBackground = ToPixel(kBackgroundColor);

enum class Axis
{
    Horizontal,
    Vertical
};

const CScrollBarModel& Model(const CMapWnd& wnd, Axis axis)
{
    return axis == Axis::Horizontal ? wnd.GetHorizontalModel() : wnd.GetVerticalModel();
}

QScrollBar* Bar(CMapWnd& wnd, Axis axis)
{
    return axis == Axis::Horizontal ? wnd.horizontalScrollBar() : wnd.verticalScrollBar();
}

void Scroll(CMapWnd& wnd, Axis axis, ScrollCode code, int track = 0)
{
    if (axis == Axis::Horizontal) {
        wnd.OnHScroll(code, track);
    } else {
        wnd.OnVScroll(code, track);
    }
}

class MapWndTest : public ::testing::Test
{
protected:
    // Shows the window at the size; the client area is what the frame and the bars leave.
    void Show(int width, int height)
    {
        m_wnd.resize(width, height);
        m_wnd.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_wnd));
        QApplication::processEvents();
    }

    void Attach(int gridWidth, int gridHeight, int mode = kDefaultViewMode)
    {
        m_grid = MakeGrid(gridWidth, gridHeight);
        m_wnd.SetViewMode(mode);
        m_wnd.AttachMap(m_grid.get());
        QApplication::processEvents();
    }

    // Scrolled away from the corner, painted (so the flag is clear) and a map pixel poked.
    void ScrollPaintAndPoke(int u, int v)
    {
        m_wnd.OnHScroll(ScrollCode::ThumbTrack, u);
        m_wnd.OnVScroll(ScrollCode::ThumbTrack, v);
        QApplication::processEvents();
        ASSERT_EQ(m_wnd.GetHorizontalModel().GetPos(), u);
        ASSERT_EQ(m_wnd.GetVerticalModel().GetPos(), v);
        ASSERT_FALSE(m_wnd.IsDirty());
        PokeMapPixel(m_wnd, 0, 0, kPoke);
    }

    void ExpectUntouched(int u, int v)
    {
        EXPECT_EQ(MapPixel(m_wnd, 0, 0), kPoke) << "the map was rendered again";
        EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), u);
        EXPECT_EQ(m_wnd.GetVerticalModel().GetPos(), v);
        EXPECT_FALSE(m_wnd.IsDirty());
    }

    void ExpectRenderedAtOrigin()
    {
        EXPECT_NE(MapPixel(m_wnd, 0, 0), kPoke) << "the map was not rendered";
        EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), 0);
        EXPECT_EQ(m_wnd.GetVerticalModel().GetPos(), 0);
        EXPECT_TRUE(m_wnd.IsDirty());
        QApplication::processEvents();
        EXPECT_FALSE(m_wnd.IsDirty()) << "no repaint followed";
        EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
    }

    // Each page is the client size, each bar shows exactly when its page fits in its range, and
    // the picture fills the client area.
    void ExpectFitsTheClientArea()
    {
        const QSize client = m_wnd.viewport()->size();
        for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            const CScrollBarModel& model = Model(m_wnd, axis);
            const int page = axis == Axis::Horizontal ? client.width() : client.height();
            EXPECT_EQ(model.GetPage(), page);
            EXPECT_EQ(model.IsVisible(), page <= model.GetMax());
            EXPECT_EQ(Bar(m_wnd, axis)->isVisible(), model.IsVisible());
        }
        EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
    }

    std::unique_ptr<CMapGrid> m_grid;
    CMapWnd m_wnd;
};

TEST_F(MapWndTest, AttachRendersFromTheOriginWithRangesOfTheSurface)
{
    Show(300, 200);
    Attach(400, 300); // 800 x 600 in "2x2"
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const CScrollBarModel& model = Model(m_wnd, axis);
        EXPECT_EQ(model.GetMin(), 0);
        EXPECT_EQ(model.GetMax(), axis == Axis::Horizontal ? 800 : 600);
        EXPECT_EQ(model.GetPos(), 0);
        EXPECT_TRUE(Bar(m_wnd, axis)->isVisible());
        EXPECT_EQ(Bar(m_wnd, axis)->maximum(), model.GetMaxPos());
    }
    const QSize client = m_wnd.viewport()->size();
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetPage(), client.width());
    EXPECT_EQ(m_wnd.GetVerticalModel().GetPage(), client.height());
    EXPECT_EQ(MapPixel(m_wnd, 10, 1), ToPixel(m_wnd.GetRenderer().GetPalette().GetMain(5)));
    EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
}

// Sizes of the window around an 800 x 600 map, some of which show only one bar.
class MapWndSizes : public MapWndTest, public ::testing::WithParamInterface<QSize>
{
};

TEST_P(MapWndSizes, PagesAndScreenFollowTheClientArea)
{
    Show(300, 200);
    Attach(400, 300);
    m_wnd.resize(GetParam());
    QApplication::processEvents();
    ExpectFitsTheClientArea();
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapWndSizes,
                         ::testing::Values(QSize(500, 400), QSize(900, 300), QSize(300, 700),
                                           QSize(900, 700), QSize(802, 602), QSize(802, 700),
                                           QSize(810, 610)));

// A window resized until the 800 x 600 map is a few pixels smaller than the client area both
// ways, though larger than what is left beside a bar: it fits with both bars as well as with
// neither, and the bars shown before the resize decide.
struct EdgeCase
{
    const char* name;
    int startWidth, startHeight; // client area without bars, as much as the frame leaves
    int u, v;                    // scrolled there before the resize
    bool both;
    int settledU, settledV;
};

class MapWndBothOrNeither : public MapWndTest, public ::testing::WithParamInterface<EdgeCase>
{
protected:
    // The window size that leaves a client area of width x height without bars.
    QSize WindowFor(int width, int height) const
    {
        const int frame = 2 * m_wnd.frameWidth();
        return QSize(width + frame, height + frame);
    }
};

TEST_P(MapWndBothOrNeither, KeepsBothBarsWhenAnyShowed)
{
    const EdgeCase& c = GetParam();
    const QSize start = WindowFor(c.startWidth, c.startHeight);
    Show(start.width(), start.height());
    Attach(400, 300);
    m_wnd.OnHScroll(ScrollCode::ThumbTrack, c.u);
    m_wnd.OnVScroll(ScrollCode::ThumbTrack, c.v);
    const int barWidth = m_wnd.verticalScrollBar()->sizeHint().width();
    const int barHeight = m_wnd.horizontalScrollBar()->sizeHint().height();
    ASSERT_GT(barWidth, 4);
    ASSERT_GT(barHeight, 4);
    m_wnd.resize(WindowFor(804, 604));
    QApplication::processEvents();
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        EXPECT_EQ(Model(m_wnd, axis).IsVisible(), c.both);
    }
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), c.settledU);
    EXPECT_EQ(m_wnd.GetVerticalModel().GetPos(), c.settledV);
    ExpectFitsTheClientArea();
}

INSTANTIATE_TEST_SUITE_P(Starts, MapWndBothOrNeither,
                         ::testing::Values(EdgeCase{"FromNeither", 900, 700, 0, 0, false, 0, 0},
                                           // The horizontal bar goes first, the vertical one stays
                                           // away, and then both come back from the top left.
                                           EdgeCase{"FromHorizontal", 790, 700, 5, 0, true, 0, 0},
                                           EdgeCase{"FromVertical", 900, 590, 0, 3, true, 0, 3},
                                           EdgeCase{"FromBoth", 700, 500, 3, 2, true, 3, 2}),
                         CaseName());

struct AttachCase
{
    const char* name;
    int gridWidth, gridHeight; // in "2x2", against a 300 x 200 window
    bool reshown;              // attached while hidden after an earlier show
};

class MapWndAttachedUnshown : public MapWndTest, public ::testing::WithParamInterface<AttachCase>
{
};

// The view attaches its map before its window is first shown; once shown, the bars, pages and
// screen surface must fit the client area all the same.
TEST_P(MapWndAttachedUnshown, FitsTheClientAreaOnceShown)
{
    const AttachCase& c = GetParam();
    if (c.reshown) {
        Show(300, 200);
        m_wnd.hide();
    }
    m_grid = MakeGrid(c.gridWidth, c.gridHeight);
    m_wnd.AttachMap(m_grid.get());
    Show(300, 200);
    ExpectFitsTheClientArea();
}

INSTANTIATE_TEST_SUITE_P(Maps, MapWndAttachedUnshown,
                         ::testing::Values(AttachCase{"Small", 20, 10, false},
                                           AttachCase{"Large", 400, 300, false},
                                           AttachCase{"Wide", 400, 20, false},
                                           AttachCase{"Tall", 20, 300, false},
                                           AttachCase{"LargeReshown", 400, 300, true}),
                         CaseName());

// A scroll message from a start position, and where it leaves the bar; "last" is the largest
// position the bar holds (maximum - page + 1).
struct Bars
{
    int page, last, maximum;
};

struct ScrollCase
{
    const char* name;
    ScrollCode code;
    int (*start)(Bars);
    int track;
    int (*expected)(Bars);
};

const ScrollCase kScrollCases[] = {
    {"LineDown", ScrollCode::LineDown, [](Bars) { return 10; }, 0, [](Bars) { return 11; }},
    {"LineUp", ScrollCode::LineUp, [](Bars) { return 10; }, 0, [](Bars) { return 9; }},
    {"LineUpAtZero", ScrollCode::LineUp, [](Bars) { return 0; }, 0, [](Bars) { return 0; }},
    {"LineDownAtEnd", ScrollCode::LineDown, [](Bars b) { return b.last; }, 0,
     [](Bars b) { return b.last; }},
    {"PageDown", ScrollCode::PageDown, [](Bars) { return 10; }, 0,
     [](Bars b) { return 10 + b.page; }},
    {"PageUp", ScrollCode::PageUp, [](Bars b) { return b.page + 10; }, 0, [](Bars) { return 10; }},
    {"PageUpNearZero", ScrollCode::PageUp, [](Bars) { return 10; }, 0, [](Bars) { return 0; }},
    {"PageDownNearEnd", ScrollCode::PageDown, [](Bars b) { return b.last - 5; }, 0,
     [](Bars b) { return b.last; }},
    {"Top", ScrollCode::Top, [](Bars) { return 50; }, 0, [](Bars) { return 0; }},
    {"Bottom", ScrollCode::Bottom, [](Bars) { return 50; }, 0, [](Bars b) { return b.last; }},
    {"ThumbTrack", ScrollCode::ThumbTrack, [](Bars) { return 10; }, 123, [](Bars) { return 123; }},
    {"ThumbTrackBeyondEnd", ScrollCode::ThumbTrack, [](Bars) { return 10; }, 1000000,
     [](Bars b) { return b.last; }},
    {"ThumbTrackBelowZero", ScrollCode::ThumbTrack, [](Bars) { return 10; }, -40,
     [](Bars) { return 0; }},
    {"ThumbPositionUnchanged", ScrollCode::ThumbPosition, [](Bars) { return 37; }, 99,
     [](Bars) { return 37; }},
    {"EndScrollUnchanged", ScrollCode::EndScroll, [](Bars) { return 37; }, 99,
     [](Bars) { return 37; }},
};

// The same scroll either as the message or by working the window's real scroll bar.
enum class Path
{
    Message,
    ScrollBar
};

struct ScrollParam
{
    ScrollCase scroll;
    Axis axis;
    Path path;
};

std::vector<ScrollParam> ScrollParams()
{
    std::vector<ScrollParam> params;
    for (const ScrollCase& c : kScrollCases) {
        for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            params.push_back({c, axis, Path::Message});
            if (c.code != ScrollCode::EndScroll) { // a bar sends no end of scrolling
                params.push_back({c, axis, Path::ScrollBar});
            }
        }
    }
    return params;
}

void WorkBar(QScrollBar* bar, ScrollCode code, int track)
{
    switch (code) {
    case ScrollCode::ThumbTrack: // pressed, dragged, released
        bar->setSliderDown(true);
        bar->setSliderPosition(track);
        bar->setSliderDown(false);
        return;
    case ScrollCode::ThumbPosition: // pressed and released where it was
        bar->setSliderDown(true);
        bar->setSliderDown(false);
        return;
    default: // an action of the bar's own
        break;
    }
    static const QAbstractSlider::SliderAction kActions[] = {
        QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderSingleStepAdd,
        QAbstractSlider::SliderPageStepSub,   QAbstractSlider::SliderPageStepAdd,
        QAbstractSlider::SliderNoAction,      QAbstractSlider::SliderNoAction,
        QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum,
    };
    bar->triggerAction(kActions[static_cast<int>(code)]);
}

class MapWndScrolling : public MapWndTest, public ::testing::WithParamInterface<ScrollParam>
{
};

TEST_P(MapWndScrolling, MovesByTheCodeAndRepaints)
{
    const ScrollParam& p = GetParam();
    const Axis other = p.axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
    Show(300, 200);
    Attach(400, 300);
    const CScrollBarModel& model = Model(m_wnd, p.axis);
    const Bars bars{model.GetPage(), model.GetMax() - model.GetPage() + 1, model.GetMax()};
    Scroll(m_wnd, other, ScrollCode::ThumbTrack, 7);
    Scroll(m_wnd, p.axis, ScrollCode::ThumbTrack, p.scroll.start(bars));
    QApplication::processEvents();
    ASSERT_EQ(model.GetPos(), p.scroll.start(bars));
    ASSERT_FALSE(m_wnd.IsDirty());

    if (p.path == Path::Message) {
        Scroll(m_wnd, p.axis, p.scroll.code, p.scroll.track);
    } else {
        WorkBar(Bar(m_wnd, p.axis), p.scroll.code, p.scroll.track);
    }
    EXPECT_EQ(model.GetPos(), p.scroll.expected(bars));
    EXPECT_EQ(Bar(m_wnd, p.axis)->value(), model.GetPos());
    EXPECT_EQ(Model(m_wnd, other).GetPos(), 7);
    EXPECT_TRUE(m_wnd.IsDirty());
    QApplication::processEvents();
    EXPECT_FALSE(m_wnd.IsDirty()) << "no repaint followed";
    EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
}

INSTANTIATE_TEST_SUITE_P(Codes, MapWndScrolling, ::testing::ValuesIn(ScrollParams()),
                         [](const ::testing::TestParamInfo<ScrollParam>& row) {
                             const ScrollParam& p = row.param;
                             return std::string(p.scroll.name) +
                                    (p.axis == Axis::Horizontal ? "_H" : "_V") +
                                    (p.path == Path::Message ? "_Message" : "_Bar");
                         });

// A click of the mouse on the bar itself: the page area pages, the arrow moves one pixel.
TEST_F(MapWndTest, MouseClicksOnTheBarScroll)
{
    Show(300, 200);
    Attach(400, 300);
    QScrollBar* bar = m_wnd.horizontalScrollBar();
    auto clickOn = [bar](QStyle::SubControl control) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QRect rect =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, rect.center());
    };
    const int page = m_wnd.GetHorizontalModel().GetPage();
    clickOn(QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), page);
    clickOn(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), page + 1);
    clickOn(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), page);
    QApplication::processEvents();
    EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
}

// Picks an entry of the bar's own context menu, opened at a point of the bar, with the keys.
void ChooseFromContextMenu(QScrollBar* bar, const QPoint& at, const QString& entry)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll, entry] {
        auto menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        poll.stop();
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << entry.toStdString();
        menu->close();
    });
    poll.start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &event);
    EXPECT_FALSE(poll.isActive()) << "no context menu";
}

struct ContextMenuCase
{
    Axis axis;
    const char* entry;
    int start;
    // The position the entry leads to, from the bar's largest one and its page; null where the
    // style decides.
    int (*expected)(int maxPos, int page);
};

// Every entry moves the map with the thumb, "Scroll here" included, which sets the bar's value
// without a scroll action.
TEST_F(MapWndTest, ScrollBarContextMenuMovesTheMapWithTheThumb)
{
    const ContextMenuCase cases[] = {
        // Where the style puts the thumb for the point: somewhere past the start.
        {Axis::Horizontal, "Scroll here", 0, nullptr},
        {Axis::Vertical, "Scroll here", 0, nullptr},
        {Axis::Horizontal, "Left edge", 50, [](int, int) { return 0; }},
        {Axis::Vertical, "Bottom", 0, [](int maxPos, int) { return maxPos; }},
        {Axis::Horizontal, "Page right", 0, [](int, int page) { return page; }},
        {Axis::Vertical, "Scroll down", 0, [](int, int) { return 1; }},
    };
    Show(300, 200);
    Attach(400, 300);
    for (const ContextMenuCase& c : cases) {
        SCOPED_TRACE(c.entry);
        Scroll(m_wnd, c.axis, ScrollCode::ThumbTrack, c.start);
        QApplication::processEvents();
        QScrollBar* bar = Bar(m_wnd, c.axis);
        ChooseFromContextMenu(bar, bar->rect().center(), c.entry);
        QApplication::processEvents();
        const CScrollBarModel& model = Model(m_wnd, c.axis);
        if (c.expected) {
            EXPECT_EQ(model.GetPos(), c.expected(model.GetMaxPos(), model.GetPage()));
        } else {
            EXPECT_GT(model.GetPos(), c.start);
        }
        EXPECT_EQ(bar->value(), model.GetPos());
        EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
    }
}

TEST_F(MapWndTest, SmallMapSitsTopLeftWithoutBars)
{
    Show(300, 200);
    Attach(20, 10); // 40 x 20
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        EXPECT_FALSE(Model(m_wnd, axis).IsVisible());
        EXPECT_FALSE(Bar(m_wnd, axis)->isVisible());
    }
    const QImage shown = Painted(m_wnd);
    EXPECT_EQ(shown.size(), m_wnd.contentsRect().size()) << "the hidden bars still take room";
    EXPECT_EQ(shown.pixel(39, 19), MapPixel(m_wnd, 39, 19));
    EXPECT_EQ(shown.pixel(40, 0), kBackground);
    EXPECT_EQ(shown.pixel(0, 20), kBackground);
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), kBackground);
    EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
}

TEST_F(MapWndTest, MapAsWideAsTheClientMovesOnePixel)
{
    Show(300, 200);
    const int width = m_wnd.viewport()->width();
    Attach(width, 10, 0); // "1x1": the surface is exactly as wide as the client area
    ASSERT_EQ(m_wnd.viewport()->width(), width);
    EXPECT_TRUE(m_wnd.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(m_wnd.verticalScrollBar()->isVisible());
    m_wnd.OnHScroll(ScrollCode::LineDown);
    m_wnd.OnHScroll(ScrollCode::LineDown);
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), 1);
    const QImage shown = Painted(m_wnd);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(shown.pixel(width - 1, y), kBackground) << y;
        EXPECT_EQ(shown.pixel(width - 2, y), MapPixel(m_wnd, width - 1, y)) << y;
    }
    EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
}

// At the far end of a larger map the last client column and row show the background.
TEST_F(MapWndTest, FarCornerOfALargerMapShowsOneLineOfBackground)
{
    Show(300, 200);
    Attach(400, 300);
    m_wnd.OnHScroll(ScrollCode::Bottom);
    m_wnd.OnVScroll(ScrollCode::Bottom);
    const QImage shown = Painted(m_wnd);
    const int w = shown.width(), h = shown.height();
    EXPECT_EQ(shown.pixel(w - 1, 0), kBackground);
    EXPECT_EQ(shown.pixel(0, h - 1), kBackground);
    EXPECT_EQ(shown.pixel(w - 2, h - 2), MapPixel(m_wnd, 799, 599));
    EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
}

// 6000 cells in "Hex (Big)": 96016 pixels, beyond what a 16-bit thumb position can say.
TEST_F(MapWndTest, ThumbReachesTheFarEdgeOfAVeryWideMap)
{
    Show(400, 200);
    Attach(6000, 1, 8);
    ASSERT_EQ(m_wnd.GetHorizontalModel().GetMax(), 96016);
    const int page = m_wnd.GetHorizontalModel().GetPage();

    m_wnd.OnHScroll(ScrollCode::ThumbTrack, 96016 - page);
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), 96016 - page);
    QImage shown = Painted(m_wnd);
    EXPECT_EQ(shown.pixel(page - 1, 10), MapPixel(m_wnd, 96015, 10));
    EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));

    QScrollBar* bar = m_wnd.horizontalScrollBar();
    EXPECT_EQ(bar->maximum(), 96016 - page + 1);
    WorkBar(bar, ScrollCode::ThumbTrack, bar->maximum());
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), 96016 - page + 1);
    shown = Painted(m_wnd);
    EXPECT_EQ(shown.pixel(page - 2, 10), MapPixel(m_wnd, 96015, 10));
    EXPECT_EQ(shown.pixel(page - 1, 10), kBackground);
    EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
}

struct ModeCase
{
    const char* name;
    int mode;
    bool renders;
};

class MapWndModes : public MapWndTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(MapWndModes, OnlyANewModeRendersAndReturnsToTheOrigin)
{
    const ModeCase& c = GetParam();
    Show(300, 200);
    Attach(200, 150);
    ASSERT_NO_FATAL_FAILURE(ScrollPaintAndPoke(17, 23));
    m_wnd.SetViewMode(c.mode);
    if (!c.renders) {
        EXPECT_EQ(m_wnd.GetRenderer().GetViewMode(), kDefaultViewMode);
        ExpectUntouched(17, 23);
        return;
    }
    EXPECT_EQ(m_wnd.GetRenderer().GetViewMode(), c.mode);
    const SurfaceSize size = GetMapSurfaceSize(c.mode, m_grid.get());
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetMax(), size.width);
    EXPECT_EQ(m_wnd.GetVerticalModel().GetMax(), size.height);
    ExpectRenderedAtOrigin();
}

INSTANTIATE_TEST_SUITE_P(Modes, MapWndModes,
                         ::testing::Values(ModeCase{"Current", kDefaultViewMode, false},
                                           ModeCase{"Fifteen", 15, false},
                                           ModeCase{"MinusOne", -1, false},
                                           ModeCase{"FourByFour", 4, true},
                                           ModeCase{"OneByOne", 0, true}),
                         CaseName());

// A counter of the paints that reach a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// The whole picture as the renderer draws it alone, without the window.
void RenderWhole(const CMapGrid& grid, int mode, CMemCanvas& surface)
{
    CMapRenderer plain;
    plain.AttachGrid(&grid);
    plain.SetViewMode(mode);
    plain.RenderMap(surface);
}

// Whether the client area, painted once, shows the whole picture from (u, v) on and the background
// beyond it.
::testing::AssertionResult ShowsThePictureAt(CMapWnd& wnd, const CMemCanvas& whole, int u, int v)
{
    const QImage shown = Painted(wnd);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int px = x + u, py = y + v;
            const Pixel want = px < whole.GetWidth() && py < whole.GetHeight()
                                   ? whole.GetPixels()[py * whole.GetStride() + px]
                                   : kBackground;
            if (shown.pixel(x, y) != want) {
                return ::testing::AssertionFailure()
                       << "client pixel (" << x << ", " << y << ") at " << u << ", " << v << " is "
                       << std::hex << shown.pixel(x, y) << ", the picture's " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// On the application's threads, every mode switch draws what is in view and shows it with one
// paint: the pixels of the whole picture drawn alone on one thread.
TEST_F(MapWndTest, ModeSwitchOnAPoolShowsThePlainPixelsAndPaintsOnce)
{
    CWorkerPool pool(4);
    m_wnd.SetWorkerPool(&pool);
    Show(300, 200);
    Attach(200, 150, 14);
    PaintCounter paints(m_wnd.viewport());
    for (int mode : {12, 14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 9}) {
        paints.count = 0;
        m_wnd.SetViewMode(mode);
        QApplication::processEvents();
        EXPECT_EQ(paints.count, 1) << "mode " << mode;
        CMemCanvas whole;
        RenderWhole(*m_grid, mode, whole);
        EXPECT_TRUE(ShowsThePictureAt(m_wnd, whole, 0, 0)) << "mode " << mode;
    }
}

// The window draws only what it shows, in tiles, yet shows the whole picture's pixels wherever it
// is scrolled: where the view and the tiles cut glyphs, labels and the cells' frame, and at the
// far corner.
TEST_F(MapWndTest, EveryScrollPositionShowsTheWholePicturesPixels)
{
    CWorkerPool pool(3);
    m_wnd.SetWorkerPool(&pool);
    Show(300, 200);
    Attach(45, 70);
    constexpr int kTile = CPictureTiles::kTileSize;
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        m_wnd.SetViewMode(mode);
        QApplication::processEvents();
        CMemCanvas whole;
        RenderWhole(*m_grid, mode, whole);
        const int maxU = m_wnd.GetHorizontalModel().GetMaxPos();
        const int maxV = m_wnd.GetVerticalModel().GetMaxPos();
        const QPoint positions[] = {
            {0, 0},       {kTile - 1, 3}, {kTile, kTile - 2}, {7, kTile + 5}, {maxU / 2, maxV / 3},
            {maxU, maxV}, {maxU, 0},      {13, maxV}};
        for (const QPoint& at : positions) {
            m_wnd.OnHScroll(ScrollCode::ThumbTrack, at.x());
            m_wnd.OnVScroll(ScrollCode::ThumbTrack, at.y());
            const int u = m_wnd.GetHorizontalModel().GetPos();
            const int v = m_wnd.GetVerticalModel().GetPos();
            ASSERT_TRUE(ShowsThePictureAt(m_wnd, whole, u, v)) << "mode " << mode;
        }
    }
}

class MapWndPaletteColor : public MapWndTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(MapWndPaletteColor, SetsTheEntryAndRendersOnlyWhenAsked)
{
    const bool redraw = GetParam();
    Show(300, 200);
    Attach(200, 150);
    ASSERT_NO_FATAL_FAILURE(ScrollPaintAndPoke(17, 23));
    m_wnd.SetPaletteColor(0x105, 0x123456, redraw); // the low 8 bits pick entry 5
    EXPECT_EQ(m_wnd.GetRenderer().GetPalette().GetMain(5), 0x123456u);
    EXPECT_EQ(m_wnd.GetRenderer().GetPalette().GetShade(5), 0x091A2Bu);
    if (!redraw) {
        ExpectUntouched(17, 23);
        return;
    }
    EXPECT_EQ(MapPixel(m_wnd, 10, 1), ToPixel(0x123456)); // cell (5, 0) in "2x2"
    ExpectRenderedAtOrigin();
}

INSTANTIATE_TEST_SUITE_P(Redraw, MapWndPaletteColor, ::testing::Bool());

TEST_F(MapWndTest, PaintBeforeAttachDrawsNothing)
{
    Show(300, 200);
    QApplication::processEvents();
    EXPECT_TRUE(m_wnd.IsDirty());
    const QImage shown = Painted(m_wnd);
    EXPECT_EQ(shown.pixel(0, 0), kUnpainted);
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), kUnpainted);
    EXPECT_TRUE(m_wnd.IsDirty());
}

// A paint copies the tiles the window keeps and draws none of them again, not even after a scroll
// message that leaves the position as it is.
TEST_F(MapWndTest, PaintsCopyTheKeptTiles)
{
    Show(300, 200);
    Attach(200, 150);
    Painted(m_wnd);
    ASSERT_FALSE(m_wnd.IsDirty());
    PokeMapPixel(m_wnd, 0, 0, kPoke);
    EXPECT_EQ(Painted(m_wnd).pixel(0, 0), kPoke);
    m_wnd.OnHScroll(ScrollCode::ThumbPosition);
    EXPECT_EQ(Painted(m_wnd).pixel(0, 0), kPoke);
}

struct WheelCase
{
    const char* name;
    int delta;
    Qt::KeyboardModifiers modifiers;
    int u, v; // positions after the wheel, from (100, 100)
};

class MapWndWheel : public MapWndTest, public ::testing::WithParamInterface<WheelCase>
{
};

TEST_P(MapWndWheel, ScrollsFortyEightPixelsANotch)
{
    const WheelCase& c = GetParam();
    Show(300, 200);
    Attach(400, 300);
    m_wnd.OnHScroll(ScrollCode::ThumbTrack, 100);
    m_wnd.OnVScroll(ScrollCode::ThumbTrack, 100);
    QApplication::processEvents();
    const QPointF centre(50, 50);
    QWheelEvent wheel(centre, m_wnd.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, c.delta),
                      Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_wnd.viewport(), &wheel);
    EXPECT_EQ(m_wnd.GetHorizontalModel().GetPos(), c.u);
    EXPECT_EQ(m_wnd.GetVerticalModel().GetPos(), c.v);
    EXPECT_EQ(m_wnd.horizontalScrollBar()->value(), c.u);
    EXPECT_EQ(m_wnd.verticalScrollBar()->value(), c.v);
    EXPECT_TRUE(m_wnd.IsDirty());
    EXPECT_TRUE(ShowsMapAtScrollPosition(m_wnd));
}

INSTANTIATE_TEST_SUITE_P(Notches, MapWndWheel,
                         ::testing::Values(WheelCase{"DownOne", -120, Qt::NoModifier, 100, 148},
                                           WheelCase{"DownThree", -360, Qt::NoModifier, 100, 244},
                                           WheelCase{"UpOne", 120, Qt::NoModifier, 100, 52},
                                           WheelCase{"UpPastTheTop", 360, Qt::NoModifier, 100, 0},
                                           WheelCase{"ShiftRight", -120, Qt::ShiftModifier, 148,
                                                     100},
                                           WheelCase{"ShiftLeft", 120, Qt::ShiftModifier, 52, 100}),
                         CaseName());

// At every scale the tiles show the whole scaled picture's pixels, wherever the window is
// scrolled.
TEST_F(MapWndTest, EveryScaleShowsTheWholeScaledPicturesPixels)
{
    CWorkerPool pool(3);
    m_wnd.SetWorkerPool(&pool);
    Show(300, 200);
    Attach(90, 70);
    for (int mode : {0, 8, 13}) {
        m_wnd.SetViewMode(mode);
        for (const CDisplayScale& scale :
             {CDisplayScale::Magnified(3), CDisplayScale::Reduced(2), CDisplayScale::Reduced(6)}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " at " +
                         std::to_string(scale.GetPerCent()) + " %");
            m_wnd.SetScale(scale, QPoint());
            QApplication::processEvents();
            const SurfaceSize size = ScaledPictureSize(m_wnd.GetRenderer(), scale);
            CMemCanvas whole;
            whole.Resize(size.width, size.height);
            ScaleScratch scratch;
            DrawScaledRegion(m_wnd.GetRenderer(), scale, {0, 0, size.width, size.height},
                             whole.GetPixels(), whole.GetStride(), scratch);
            const int maxU = m_wnd.GetHorizontalModel().GetMaxPos();
            const int maxV = m_wnd.GetVerticalModel().GetMaxPos();
            for (const QPoint& at :
                 {QPoint(0, 0), QPoint(maxU / 2, maxV / 3), QPoint(maxU, maxV)}) {
                m_wnd.OnHScroll(ScrollCode::ThumbTrack, at.x());
                m_wnd.OnVScroll(ScrollCode::ThumbTrack, at.y());
                ASSERT_TRUE(ShowsThePictureAt(m_wnd, whole, m_wnd.GetHorizontalModel().GetPos(),
                                              m_wnd.GetVerticalModel().GetPos()));
            }
        }
        m_wnd.SetScale(CDisplayScale(), QPoint());
    }
}

// A window squeezed to no height draws nothing, and shows the map as it grows.
TEST_F(MapWndTest, EmptyClientAreaRecoversWhenTheWindowGrows)
{
    QWidget parent;
    parent.resize(300, 300);
    CMapWnd wnd(&parent);
    wnd.setGeometry(0, 0, 300, 0);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const auto grid = MakeGrid(200, 150);
    wnd.AttachMap(grid.get());
    QApplication::processEvents();
    EXPECT_EQ(wnd.GetTiles().GetCount(), 0u);

    wnd.setGeometry(0, 0, 300, 250);
    QApplication::processEvents();
    EXPECT_TRUE(ShowsMapAtScrollPosition(wnd));
}

TEST_F(MapWndTest, SavedColorsLoadBackAndRender)
{
    TempDir dir;
    const std::string path = dir.Path("colors.ini");
    CMapWnd source;
    source.SetPaletteColor(9, 0xABCDEF, false);
    source.SaveColors(path);
    ASSERT_TRUE(std::filesystem::exists(path));

    Show(300, 200);
    Attach(200, 150);
    ASSERT_NO_FATAL_FAILURE(ScrollPaintAndPoke(17, 23));
    m_wnd.LoadColors(path);
    // The file holds the main colours; each shade follows from its main colour by the entry rule.
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        const COLORREF main = source.GetRenderer().GetPalette().GetMain(i);
        ASSERT_EQ(m_wnd.GetRenderer().GetPalette().GetMain(i), main) << i;
        ASSERT_EQ(m_wnd.GetRenderer().GetPalette().GetShade(i), (main >> 1) & 0x7F7F7F) << i;
    }
    EXPECT_EQ(MapPixel(m_wnd, 18, 1), ToPixel(0xABCDEF)); // cell (9, 0) in "2x2"
    ExpectRenderedAtOrigin();
}

TEST_F(MapWndTest, LoadingAMissingColorFileChangesNothing)
{
    TempDir dir;
    Show(300, 200);
    Attach(200, 150);
    ASSERT_NO_FATAL_FAILURE(ScrollPaintAndPoke(17, 23));
    m_wnd.LoadColors(dir.Path("missing.ini"));
    const CMapPalette defaults;
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        ASSERT_EQ(m_wnd.GetRenderer().GetPalette().GetMain(i), defaults.GetMain(i)) << i;
    }
    ExpectUntouched(17, 23);
}

} // namespace
