#pragma once

#include "FileException.h"

#include <string>

// The one rule by which the program writes a file that it names (a picture, a palette):
// - A regular file, or a name that does not exist yet, is replaced whole: the bytes go to a new
//   file in the same folder, which is synced and then renamed over the name, with the old file's
//   mode (and owner, where that may be kept). Until then the old file stays as it was.
// - A symbolic link is followed; what it points to is replaced, and the link stays.
// - Anything else that takes writes (a character device such as /dev/null, a FIFO) is written in
//   place, and its write errors are reported.
// - A folder, a read-only file and a block device are refused. A file without any write
//   permission bit is read-only even for a user whom the system would let write it.
// - "-" is the standard output, written in place.
// The new file has no name until it is complete where the file system allows it (O_TMPFILE), so
// that a process killed while writing leaves nothing behind; elsewhere it is a hidden name beside
// the target. A folder that allows writing the file but not adding one to it gets the file
// written in place.
class CFileReplacement
{
public:
    static constexpr const char* kStandardOutput = "-";

    CFileReplacement() = default;
    ~CFileReplacement() { Abandon(); }
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // Opens the descriptor to write into; false with the reason in error. The name in error and
    // in every later exception is the one given, or "standard output" for "-".
    bool Open(const std::string& path, CFileException& error);
    int Descriptor() const { return m_fd; }

    // Puts the written bytes in place and closes; throws CFileException when that fails, and then
    // leaves the old file as it was and nothing beside it.
    void Commit();
    // Closes and drops what was written aside; the old file stays as it was.
    void Abandon();

    // The name used in messages for a path given to Open.
    static std::string DisplayName(const std::string& path);

private:
    enum class Kind
    {
        None,
        InPlace,   // written into the target itself
        Anonymous, // an unnamed file in the target's folder, linked in at Commit
        Hidden,    // a hidden name beside the target, renamed over it at Commit
    };

    bool OpenAside(const struct stat* existing, CFileException& error);
    bool OpenInPlace(const std::string& target, int flags, CFileException& error);
    void KeepModeOf(const struct stat& existing);
    [[noreturn]] void Fail(int osError);

    Kind m_kind = Kind::None;
    int m_fd = -1;
    std::string m_name;   // for messages
    std::string m_target; // the file that gets the contents, links followed
    std::string m_hidden; // the hidden name beside it, when there is one
    bool m_targetExisted = false;
};
