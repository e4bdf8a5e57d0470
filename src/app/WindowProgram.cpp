#include "WindowProgram.h"

#include "io/FileException.h"
#include "platform/Translated.h"
#include "util/ProgramFolder.h"

#include <cerrno>

#include <unistd.h>

namespace {

// From the installed command line's folder, or absolute: set by the build from its install
// folders.
constexpr const char* kInstalledWindowFolder = VELLUM_WINDOW_FROM_PROGRAM;

} // namespace

std::string StartWindowProgram(char** argv)
{
    const std::string path =
        FindShippedFile(GetProgramFolder(), kInstalledWindowFolder, kWindowProgramName);
    // The same arguments, the program's name among them, and the same environment: the window
    // program reads them as this one did.
    if (!path.empty()) {
        ::execv(path.c_str(), argv);
    }
    const int error = path.empty() ? ENOENT : errno;
    if (error == ENOMEM) {
        return std::string();
    }
    const CFileException why(CFileException::CauseFromErrno(error),
                             path.empty() ? std::string(kWindowProgramName) : path);
    return "vellum: " +
           TranslatedUtf8(CText(VELLUM_TEXT("main", "the window cannot be opened: %1"),
                                {why.GetErrorText()})) +
           '\n';
}
