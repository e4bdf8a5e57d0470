#include "ProgramFolder.h"

#include "PathSplit.h"

#include <climits>
#include <filesystem>
#include <system_error>
#include <unistd.h>

std::string GetProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return std::string();
    }
    return GetPathPart(std::string(path, static_cast<std::size_t>(length)), PATH_DRIVE | PATH_DIR);
}

std::string FindShippedFile(const std::string& programFolder, const std::string& installedFolder,
                            const std::string& name)
{
    const std::filesystem::path installedPath(installedFolder);
    // Without the program's folder only an absolute installed folder tells where to look: never
    // the working folder, where anyone may have put a file of that name.
    if (programFolder.empty()) {
        return installedPath.is_absolute() ? (installedPath / name).lexically_normal().string()
                                           : std::string();
    }
    const std::string beside = programFolder + name;
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error)) {
        return beside;
    }
    // An absolute folder replaces the program's.
    const std::filesystem::path installed =
        (std::filesystem::path(programFolder) / installedPath / name).lexically_normal();
    return std::filesystem::is_regular_file(installed, error) ? installed.string() : beside;
}
