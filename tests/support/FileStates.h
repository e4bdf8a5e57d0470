#pragma once

#include <ctime>
#include <map>
#include <string>
#include <sys/types.h>

// What a file is as far as a reader can tell: size, bytes and modification time to the
// nanosecond. A file nothing was written to keeps all three.
struct FileState
{
    std::string bytes;
    off_t size = -1; // -1: no such file
    timespec modified{};

    bool operator==(const FileState& o) const
    {
        return bytes == o.bytes && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileState StateOf(const std::string& path);

// Every name in the folder with its state, and the names with their sizes for a message.
std::map<std::string, FileState> FolderState(const std::string& dir);
std::string Names(const std::map<std::string, FileState>& files);
