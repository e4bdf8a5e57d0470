#include "CommandLine.h"

#include "io/File.h"
#include "map/MapGrid.h"
#include "map/MapSizeText.h"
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

const char kUsage[] =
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
    "Options take their value as the next argument or after \"=\"; \"--\" ends the options.\n";

// Every failure here ends the same way: one line naming the file, exit 1. The helpers return
// false with that line in `failure`.

// 25000000 as "25,000,000".
std::string WithThousands(long long value)
{
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

// Opens the file once on its own first, as a document is opened, so that a file that cannot be
// opened is told apart from one that holds no map, and the reason can be given.
bool RequireReadable(const std::string& path, std::string& failure)
{
    CFileException error;
    CFile probe;
    if (!probe.Open(path, CFile::modeRead, &error)) {
        failure = error.GetErrorMessage();
        return false;
    }
    return true;
}

// Cells that cannot be had are want of memory, thrown as such; anything else that is no whole map
// is read as far as it goes, with a warning.
bool LoadMap(const std::string& path, CMapGrid& grid, std::ostream& err, std::string& failure)
{
    if (!RequireReadable(path, failure)) {
        return false;
    }
    CMapGrid::Oversize oversize;
    bool noMemory = false;
    CFile file;
    if (file.Open(path, CFile::modeRead) && grid.ReadMap(file, &oversize, &noMemory)) {
        return true;
    }
    if (noMemory) {
        throw std::bad_alloc();
    }
    if (oversize.width > 0) {
        // Still refused, as the window refuses it, but not mistaken for something else.
        err << "vellum: warning: " << path << " holds " << oversize.width << " x "
            << oversize.height << " = "
            << WithThousands(static_cast<long long>(oversize.width) * oversize.height)
            << " cells; the largest map has " << WithThousands(CMapGrid::kMaxCells)
            << "; nothing was read\n";
    } else if (grid.GetWidth() == 0 && grid.GetHeight() == 0) {
        err << "vellum: warning: " << path << " is not a map file; nothing was read\n";
    } else {
        err << "vellum: warning: " << path
            << " ends early or lacks its end tag; the cells before the end were read\n";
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
                 std::string& failure)
{
    if (!command.colorsPath.empty()) {
        if (!RequireReadable(command.colorsPath, failure)) {
            return false;
        }
        try {
            if (!renderer.LoadColors(command.colorsPath)) {
                failure = command.colorsPath + " could not be opened.";
                return false;
            }
        } catch (const std::bad_alloc&) {
            // Nothing is written yet, whatever the command goes on to write.
            failure = "not enough memory to read " + command.colorsPath + "; nothing was written";
            return false;
        }
    }
    for (const auto& [index, colour] : command.setColors) {
        const std::string given = "--set-color " + index + "=" + colour;
        if (index.empty()) {
            err << "vellum: warning: " << given << " has no index and changes nothing\n";
            continue; // as in the Set Color dialog: no index, no change
        }
        const auto entry = static_cast<std::uint32_t>(HexToInt(index));
        renderer.SetPaletteColor(entry, SwapRedBlue(static_cast<std::uint32_t>(HexToInt(colour))));
        if (!ReadsAsItLooks(index, 2) || !ReadsAsItLooks(colour, 6)) {
            const std::uint32_t stored =
                SwapRedBlue(renderer.GetPalette().GetMain(static_cast<int>(entry & 0xFF)));
            err << "vellum: warning: " << given << " is read as "
                << IntToHex(static_cast<int>(entry & 0xFF)) << "=" << RgbText(stored) << "\n";
        }
    }
    return true;
}

bool SaveColors(const CommandLine& command, const CMapRenderer& renderer, std::string& failure)
{
    CFileException error;
    if (!SavePaletteFile(command.saveColorsPath, renderer.GetPalette(), &error)) {
        failure = error.GetErrorMessage();
        return false;
    }
    return true;
}

bool Export(const CommandLine& command, std::ostream& err, std::string& failure)
{
    // A picture's bytes are no text for a terminal, as image tools refuse too.
    if (command.exportPath == CFileReplacement::kStandardOutput && ::isatty(STDOUT_FILENO)) {
        failure = "standard output is a terminal; redirect it to a file";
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

bool Run(const CommandLine& command, std::ostream& out, std::ostream& err, std::string& failure)
{
    switch (command.action) {
    case CommandLine::Action::Help:
        out << kUsage;
        return true;
    case CommandLine::Action::Version:
        out << "vellum " << VELLUM_VERSION << '\n';
        return true;
    case CommandLine::Action::Info: {
        CMapGrid grid;
        if (!LoadMap(command.mapPath, grid, err, failure)) {
            return false;
        }
        out << GetMapSizeText(grid) << '\n';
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
std::string Goal(const CommandLine& command)
{
    switch (command.action) {
    case CommandLine::Action::Export:
        return ExportPictureGoal(command.mapPath, command.exportPath);
    case CommandLine::Action::Info:
        return "read " + command.mapPath;
    case CommandLine::Action::SaveColors:
        return "save the colours to " + CFileReplacement::DisplayName(command.saveColorsPath);
    default:
        return "print this";
    }
}

} // namespace

int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err)
{
    if (command.action == CommandLine::Action::Usage) {
        err << "vellum: " << command.error << "\nTry 'vellum --help'.\n";
        return kExitUsage;
    }
    std::string failure;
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
                          .GetErrorMessage();
        }
    } catch (const CFileException& error) {
        // A read or write error after a file was opened.
        failure = error.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        // The map's cells, or scratch memory of the reader or the renderer; the picture's own
        // store is told apart above. Every file is written by replacement, so nothing half-made
        // is left.
        failure = "not enough memory to " + Goal(command);
        if (command.action != CommandLine::Action::Info) {
            failure += "; nothing was written";
        }
    }
    err << "vellum: " << failure << '\n';
    return kExitFailed;
}
