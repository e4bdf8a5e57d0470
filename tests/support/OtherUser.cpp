/*
 * Forks a child that gives up root for the other user's ids, runs the function there and sends its
 * string back through a pipe. The parent reads the pipe to its end and then reaps the child.
 */
#include "support/OtherUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

bool CanBeOtherUser()
{
    return ::geteuid() == 0;
}

std::string AsOtherUser(const std::function<std::string()>& body, const std::vector<gid_t>& groups)
{
    const std::string failed = "cannot become the other user";
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return failed;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string result = failed;
        // The user id goes last: without root the groups could no longer be changed.
        if (::setgroups(groups.size(), groups.data()) == 0 &&
            ::setresgid(kOtherGid, kOtherGid, kOtherGid) == 0 &&
            ::setresuid(kOtherUid, kOtherUid, kOtherUid) == 0) {
            result = body();
        }
        const char* at = result.data();
        std::size_t left = result.size();
        while (left > 0) {
            const ssize_t put = ::write(pipe[1], at, left);
            if (put <= 0) {
                break;
            }
            at += put;
            left -= static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string result;
    char chunk[4096];
    ssize_t got;
    // Read to the end before waiting: a child with more output than the pipe holds would otherwise
    // block in write while the parent waited for it to exit.
    while ((got = ::read(pipe[0], chunk, sizeof chunk)) > 0) {
        result.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return failed;
    }
    return result;
}
