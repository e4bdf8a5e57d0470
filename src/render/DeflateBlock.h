#pragma once

#include "DeflateFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class CBitWriter;

// The symbols of one deflate block as they are chosen, and the block written with the codes that
// suit them: Huffman codes of its own, or the fixed ones when those come out shorter.
class CDeflateBlock
{
public:
    // Enough that a block's own codes cost little, few enough that they follow the picture's
    // parts.
    static constexpr std::size_t kMaxSymbols = 32768;

    CDeflateBlock();

    void AddLiteral(unsigned char byte)
    {
        m_symbols[m_count++] = byte;
        ++m_litLenCounts[byte];
    }
    // A match of 3 to 258 bytes one back: a run of the byte before.
    void AddRun(int length)
    {
        m_symbols[m_count++] = kFirstRun + static_cast<std::uint32_t>(length);
        ++m_litLenCounts[kDeflateFirstLengthSymbol + DeflateLengthSymbol(length)];
        ++m_distanceCounts[0];
    }
    // A match of 3 to 258 bytes, 2 to 32768 back.
    void AddMatch(int length, int distance)
    {
        m_symbols[m_count++] =
            kMatchFlag | static_cast<std::uint32_t>(length - kDeflateMinMatch) << kLengthShift |
            static_cast<std::uint32_t>(distance - 1);
        ++m_litLenCounts[kDeflateFirstLengthSymbol + DeflateLengthSymbol(length)];
        ++m_distanceCounts[DeflateDistanceSymbol(distance)];
    }
    bool IsEmpty() const { return m_count == 0; }
    void Clear();
    bool IsFull() const { return m_count == kMaxSymbols; }

    // Writes the block, the stream's last when final, and empties it.
    void Write(bool final, CBitWriter& writer);

    // The most bytes that blocks of inputBytes of input take, whatever they hold; the fixed codes
    // spend at most 9 bits on a byte, and a block is never written longer than with them.
    static std::uint64_t Bound(std::uint64_t inputBytes);

private:
    // A symbol below 256 is a literal, one from kFirstRun on a run of its value less kFirstRun,
    // one with kMatchFlag a match, its length less 3 from kLengthShift on, its distance less 1
    // below.
    static constexpr std::uint32_t kFirstRun = 256;
    static constexpr std::uint32_t kMatchFlag = 0x80000000u;
    static constexpr int kLengthShift = 15;

    std::unique_ptr<std::uint32_t[]> m_symbols;
    std::size_t m_count = 0;
    std::array<std::uint32_t, kDeflateLitLenSymbols> m_litLenCounts{};
    std::array<std::uint32_t, kDeflateDistanceSymbols> m_distanceCounts{};
};
