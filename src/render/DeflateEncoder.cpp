#include "DeflateEncoder.h"

#include <algorithm>
#include <cstring>

namespace {

// The table of last places is cleared for every band: 128 KB, in a core's cache, and a small
// share of what a thread faults in. Runs, which need no table, are most of a map picture's
// matches; 15 bits made the same files here.
constexpr int kHashBits = 14;
// Bytes encoded between slides of the window, beyond the piece in hand: a slide moves only 32 KB,
// and a small window stays in the cache.
constexpr std::size_t kSpanBytes = 64 * 1024;
// A table entry that no position within a window's reach of the run's start can match.
constexpr std::uint32_t kNeverSeen = 0u - static_cast<std::uint32_t>(2 * kDeflateWindow);
// Positions inside a match whose four bytes are remembered, past its first: more finds longer
// matches later, at the cost of time.
constexpr std::size_t kRememberedInMatch = 8;
// From this length on, a run the byte begins is taken without looking elsewhere: a match there
// seldom goes on further, and the look costs more than it saves.
constexpr std::size_t kRunTakenUnseen = 5;

// What a symbol costs, near enough, in the blocks of a map picture: literals are spread over a
// few dozen colours, most matches are runs, and the distances of others are spread widely.
constexpr unsigned kLiteralBits = 6;
constexpr unsigned kLengthBits = 5;
constexpr unsigned kRunDistanceBits = 1;
constexpr unsigned kDistanceBits = 5;

std::uint32_t Load32(const unsigned char* bytes)
{
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::size_t Hash(const unsigned char* bytes)
{
    return (Load32(bytes) * 0x9E3779B1u) >> (32 - kHashBits);
}

// How many of the bytes at a, at most max, equal those at b; a word at a time.
std::size_t MatchLength(const unsigned char* a, const unsigned char* b, std::size_t max)
{
    std::size_t length = 0;
    for (; length + 8 <= max; length += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + length, sizeof x);
        std::memcpy(&y, b + length, sizeof y);
        if (x != y) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
            return length + static_cast<std::size_t>(__builtin_clzll(x ^ y) / 8);
#else
            return length + static_cast<std::size_t>(__builtin_ctzll(x ^ y) / 8);
#endif
        }
    }
    while (length < max && a[length] == b[length]) {
        ++length;
    }
    return length;
}

unsigned LengthExtraBits(std::size_t length)
{
    return kDeflateLengthExtraBits[static_cast<std::size_t>(
        DeflateLengthSymbol(static_cast<int>(length)))];
}

unsigned DistanceExtraBits(std::size_t distance)
{
    return kDeflateDistanceExtraBits[static_cast<std::size_t>(
        DeflateDistanceSymbol(static_cast<int>(distance)))];
}

// Whether a match of found bytes, distance back, costs fewer bits a byte than what the byte
// before or the byte itself begin: a run of run bytes, when it is long enough to be one, or the
// byte alone and the run of own bytes (its own included) that it starts.
bool MatchPays(std::size_t found, std::size_t distance, std::size_t run, std::size_t own)
{
    if (found <= std::max(run, own)) {
        return false;
    }
    const unsigned matchBits =
        kLengthBits + LengthExtraBits(found) + kDistanceBits + DistanceExtraBits(distance);
    unsigned otherBits = kLiteralBits;
    std::size_t otherBytes = 1;
    if (run >= kDeflateMinMatch) {
        otherBits = kLengthBits + LengthExtraBits(run) + kRunDistanceBits;
        otherBytes = run;
    } else if (own > kDeflateMinMatch) {
        otherBits = kLiteralBits + kLengthBits + LengthExtraBits(own - 1) + kRunDistanceBits;
        otherBytes = own;
    }
    return matchBits * otherBytes < otherBits * found;
}

// The table of last places, by hash of four bytes: for each, the stream positions where they were
// last seen and before that.
void Remember(std::uint32_t* places, const unsigned char* at, std::uint32_t position)
{
    std::uint32_t* pair = places + 2 * Hash(at);
    pair[1] = pair[0];
    pair[0] = position;
}

// The longest match of up to room bytes at `at`, i bytes into the window, at one of the last two
// places its four bytes were seen, with its distance; then remembers the position.
std::size_t FindMatch(std::uint32_t* places, const unsigned char* at, std::size_t i,
                      std::uint32_t position, std::size_t room, std::size_t& distance)
{
    std::uint32_t* pair = places + 2 * Hash(at);
    const std::uint32_t seen[2] = {pair[0], pair[1]};
    pair[1] = pair[0];
    pair[0] = position;
    std::size_t best = 0;
    for (int look = 0; look < 2; ++look) {
        const std::uint32_t back = position - seen[look];
        if (back > 1 && back <= kDeflateWindow && back <= i) {
            const std::size_t length = MatchLength(at, at - back, room);
            // The nearer place, unless the older gives more than a byte more.
            if (length > best + static_cast<std::size_t>(look)) {
                best = length;
                distance = back;
            }
        }
    }
    return best;
}

} // namespace

