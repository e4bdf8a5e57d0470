#pragma once

#include <string>

// A Unix socket bound at a path for as long as it lives: a name in a folder that is no file.
class SocketFile
{
public:
    explicit SocketFile(const std::string& path);
    ~SocketFile();
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;

    bool IsBound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};
