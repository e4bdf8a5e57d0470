/*
 * Reduces the system's error numbers to a few causes and turns each cause into a translatable
 * sentence. A failed open starts at CauseFromOpenErrno, which looks at the file itself where the
 * number is ambiguous and otherwise relies on CauseFromErrno, as other errors do directly. The
 * English sentence is fixed at construction, while GetErrorText builds the translatable one anew
 * on each call.
 */
#include "FileException.h"

#include <cerrno>
#include <sys/stat.h>
#include <utility>

CFileException::CFileException(Cause cause, CText fileName)
    : m_cause(cause), m_fileName(std::move(fileName))
{
    // Built now because what() is noexcept and returns a pointer into this string, so the text
    // must exist beforehand and live as long as the exception.
    m_message = GetErrorMessage();
}

CFileException::CFileException(Cause cause, const std::string& fileName)
    : CFileException(cause, CText::Verbatim(fileName))
{
}

// The causes notRegularFile, noReader and cannotReplace do not come from here, as the number alone
// does not establish them.
CFileException::Cause CFileException::CauseFromErrno(int error)
{
    switch (error) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return accessDenied;
    case EIO:
        return hardIO;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case EFBIG:
        return tooLarge;
    case EPIPE:
        return readerGone;
    case ENXIO:
    case ENODEV:
        return noDevice;
    case EBUSY:
        return busy;
    case EBADF:
        return notOpen;
    // Unlisted numbers, such as ENOMEM, end up with the general sentence.
    default:
        return genericException;
    }
}

CFileException::Cause CFileException::CauseFromOpenErrno(int error, const std::string& path)
{
    struct stat st;
    // The number arrives as a parameter, so this stat may overwrite errno without harm. It follows
    // links, so a link to a FIFO counts as a FIFO. If it fails, or finds another kind of file,
    // ENXIO becomes noDevice below.
    if (error == ENXIO && ::stat(path.c_str(), &st) == 0) {
        if (S_ISFIFO(st.st_mode)) {
            return noReader;
        }
        if (S_ISSOCK(st.st_mode)) {
            return notRegularFile;
        }
    }
    return CauseFromErrno(error);
}

CText CFileException::GetErrorText() const
{
    const std::vector<CText> file{m_fileName};
    // VELLUM_TEXT supplies both parameters, context and English text; the file name travels
    // separately as the argument for %1.
    const auto words = [&file](const char* context, const char* english) {
        return CText(context, english, file);
    };
    switch (m_cause) {
    case none:
        return words(VELLUM_TEXT("CFileException", "No error occurred."));
    case fileNotFound:
        return words(VELLUM_TEXT("CFileException", "%1 was not found."));
    case badPath:
        return words(VELLUM_TEXT("CFileException", "%1 contains an invalid path."));
    case tooManyOpenFiles:
        return words(VELLUM_TEXT("CFileException",
                                 "%1 could not be opened because there are too many open files."));
    case accessDenied:
        return words(VELLUM_TEXT("CFileException", "Access to %1 was denied."));
    case notRegularFile:
        return words(VELLUM_TEXT("CFileException", "%1 is not a regular file."));
    case hardIO:
        return words(
            VELLUM_TEXT("CFileException", "A hardware I/O error was reported while accessing %1."));
    case diskFull:
        return words(VELLUM_TEXT("CFileException", "The disk is full while accessing %1."));
    case tooLarge:
        return words(VELLUM_TEXT("CFileException", "The file %1 is too large."));
    case noReader:
        return words(VELLUM_TEXT("CFileException", "No one reads the FIFO %1."));
    case readerGone:
        return words(VELLUM_TEXT("CFileException", "No one reads %1 any more."));
    case noDevice:
        return words(VELLUM_TEXT("CFileException", "The device %1 is not there."));
    case busy:
        return words(VELLUM_TEXT("CFileException", "%1 is busy."));
    case notOpen:
        return words(VELLUM_TEXT("CFileException", "%1 is not open for writing."));
    case cannotReplace:
        return words(VELLUM_TEXT("CFileException",
                                 "%1 cannot be replaced, as its folder takes no new file."));
    // Leaves for the general sentence after the switch, which also covers a value outside the
    // enumeration. Without a default label, the compiler can warn when a new cause has no case.
    case genericException:
        break;
    }
    return words(VELLUM_TEXT("CFileException", "An unexpected error occurred while accessing %1."));
}
