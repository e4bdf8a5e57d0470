#pragma once

#include "io/FileBackend.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// What a stand-in saw. It lives outside, so that it can be checked after the file has closed and
// destroyed its backend.
struct StandInRecord
{
    int calls = 0;           // reads and writes asked of the backend
    int closes = 0;          // backends destroyed, one per close
    std::size_t written = 0; // bytes the backend took
    std::string bytes;       // what was written, when no file takes it
};

// Where and how often a stand-in fails, like a broken disk that keeps failing: every call from
// the failOn-th on, and every read that reaches failAtByte (a read stops short of it first).
// Reads fail with EIO, writes with ENOSPC.
struct StandInFaults
{
    int failOn = INT_MAX;
    std::size_t failAtByte = SIZE_MAX;
};

// A file backend for tests, handed to CFile::OpenBackend.
class StandInBackend : public CFileBackend
{
public:
    // Serves the bytes, at most chunk bytes a read, so that a read's number picks a place in the
    // file.
    static std::unique_ptr<CFileBackend> Reading(StandInRecord& record, std::string bytes,
                                                 std::size_t chunk = SIZE_MAX,
                                                 StandInFaults faults = {});
    // Keeps what is written in the record, or with a path, writes it to that file (created or
    // truncated, and closed with the backend).
    static std::unique_ptr<CFileBackend> Writing(StandInRecord& record,
                                                 const std::string& path = std::string(),
                                                 StandInFaults faults = {});

    ~StandInBackend() override;
    StandInBackend(const StandInBackend&) = delete;
    StandInBackend& operator=(const StandInBackend&) = delete;

    int Read(void* buffer, std::size_t count, std::size_t& got) override;
    int Write(const void* data, std::size_t count) override;

private:
    StandInBackend(StandInRecord& record, StandInFaults faults) : m_record(record), m_faults(faults)
    {
    }

    StandInRecord& m_record;
    StandInFaults m_faults;
    std::string m_bytes;
    std::size_t m_chunk = SIZE_MAX;
    std::size_t m_offset = 0;
    int m_fd = -1;
};
