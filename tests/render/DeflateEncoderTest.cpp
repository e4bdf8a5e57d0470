// The deflate encoder on streams of the kinds a picture gives and of some it never does: each
// comes back whole through zlib, within the encoder's bound, whether it is handed over in pieces
// of one byte or of many, and cut into runs that follow one another.

#include "render/DeflateEncoder.h"
#include "render/DeflateFormat.h"
#include "support/Inflate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Runs(std::size_t size, int values, int longest, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes;
    while (bytes.size() < size) {
        bytes.append(1 + random() % static_cast<unsigned>(longest),
                     static_cast<char>(random() % static_cast<unsigned>(values)));
    }
    bytes.resize(size);
    return bytes;
}

std::string Noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// Scanlines as the PNG writer makes them: a filter byte, then runs; or filter 2 and zeros for a
// row like the one above, in stretches of 1 to 12 rows.
std::string Scanlines(std::size_t width, std::size_t rows)
{
    std::mt19937 random(5);
    std::string bytes;
    while (bytes.size() < rows * (width + 1)) {
        bytes += '\0' + Runs(width, 18, 24, static_cast<unsigned>(random()));
        for (unsigned repeats = random() % 12; repeats > 0; --repeats) {
            bytes += '\2' + std::string(width, '\0');
        }
    }
    return bytes;
}

// A block of noise again exactly as far back as a match may reach, and once one byte further.
std::string AtTheWindowsEdge()
{
    const std::string block = Noise(600, 1);
    std::string bytes = block + Noise(kDeflateWindow - block.size(), 2) + block;
    bytes += Noise(kDeflateWindow - block.size() + 1, 3) + block;
    return bytes;
}

// Runs around the longest match, of two values that alternate.
std::string RunsAroundTheLongestMatch()
{
    std::string bytes;
    char value = 'a';
    for (const std::size_t length : {3, 4, 257, 258, 259, 515, 516, 517, 1, 2, 1000}) {
        bytes.append(length, value);
        value = value == 'a' ? 'b' : 'a';
    }
    return bytes;
}

struct Stream
{
    const char* name;
    std::string bytes;
};

std::vector<Stream> Streams()
{
    std::string periodTwo;
    for (int i = 0; i < 20000; ++i) {
        periodTwo += "ab";
    }
    return {
        {"Empty", ""},
        {"OneByte", "x"},
        {"FourBytes", "xyzw"},
        {"Zeros", std::string(300000, '\0')},
        {"RunsOfFewValues", Runs(300000, 18, 40, 7)},
        {"ShortRunsOfManyValues", Runs(200000, 200, 3, 8)},
        {"Scanlines", Scanlines(3000, 150)},
        {"Noise", Noise(150000, 9)},
        {"AtTheWindowsEdge", AtTheWindowsEdge()},
        {"RunsAroundTheLongestMatch", RunsAroundTheLongestMatch()},
        {"PeriodTwo", periodTwo},
    };
}

// Bytes from..to of the stream as a run of its own after the bytes before it, handed over in
// pieces of at most piece bytes, into a buffer exactly as large as the bound.
std::string EncodeRun(CDeflateEncoder& encoder, const std::string& stream, std::size_t from,
                      std::size_t to, std::size_t piece, bool last)
{
    std::vector<unsigned char> out(CDeflateEncoder::Bound(to - from));
    encoder.Begin(reinterpret_cast<const unsigned char*>(stream.data()), from, out.data());
    for (std::size_t at = from; at < to; at += piece) {
        const std::size_t count = std::min(piece, to - at);
        std::memcpy(encoder.PieceRoom(), stream.data() + at, count);
        encoder.AddPiece(count);
    }
    const std::size_t size = encoder.Finish(last);
    EXPECT_LE(size, out.size());
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
}

class EncoderStreams : public ::testing::TestWithParam<Stream>
{
};

