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
// What the makers of all threads may hold together; only the rows of a very wide picture come
// near it, and then fewer threads work.
constexpr std::size_t kMakersBudgetBytes = 192 * 1024 * 1024;

std::size_t ChooseBandCount(const CPieceSource& source, unsigned threads, std::size_t requested)
{
    std::uint64_t bands = requested;
    if (bands == 0) {
        const std::uint64_t total = source.GetOffset(source.GetPieceCount());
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
    void Clear() { m_size = 0; }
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
    void Reset() { deflateReset(&m_stream); }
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
            out.Reserve(1);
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

// What one thread deflates a band with, made on the calling thread before the threads start and
// used again for each of its bands: the threads allocate nothing, which matters to a program
// under an address-space limit, where each thread's first allocation would reserve an arena.
struct BandSlot
{
    BandSlot(const CPieceSource& source, std::uint64_t maxBandBytes)
        : out(deflater.Bound(maxBandBytes) + sizeof kZlibHeader + kTrailerBytes),
          maker(source.NewMaker()), piece(new unsigned char[source.GetMaxPieceSize()]),
          history(new unsigned char[kDictionaryBytes + source.GetMaxPieceSize()])
    {
    }

    Deflater deflater;
    OutputBuffer out;
    std::unique_ptr<CPieceSource::CMaker> maker;
    std::unique_ptr<unsigned char[]> piece;
    std::unique_ptr<unsigned char[]> history; // the dictionary, and a piece's room beyond it
    std::uint32_t adler = 1;                  // of the band's uncompressed bytes
    std::uint64_t length = 0;
    std::uint32_t crc = 0; // of the band's compressed bytes
};

// The 32 KB of the stream before the band's first piece, as the decoder will hold them.
void SetBandDictionary(const CPieceSource& source, std::uint64_t firstPiece, BandSlot& slot)
{
    // Back to the piece where the dictionary begins; what it holds before that fits in the
    // room of one piece.
    std::uint64_t start = firstPiece;
    std::size_t bytes = 0;
    while (start > 0 && bytes < kDictionaryBytes) {
        bytes += source.GetPieceSize(--start);
    }
    std::size_t filled = 0;
    for (std::uint64_t piece = start; piece < firstPiece; ++piece) {
        slot.maker->MakePiece(piece, slot.history.get() + filled);
        filled += source.GetPieceSize(piece);
    }
    const std::size_t keep = std::min(filled, kDictionaryBytes);
    slot.deflater.SetDictionary(slot.history.get() + filled - keep, keep);
}

void DeflateBand(const CPieceSource& source, std::uint64_t firstPiece, std::uint64_t endPiece,
                 bool last, BandSlot& slot)
{
    slot.maker->ExpectUpTo(endPiece);
    slot.deflater.Reset();
    slot.out.Clear();
    slot.adler = 1;
    slot.length = 0;
    if (firstPiece == 0) {
        slot.out.Append(kZlibHeader, sizeof kZlibHeader);
    } else {
        SetBandDictionary(source, firstPiece, slot);
    }
    for (std::uint64_t p = firstPiece; p < endPiece; ++p) {
        const std::size_t size = source.GetPieceSize(p);
        slot.maker->MakePiece(p, slot.piece.get());
        slot.adler = adler32(slot.adler, slot.piece.get(), static_cast<uInt>(size));
        slot.length += size;
        // A band other than the last ends on a byte boundary, with no final block.
        const int flush = p + 1 < endPiece ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        slot.deflater.Deflate(slot.piece.get(), size, flush, slot.out);
    }
    slot.crc = static_cast<std::uint32_t>(crc32_z(0, slot.out.Data(), slot.out.Size()));
}

} // namespace

void DeflateInBands(const CPieceSource& source, CWorkerPool& pool, std::size_t bandCount,
                    const std::function<void(const DeflatedPart&)>& sink)
{
    const std::uint64_t pieces = source.GetPieceCount();
    const std::size_t bands = ChooseBandCount(source, pool.GetThreadCount(), bandCount);
    auto firstPieceOf = [&](std::size_t band) { return pieces * band / bands; };
    std::uint64_t maxBandBytes = 0;
    for (std::size_t band = 0; band < bands; ++band) {
        maxBandBytes = std::max(maxBandBytes, source.GetOffset(firstPieceOf(band + 1)) -
                                                  source.GetOffset(firstPieceOf(band)));
    }
    // One slot per thread; memory for fewer only means fewer bands at a time.
    const std::size_t affordable = std::max<std::size_t>(
        1, kMakersBudgetBytes / std::max<std::size_t>(1, source.GetMakerBytes()));
    std::vector<std::unique_ptr<BandSlot>> slots;
    while (slots.size() < std::min({bands, std::size_t{pool.GetThreadCount()}, affordable})) {
        try {
            slots.push_back(std::make_unique<BandSlot>(source, maxBandBytes));
        } catch (const std::bad_alloc&) {
            if (slots.empty()) {
                throw;
            }
            break;
        }
    }
    const std::size_t window = slots.size();
    std::uint32_t adler = 1;
    for (std::size_t start = 0; start < bands; start += window) {
        const std::size_t count = std::min(window, bands - start);
        pool.Run(count, [&](std::size_t i) {
            const std::size_t band = start + i;
            DeflateBand(source, firstPieceOf(band), firstPieceOf(band + 1), band + 1 == bands,
                        *slots[i]);
        });
        for (std::size_t i = 0; i < count; ++i) {
            BandSlot& slot = *slots[i];
            adler = start + i == 0 ? slot.adler
                                   : static_cast<std::uint32_t>(adler32_combine64(
                                         adler, slot.adler, static_cast<z_off64_t>(slot.length)));
            if (start + i + 1 == bands) {
                const unsigned char trailer[kTrailerBytes] = {
                    static_cast<unsigned char>(adler >> 24),
                    static_cast<unsigned char>(adler >> 16), static_cast<unsigned char>(adler >> 8),
                    static_cast<unsigned char>(adler)};
                slot.out.Append(trailer, sizeof trailer);
                slot.crc = static_cast<std::uint32_t>(crc32(slot.crc, trailer, sizeof trailer));
            }
            sink(DeflatedPart{slot.out.Data(), slot.out.Size(), slot.crc});
        }
    }
}
