#include "CommandLine.h"

#include "map/MapGrid.h"
#include "map/MapSizeText.h"
#include "platform/File.h"
#include "render/MapRenderer.h"
#include "render/PictureColors.h"
#include "render/PngWriter.h"
#include "util/HexText.h"
#include "util/WorkerPool.h"

#include <new>
#include <ostream>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: vellum --info MAP\n"
    "       vellum --export OUT.png [--mode N] [--colors IN.ini] [--set-color INDEX=COLOR]...\n"
    "              [--save-colors OUT.ini] MAP\n"
    "       vellum --save-colors OUT.ini [--colors IN.ini] [--set-color INDEX=COLOR]...\n"
    "       vellum --help | --version\n"
    "\n"
    "  --info MAP               print the size of the map as its window's header shows it\n"
    "  --export OUT.png         draw the map as its window would and write it as a PNG\n"
    "  --mode N                 view mode 0..14 (default 1, \"2x2\")\n"
    "  --colors IN.ini          load a palette file\n"
    "  --set-color INDEX=COLOR  set one palette entry, both in hexadecimal, COLOR as RRGGBB\n"
    "  --save-colors OUT.ini    save the palette after the options above\n"
    "  --help                   show this text\n"
    "  --version                show the program's version\n";

// Every failure here ends the same way: one line naming the file, exit 1. The helpers return
// false with that line in `failure`.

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

bool LoadMap(const std::string& path, CMapGrid& grid, std::ostream& err, std::string& failure)
{
    if (!RequireReadable(path, failure)) {
        return false;
    }
    if (grid.Load(path)) {
        return true;
    }
    if (grid.GetWidth() == 0 && grid.GetHeight() == 0) {
        err << "vellum: warning: " << path << " is not a map file; nothing was read\n";
    } else {
        err << "vellum: warning: " << path
            << " ends early or lacks its end tag; the cells before the end were read\n";
    }
    return true;
}

// The palette options, in the order they apply: the file, then each entry, then the save.
bool ApplyColors(const CommandLine& command, CMapRenderer& renderer, std::string& failure)
{
    if (!command.colorsPath.empty()) {
        if (!RequireReadable(command.colorsPath, failure)) {
            return false;
        }
        if (!renderer.LoadColors(command.colorsPath)) {
            failure = command.colorsPath + " could not be opened.";
            return false;
        }
    }
    for (const auto& [index, colour] : command.setColors) {
        if (index.empty()) {
            continue; // as in the Set Color dialog: no index, no change
        }
        renderer.SetPaletteColor(static_cast<std::uint32_t>(HexToInt(index)),
                                 SwapRedBlue(static_cast<std::uint32_t>(HexToInt(colour))));
    }
    if (!command.saveColorsPath.empty() && !renderer.SaveColors(command.saveColorsPath)) {
        failure = command.saveColorsPath + " could not be written.";
        return false;
    }
    return true;
}

bool Export(const CommandLine& command, std::ostream& err, std::string& failure)
{
    CMapGrid grid;
    if (!LoadMap(command.mapPath, grid, err, failure)) {
        return false;
    }
    CWorkerPool pool;
    CMapRenderer renderer;
    renderer.SetWorkerPool(&pool);
    renderer.AttachGrid(&grid);
    renderer.SetViewMode(command.mode);
    if (!ApplyColors(command, renderer, failure)) {
        return false;
    }
    if (!grid.HasCells()) {
        failure = "no picture: " + command.mapPath + " holds no cells.";
        return false;
    }
    const SurfaceSize size = renderer.GetMapSurfaceSize();
    if (size.width <= 0 || size.height <= 0) {
        failure = "no picture: view mode " + std::to_string(command.mode) + " draws nothing.";
        return false;
    }
    renderer.RenderMap();
    if (!renderer.GetMapSurface().HasPixels()) {
        failure = "not enough memory for a picture of " + std::to_string(size.width) + " x " +
                  std::to_string(size.height) + " pixels; " + command.exportPath +
                  " was not written.";
        return false;
    }
    CFileException error;
    CFile file;
    if (!file.Open(command.exportPath, CFile::modeCreate | CFile::modeWrite | CFile::modeReplace,
                   &error)) {
        failure = error.GetErrorMessage();
        return false;
    }
    try {
        WritePng(renderer.GetMapSurface(), GetPictureColors(renderer), pool, file);
    } catch (const std::bad_alloc&) {
        failure = "not enough memory to write " + command.exportPath + "; it was not written.";
        return false; // the file, never closed, is discarded
    }
    file.Close();
    return true;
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
        return ApplyColors(command, renderer, failure);
    }
    case CommandLine::Action::Usage:
        break;
    }
    return false;
}

bool ParseMode(const std::string& text, int& mode)
{
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    mode = std::stoi(text);
    return IsViewMode(mode);
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine command;
    auto fail = [&](const std::string& why) {
        CommandLine usage;
        usage.error = why;
        return usage;
    };
    if (args.empty()) {
        return fail("nothing to do");
    }
    if (args[0] == "--help" || args[0] == "--version") {
        if (args.size() > 1) {
            return fail("unexpected argument: " + args[1]);
        }
        command.action =
            args[0] == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
        return command;
    }

    bool info = false, exportPng = false;
    std::vector<std::string> maps;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--info" || arg == "--export" || arg == "--mode" ||
                                arg == "--colors" || arg == "--set-color" || arg == "--save-colors";
        if (takesValue && i + 1 >= args.size()) {
            return fail(arg + " needs an argument");
        }
        if (arg == "--info") {
            info = true;
            maps.push_back(args[++i]);
        } else if (arg == "--export") {
            exportPng = true;
            command.exportPath = args[++i];
        } else if (arg == "--mode") {
            if (!ParseMode(args[++i], command.mode)) {
                return fail("--mode takes a view mode from 0 to 14, not " + args[i]);
            }
        } else if (arg == "--colors") {
            command.colorsPath = args[++i];
        } else if (arg == "--set-color") {
            const std::string& setting = args[++i];
            const std::size_t equals = setting.find('=');
            if (equals == std::string::npos) {
                return fail("--set-color takes INDEX=COLOR, not " + setting);
            }
            command.setColors.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        } else if (arg == "--save-colors") {
            command.saveColorsPath = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return fail("unknown option: " + arg);
        } else {
            maps.push_back(arg);
        }
    }

    const bool paletteOptions = !command.colorsPath.empty() || !command.setColors.empty();
    if (info) {
        if (exportPng || paletteOptions || !command.saveColorsPath.empty() || maps.size() != 1) {
            return fail("--info takes one map file and no other option");
        }
        command.action = CommandLine::Action::Info;
    } else if (exportPng) {
        if (maps.size() != 1) {
            return fail("--export needs exactly one map file");
        }
        command.action = CommandLine::Action::Export;
    } else if (!command.saveColorsPath.empty()) {
        if (!maps.empty()) {
            return fail("--save-colors without --export takes no map file");
        }
        command.action = CommandLine::Action::SaveColors;
    } else {
        return fail(maps.empty() ? "nothing to do" : "a map file needs --info or --export");
    }
    command.mapPath = maps.empty() ? std::string() : maps[0];
    return command;
}

int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err)
{
    if (command.action == CommandLine::Action::Usage) {
        err << "vellum: " << command.error << '\n' << kUsage;
        return kExitUsage;
    }
    std::string failure;
    try {
        if (Run(command, out, err, failure)) {
            return kExitOk;
        }
    } catch (const CFileException& error) {
        // A read or write error after a file was opened.
        failure = error.GetErrorMessage();
    }
    err << "vellum: " << failure << '\n';
    return kExitFailed;
}
