/*
 * Unpacks a whole in-memory stream through one shared loop; the two public functions differ only
 * in the window bits they pass, which tell zlib what framing to expect.
 */
#include "support/Inflate.h"

#include <zlib.h>

namespace {

bool Inflate(const std::string& in, int windowBits, std::string& out)
{
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        return false;
    }
    out.clear();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    int result = Z_OK;
    char buffer[65536];
    // Until the end of the stream or an error; Z_BUF_ERROR when the stream stops short.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        // The buffer is offered afresh each turn, so only its filled part is taken: with 65000
        // bytes left free, 536 are appended.
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole;
}

} // namespace

bool InflateRaw(const std::string& deflated, std::string& out)
{
    // Negative window bits make zlib expect neither header nor checksum.
    return Inflate(deflated, -MAX_WBITS, out);
}

bool InflateZlib(const std::string& stream, std::string& out)
{
    return Inflate(stream, MAX_WBITS, out);
}
