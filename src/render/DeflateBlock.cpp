/*
 * Writes one deflate block from the literals and matches gathered in m_symbols. The gathered
 * counts give Huffman code lengths fitted to the block; Write weighs these, with the header that
 * describes them, against the fixed codes, and uses whichever takes fewer bits. Header, symbols
 * and end code then go out in that order, and Clear empties the block for the next one. The counts
 * must agree with the symbols, because a symbol that was never counted has no code of its own.
 */
#include "DeflateBlock.h"

#include "BitWriter.h"
#include "HuffmanCode.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFixedBlock = 1;
constexpr std::uint32_t kOwnCodesBlock = 2;
constexpr int kFixedLitLenSymbols = 288; // two more than a block may use

// The code lengths of a block's own codes are sent in their turn as symbols of a small code:
// a length, 16 (the last length 3 to 6 times more), 17 (3 to 10 zeros) or 18 (11 to 138 zeros).
constexpr std::size_t kLengthCodeSymbols = 19;
// The header sends each of these lengths in 3 bits, so 7 is the longest that fits.
constexpr int kLengthCodeMaxBits = 7;
// The lengths are sent in this order, which puts the seldom used ones last, where a tail of zeros
// can be cut off.
constexpr std::uint8_t kLengthCodeOrder[kLengthCodeSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                               11, 4,  12, 3, 13, 2, 14, 1, 15};
constexpr int kRepeatLast = 16;
constexpr int kRepeatZeros = 17;
constexpr int kRepeatManyZeros = 18;

int LengthCodeExtraBits(int symbol)
{
    return symbol == kRepeatLast        ? 2
           : symbol == kRepeatZeros     ? 3
           : symbol == kRepeatManyZeros ? 7
                                        : 0;
}

// The lengths come first: BuildCodes derives the codes from them and has to run again if they
// change. A length of zero means the symbol has no code; a block's own codes leave the entries
// from kDeflateLitLenSymbols on at zero.
struct BlockCodes
{
    std::array<std::uint8_t, kFixedLitLenSymbols> litLenBits{};
    std::array<std::uint16_t, kFixedLitLenSymbols> litLenCodes{};
    std::array<std::uint8_t, kDeflateDistanceSymbols> distanceBits{};
    std::array<std::uint16_t, kDeflateDistanceSymbols> distanceCodes{};

    void BuildCodes()
    {
        BuildHuffmanCodes(litLenBits.data(), litLenBits.size(), litLenCodes.data());
        BuildHuffmanCodes(distanceBits.data(), distanceBits.size(), distanceCodes.data());
    }
};

const BlockCodes& FixedCodes()
{
    static const BlockCodes codes = [] {
        BlockCodes fixed;
        // The two surplus symbols still take part in the numbering: 24 codes of 7 bits, 152 of 8
        // and 112 of 9 fill the code space exactly, and without the last two 8 bit codes the 9 bit
        // ones would shift.
        for (int symbol = 0; symbol < kFixedLitLenSymbols; ++symbol) {
            fixed.litLenBits[static_cast<std::size_t>(symbol)] = symbol < 144   ? 8
                                                                 : symbol < 256 ? 9
                                                                 : symbol < 280 ? 7
                                                                                : 8;
        }
        fixed.distanceBits.fill(5);
        fixed.BuildCodes();
        return fixed;
    }();
    return codes;
}

struct LengthItem
{
    std::uint8_t symbol;
    std::uint8_t extra; // the repeat count, less its least
};

