// Bands compressed on their own, on any thread, join into one zlib stream whose bytes depend on
// the band count alone; pieces that are zeros but for their first byte are made without their
// zeros; a failure in a band or in writing stops the others.

#include "render/BandDeflate.h"
#include "support/Inflate.h"
#include "util/WorkerPool.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A stream held whole, in pieces of one size. A piece whose bytes but the first are zeros is made
// as the first alone, the rest of its room left as garbage the deflater must not read.
class CStringPieces : public CPieceSource
{
public:
    CStringPieces(std::string bytes, std::size_t pieceSize, std::size_t makerBytes = 1024)
        : m_bytes(std::move(bytes)), m_pieceSize(pieceSize), m_makerBytes(makerBytes)
    {
    }

    std::uint64_t GetPieceCount() const override
    {
        return (m_bytes.size() + m_pieceSize - 1) / m_pieceSize;
    }
    std::uint64_t GetOffset(std::uint64_t piece) const override
    {
        return std::min<std::uint64_t>(piece * m_pieceSize, m_bytes.size());
    }
    std::size_t GetMaxPieceSize() const override { return m_pieceSize; }
    std::unique_ptr<CMaker> NewMaker() const override { return std::make_unique<Maker>(*this); }
    std::size_t GetMakerBytes() const override { return m_makerBytes; }

    // Throws from the piece on, once made in a band.
    void FailAt(std::uint64_t piece) { m_failAt = piece; }

private:
    class Maker : public CMaker
    {
    public:
        explicit Maker(const CStringPieces& source) : m_source(source) {}
        void ExpectUpTo(std::uint64_t) override {}
        bool MakePiece(std::uint64_t piece, unsigned char* out) override
        {
            if (piece >= m_source.m_failAt) {
                throw std::invalid_argument("a piece that cannot be made");
            }
            const std::size_t size = m_source.GetPieceSize(piece);
            const char* bytes = m_source.m_bytes.data() + m_source.GetOffset(piece);
            const bool zeros = std::all_of(bytes + 1, bytes + size, [](char b) { return b == 0; });
            std::memcpy(out, bytes, zeros ? 1 : size);
            if (zeros) {
                std::memset(out + 1, 0xA5, size - 1);
            }
            return zeros;
        }

    private:
        const CStringPieces& m_source;
    };

    std::string m_bytes;
    std::size_t m_pieceSize;
    std::size_t m_makerBytes;
    std::uint64_t m_failAt = ~std::uint64_t{0};
};

// Rows of 3001 bytes in pieces of 1000: a filter byte and runs, or filter 2 and zeros for a row
// like the one above, in stretches of 1 to 9 rows, so that zero pieces begin rows and lie inside
// them, next to pieces of bytes.
std::string Scanlines()
{
    std::mt19937 random(12);
    std::string bytes;
    for (int row = 0; row < 120;) {
        bytes += '\0';
        while (bytes.size() % 3001 != 0) {
            bytes.append(std::min<std::size_t>(1 + random() % 30, 3001 - bytes.size() % 3001),
                         static_cast<char>(random() % 20));
        }
        for (unsigned repeats = random() % 9; repeats > 0 && ++row < 120; --repeats) {
            bytes += '\2' + std::string(3000, '\0');
        }
        ++row;
    }
    return bytes;
}

struct Deflated
{
    std::string stream;
    std::size_t parts = 0;
    bool crcsRight = true;
};

Deflated Deflate(const CPieceSource& source, unsigned threads, std::size_t bands)
{
    CWorkerPool pool(threads);
    Deflated deflated;
    DeflateInBands(source, pool, bands, [&](const DeflatedPart& part) {
        deflated.stream.append(reinterpret_cast<const char*>(part.data), part.size);
        ++deflated.parts;
        deflated.crcsRight = deflated.crcsRight && part.crc == crc32_z(0, part.data, part.size);
    });
    return deflated;
}

TEST(BandDeflate, BandsJoinIntoOneStreamThatTheThreadsDoNotChange)
{
    const std::string bytes = Scanlines();
    const CStringPieces source(bytes, 1000);
    // More bands than pieces make one per piece; 0 lets the stream's size choose.
    for (const std::size_t bands : {1u, 2u, 3u, 7u, 64u, 5000u, 0u}) {
        SCOPED_TRACE("bands " + std::to_string(bands));
        const Deflated one = Deflate(source, 1, bands);
        std::string inflated;
        EXPECT_TRUE(InflateZlib(one.stream, inflated));
        EXPECT_TRUE(inflated == bytes);
        EXPECT_TRUE(one.crcsRight);
        if (bands != 0) {
            EXPECT_EQ(one.parts, std::min<std::size_t>(bands, source.GetPieceCount()));
        }
        for (const unsigned threads : {2u, 4u, 15u}) {
            EXPECT_TRUE(Deflate(source, threads, bands).stream == one.stream)
                << threads << " threads";
        }
    }
}

// Makers too large for more than one at a time: the threads take turns with it.
TEST(BandDeflate, OneMakerServesAllThreadsInTurn)
{
    const std::string bytes = Scanlines();
    const CStringPieces small(bytes, 1000);
    const CStringPieces large(bytes, 1000, std::size_t{1} << 40);
    EXPECT_TRUE(Deflate(large, 4, 64).stream == Deflate(small, 4, 64).stream);
}

TEST(BandDeflate, AFailureStopsTheBandsAndIsPassedOn)
{
    const std::string bytes = Scanlines();
    CStringPieces source(bytes, 1000);
    CWorkerPool pool(4);
    std::atomic<int> written{0};
    EXPECT_THROW(DeflateInBands(source, pool, 64,
                                [&](const DeflatedPart&) {
                                    if (++written == 5) {
                                        throw std::runtime_error("disk full");
                                    }
                                }),
                 std::runtime_error);
    EXPECT_EQ(written, 5) << "nothing is written after a write fails";

    // A piece inside band 20 of 64.
    source.FailAt(source.GetPieceCount() * 20 / 64 + 1);
    written = 0;
    EXPECT_THROW(DeflateInBands(source, pool, 64, [&](const DeflatedPart&) { ++written; }),
                 std::invalid_argument);
    EXPECT_LE(written, 20) << "the bands from the failed one on are not written";
}

} // namespace
