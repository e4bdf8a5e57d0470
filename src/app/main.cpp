#include "CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    return RunCommandLine(command, std::cout, std::cerr);
}