// The lengths as the small code's symbols, runs folded into repeats.
std::size_t FoldLengths(const std::uint8_t* lengths, std::size_t count, LengthItem* items)
{
    std::size_t made = 0;
    auto emit = [&](int symbol, std::size_t extra) {
        items[made++] = {static_cast<std::uint8_t>(symbol), static_cast<std::uint8_t>(extra)};
    };
    // Each item stands for at least one length, so items needs room for no more than count
    // entries. A run of 3 or more can be folded; shorter rests are written out one by one at the
    // end.
    for (std::size_t i = 0; i < count;) {
        const std::uint8_t length = lengths[i];
        std::size_t run = 1;
        while (i + run < count && lengths[i + run] == length) {
            ++run;
        }
        i += run;
        if (length == 0) {
            // 140 zeros become one item for 138, with 127 as its extra value, and two plain zeros;
            // 150 become items for 138 and 12.
            for (; run >= 11; run -= std::min<std::size_t>(run, 138)) {
                emit(kRepeatManyZeros, std::min<std::size_t>(run, 138) - 11);
            }
            if (run >= 3) {
                emit(kRepeatZeros, run - 3);
                run = 0;
            }
        } else {
            // The length itself has to go first, as a repeat copies the one before it. Nine 5s
            // become a 5, a repeat of 6 and two more 5s.
            emit(length, 0);
            --run;
            for (; run >= 3; run -= std::min<std::size_t>(run, 6)) {
                emit(kRepeatLast, std::min<std::size_t>(run, 6) - 3);
            }
        }
        for (; run > 0; --run) {
            emit(length, 0);
        }
    }
    return made;
}

// The bits the block's symbols take with these codes, their extra bits left out: those are the
// same whatever the codes.
std::uint64_t SymbolBits(const std::uint32_t* litLenCounts, const std::uint32_t* distanceCounts,
                         const BlockCodes& codes)
{
    std::uint64_t bits = 0;
    for (int symbol = 0; symbol < kDeflateLitLenSymbols; ++symbol) {
        bits += std::uint64_t{litLenCounts[symbol]} *
                codes.litLenBits[static_cast<std::size_t>(symbol)];
    }
    for (int symbol = 0; symbol < kDeflateDistanceSymbols; ++symbol) {
        bits += std::uint64_t{distanceCounts[symbol]} *
                codes.distanceBits[static_cast<std::size_t>(symbol)];
    }
    return bits;
}

} // namespace

// The symbols start uninitialised; Write reads just the first m_count of them.
CDeflateBlock::CDeflateBlock() : m_symbols(new std::uint32_t[kMaxSymbols])
{
}

std::uint64_t CDeflateBlock::Bound(std::uint64_t inputBytes)
{
    // Each block adds its 3 header bits and an end code of 7 bits.
    const std::uint64_t blocks = inputBytes / kMaxSymbols + 2;
    // A literal takes at most 9 bits in the fixed codes, and a block's own codes are used only
    // when they come out smaller. The 7 rounds up to whole bytes: 100 bytes, if fewer than
    // kMaxSymbols, give (900 + 20 + 7) / 8 = 115 before the slack.
    return (inputBytes * 9 + blocks * 10 + 7) / 8 + CBitWriter::kSlackBytes;
}

