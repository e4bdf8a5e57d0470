// The command-line parser on arbitrary arguments (the input split at zero bytes). Whatever comes,
// the result is one of the documented outcomes: a usage error that says why; a window with the
// file names given, none empty; or a headless action whose file names are exactly bytes of the
// arguments (whole, or after an "="), with a mode from 0 to 14. Parsing twice gives the same.

#include "FuzzSupport.h"

#include "app/CommandLineParser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitArguments(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty()) {
        args.push_back(current);
    }
    return args;
}

// The name is an argument as given, or the part of one after its first "=".
bool CameFromArguments(const std::string& name, const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == name) {
            return true;
        }
        const std::size_t equals = arg.find('=');
        if (equals != std::string::npos && arg.compare(equals + 1, std::string::npos, name) == 0) {
            return true;
        }
    }
    return false;
}

bool Same(const CommandLine& a, const CommandLine& b)
{
    return a.action == b.action && a.files == b.files && a.mapPath == b.mapPath &&
           a.exportPath == b.exportPath && a.mode == b.mode && a.colorsPath == b.colorsPath &&
           a.setColors == b.setColors && a.saveColorsPath == b.saveColorsPath &&
           a.error.English() == b.error.English();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> args = SplitArguments(data, size);
    const CommandLine command = ParseCommandLine(args);
    FUZZ_CHECK(Same(command, ParseCommandLine(args)));

    using Action = CommandLine::Action;
    FUZZ_CHECK((command.action == Action::Usage) == !command.error.IsEmpty());
    if (command.action == Action::Usage) {
        FUZZ_CHECK(command.error.English().find('\n') == std::string::npos); // one line
        return 0;
    }
    if (command.action == Action::Window) {
        for (const std::string& file : command.files) {
            FUZZ_CHECK(!file.empty());
            FUZZ_CHECK(std::find(args.begin(), args.end(), file) != args.end());
        }
        return 0;
    }
    FUZZ_CHECK(command.files.empty());
    FUZZ_CHECK(command.mode >= 0 && command.mode <= 14);
    for (const std::string* name :
         {&command.mapPath, &command.exportPath, &command.colorsPath, &command.saveColorsPath}) {
        FUZZ_CHECK(name->empty() || CameFromArguments(*name, args));
    }
    switch (command.action) {
    case Action::Info:
    case Action::Export:
        FUZZ_CHECK(!command.mapPath.empty());
        FUZZ_CHECK((command.action == Action::Export) == !command.exportPath.empty());
        break;
    case Action::SaveColors:
        FUZZ_CHECK(!command.saveColorsPath.empty() && command.mapPath.empty());
        break;
    default:
        break;
    }
    return 0;
}
