#include "CommandLine.h"

#include "map/MapGrid.h"
#include "map/MapSizeText.h"
#include "platform/File.h"

#include <ostream>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

const char kUsage[] = "usage: vellum --info MAP\n"
                      "       vellum --help | --version\n"
                      "\n"
                      "  --info MAP   print the size of the map as its window's header shows it\n"
                      "  --help       show this text\n"
                      "  --version    show the program's version\n";

// The file is opened once on its own first, as a document is, so that a file that cannot be
// opened is told apart from one that is not a map.
int RunInfo(const std::string& path, std::ostream& out, std::ostream& err)
{
    CFileException error;
    {
        CFile probe;
        if (!probe.Open(path, CFile::modeRead, &error)) {
            err << "vellum: " << error.GetErrorMessage() << '\n';
            return kExitFileError;
        }
    }
    CMapGrid grid;
    bool complete;
    try {
        complete = grid.Load(path);
    } catch (const CFileException& readError) {
        err << "vellum: " << readError.GetErrorMessage() << '\n';
        return kExitFileError;
    }
    if (!complete) {
        if (grid.GetWidth() == 0 && grid.GetHeight() == 0) {
            err << "vellum: warning: " << path << " is not a map file; nothing was read\n";
        } else {
            err << "vellum: warning: " << path
                << " ends early or lacks its end tag; the cells before the end were read\n";
        }
    }
    out << GetMapSizeText(grid) << '\n';
    return kExitOk;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine command;
    auto fail = [&](const std::string& why) {
        command.action = CommandLine::Action::Usage;
        command.error = why;
        return command;
    };
    if (args.empty()) {
        return fail("nothing to do");
    }
    const std::string& option = args[0];
    if (option == "--help" || option == "--version") {
        if (args.size() > 1) {
            return fail("unexpected argument: " + args[1]);
        }
        command.action =
            option == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
        return command;
    }
    if (option == "--info") {
        if (args.size() < 2) {
            return fail("--info needs a map file");
        }
        if (args.size() > 2) {
            return fail("unexpected argument: " + args[2]);
        }
        command.action = CommandLine::Action::Info;
        command.mapPath = args[1];
        return command;
    }
    return fail("unknown option: " + option);
}

int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err)
{
    switch (command.action) {
    case CommandLine::Action::Help:
        out << kUsage;
        return kExitOk;
    case CommandLine::Action::Version:
        out << "vellum " << VELLUM_VERSION << '\n';
        return kExitOk;
    case CommandLine::Action::Info:
        return RunInfo(command.mapPath, out, err);
    case CommandLine::Action::Usage:
        break;
    }
    err << "vellum: " << command.error << '\n' << kUsage;
    return kExitUsage;
}
