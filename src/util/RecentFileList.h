#pragma once

#include <string>
#include <vector>

// The most recently opened files, newest first, without repeats.
class CRecentFileList
{
public:
    explicit CRecentFileList(int size) : m_size(size) {}

    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& GetFiles() const { return m_files; }
    void SetFiles(const std::vector<std::string>& files);

private:
    int m_size;
    std::vector<std::string> m_files;
};

// A path shortened for a menu to at most maxLength characters: whole when it fits, otherwise its
// first folder and "..." before as many of its last parts as fit, or the file name alone.
std::string AbbreviatePath(const std::string& path, std::size_t maxLength);
