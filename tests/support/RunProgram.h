#pragma once

#include <string>
#include <vector>

struct ProgramResult
{
    int exitCode = -1; // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs a program with the given arguments, no shell in between, and collects what it printed.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args);
