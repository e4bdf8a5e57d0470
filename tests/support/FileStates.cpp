/*
 * Takes snapshots of files that a test can compare before and after an action. FolderState builds
 * its map from StateOf, and Names turns such a map into text.
 */
#include "support/FileStates.h"

#include "support/TempDir.h"

#include <filesystem>
#include <sys/stat.h>

FileState StateOf(const std::string& path)
{
    // Returned unchanged when stat fails, so a missing file differs from an empty one, whose size
    // is 0.
    FileState state;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        state.bytes = ReadFileBytes(path);
        state.size = st.st_size;
        state.modified = st.st_mtim;
    }
    return state;
}

std::map<std::string, FileState> FolderState(const std::string& dir)
{
    std::map<std::string, FileState> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files[entry.path().filename().string()] = StateOf(entry.path().string());
    }
    return files;
}

std::string Names(const std::map<std::string, FileState>& files)
{
    std::string names;
    for (const auto& [name, state] : files) {
        names += name + " (" + std::to_string(state.size) + " bytes) ";
    }
    return names;
}
