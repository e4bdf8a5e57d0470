#pragma once

#include "FileException.h"

#include <string>

// The one rule by which the program writes a file that it names (a picture, a palette, the
// settings):
// - A regular file, or a name that does not exist yet, is replaced whole: the bytes go to a new
//   file in the same folder, which takes the old file's owner (where that may be kept), group
//   (where allowed), ACL, user attributes and mode, is synced and then renamed over the name.
//   Until then the old file stays as it was. A file whose folder takes no new file is refused,
//   as it cannot be replaced whole.
// - A symbolic link is followed; what it points to is replaced, and the link stays. A link in a
//   sticky folder that anyone may write is followed only when it belongs to the writer or to the
//   folder's owner, as the system follows links for an open (fs.protected_symlinks), so that
//   nobody can point another user's writes at a file of their choosing.
// - A character device such as /dev/null and a FIFO are written in place, without waiting for a
//   FIFO that nobody reads, and their write errors are reported.
// - A folder, a read-only file, a socket and a block device are refused. A file without any
//   write permission bit is read-only even for a user whom the system would let write it.
// - "-" is the standard output, written in place.
// The new file has no name until it is complete where the file system allows it (O_TMPFILE), so
// that a process killed while writing leaves nothing behind; elsewhere it is a short hidden name
// beside the target, which fits wherever the target's own name fits.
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
    static CText DisplayName(const std::string& path);

private:
    enum class Kind
    {
        None,
        InPlace,   // written into the target itself
        Anonymous, // an unnamed file in the target's folder, linked in at Commit
        Hidden,    // a hidden name beside the target, renamed over it at Commit
    };

    // Follows the links of the path's last part, opens the folder of what they lead to and looks
    // at its name there: 0 with *found set (or cleared for a name not taken), or an errno value.
    int Resolve(const std::string& path, struct stat& st, bool& found);
    bool OpenAside(const struct stat* existing, CFileException& error);
    bool OpenInPlace(CFileException& error);
    // 0 or the errno value that kept the new file from taking what it must keep.
    int KeepAttributesOf(const struct stat& existing);
    [[noreturn]] void Fail(int osError);
    void CloseFolder();

    Kind m_kind = Kind::None;
    int m_fd = -1;
    int m_folder = -1;    // the target's folder, where every name below is looked up
    CText m_name;         // for messages
    std::string m_target; // the path of the file that gets the contents, links followed
    std::string m_base;   // its name in the folder
    std::string m_hidden; // the hidden name beside it, when there is one
    bool m_targetExisted = false;
};
