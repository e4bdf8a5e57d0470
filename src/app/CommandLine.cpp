#include "CommandLine.h"

#include "io/File.h"
#include "map/MapGrid.h"
#include "map/MapSizeText.h"
#include "platform/Translated.h"
#include "render/ExportPicture.h"
#include "render/MapRenderer.h"
#include "render/PaletteFile.h"
#include "util/HexText.h"
#include "util/WorkerPool.h"

#include <cerrno>
#include <new>
#include <ostream>
#include <unistd.h>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Read in the user's language at the time it is printed.
const char* const kUsage[] = {VELLUM_TEXT(
    "CommandLine",
    "usage: vellum [QT-OPTION]... [--] [MAP]...\n"
    "       vellum --info MAP\n"
    "       vellum --export OUT.png [--mode N] [--colors IN.ini] [--set-color INDEX=COLOR]...\n"
    "              [--save-colors OUT.ini] MAP\n"
    "       vellum --save-colors OUT.ini [--colors IN.ini] [--set-color INDEX=COLOR]...\n"
    "       vellum --help | --version\n"
    "\n"
    "  MAP...                   open each map in a window; Qt's options such as -style apply\n"
    "  --info MAP               print the size of the map as its window's header shows it\n"
    "  --export OUT.png         draw the map as its window would and write it as a PNG\n"
    "                           (\"-\" for the standard output)\n"
    "  --mode N                 view mode 0..14 (default 1, \"2x2\")\n"
    "  --colors IN.ini          load a palette file\n"
    "  --set-color INDEX=COLOR  set one palette entry, both in hexadecimal, COLOR as RRGGBB\n"
    "  --save-colors OUT.ini    save the palette after the options above\n"
    "  -h, --help               show this text\n"
    "  -V, --version            show the program's version\n"
    "Options take their value as the next argument or after \"=\"; \"--\" ends the options.\n")};

// Every failure here ends the same way: one line naming the file, exit 1. The helpers return
// false with that line in `failure`.

CText Verbatim(const std::string& text)
{
    return CText::Verbatim(text);
}

// "vellum: warning: ..." on the standard error, in the user's language.
void Warn(std::ostream& err, const CText& warning)
{
    err << "vellum: " << TranslatedUtf8(CText(VELLUM_TEXT("CommandLine", "warning: %1"), {warning}))
        << '\n';
}

// Opens the file once on its own first, as a document is opened, so that a file that cannot be
// opened is told apart from one that holds no map, and the reason can be given.
bool RequireReadable(const std::string& path, CText& failure)
{
    CFileException error;
    CFile probe;
    if (!probe.Open(path, CFile::modeRead, &error)) {
        failure = error.GetErrorText();
        return false;
    }
    return true;
}

// Cells that cannot be had are want of memory, thrown as such; anything else that is no whole map
// is read as far as it goes, with a warning.
bool LoadMap(const std::string& path, CMapGrid& grid, std::ostream& err, CText& failure)
{
    if (!RequireReadable(path, failure)) {
        return false;
    }
    CMapGrid::Oversize oversize;
    bool noMemory = false;
    if (grid.Load(path, &oversize, &noMemory)) {
        return true;
    }
    if (noMemory) {
        throw std::bad_alloc();
    }
    if (oversize.width > 0) {
        // Still refused, as the window refuses it, but not mistaken for something else.
        Warn(err, CText(VELLUM_TEXT("CommandLine", "%1 holds %2 x %3 = %4 cells; the largest map "
                                                   "has %5; nothing was read"),
                        {Verbatim(path), Verbatim(std::to_string(oversize.width)),
                         Verbatim(std::to_string(oversize.height)),
                         CText::Number(static_cast<long long>(oversize.width) * oversize.height),
                         CText::Number(CMapGrid::kMaxCells)}));
    } else if (grid.GetWidth() == 0 && grid.GetHeight() == 0) {
        Warn(err, CText(VELLUM_TEXT("CommandLine", "%1 is not a map file; nothing was read"),
                        {Verbatim(path)}));
    } else {
        Warn(err, CText(VELLUM_TEXT("CommandLine", "%1 ends early or lacks its end tag; the cells "
                                                   "before the end were read"),
                        {Verbatim(path)}));
    }
    return true;
}

// True when the text is exactly the hexadecimal number it holds, with no more digits than the
// field takes; the dialog's rule reads anything else in its own way.
bool ReadsAsItLooks(const std::string& text, std::size_t maxDigits)
{
    if (text.empty() || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return false;
    }
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos || text.size() - first <= maxDigits;
}

std::string RgbText(std::uint32_t rgb)
{
    std::string text = IntToHex(static_cast<int>(rgb & 0xFFFFFF));
    return std::string(6 - text.size(), '0') + text;
}

