#include "ProgramFolder.h"

#include "PathSplit.h"

#include <climits>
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
