#pragma once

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
    };

    CFileException() = default;
    CFileException(Cause cause, std::string fileName);

    // Maps an errno value to the cause a user is told about.
    static Cause CauseFromErrno(int error);

    Cause GetCause() const { return m_cause; }
    const std::string& GetFileName() const { return m_fileName; }

    // The framework-style sentence naming the file, e.g. "a.map was not found.".
    std::string GetErrorMessage() const;

    const char* what() const noexcept override { return m_message.c_str(); }

private:
    Cause m_cause = none;
    std::string m_fileName;
    std::string m_message;
};
