#include "BandDeflate.h"

#include "util/WorkerPool.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// Bands of a few megabytes keep every thread busy and the bands in flight small, and lose little
// to the flush at each band's end.
constexpr std::uint64_t kBandBytes = 4 * 1024 * 1024;
// Below this much per thread, one band per thread costs more in set-up than it saves.
constexpr std::uint64_t kMinBandBytes = 256 * 1024;
constexpr std::size_t kDictionaryBytes = 32 * 1024; // the deflate window
// Deflate, 32 KB window, fastest level; the check bits make the 16-bit value a multiple of 31.
constexpr unsigned char kZlibHeader[2] = {0x78, 0x01};
constexpr std::size_t kTrailerBytes = 4; // the Adler-32 of the whole stream, big-endian

std::size_t ChooseBandCount(const CPieceSource& source, unsigned threads, std::size_t requested)
{
    std::uint64_t bands = requested;
    if (bands == 0) {
        const std::uint64_t total = source.GetTotalSize();
        bands = std::max<std::uint64_t>(1, (total + kBandBytes - 1) / kBandBytes);
        if (threads > 1 && total >= threads * kMinBandBytes) {
            bands = (bands + threads - 1) / threads * threads; // no window with idle threads
        }
    }
    return static_cast<std::size_t>(
        std::max<std::uint64_t>(1, std::min<std::uint64_t>(bands, source.GetPieceCount())));
}

// A growing output buffer whose bytes are not cleared first: most of its capacity, sized for
// the worst case, is never touched.
class OutputBuffer
{
public:
    explicit OutputBuffer(std::size_t capacity)
        : m_data(new unsigned char[capacity]), m_capacity(capacity)
    {
    }

    unsigned char* End() { return m_data.get() + m_size; }
    std::size_t Spare() const { return m_capacity - m_size; }
    void Grow(std::size_t bytes) { m_size += bytes; }
    void Append(const unsigned char* bytes, std::size_t count)
    {
        Reserve(count);
        std::memcpy(End(), bytes, count);
        m_size += count;
    }
    void Reserve(std::size_t spare)
    {
        if (Spare() >= spare) {
            return;
        }
        const std::size_t capacity = std::max(m_capacity * 2, m_size + spare);
        std::unique_ptr<unsigned char[]> data(new unsigned char[capacity]);
        std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }
    const unsigned char* Data() const { return m_data.get(); }
    std::size_t Size() const { return m_size; }

private:
    std::unique_ptr<unsigned char[]> m_data;
    std::size_t m_capacity;
    std::size_t m_size = 0;
};

struct Band
{
    std::unique_ptr<OutputBuffer> out;
    std::uint32_t adler = 1; // of the band's uncompressed bytes
    std::uint64_t length = 0;
    std::uint32_t crc = 0; // of the band's compressed bytes
};

