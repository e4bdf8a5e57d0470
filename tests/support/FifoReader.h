#pragma once

#include <functional>
#include <string>

// Runs `write` while the FIFO has a reader, and returns what it wrote into the FIFO. The read end
// is open before `write` starts, so a writer's open never waits and never finds nobody there;
// the bytes must fit in the pipe's buffer (64 KB), as nothing reads them until `write` returns.
// Code that replaced the FIFO instead of writing it gives an empty result, not a hang.
std::string WrittenIntoFifo(const std::string& fifo, const std::function<void()>& write);
