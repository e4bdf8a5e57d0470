// Read and write errors, full disks and files that are no files: each ends in an exception or an
// error box, with every file closed, nothing replaced and the program still working.

#include "MapFileWriter.h"
#include "app/MainFrame.h"
#include "app/VellumApp.h"
#include "io/StdioFile.h"
#include "map/MapGrid.h"
#include "render/PaletteFile.h"
#include "support/CaseName.h"
#include "support/FileLimits.h"
#include "support/MapFixtures.h"
#include "support/MapWindowPixels.h"
#include "support/ModalDriver.h"
#include "support/RunProgram.h"
#include "support/ShownView.h"
#include "support/StandInBackend.h"
#include "support/TempDir.h"
#include "ui/MapWnd.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"
#include "util/IniFile.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// ---- Map windows ----

constexpr Pixel kBackground = ToPixel(kBackgroundColor);

// ---- Files ----

// A reader blocked opening a pipe is released as soon as a writer opens it. From the second second
// on, this opens the pipe for writing now and then, so that code that blocks fails on the time it
// took instead of hanging the tests. Anything but a pipe is left alone.
class PipeGuard
{
public:
    explicit PipeGuard(const std::string& path)
    {
        struct stat st;
        // The path is examined once, here, so the pipe has to exist before the guard is built. For
        // any other path no thread is started.
        if (::stat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) {
            return;
        }
        // The thread keeps its own copy of the path and reads m_stop through this, so the object
        // must stay where it is until the thread has been joined.
        m_thread = std::thread([this, path] {
            const auto start = std::chrono::steady_clock::now();
            while (!m_stop) {
                // Opening the pipe earlier would release a blocked reader before its delay could
                // be measured, and the blocking would go unnoticed.
                if (std::chrono::steady_clock::now() - start > std::chrono::seconds(2)) {
                    // Without O_NONBLOCK this open would itself wait for a reader, and the join in
                    // the destructor would never return. With it, the open fails at once if nobody
                    // reads. Closing straight after a successful open gives the released reader an
                    // end of file.
                    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        ::close(fd);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~PipeGuard()
    {
        // The flag has to be set before the join, or the loop would never end. The wait is short,
        // about one sleep of 20 ms. When no thread was started there is nothing to join, and a
        // thread still joinable at destruction would terminate the program.
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The same two seconds that PipeGuard waits before its first open: a call that blocked on the pipe
// cannot have returned sooner, so its time is over this limit.
constexpr std::chrono::seconds kNoBlocking(2);

// ---- The map reader ----

struct ReadFault
{
    const char* name;
    int width, height, bytesPerCell;
    std::size_t chunk; // bytes the stand-in serves per read
    int failOn;        // the read that fails
    bool beforeCells;  // the failure comes before the grid is allocated
};

// Each case cuts the reading of a map at a chosen read and checks three things: the exception,
// that the file was closed once, and which map the grid holds afterwards.
class MapReadFault : public ::testing::TestWithParam<ReadFault>
{
};

TEST_P(MapReadFault, ThrowsAndTheFileIsClosed)
{
    const ReadFault& c = GetParam();
    // The cast comes before the multiplication, so the product is computed as size_t and not as
    // int.
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(c.width) * c.height);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The product is cut to 32 bits. As the multiplier is odd, no two of these cells get the
        // same 32-bit value, which makes the data less uniform than a constant would.
        cells[i] = static_cast<std::uint32_t>(i * 2654435761u);
    }
    const std::string bytes = EncodeMapFile(Header(c.width, c.height, c.bytesPerCell), cells);
    CMapGrid grid;
    // Its width of 2 and the 9 in its last cell differ from what the new file holds, so the checks
    // at the end can tell which map the grid has.
    ASSERT_TRUE(grid.Allocate(2, 2)); // an earlier map
    grid.GetCell(1, 1).value = 9;

    StandInRecord counts;
    {
        CFile file;
        file.OpenBackend(StandInBackend::Reading(counts, bytes, c.chunk, {c.failOn}), "broken.map",
                         CFile::modeRead);
        try {
            grid.ReadMap(file);
            ADD_FAILURE() << "no read error";
        } catch (const CFileException& error) {
            EXPECT_EQ(error.GetCause(), CFileException::hardIO);
            EXPECT_EQ(error.GetFileName(), "broken.map");
        }
        // The number of reads equals the number of the failing one: the reader got exactly that
        // far and did not try again after the error.
        EXPECT_EQ(counts.calls, c.failOn) << "the failure came elsewhere or was retried";
    }
    // Checked after the block, once the file's destructor has run. A count of 2 would mean that it
    // was closed twice, 0 that it was left open.
    EXPECT_EQ(counts.closes, 1);

    // An error in the header leaves the earlier map untouched. Once the grid has been allocated
    // for the new map, the old one is gone: the grid keeps the new size and its cells, although
    // they were not all read.
    if (c.beforeCells) {
        EXPECT_EQ(grid.GetWidth(), 2);
        EXPECT_EQ(grid.GetCell(1, 1).value, 9u);
    } else {
        EXPECT_EQ(grid.GetWidth(), c.width);
        EXPECT_EQ(grid.GetHeight(), c.height);
        EXPECT_TRUE(grid.HasCells());
    }
}

// Worked out for the first three cases: reads 2, 5 and 7 hold bytes 4 to 7, 16 to 19 and 24 to 27
// of the 28-byte header. For StagedCells, 300 x 200 one-byte cells are 60,000 bytes, about fifteen
// reads of 4096, so read 5 falls among the cells. For EndTag, 3 x 2 x 2 = 12 bytes of cells follow
// the header, so the first read of 40 bytes stops just before the tag. A change to the file layout
// or the sizes moves these places.
INSTANTIATE_TEST_SUITE_P(
    Places, MapReadFault,
    ::testing::Values(
        // Four bytes a read: read k holds bytes 4k - 4 .. 4k - 1 of the header.
        ReadFault{"FormatNumber", 3, 2, 1, 4, 2, true}, ReadFault{"Height", 3, 2, 1, 4, 5, true},
        ReadFault{"DataTag", 3, 2, 1, 4, 7, true},
        // One-byte cells are decoded chunk by chunk; four-byte cells are read into the grid.
        ReadFault{"StagedCells", 300, 200, 1, 4096, 5, false},
        ReadFault{"CellsReadIntoTheGrid", 300, 200, 4, 4096, 10, false},
        // The first read holds all but the end tag.
        ReadFault{"EndTag", 3, 2, 2, 28 + 12, 2, false}),
    CaseName());

// /proc/self/mem is a regular file whose first page cannot be read: a real read error, which Load
// passes on with the file closed behind it.
TEST(MapReadFault, LoadPassesOnARealReadErrorAndClosesTheFile)
{
    const std::size_t before = OpenFileDescriptors();
    CMapGrid grid;
    try {
        grid.Load("/proc/self/mem");
        ADD_FAILURE() << "no read error";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.GetCause(), CFileException::hardIO);
        EXPECT_EQ(error.GetFileName(), "/proc/self/mem");
    }
    EXPECT_EQ(OpenFileDescriptors(), before);
}

// ---- Text writes ----

TEST(StdioFileWriteFault, ThrowsKeepsWhatWasWrittenAndCloses)
{
    // Small lines, one line larger than the buffer, small lines: three writes reach the sink
    // (the buffered lines before the large one, the large one, the rest at Close).
    std::vector<std::string> lines;
    for (int i = 0; i < 50; ++i) {
        lines.push_back("entry" + std::to_string(i) + "=value\r\n");
    }
    lines.push_back(std::string(100 * 1024, 'x') + "\r\n");
    for (int i = 0; i < 50; ++i) {
        lines.push_back("more" + std::to_string(i) + "=value\r\n");
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    struct Case
    {
        const char* name;
        int failOn;
        bool inClose;
    };
    // INT_MAX is a write that is never reached, so that row is the run without an error. inClose
    // tells whether the error comes from Close or from an earlier WriteString.
    const Case cases[] = {
        {"NoFault", INT_MAX, false},
        {"FlushBeforeTheLargeLine", 1, false},
        {"TheLargeLine", 2, false},
        {"Close", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.Path("out.ini");
        const std::size_t descriptors = OpenFileDescriptors();
        StandInRecord counts;
        bool threw = false, closing = false;
        {
            CStdioFile file;
            file.OpenBackend(StandInBackend::Writing(counts, path, {c.failOn}), path,
                             CFile::modeWrite);
            try {
                for (const std::string& line : lines) {
                    file.WriteString(line);
                }
                // Reached once all lines have been accepted. It separates an error in WriteString
                // from one in Close, which writes what is still in the buffer.
                closing = true;
                file.Close();
            } catch (const CFileException& error) {
                threw = true;
                EXPECT_EQ(error.GetCause(), CFileException::diskFull);
                EXPECT_EQ(error.GetFileName(), path);
                // No further write may follow the failed one, neither a retry nor a flush while
                // closing.
                EXPECT_EQ(counts.calls, c.failOn);
            }
            EXPECT_EQ(closing, c.inClose || c.failOn == INT_MAX);
            if (closing) {
                EXPECT_FALSE(file.IsOpen()) << "a failed Close must still close";
            }
        }
        EXPECT_EQ(threw, c.failOn != INT_MAX);
        // Close and the destructor both run in the cases that get as far as Close, yet the sink
        // may be closed just once.
        EXPECT_EQ(counts.closes, 1);
        EXPECT_EQ(OpenFileDescriptors(), descriptors);
        // What reached the disk is exactly what the sink took, a start of the text.
        EXPECT_EQ(ReadFileBytes(path), text.substr(0, counts.written));
        EXPECT_EQ(counts.written == text.size(), !threw);
    }
}

// ---- Saving palettes ----

struct SavePath
{
    const char* name;
    void (*save)(const std::string& path); // each writes more than 1 KB
};

const SavePath kSavePaths[] = {
    {"IniFile",
     [](const std::string& path) {
         CIniFile store;
         // Enough for the 1,024-byte limit used below: the indexes 0 to 199 have 490 digits, and
         // "=abcdef" adds 7 x 200 = 1,400, together 1,890 bytes before the line ends.
         for (int i = 0; i < 200; ++i) {
             store.SetValue("Colors", std::to_string(i), "abcdef");
         }
         store.Save(path);
     }},
    {"PaletteFile",
     [](const std::string& path) {
         CMapPalette palette;
         palette.SetEntry(1, 0x123456);
         SavePaletteFile(path, palette);
     }},
    {"MapWnd",
     [](const std::string& path) {
         // The window is not shown and has no map: saving its colours must work without either.
         CMapWnd wnd;
         wnd.SetPaletteColor(1, 0x123456, false);
         wnd.SaveColors(path);
     }},
};

class SaveFault : public ::testing::TestWithParam<SavePath>
{
};

TEST_P(SaveFault, OntoAFullDiskThrowsDiskFull)
{
    TempDir dir;
    const std::string full = TestDevice(dir, "full");
    try {
        GetParam().save(full);
        ADD_FAILURE() << "no write error";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.GetCause(), CFileException::diskFull);
        EXPECT_EQ(error.GetFileName(), full);
        EXPECT_EQ(error.GetErrorMessage(), "The disk is full while accessing " + full + ".");
    }
    // A device is written directly, never replaced by a file beside it.
    struct stat st;
    ASSERT_EQ(::stat(full.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_P(SaveFault, NeverReplacesAGoodFile)
{
    TempDir dir;
    const std::string path = dir.Path("colors.ini");
    // The good file holds the default palette. The savers write other entries, so new contents in
    // its place would differ from these bytes.
    ASSERT_TRUE(SavePaletteFile(path, CMapPalette()));
    const std::string good = ReadFileBytes(path);
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    bool threw = false;
    {
        // The limit applies inside this block, around the save alone, so the checks below run
        // without it.
        FileSizeLimit limit(1024); // the new contents fail part way
        try {
            GetParam().save(path);
        } catch (const CFileException& error) {
            // The error has to name the file the caller asked for; one naming a temporary file
            // would leave threw false and fail the test.
            threw = error.GetFileName() == path;
        }
    }
    EXPECT_TRUE(threw) << "no write error naming " << path;
    EXPECT_EQ(ReadFileBytes(path), good);
    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // Equal bytes are not enough: a new file renamed into place has another inode number. The
    // modification time, seconds and nanoseconds, catches the other way, the same file written
    // again.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(FolderNames(dir.Dir()), std::set<std::string>{"colors.ini"})
        << "a stray file is left";
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveFault, ::testing::ValuesIn(kSavePaths), CaseName());

TEST(SaveColorsFault, AFullDiskIsReportedAndTheWindowGoesOn)
{
    TempDir dir;
    const std::string map = dir.Path("map.map");
    ASSERT_TRUE(WriteMapFile(
        map, EncodeMapFile(Header(300, 200), std::vector<std::uint32_t>(300 * 200, 5))));
    CVellumDoc doc;
    ASSERT_TRUE(doc.OpenFile(map));
    const std::unique_ptr<CVellumView> shown = ShowView(doc, QSize(400, 300));
    ASSERT_TRUE(shown);
    CVellumView& view = *shown;
    CMapWnd& wnd = *view.GetMapWnd();
    const std::string full = TestDevice(dir, "full");

    QString text;
    {
        // The answers are used in order, first the file dialog and then the error box. They must
        // be ready before OnSaveColors is called, since a modal dialog keeps that call from
        // returning until it is answered.
        ModalScript script({ChooseFile(full), PressOk(text)});
        view.OnSaveColors();
        ASSERT_TRUE(script.AllAnswered());
        EXPECT_EQ(script.StrayLine(), "");
    }
    EXPECT_EQ(text.toStdString(), "The disk is full while accessing " + full + ".");

    // Still scrolling and rendering.
    wnd.OnHScroll(ScrollCode::ThumbTrack, 100);
    wnd.OnVScroll(ScrollCode::Bottom);
    EXPECT_EQ(wnd.GetHorizontalModel().GetPos(), 100);
    EXPECT_EQ(wnd.GetVerticalModel().GetPos(), wnd.GetVerticalModel().GetMaxPos());
    EXPECT_TRUE(ShowsMapAtScrollPosition(wnd));
    // At twelve pixels a cell the surface is 12 x 300 + 4 = 3,604 wide, which leaves room for
    // scroll position 1000 in a view 400 wide. The wider surface shows that rendering in another
    // mode still works after the error.
    view.OnViewMode(kFirstViewModeCommand + 12);
    EXPECT_EQ(wnd.GetRenderer().GetMapSurfaceSize().width, 12 * 300 + 4);
    wnd.OnHScroll(ScrollCode::ThumbTrack, 1000);
    EXPECT_EQ(wnd.GetHorizontalModel().GetPos(), 1000);
    EXPECT_TRUE(ShowsMapAtScrollPosition(wnd));
}

// ---- Loading palettes ----

TEST(LoadColorsFault, AReadErrorLeavesBothPalettesAndTheViewAsTheyWere)
{
    CMapWnd wnd;
    wnd.resize(300, 200);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
    const auto grid = MakeGrid(400, 300);
    wnd.AttachMap(grid.get());
    wnd.SetPaletteColor(7, 0x336699, true);
    wnd.OnHScroll(ScrollCode::ThumbTrack, 17);
    wnd.OnVScroll(ScrollCode::ThumbTrack, 23);
    QApplication::processEvents();
    // A copy and not a reference, so that the comparison after the failed load is with the palette
    // as it was before.
    const CMapPalette before = wnd.GetRenderer().GetPalette();
    // Placed after the pending events have been handled, so that no earlier paint can remove it.
    // Rendering the map again would overwrite the pixel, so finding it unchanged later proves that
    // nothing was redrawn.
    PokeMapPixel(wnd, 0, 0, kPoke);

    // A regular file whose first read fails with EIO.
    try {
        wnd.LoadColors("/proc/self/mem");
        ADD_FAILURE() << "no read error";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.GetCause(), CFileException::hardIO);
        EXPECT_EQ(error.GetFileName(), "/proc/self/mem");
    }
    EXPECT_TRUE(wnd.GetRenderer().GetPalette() == before);
    EXPECT_EQ(wnd.GetRenderer().GetPalette().GetMain(7), 0x336699u);
    EXPECT_EQ(wnd.GetHorizontalModel().GetPos(), 17);
    EXPECT_EQ(wnd.GetVerticalModel().GetPos(), 23);
    EXPECT_EQ(MapPixel(wnd, 0, 0), kPoke) << "rendered again";
    // One line from 17 gives 18: the scroll position was kept, and the window still reacts and
    // draws.
    wnd.OnHScroll(ScrollCode::LineDown);
    EXPECT_EQ(wnd.GetHorizontalModel().GetPos(), 18);
    EXPECT_TRUE(ShowsMapAtScrollPosition(wnd));
}

// ---- Opening what cannot be read as a map ----

struct BadFile
{
    const char* name;
    std::string (*path)(const TempDir& dir);
    std::string (*message)(const std::string& path);
};

std::string Fifo(const TempDir& dir)
{
    const std::string path = dir.Path("pipe.map");
    // Can be called again for the same folder: mkfifo fails on a name that exists, so an existing
    // pipe is reused. EXPECT is used because ASSERT returns without a value, which a function
    // returning a string does not allow.
    if (!std::filesystem::exists(path)) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    return path;
}

// These fail at different points. /proc/self/mem passes as a regular file and fails when it is
// read; the others have to be refused for what they are, as reading /dev/zero would never come to
// an end and opening a pipe could wait for a writer.
const BadFile kBadFiles[] = {
    {"ReadError", [](const TempDir&) { return std::string("/proc/self/mem"); },
     [](const std::string& path) {
         return "A hardware I/O error was reported while accessing " + path + ".";
     }},
    {"Directory", [](const TempDir& dir) { return dir.Dir(); },
     [](const std::string& path) { return "Access to " + path + " was denied."; }},
    {"DevZero", [](const TempDir&) { return std::string("/dev/zero"); },
     [](const std::string& path) { return path + " is not a regular file."; }},
    {"Fifo", Fifo, [](const std::string& path) { return path + " is not a regular file."; }},
};

class OpenBadFile : public ::testing::TestWithParam<BadFile>
{
protected:
    ~OpenBadFile() override
    {
        // The command line cases never call InitInstance, so there may be no main window to hide.
        if (m_app.GetMainFrame()) {
            m_app.GetMainFrame()->hide();
        }
    }
    TempDir m_dir;
    CVellumApp m_app;
};

TEST_P(OpenBadFile, ShowsTheErrorAndOpensNoWindow)
{
    const BadFile& c = GetParam();
    const std::string path = c.path(m_dir);
    ASSERT_TRUE(m_app.InitInstance({}));
    QMdiArea* area = m_app.GetMainFrame()->GetMdiArea();
    // Start-up without arguments may already have opened a document, so the numbers are compared
    // with those from before the call and not with zero.
    const std::size_t documents = m_app.GetDocuments().size();
    const qsizetype windows = area->subWindowList().size();
    QMdiSubWindow* active = area->activeSubWindow();

    QString text;
    const auto start = std::chrono::steady_clock::now();
    {
        // Declared before the script, so it is destroyed after it and watches the pipe for the
        // whole time the box is awaited and answered.
        PipeGuard guard(path);
        ModalScript script({PressOk(text)});
        EXPECT_EQ(m_app.OpenDocumentFile(path), nullptr);
        ASSERT_TRUE(script.AllAnswered());
        EXPECT_EQ(script.StrayLine(), "");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, kNoBlocking + std::chrono::seconds(1));
    EXPECT_EQ(text.toStdString(), c.message(path));
    // Lets queued window events run first, so that a window added or activated late is still seen
    // by the checks.
    QApplication::processEvents();
    EXPECT_EQ(m_app.GetDocuments().size(), documents);
    EXPECT_EQ(area->subWindowList().size(), windows);
    EXPECT_EQ(area->activeSubWindow(), active);
}

TEST_P(OpenBadFile, CommandLineRefusesItWithExitOne)
{
    const BadFile& c = GetParam();
    const std::string path = c.path(m_dir);
    const std::string png = m_dir.Path("out.png");
    // Taken after c.path has made the pipe, where the case has one, so the pipe belongs to the
    // expected names and out.png does not.
    const std::set<std::string> before = FolderNames(m_dir.Dir());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--info", path}, {"--export", png, path}}) {
        const std::string what = ::testing::PrintToString(args);
        const auto start = std::chrono::steady_clock::now();
        ProgramResult result;
        {
            // A new guard for each run, because its two seconds count from its construction. It
            // lives in the test's process and can release the child, as both open the same pipe.
            PipeGuard guard(path);
            result = RunProgram(VELLUM_EXE, args);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, kNoBlocking) << what;
        EXPECT_EQ(result.exitCode, 1) << what;
        EXPECT_EQ(result.out, "") << what;
        EXPECT_NE(result.err.find(c.message(path)), std::string::npos) << what << result.err;
        EXPECT_EQ(FolderNames(m_dir.Dir()), before) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OpenBadFile, ::testing::ValuesIn(kBadFiles), CaseName());

} // namespace