CDeflateEncoder::CDeflateEncoder(std::size_t maxPieceBytes)
    : m_maxPieceBytes(maxPieceBytes),
      m_capacity(kDeflateWindow + kDeflateMaxMatch + kSpanBytes + maxPieceBytes),
      m_window(new unsigned char[m_capacity]), m_lastSeen(new std::uint32_t[2u << kHashBits])
{
}

std::uint64_t CDeflateEncoder::Bound(std::uint64_t inputBytes)
{
    // The empty stored block: 3 bits, the rest of their byte, and its length twice.
    return CDeflateBlock::Bound(inputBytes) + 1 + 4;
}

void CDeflateEncoder::Begin(const unsigned char* dictionary, std::size_t count, unsigned char* out)
{
    const std::size_t kept = std::min(count, kDeflateWindow);
    if (kept > 0) {
        std::memcpy(m_window.get(), dictionary + count - kept, kept);
    }
    m_base = 0;
    m_next = m_end = kept;
    std::fill(m_lastSeen.get(), m_lastSeen.get() + (2u << kHashBits), kNeverSeen);
    for (std::size_t i = 0; i + 4 <= kept; ++i) {
        Remember(m_lastSeen.get(), m_window.get() + i, Position(i));
    }
    m_block.Clear();
    m_out = out;
    m_bits = CBitWriter(out);
}

unsigned char* CDeflateEncoder::PieceRoom()
{
    if (m_end + m_maxPieceBytes > m_capacity) {
        Slide();
    }
    return m_window.get() + m_end;
}

void CDeflateEncoder::AddPiece(std::size_t count)
{
    m_end += count;
    if (m_end > kDeflateMaxMatch) {
        Encode(m_end - kDeflateMaxMatch);
    }
}

std::size_t CDeflateEncoder::Finish(bool last)
{
    Encode(m_end);
    if (last || !m_block.IsEmpty()) {
        m_block.Write(last, m_bits);
    }
    if (last) {
        return static_cast<std::size_t>(m_bits.AlignToByte() - m_out);
    }
    m_bits.Put(0, 3); // not final, stored
    unsigned char* end = m_bits.AlignToByte();
    const unsigned char emptyStored[4] = {0x00, 0x00, 0xFF, 0xFF}; // its length, and its complement
    std::memcpy(end, emptyStored, sizeof emptyStored);
    return static_cast<std::size_t>(end + sizeof emptyStored - m_out);
}

void CDeflateEncoder::AddLiteral(unsigned char byte)
{
    m_block.AddLiteral(byte);
    if (m_block.IsFull()) {
        m_block.Write(false, m_bits);
    }
}

void CDeflateEncoder::AddRun(std::size_t length)
{
    m_block.AddRun(static_cast<int>(length));
    if (m_block.IsFull()) {
        m_block.Write(false, m_bits);
    }
}

void CDeflateEncoder::AddMatch(std::size_t length, std::size_t distance)
{
    m_block.AddMatch(static_cast<int>(length), static_cast<int>(distance));
    if (m_block.IsFull()) {
        m_block.Write(false, m_bits);
    }
}

void CDeflateEncoder::Encode(std::size_t limit)
{
    const unsigned char* window = m_window.get();
    std::size_t i = m_next;
    while (i < limit) {
        const unsigned char* at = window + i;
        const std::size_t room = std::min<std::size_t>(kDeflateMaxMatch, m_end - i);
        const std::size_t run = i > 0 && at[0] == at[-1] ? MatchLength(at, at - 1, room) : 0;
        // Within a run the last place of its next four bytes is the byte before: nothing to
        // look up.
        if (run > kDeflateMinMatch) {
            AddRun(run);
            i += run;
            continue;
        }
        const std::size_t own = 1 + MatchLength(at + 1, at, room - 1);
        if (room >= 4 && own < kRunTakenUnseen) {
            std::size_t distance = 0;
            const std::size_t found =
                FindMatch(m_lastSeen.get(), at, i, Position(i), room, distance);
            if (MatchPays(found, distance, run, own)) {
                AddMatch(found, distance);
                const std::size_t remembered =
                    std::min({i + found, i + 1 + kRememberedInMatch, m_end - 3});
                for (std::size_t j = i + 1; j < remembered; ++j) {
                    Remember(m_lastSeen.get(), window + j, Position(j));
                }
                i += found;
                continue;
            }
        }
        if (run == kDeflateMinMatch) {
            AddRun(run);
            i += run;
            continue;
        }
        AddLiteral(*at);
        ++i;
        if (own > kDeflateMinMatch) {
            AddRun(own - 1);
            i += own - 1;
        }
    }
    m_next = i;
}

void CDeflateEncoder::Slide()
{
    const std::size_t drop = m_next > kDeflateWindow ? m_next - kDeflateWindow : 0;
    std::memmove(m_window.get(), m_window.get() + drop, m_end - drop);
    m_base += static_cast<std::uint32_t>(drop);
    m_next -= drop;
    m_end -= drop;
}