TEST_P(EncoderStreams, DecodeBackTheSameWhateverThePieces)
{
    const std::string& stream = GetParam().bytes;
    std::string first;
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{70000}}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        CDeflateEncoder encoder(piece);
        const std::string deflated = EncodeRun(encoder, stream, 0, stream.size(), piece, true);
        std::string inflated;
        EXPECT_TRUE(InflateRaw(deflated, inflated));
        EXPECT_TRUE(inflated == stream);
        if (piece == 1) {
            first = deflated;
        } else {
            EXPECT_TRUE(deflated == first) << "the pieces changed the stream";
        }
    }
}

// Runs that begin anywhere, even inside a match their stream would have made, each reaching back
// into the bytes before it, join into one stream; one encoder serves them all.
TEST_P(EncoderStreams, RunsJoinIntoOneStream)
{
    const std::string& stream = GetParam().bytes;
    const std::size_t size = stream.size();
    std::size_t cuts[] = {0, size / 3, size / 3 + 1, size / 3 + 2, size * 2 / 3, size};
    for (std::size_t& cut : cuts) {
        cut = std::min(cut, size);
    }
    std::sort(std::begin(cuts), std::end(cuts));
    CDeflateEncoder encoder(5000);
    std::string joined;
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i) {
        joined += EncodeRun(encoder, stream, cuts[i], cuts[i + 1], 5000, i + 2 == std::size(cuts));
    }
    std::string inflated;
    EXPECT_TRUE(InflateRaw(joined, inflated));
    EXPECT_TRUE(inflated == stream);
}

INSTANTIATE_TEST_SUITE_P(Streams, EncoderStreams, ::testing::ValuesIn(Streams()),
                         [](const ::testing::TestParamInfo<Stream>& row) {
                             return std::string(row.param.name);
                         });

// A run that the stream goes on after ends with an empty stored block, which leaves the next run
// at a byte boundary.
TEST(DeflateEncoder, ARunThatIsNotLastEndsOnAByteBoundary)
{
    const std::string stream = Runs(10000, 5, 20, 3);
    CDeflateEncoder encoder(1000);
    const std::string deflated = EncodeRun(encoder, stream, 0, stream.size(), 1000, false);
    ASSERT_GE(deflated.size(), 5u);
    EXPECT_EQ(deflated.substr(deflated.size() - 4), std::string("\0\0\xFF\xFF", 4));
    std::string inflated;
    EXPECT_FALSE(InflateRaw(deflated, inflated)) << "no final block, so not a whole stream";
    EXPECT_TRUE(inflated == stream);
}

// What a map picture is made of compresses well: a long stretch of zeros to a few bits per 258
// bytes, runs of few values to little more than a byte a run.
TEST(DeflateEncoder, RunsCostFewBits)
{
    const struct
    {
        const char* name;
        std::string bytes;
        std::size_t most;
    } cases[] = {
        {"Zeros", std::string(1000000, '\0'), 2000},
        {"RunsOfFewValues", Runs(1000000, 18, 40, 4), 1000000 / 20 * 3 / 2},
    };
    for (const auto& c : cases) {
        CDeflateEncoder encoder(65536);
        EXPECT_LE(EncodeRun(encoder, c.bytes, 0, c.bytes.size(), 65536, true).size(), c.most)
            << c.name;
    }
}

// An encoder whose run was left unfinished, as when a band fails, starts the next afresh.
TEST(DeflateEncoder, BeginForgetsAnUnfinishedRun)
{
    const std::string stream = Runs(100000, 30, 10, 6);
    CDeflateEncoder fresh(4096);
    const std::string expected = EncodeRun(fresh, stream, 0, stream.size(), 4096, true);
    CDeflateEncoder reused(4096);
    std::vector<unsigned char> out(CDeflateEncoder::Bound(stream.size()));
    reused.Begin(nullptr, 0, out.data());
    for (int i = 0; i < 20; ++i) {
        std::memcpy(reused.PieceRoom(), stream.data() + 4096 * i, 4096);
        reused.AddPiece(4096);
    }
    EXPECT_TRUE(EncodeRun(reused, stream, 0, stream.size(), 4096, true) == expected);
}

} // namespace
