#include "FileException.h"

#include <cerrno>
#include <sys/stat.h>
#include <utility>

CFileException::CFileException(Cause cause, std::string fileName)
    : m_cause(cause), m_fileName(std::move(fileName))
{
    m_message = GetErrorMessage();
}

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
    default:
        return genericException;
    }
}

CFileException::Cause CFileException::CauseFromOpenErrno(int error, const std::string& path)
{
    struct stat st;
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

std::string CFileException::GetErrorMessage() const
{
    const std::string& f = m_fileName;
    switch (m_cause) {
    case none:
        return "No error occurred.";
    case fileNotFound:
        return f + " was not found.";
    case badPath:
        return f + " contains an invalid path.";
    case tooManyOpenFiles:
        return f + " could not be opened because there are too many open files.";
    case accessDenied:
        return "Access to " + f + " was denied.";
    case notRegularFile:
        return f + " is not a regular file.";
    case hardIO:
        return "A hardware I/O error was reported while accessing " + f + ".";
    case diskFull:
        return "The disk is full while accessing " + f + ".";
    case tooLarge:
        return "The file " + f + " is too large.";
    case noReader:
        return "No one reads the FIFO " + f + ".";
    case readerGone:
        return "No one reads " + f + " any more.";
    case noDevice:
        return "The device " + f + " is not there.";
    case busy:
        return f + " is busy.";
    case notOpen:
        return f + " is not open for writing.";
    case cannotReplace:
        return f + " cannot be replaced, as its folder takes no new file.";
    case genericException:
        break;
    }
    return "An unexpected error occurred while accessing " + f + ".";
}
