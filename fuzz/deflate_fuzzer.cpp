// Checks the deflate encoder against zlib's inflater: any bytes, handed over in pieces of any
// size and cut into runs anywhere, each run reaching back into the bytes before it, come back
// whole from the joined runs, within the encoder's bound.
//
// The input's first byte picks the piece size, the next two where the stream is cut; the rest is
// the stream, stretched by repeating it where a size byte asks for a longer one.

#include "FuzzSupport.h"

#include "render/DeflateEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Inflate(const std::string& deflated, bool& whole)
{
    z_stream stream{};
    FUZZ_CHECK(inflateInit2(&stream, -MAX_WBITS) == Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    std::string out;
    char buffer[65536];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 64 * 97;
    std::string bytes(reinterpret_cast<const char*>(data + 3), size - 3);
    // Short inputs, many times over, reach matches at the far end of the window.
    if (!bytes.empty() && (data[1] & 0x80) != 0) {
        const std::string once = bytes;
        while (bytes.size() < 70000) {
            bytes += once;
        }
    }
    const std::size_t cuts[] = {0, std::min(bytes.size(), std::size_t{data[1] & 0x7Fu} * 613),
                                std::min(bytes.size(), std::size_t{data[2]} * 997), bytes.size()};
    std::vector<std::size_t> ends(std::begin(cuts), std::end(cuts));
    std::sort(ends.begin(), ends.end());

    CDeflateEncoder encoder(piece);
    std::string joined;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const std::size_t from = ends[i];
        const std::size_t to = ends[i + 1];
        std::vector<unsigned char> out(CDeflateEncoder::Bound(to - from));
        encoder.Begin(reinterpret_cast<const unsigned char*>(bytes.data()), from, out.data());
        for (std::size_t at = from; at < to; at += piece) {
            const std::size_t count = std::min(piece, to - at);
            std::memcpy(encoder.PieceRoom(), bytes.data() + at, count);
            encoder.AddPiece(count);
        }
        const std::size_t written = encoder.Finish(i + 2 == ends.size());
        FUZZ_CHECK(written <= out.size());
        joined.append(reinterpret_cast<const char*>(out.data()), written);
    }
    bool whole = false;
    FUZZ_CHECK(Inflate(joined, whole) == bytes);
    FUZZ_CHECK(whole);
    return 0;
}
