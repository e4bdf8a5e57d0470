/*
 * Makes a uniquely named folder under /tmp, where mkdtemp rewrites the pattern in place, and
 * deletes it with its contents when statics are destroyed.
 */
#include "BenchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

struct Folder
{
    Folder()
    {
        std::string pattern = "/tmp/vellum-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

} // namespace

const std::string& BenchFolder()
{
    static const Folder folder;
    return folder.path;
}
