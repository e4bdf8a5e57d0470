/*
 * Binds a Unix stream socket at a path and closes it at destruction; a failure shows only in
 * IsBound.
 */
#include "support/SocketFile.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

SocketFile::SocketFile(const std::string& path)
    : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly shorter, so that the zeroed array keeps a terminating null.
    if (m_fd >= 0 && path.size() < sizeof address.sun_path) {
        path.copy(address.sun_path, path.size());
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
}

SocketFile::~SocketFile()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}