class Deflater
{
public:
    Deflater()
    {
        // Raw deflate: the one zlib header and trailer are written around the bands.
        if (deflateInit2(&m_stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Deflater() { deflateEnd(&m_stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::size_t Bound(std::uint64_t bytes)
    {
        return deflateBound(&m_stream, static_cast<uLong>(bytes));
    }
    void SetDictionary(const unsigned char* bytes, std::size_t count)
    {
        deflateSetDictionary(&m_stream, bytes, static_cast<uInt>(count));
    }

    // Compresses count bytes into out; with Z_SYNC_FLUSH or Z_FINISH, everything so far.
    void Deflate(const unsigned char* bytes, std::size_t count, int flush, OutputBuffer& out)
    {
        m_stream.next_in = const_cast<unsigned char*>(bytes);
        m_stream.avail_in = static_cast<uInt>(count);
        for (;;) {
            out.Reserve(64 * 1024);
            const std::size_t spare = std::min<std::size_t>(out.Spare(), 1u << 30);
            m_stream.next_out = out.End();
            m_stream.avail_out = static_cast<uInt>(spare);
            const int result = deflate(&m_stream, flush);
            out.Grow(spare - m_stream.avail_out);
            if (result == Z_STREAM_ERROR) {
                throw std::logic_error("deflate: inconsistent stream");
            }
            if (flush == Z_FINISH ? result == Z_STREAM_END
                                  : m_stream.avail_in == 0 && m_stream.avail_out != 0) {
                return;
            }
        }
    }

private:
    z_stream m_stream{};
};

// The 32 KB of the stream before the band's first piece, as the decoder will hold them.
void SetBandDictionary(const CPieceSource& source, std::uint64_t firstPiece, Deflater& deflater)
{
    std::uint64_t start = firstPiece;
    std::size_t bytes = 0;
    while (start > 0 && bytes < kDictionaryBytes) {
        bytes += source.GetPieceSize(--start);
    }
    if (bytes == 0) {
        return;
    }
    std::vector<unsigned char> history(bytes + source.GetMaxPieceSize());
    std::size_t filled = 0;
    for (std::uint64_t piece = start; piece < firstPiece; ++piece) {
        source.MakePiece(piece, history.data() + filled);
        filled += source.GetPieceSize(piece);
    }
    const std::size_t keep = std::min(filled, kDictionaryBytes);
    deflater.SetDictionary(history.data() + filled - keep, keep);
}

void DeflateBand(const CPieceSource& source, std::uint64_t firstPiece, std::uint64_t endPiece,
                 bool last, Band& band)
{
    Deflater deflater;
    std::uint64_t bytes = 0;
    for (std::uint64_t piece = firstPiece; piece < endPiece; ++piece) {
        bytes += source.GetPieceSize(piece);
    }
    band.out = std::make_unique<OutputBuffer>(deflater.Bound(bytes) + sizeof kZlibHeader +
                                              kTrailerBytes + 16);
    if (firstPiece == 0) {
        band.out->Append(kZlibHeader, sizeof kZlibHeader);
    } else {
        SetBandDictionary(source, firstPiece, deflater);
    }
    std::unique_ptr<unsigned char[]> piece(new unsigned char[source.GetMaxPieceSize()]);
    for (std::uint64_t p = firstPiece; p < endPiece; ++p) {
        const std::size_t size = source.GetPieceSize(p);
        source.MakePiece(p, piece.get());
        band.adler = adler32(band.adler, piece.get(), static_cast<uInt>(size));
        // A band other than the last ends on a byte boundary, with no final block.
        const int flush = p + 1 < endPiece ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        deflater.Deflate(piece.get(), size, flush, *band.out);
    }
    band.length = bytes;
    band.crc = static_cast<std::uint32_t>(crc32_z(0, band.out->Data(), band.out->Size()));
}

} // namespace

void DeflateInBands(const CPieceSource& source, CWorkerPool& pool, std::size_t bandCount,
                    const std::function<void(const DeflatedPart&)>& sink)
{
    const std::uint64_t pieces = source.GetPieceCount();
    const std::size_t bands = ChooseBandCount(source, pool.GetThreadCount(), bandCount);
    auto firstPieceOf = [&](std::size_t band) { return pieces * band / bands; };
    const std::size_t window = std::min<std::size_t>(bands, pool.GetThreadCount());
    std::vector<Band> flight(window);
    std::uint32_t adler = 1;
    for (std::size_t start = 0; start < bands; start += window) {
        const std::size_t count = std::min(window, bands - start);
        pool.Run(count, [&](std::size_t i) {
            const std::size_t band = start + i;
            flight[i] = Band();
            DeflateBand(source, firstPieceOf(band), firstPieceOf(band + 1), band + 1 == bands,
                        flight[i]);
        });
        for (std::size_t i = 0; i < count; ++i) {
            Band& band = flight[i];
            adler = start + i == 0
                        ? band.adler
                        : adler32_combine64(adler, band.adler, static_cast<z_off64_t>(band.length));
            if (start + i + 1 == bands) {
                const unsigned char trailer[kTrailerBytes] = {
                    static_cast<unsigned char>(adler >> 24),
                    static_cast<unsigned char>(adler >> 16), static_cast<unsigned char>(adler >> 8),
                    static_cast<unsigned char>(adler)};
                band.out->Append(trailer, sizeof trailer);
                band.crc = static_cast<std::uint32_t>(crc32(band.crc, trailer, sizeof trailer));
            }
            sink(DeflatedPart{band.out->Data(), band.out->Size(), band.crc});
            band.out.reset();
        }
    }
}
