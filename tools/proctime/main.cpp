// Runs a program and writes how long it ran and its peak resident set size, as its parent sees
// them: from just before it is started to the moment it has ended, to the microsecond. GNU time
// gives hundredths only, and a clock read around it also counts its own start and that of the
// clock's reader.
//
// usage: proctime OUT -- PROGRAM [ARG]...   writes "SECONDS PEAK_KB\n" to OUT; exits as PROGRAM.

#include <chrono>
#include <cstdio>
#include <cstring>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: proctime OUT -- PROGRAM [ARG]...\n");
        return 2;
    }
    // Closed in the program it runs.
    std::FILE* out = std::fopen(argv[1], "we");
    if (!out) {
        std::perror(argv[1]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (const int error = ::posix_spawnp(&child, argv[3], nullptr, nullptr, argv + 3, environ)) {
        std::fprintf(stderr, "%s: %s\n", argv[3], std::strerror(error));
        return 127;
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        return 2;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::fprintf(out, "%.6f %ld\n", wall.count(), usage.ru_maxrss);
    if (std::fclose(out) != 0) {
        return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
