#pragma once

#include "text/Text.h"

#include <exception>
#include <string>

// The error of the file layer. Open reports it through an out-parameter; a read or write error
// after a successful open is thrown, and the map and INI code deliberately let it pass.
class CFileException : public std::exception
{
public:
    enum Cause
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        notRegularFile,
        hardIO,
        diskFull,
        tooLarge,      // beyond the file size limit or what the file system holds
        noReader,      // a FIFO that nobody has open for reading
        readerGone,    // the reader of a pipe or FIFO closed it while it was written
        noDevice,      // a device node whose device is not there
        busy,          // a device or mount point in use
        notOpen,       // a standard stream closed or not open for writing
        cannotReplace, // a file whose folder takes no new file
    };

    CFileException() = default;
    // The file as messages name it: a path, or words such as "standard output".
    CFileException(Cause cause, CText fileName);
    CFileException(Cause cause, const std::string& fileName);

    // Maps an errno value to the cause a user is told about.
    static Cause CauseFromErrno(int error);
    // The cause of a failed open of path: an open fails alike (ENXIO) on a FIFO without a
    // reader, a socket and a device that is not there, and only the file's kind tells them apart.
    static Cause CauseFromOpenErrno(int error, const std::string& path);

    Cause GetCause() const { return m_cause; }
    // In English.
    std::string GetFileName() const { return m_fileName.English(); }

    // The sentence naming the file, e.g. "a.map was not found.", to be read in the user's
    // language, and in English.
    CText GetErrorText() const;
    std::string GetErrorMessage() const { return GetErrorText().English(); }

    const char* what() const noexcept override { return m_message.c_str(); }

private:
    Cause m_cause = none;
    CText m_fileName;
    std::string m_message;
};