// The palette options that change the palette, in the order they apply: the file, then each
// entry by the Set Color dialog's rule, with a warning where the rule reads the text differently
// from how it looks.
bool ApplyColors(const CommandLine& command, CMapRenderer& renderer, std::ostream& err,
                 CText& failure)
{
    if (!command.colorsPath.empty()) {
        if (!RequireReadable(command.colorsPath, failure)) {
            return false;
        }
        try {
            if (!renderer.LoadColors(command.colorsPath)) {
                failure = CText(VELLUM_TEXT("CommandLine", "%1 could not be opened."),
                                {Verbatim(command.colorsPath)});
                return false;
            }
        } catch (const std::bad_alloc&) {
            // Nothing is written yet, whatever the command goes on to write.
            failure = CText(
                VELLUM_TEXT("CommandLine", "not enough memory to %1; nothing was written"),
                {CText(VELLUM_TEXT("CommandLine", "read %1"), {Verbatim(command.colorsPath)})});
            return false;
        }
    }
    for (const auto& [index, colour] : command.setColors) {
        const std::string given = "--set-color " + index + "=" + colour;
        if (index.empty()) {
            Warn(err, CText(VELLUM_TEXT("CommandLine", "%1 has no index and changes nothing"),
                            {Verbatim(given)}));
            continue; // as in the Set Color dialog: no index, no change
        }
        const auto entry = static_cast<std::uint32_t>(HexToInt(index));
        renderer.SetPaletteColor(entry, SwapRedBlue(static_cast<std::uint32_t>(HexToInt(colour))));
        if (!ReadsAsItLooks(index, 2) || !ReadsAsItLooks(colour, 6)) {
            const std::uint32_t stored =
                SwapRedBlue(renderer.GetPalette().GetMain(static_cast<int>(entry & 0xFF)));
            Warn(err, CText(VELLUM_TEXT("CommandLine", "%1 is read as %2"),
                            {Verbatim(given), Verbatim(IntToHex(static_cast<int>(entry & 0xFF)) +
                                                       "=" + RgbText(stored))}));
        }
    }
    return true;
}

bool SaveColors(const CommandLine& command, const CMapRenderer& renderer, CText& failure)
{
    CFileException error;
    if (!SavePaletteFile(command.saveColorsPath, renderer.GetPalette(), &error)) {
        failure = error.GetErrorText();
        return false;
    }
    return true;
}

bool Export(const CommandLine& command, std::ostream& err, CText& failure)
{
    // A picture's bytes are no text for a terminal, as image tools refuse too.
    if (command.exportPath == CFileReplacement::kStandardOutput && ::isatty(STDOUT_FILENO)) {
        failure = CText(
            VELLUM_TEXT("CommandLine", "standard output is a terminal; redirect it to a file"));
        return false;
    }
    CMapGrid grid;
    if (!LoadMap(command.mapPath, grid, err, failure)) {
        return false;
    }
    CWorkerPool pool;
    CMapRenderer renderer;
    renderer.SetWorkerPool(&pool);
    renderer.AttachGrid(&grid);
    renderer.SetViewMode(command.mode);
    if (!ApplyColors(command, renderer, err, failure)) {
        return false;
    }
    if (!ExportPicture(renderer, command.mapPath, pool, command.exportPath, failure)) {
        return false;
    }
    // The palette is saved last, so that a failed picture leaves no file at all.
    return command.saveColorsPath.empty() || SaveColors(command, renderer, failure);
}

bool Run(const CommandLine& command, std::ostream& out, std::ostream& err, CText& failure)
{
    switch (command.action) {
    case CommandLine::Action::Help:
        out << TranslatedUtf8(CText(kUsage[0], kUsage[1]));
        return true;
    case CommandLine::Action::Version:
        out << "vellum " << VELLUM_VERSION << '\n';
        return true;
    case CommandLine::Action::Info: {
        CMapGrid grid;
        if (!LoadMap(command.mapPath, grid, err, failure)) {
            return false;
        }
        // What the map is, for scripts as much as people: the same in every language.
        out << GetMapSizeText(grid).English() << '\n';
        return true;
    }
    case CommandLine::Action::Export:
        return Export(command, err, failure);
    case CommandLine::Action::SaveColors: {
        CMapRenderer renderer;
        return ApplyColors(command, renderer, err, failure) &&
               SaveColors(command, renderer, failure);
    }
    case CommandLine::Action::Usage:
    case CommandLine::Action::Window:
        break;
    }
    return false;
}

// What the action was about, for the message when memory runs out.
CText Goal(const CommandLine& command)
{
    switch (command.action) {
    case CommandLine::Action::Export:
        return ExportPictureGoal(command.mapPath, command.exportPath);
    case CommandLine::Action::Info:
        return CText(VELLUM_TEXT("CommandLine", "read %1"), {Verbatim(command.mapPath)});
    case CommandLine::Action::SaveColors:
        return CText(VELLUM_TEXT("CommandLine", "save the colours to %1"),
                     {CFileReplacement::DisplayName(command.saveColorsPath)});
    default:
        return CText(VELLUM_TEXT("CommandLine", "print this"));
    }
}

} // namespace

int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err)
{
    if (command.action == CommandLine::Action::Usage) {
        err << "vellum: " << TranslatedUtf8(command.error) << '\n'
            << TranslatedUtf8(CText(VELLUM_TEXT("CommandLine", "Try 'vellum --help'."))) << '\n';
        return kExitUsage;
    }
    CText failure;
    try {
        if (Run(command, out, err, failure)) {
            // What was printed must have arrived: a full disk under the standard output fails.
            errno = 0;
            out.flush();
            if (out) {
                return kExitOk;
            }
            const int osError = errno;
            failure = CFileException(CFileException::CauseFromErrno(osError),
                                     CFileReplacement::DisplayName("-"))
                          .GetErrorText();
        }
    } catch (const CFileException& error) {
        // A read or write error after a file was opened.
        failure = error.GetErrorText();
    } catch (const std::bad_alloc&) {
        // The map's cells, or scratch memory of the reader or the renderer; the picture's own
        // store is told apart above. Every file is written by replacement, so nothing half-made
        // is left.
        failure =
            command.action == CommandLine::Action::Info
                ? CText(VELLUM_TEXT("CommandLine", "not enough memory to %1"), {Goal(command)})
                : CText(VELLUM_TEXT("CommandLine", "not enough memory to %1; nothing was written"),
                        {Goal(command)});
    }
    err << "vellum: " << TranslatedUtf8(failure) << '\n';
    return kExitFailed;
}