void CDeflateBlock::Write(bool final, CBitWriter& writer)
{
    // A copy of the writer's state that the compiler can keep in registers: writes through a
    // byte pointer could otherwise reach the writer itself, for all it knows.
    CBitWriter out = writer;
    // Counted before the lengths are built, so that the end code gets a code even in a block with
    // no other symbols.
    ++m_litLenCounts[kDeflateEndOfBlock];
    BlockCodes own;
    BuildHuffmanLengths(m_litLenCounts.data(), kDeflateLitLenSymbols, kDeflateMaxCodeBits,
                        own.litLenBits.data());
    BuildHuffmanLengths(m_distanceCounts.data(), kDeflateDistanceSymbols, kDeflateMaxCodeBits,
                        own.distanceBits.data());
    std::size_t litLens = kDeflateLitLenSymbols;
    // Unused length symbols at the top are not sent. The count stops at kDeflateFirstLengthSymbol
    // because the header holds it less that number.
    while (litLens > kDeflateFirstLengthSymbol && own.litLenBits[litLens - 1] == 0) {
        --litLens;
    }
    std::size_t distances = kDeflateDistanceSymbols;
    // At least one distance length is sent, even by a block without matches, as the header holds
    // the count less one.
    while (distances > 1 && own.distanceBits[distances - 1] == 0) {
        --distances;
    }
    // Both codes' lengths are sent as one sequence, so a run may cross from one to the other.
    std::array<std::uint8_t, kDeflateLitLenSymbols + kDeflateDistanceSymbols> lengths;
    std::copy_n(own.litLenBits.begin(), litLens, lengths.begin());
    std::copy_n(own.distanceBits.begin(), distances, lengths.begin() + litLens);
    std::array<LengthItem, kDeflateLitLenSymbols + kDeflateDistanceSymbols> items;
    const std::size_t itemCount = FoldLengths(lengths.data(), litLens + distances, items.data());
    std::array<std::uint32_t, kLengthCodeSymbols> itemCounts{};
    for (std::size_t i = 0; i < itemCount; ++i) {
        ++itemCounts[items[i].symbol];
    }
    std::array<std::uint8_t, kLengthCodeSymbols> itemBits;
    BuildHuffmanLengths(itemCounts.data(), kLengthCodeSymbols, kLengthCodeMaxBits, itemBits.data());
    std::size_t itemLengths = kLengthCodeSymbols;
    // The header holds this count less 4, hence the lower limit.
    while (itemLengths > 4 && itemBits[kLengthCodeOrder[itemLengths - 1]] == 0) {
        --itemLengths;
    }
    std::uint64_t headerBits = 5 + 5 + 4 + 3 * itemLengths;
    for (std::size_t i = 0; i < itemCount; ++i) {
        headerBits += itemBits[items[i].symbol] +
                      static_cast<std::uint64_t>(LengthCodeExtraBits(items[i].symbol));
    }

    const BlockCodes& fixed = FixedCodes();
    // The 3 bits of block type and final flag and the symbols' extra bits cost the same either
    // way, so neither side includes them. A tie goes to the fixed codes.
    const bool useOwn =
        headerBits + SymbolBits(m_litLenCounts.data(), m_distanceCounts.data(), own) <
        SymbolBits(m_litLenCounts.data(), m_distanceCounts.data(), fixed);
    out.Put(final ? 1 : 0, 1);
    out.Put(useOwn ? kOwnCodesBlock : kFixedBlock, 2);
    if (useOwn) {
        out.Put(static_cast<std::uint32_t>(litLens - kDeflateFirstLengthSymbol), 5);
        out.Put(static_cast<std::uint32_t>(distances - 1), 5);
        out.Put(static_cast<std::uint32_t>(itemLengths - 4), 4);
        for (std::size_t i = 0; i < itemLengths; ++i) {
            out.Put(itemBits[kLengthCodeOrder[i]], 3);
        }
        std::array<std::uint16_t, kLengthCodeSymbols> itemCodes;
        BuildHuffmanCodes(itemBits.data(), kLengthCodeSymbols, itemCodes.data());
        for (std::size_t i = 0; i < itemCount; ++i) {
            const LengthItem item = items[i];
            // A repeat's extra bits follow its code directly; for a plain length the second put
            // has zero bits.
            out.Put(itemCodes[item.symbol], itemBits[item.symbol]);
            out.Put(item.extra, LengthCodeExtraBits(item.symbol));
        }
        // Comparing the sizes needed the lengths alone, so the codes are made only once they are
        // chosen.
        own.BuildCodes();
    }
    const BlockCodes& codes = useOwn ? own : fixed;

    // The code of each literal, and of each run with its extra bits, as one value to put.
    constexpr std::size_t kSimpleSymbols = kFirstRun + kDeflateMaxMatch + 1;
    // 64 bits wide because a run can take 15 bits of length code, 5 extra bits and 15 bits of
    // distance code, 35 in all. The entries from kFirstRun up to the shortest match stay unset, so
    // no stored run may be shorter than kDeflateMinMatch.
    std::array<std::uint64_t, kSimpleSymbols> simpleValue;
    std::array<std::uint8_t, kSimpleSymbols> simpleBits;
    for (std::size_t literal = 0; literal < kFirstRun; ++literal) {
        simpleValue[literal] = codes.litLenCodes[literal];
        simpleBits[literal] = codes.litLenBits[literal];
    }
    for (int length = kDeflateMinMatch; length <= kDeflateMaxMatch; ++length) {
        const auto symbol = static_cast<std::size_t>(DeflateLengthSymbol(length));
        const std::size_t code = kDeflateFirstLengthSymbol + symbol;
        const int lengthBits = codes.litLenBits[code] + kDeflateLengthExtraBits[symbol];
        const std::size_t run = kFirstRun + static_cast<std::size_t>(length);
        // The parts are stacked from the low bit up: length code, length extra bits, then the code
        // of distance 1, which has no extra bits. In the fixed codes length 12 has a 7 bit code
        // and one extra bit of value 12 - 11 = 1, so the distance code starts at bit 8 and the run
        // takes 13 bits.
        simpleValue[run] =
            (codes.litLenCodes[code] |
             std::uint64_t{static_cast<std::uint32_t>(length - kDeflateLengthBase[symbol])}
                 << codes.litLenBits[code]) |
            std::uint64_t{codes.distanceCodes[0]} << lengthBits;
        simpleBits[run] = static_cast<std::uint8_t>(lengthBits + codes.distanceBits[0]);
    }
    for (std::size_t i = 0; i < m_count; ++i) {
        const std::uint32_t symbol = m_symbols[i];
        // Below the flag a symbol is an index into the tables above. Otherwise it packs a match:
        // the length less kDeflateMinMatch in 8 bits from kLengthShift, and the distance less one
        // in the low 15 bits.
        if (symbol < kMatchFlag) {
            out.Put(simpleValue[symbol], simpleBits[symbol]);
            continue;
        }
        // At most 20 bits for the length and 28 for the distance.
        const int length = static_cast<int>((symbol >> kLengthShift) & 0xFF) + kDeflateMinMatch;
        const auto l = static_cast<std::size_t>(DeflateLengthSymbol(length));
        const std::size_t code = kDeflateFirstLengthSymbol + l;
        out.Add(codes.litLenCodes[code] |
                    std::uint64_t{static_cast<std::uint32_t>(length - kDeflateLengthBase[l])}
                        << codes.litLenBits[code],
                codes.litLenBits[code] + kDeflateLengthExtraBits[l]);
        const int distance = static_cast<int>(symbol & 0x7FFF) + 1;
        const auto d = static_cast<std::size_t>(DeflateDistanceSymbol(distance));
        // Distance 6 falls in the symbol with base 5 and one extra bit, so a 1 follows its code.
        out.Add(codes.distanceCodes[d] |
                    std::uint64_t{static_cast<std::uint32_t>(distance - kDeflateDistanceBase[d])}
                        << codes.distanceBits[d],
                codes.distanceBits[d] + kDeflateDistanceExtraBits[d]);
        // One flush serves both adds, which together come to 48 bits at most.
        out.Flush();
    }
    out.Put(codes.litLenCodes[kDeflateEndOfBlock], codes.litLenBits[kDeflateEndOfBlock]);
    // The caller's writer has not moved until now; without this copy the block's bits would be
    // lost to it.
    writer = out;
    Clear();
}

// The counts have to be zeroed along with m_count, or the next block's code lengths would be
// fitted to this one's symbols too. The old symbols may stay, since they are overwritten as new
// ones are gathered.
void CDeflateBlock::Clear()
{
    m_count = 0;
    m_litLenCounts.fill(0);
    m_distanceCounts.fill(0);
}
