#pragma once

#include <set>
#include <string>

// A fresh folder for one test's files, removed with everything in it at destruction.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Dir() const { return m_dir; }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

private:
    std::string m_dir;
};

// The names in a folder, without "." and "..".
std::set<std::string> FolderNames(const std::string& dir);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// A character device such as "null" or "full" for a test to write to. As root, a node of the same
// device in the folder, so that a writer that wrongly replaces what it is given harms only the
// test's copy and not the system's /dev; otherwise (or where the folder takes no device) the
// system's own, which a user cannot replace.
std::string TestDevice(const TempDir& dir, const std::string& name);
