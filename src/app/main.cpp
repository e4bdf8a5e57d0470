#include "MemoryRoom.h"
#include "ProgramStart.h"
#include "WindowProgram.h"

#include <iostream>
#include <new>

// The command line: what it can do alone it does, with none of the libraries of windows loaded;
// for a window it starts the window program in its place.
int main(int argc, char** argv)
{
    CProgramStart start;
    KeepFreedMemory();
    try {
        const std::optional<int> code = start.Begin(argc, argv, [&]() -> std::optional<int> {
            const std::string failure = StartWindowProgram(argv);
            std::cerr << (failure.empty() ? start.NoMemoryLine() : failure);
            return 1;
        });
        return code.value_or(1);
    } catch (const std::bad_alloc&) {
        std::cerr << start.NoMemoryLine();
        return 1;
    }
}
