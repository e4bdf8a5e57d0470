#pragma once

#include <cstdint>
#include <cstring>

// Writes bits as deflate orders them, each value from its lowest bit on, into a buffer the
// caller makes large enough, with kSlackBytes to spare beyond the end: the bits go out eight
// bytes at a time, whether or not they fill them.
class CBitWriter
{
public:
    static constexpr std::size_t kSlackBytes = 8;

    explicit CBitWriter(unsigned char* out) : m_out(out) {}

    // The low count bits of bits, to be written by the next Flush; at most 56 bits may wait.
    void Add(std::uint64_t bits, int count)
    {
        m_bits |= bits << m_count;
        m_count += count;
    }
    // Writes out the whole bytes that wait.
    void Flush()
    {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<unsigned char>(m_bits >> (8 * i));
        }
        std::memcpy(m_out, bytes, sizeof bytes);
        m_out += m_count >> 3;
        m_bits >>= m_count & ~7;
        m_count &= 7;
    }
    // The low count bits of bits, at most 49, written at once.
    void Put(std::uint64_t bits, int count)
    {
        Add(bits, count);
        Flush();
    }

    // Pads with zero bits to a byte boundary and writes out what waits; returns the end.
    unsigned char* AlignToByte()
    {
        Flush();
        m_out += m_count > 0 ? 1 : 0;
        m_bits = 0;
        m_count = 0;
        return m_out;
    }

private:
    unsigned char* m_out;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};
