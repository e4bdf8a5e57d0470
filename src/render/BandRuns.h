#pragma once

#include <functional>

class CWorkerPool;

// Shares count consecutive pieces of a picture (cell rows, bands of pixel rows) out as runs of
// neighbouring pieces and calls paint(first, end) once per run, on the pool's threads, or once
// with the whole range on the caller when there is no pool. Each run sets up its own scratch
// space, so a few runs per thread keep that small while the threads still even out.
void PaintInRuns(CWorkerPool* pool, int count,
                 const std::function<void(int first, int end)>& paint);
