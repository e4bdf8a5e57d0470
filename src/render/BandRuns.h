#pragma once

#include <cstddef>
#include <functional>

class CWorkerPool;

// Shares count consecutive pieces of a picture (cell rows, bands of pixel rows) out as runs of
// neighbouring pieces and calls paint(first, end) once per run, on the pool's threads, or once
// with the whole range on the caller when there is no pool. Each run sets up its own scratch
// space of scratchBytes, so a few runs per thread keep that small while the threads still even
// out; on a very wide surface, where that space is large, fewer runs keep it all within a fixed
// budget.
void PaintInRuns(CWorkerPool* pool, int count, std::size_t scratchBytes,
                 const std::function<void(int first, int end)>& paint);
