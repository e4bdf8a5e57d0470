#pragma once

#include "BitWriter.h"
#include "DeflateBlock.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Compresses a run of a byte stream, handed over a piece at a time, into raw deflate blocks. It
// weighs matches of two kinds at each byte: a run of the byte before, which is most of what a
// picture of a map holds and costs a few bits, and the last places the next four bytes were seen,
// taken when that costs fewer bits per byte. What it writes depends on the bytes alone, never on
// how they were cut into pieces.
class CDeflateEncoder
{
public:
    explicit CDeflateEncoder(std::size_t maxPieceBytes);

    // The most bytes a run of inputBytes compresses to, the end Finish writes included.
    static std::uint64_t Bound(std::uint64_t inputBytes);

    // Starts a run into out, which has room for Bound of its bytes. Matches may reach back into
    // the dictionary, the count bytes of the stream just before the run (its last 32 KB count).
    void Begin(const unsigned char* dictionary, std::size_t count, unsigned char* out);
    // Where the next piece, of at most maxPieceBytes, is to be written before AddPiece.
    unsigned char* PieceRoom();
    void AddPiece(std::size_t count);
    // Ends the run on a byte boundary, with the stream's final block when last; else with an
    // empty stored block, so that the stream goes on at the next byte. Returns the bytes written
    // since Begin.
    std::size_t Finish(bool last);

private:
    // Chooses symbols for the bytes before limit, each with all the bytes it may match at hand.
    void Encode(std::size_t limit);
    // The stream position of the window's byte i, modulo 2^32.
    std::uint32_t Position(std::size_t i) const { return m_base + static_cast<std::uint32_t>(i); }
    void AddLiteral(unsigned char byte);
    void AddRun(std::size_t length);
    void AddMatch(std::size_t length, std::size_t distance);
    // Moves the window's last 32 KB and what is not yet encoded to its start.
    void Slide();

    std::size_t m_maxPieceBytes;
    std::size_t m_capacity;
    std::unique_ptr<unsigned char[]> m_window;
    // By hash of four bytes, the stream positions where they were last seen and before that.
    std::unique_ptr<std::uint32_t[]> m_lastSeen;
    CDeflateBlock m_block;
    CBitWriter m_bits{nullptr};
    unsigned char* m_out = nullptr;
    std::uint32_t m_base = 0; // the stream position of the window's first byte, modulo 2^32
    std::size_t m_next = 0;   // the first byte not yet encoded
    std::size_t m_end = 0;    // the end of the bytes at hand
};
