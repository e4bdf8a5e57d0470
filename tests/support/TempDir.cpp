/*
 * Gives tests a folder of their own, whole-file reads and writes, and a device node to write to.
 * TempDir owns the folder; TestDevice puts its node inside it, so the node goes when the folder
 * does.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vellum-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_dir = pattern;
}

TempDir::~TempDir()
{
    // The overload with an error code reports a failed removal without throwing, as a destructor
    // must not.
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

std::set<std::string> FolderNames(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string ReadFileBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestDevice(const TempDir& dir, const std::string& name)
{
    const std::string system = "/dev/" + name;
    struct stat st;
    if (::geteuid() != 0 || ::stat(system.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) {
        return system;
    }
    // A file system mounted without devices refuses to open the node: then the system's.
    const std::string copy = dir.Path(name);
    // st_rdev carries the device's numbers, which make the new node the same device.
    if (::mknod(copy.c_str(), S_IFCHR | 0666, st.st_rdev) != 0) {
        return system;
    }
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        ::unlink(copy.c_str());
        return system;
    }
    ::close(fd);
    return copy;
}
