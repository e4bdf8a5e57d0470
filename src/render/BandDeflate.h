#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class CWorkerPool;

// A long byte stream in numbered pieces that are made on demand, on any thread, so that no copy of
// the whole stream need exist.
class CPieceSource
{
public:
    // What one thread makes pieces with, one after another, mostly in increasing order: it may
    // keep what it made one piece from for the next.
    class CMaker
    {
    public:
        virtual ~CMaker() = default;
        // The pieces asked for from now on lie before endPiece.
        virtual void ExpectUpTo(std::uint64_t endPiece) = 0;
        // Writes the piece's bytes to out and returns false; or, for a piece whose bytes after the
        // first are all zero, may write that first byte alone and return true: the zeros are
        // neither made nor read for the checksum.
        virtual bool MakePiece(std::uint64_t piece, unsigned char* out) = 0;
    };

    virtual ~CPieceSource() = default;

    virtual std::uint64_t GetPieceCount() const = 0;
    // Where the piece begins in the stream; GetOffset(GetPieceCount()) is the stream's length.
    virtual std::uint64_t GetOffset(std::uint64_t piece) const = 0;
    virtual std::size_t GetMaxPieceSize() const = 0;
    // A maker of pieces for one thread; several makers work at once. Throws std::bad_alloc when
    // its scratch cannot be had. A maker holds about GetMakerBytes() of it.
    virtual std::unique_ptr<CMaker> NewMaker() const = 0;
    virtual std::size_t GetMakerBytes() const = 0;

    std::size_t GetPieceSize(std::uint64_t piece) const
    {
        return static_cast<std::size_t>(GetOffset(piece + 1) - GetOffset(piece));
    }
};

// A run of the compressed stream, with the CRC-32 of its bytes.
struct DeflatedPart
{
    const unsigned char* data;
    std::size_t size;
    std::uint32_t crc;
};

// Compresses the source into one zlib stream. The stream is cut into bands of whole pieces, each
// deflated on its own on the pool's threads, its matches reaching back into the 32 KB before it,
// and ending on a byte boundary, so that the bands join into one stream. The stream depends on
// the bytes and the band count alone, never on the threads; bandCount 0 picks the count from the
// stream's size. The parts go to sink in order, one per band, each as soon as it and those before
// it are done, from whichever thread finished it, one call at a time; a few bands per thread at
// most wait in memory, fewer when memory is short or the makers are large. Throws std::bad_alloc
// when not even one band can be made, and passes on what sink throws.
void DeflateInBands(const CPieceSource& source, CWorkerPool& pool, std::size_t bandCount,
                    const std::function<void(const DeflatedPart&)>& sink);
