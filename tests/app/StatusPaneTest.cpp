#include "ui/MapShellFixture.h"

#include "app/StatusPane.h"
#include "ui/MapWnd.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kWidest = "x 99999, y 99999: ffffffff (4294967295)";

// The application's font, and up to three of the machine's under which a plain label is not as
// high with text as blank: a pane has to be sized on purpose for those. With none of them
// installed the tests still hold for the application's font.
QList<QFont> FontsToTry()
{
    QList<QFont> fonts{QApplication::font()};
    for (const QString& family : QFontDatabase::families()) {
        if (fonts.size() == 4) {
            break;
        }
        QFont font = QApplication::font();
        font.setFamilies({family});
        QLabel label;
        label.setFont(font);
        const int blank = label.sizeHint().height();
        label.setText(kWidest);
        if (label.sizeHint().height() != blank) {
            fonts << font;
        }
    }
    return fonts;
}

// The application's font for the life of the object.
class ApplicationFont
{
public:
    explicit ApplicationFont(const QFont& font) { QApplication::setFont(font); }
    ~ApplicationFont() { QApplication::setFont(m_before); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    const QFont m_before = QApplication::font();
};

TEST(StatusPane, KeepsItsSizeAsItsTextComesAndGoes)
{
    for (const QFont& font : FontsToTry()) {
        SCOPED_TRACE(font.family().toStdString());
        const ApplicationFont use(font);
        QStatusBar bar;
        auto pane = new CStatusPane("pane", "Pane", kWidest);
        bar.addPermanentWidget(pane);
        bar.show();
        QApplication::processEvents();
        const QSize blank = pane->size();
        for (const QString& text : {kWidest, QString("x 1, y 2: 7d1 (2001)"), QString()}) {
            pane->SetText(text);
            QApplication::processEvents();
            EXPECT_EQ(pane->width(), blank.width()) << text.toStdString();
            EXPECT_EQ(pane->height(), blank.height()) << text.toStdString();
        }
    }
}

using StatusBarTest = MapShellFixture;

// The map does not move as the pointer comes onto it and leaves it.
TEST_F(StatusBarTest, KeepsItsHeightAsThePointerPaneFillsAndEmpties)
{
    for (const QFont& font : FontsToTry()) {
        SCOPED_TRACE(font.family().toStdString());
        const ApplicationFont use(font);
        Restart();
        Start(40, 30, 1);
        ASSERT_EQ(Pane(), "");
        const int bar = Frame().statusBar()->height();
        const int map = ActiveMap().viewport()->height();
        PointAt({11, 11});
        ASSERT_EQ(Pane(), "x 5, y 5: 138d (5005)");
        EXPECT_EQ(Frame().statusBar()->height(), bar);
        EXPECT_EQ(ActiveMap().viewport()->height(), map);
        QTest::mouseMove(Frame().statusBar(), QPoint(1, 1));
        QApplication::processEvents();
        ASSERT_EQ(Pane(), "");
        EXPECT_EQ(Frame().statusBar()->height(), bar);
        EXPECT_EQ(ActiveMap().viewport()->height(), map);
    }
}

} // namespace
