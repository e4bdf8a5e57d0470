#include "BandDeflate.h"

#include "Adler32.h"
#include "DeflateEncoder.h"
#include "util/WorkerPool.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Bands of a megabyte keep every thread busy, the bands in flight small, and lose little to
// each band's end and to drawing again the rows before it.
constexpr std::uint64_t kBandBytes = 1024 * 1024;
// A small stream is still shared out in this many bands, none below kMinBandBytes.
constexpr std::uint64_t kFewestBands = 16;
constexpr std::uint64_t kMinBandBytes = 128 * 1024;
// Deflate, 32 KB window, fastest level; the check bits make the 16-bit value a multiple of 31.
constexpr unsigned char kZlibHeader[2] = {0x78, 0x01};
constexpr std::size_t kTrailerBytes = 4; // the Adler-32 of the whole stream, big-endian
// What the makers of all threads may hold together; only the rows of a very wide picture come
// near it, and then fewer threads work.
constexpr std::size_t kMakersBudgetBytes = 192 * 1024 * 1024;
// Bands done and waiting for one before them to be written, per thread that compresses: enough
// that a slow band seldom holds the others up (at 2 the threads waited a tenth of their time in
// a large export). Only the bytes a band makes are touched.
constexpr std::size_t kBandsInFlightPerKit = 4;

std::size_t ChooseBandCount(const CPieceSource& source, std::size_t requested)
{
    std::uint64_t bands = requested;
    if (bands == 0) {
        const std::uint64_t total = source.GetOffset(source.GetPieceCount());
        bands = std::max((total + kBandBytes - 1) / kBandBytes,
                         std::min(kFewestBands, (total + kMinBandBytes - 1) / kMinBandBytes));
    }
    return static_cast<std::size_t>(
        std::max<std::uint64_t>(1, std::min<std::uint64_t>(bands, source.GetPieceCount())));
}

// What one thread compresses a band with, made on the calling thread before the threads start
// and used again for each band it takes: the threads allocate nothing, which matters to a program
// under an address-space limit, where each thread's first allocation would reserve an arena.
struct BandKit
{
    explicit BandKit(const CPieceSource& source)
        : maker(source.NewMaker()), encoder(source.GetMaxPieceSize()),
          history(new unsigned char[kDeflateWindow + source.GetMaxPieceSize()])
    {
    }

    std::unique_ptr<CPieceSource::CMaker> maker;
    CDeflateEncoder encoder;
    std::unique_ptr<unsigned char[]> history; // the dictionary, and a piece's room beyond it
};

// A band's compressed bytes, from when they are made until they are written.
struct BandOutput
{
    explicit BandOutput(std::size_t capacity) : data(new unsigned char[capacity]) {}

    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
    std::uint32_t crc = 0;   // of the compressed bytes
    std::uint32_t adler = 1; // of the band's own bytes
    std::uint64_t length = 0;
    bool done = false;
};

// Makes the piece's bytes, its zeros too; returns whether all but its first are zero.
bool MakeWholePiece(const CPieceSource& source, CPieceSource::CMaker& maker, std::uint64_t piece,
                    unsigned char* out)
{
    const bool zeros = maker.MakePiece(piece, out);
    if (zeros) {
        std::memset(out + 1, 0, source.GetPieceSize(piece) - 1);
    }
    return zeros;
}

void DeflateBand(const CPieceSource& source, std::uint64_t firstPiece, std::uint64_t endPiece,
                 bool last, BandKit& kit, BandOutput& out)
{
    kit.maker->ExpectUpTo(endPiece);
    std::size_t header = 0;
    if (firstPiece == 0) {
        std::memcpy(out.data.get(), kZlibHeader, sizeof kZlibHeader);
        header = sizeof kZlibHeader;
        kit.encoder.Begin(nullptr, 0, out.data.get() + header);
    } else {
        // The 32 KB of the stream before the band, as the decoder will hold them: back to the
        // piece where they begin, whose bytes before them fit in the room of one piece.
        std::uint64_t start = firstPiece;
        std::size_t bytes = 0;
        while (start > 0 && bytes < kDeflateWindow) {
            bytes += source.GetPieceSize(--start);
        }
        std::size_t filled = 0;
        for (std::uint64_t piece = start; piece < firstPiece; ++piece) {
            MakeWholePiece(source, *kit.maker, piece, kit.history.get() + filled);
            filled += source.GetPieceSize(piece);
        }
        kit.encoder.Begin(kit.history.get(), filled, out.data.get());
    }
    out.adler = 1;
    out.length = 0;
    for (std::uint64_t piece = firstPiece; piece < endPiece; ++piece) {
        const std::size_t size = source.GetPieceSize(piece);
        unsigned char* bytes = kit.encoder.PieceRoom();
        if (MakeWholePiece(source, *kit.maker, piece, bytes)) {
            out.adler = UpdateAdler32WithZeros(UpdateAdler32(out.adler, bytes, 1), size - 1);
        } else {
            out.adler = UpdateAdler32(out.adler, bytes, size);
        }
        out.length += size;
        kit.encoder.AddPiece(size);
    }
    out.size = header + kit.encoder.Finish(last);
    out.crc = static_cast<std::uint32_t>(crc32_z(0, out.data.get(), out.size));
}

// The bands' shared state: the kits free to take, the outputs in a ring that band b shares with
// band b + outputs.size(), and how far the stream is written. Bands are started in order, so the
// first band not yet written is always under way or done, and whoever finishes it writes it and
// every done band after it.
class CBandQueue
{
public:
    CBandQueue(std::vector<std::unique_ptr<BandKit>> kits,
               std::vector<std::unique_ptr<BandOutput>>& outputs, std::size_t bands,
               const std::function<void(const DeflatedPart&)>& sink)
        : m_outputs(outputs), m_bands(bands), m_sink(sink), m_freeKits(std::move(kits))
    {
    }

    // The band's output once the band it shares it with is written; null after a failure.
    BandOutput* WaitForOutput(std::size_t band)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_failed || band < m_written + m_outputs.size(); });
        return m_failed ? nullptr : m_outputs[band % m_outputs.size()].get();
    }

    std::unique_ptr<BandKit> TakeKit()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_failed || !m_freeKits.empty(); });
        if (m_failed) {
            return nullptr;
        }
        std::unique_ptr<BandKit> kit = std::move(m_freeKits.back());
        m_freeKits.pop_back();
        ++m_started;
        return kit;
    }

    // Keeps the kit for a band still to start, or lets it go when the kits kept are enough for
    // them all: its memory is then given back while the other threads still work, rather than
    // all at the end.
    void ReturnKit(std::unique_ptr<BandKit> kit)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_freeKits.size() < m_bands - m_started) {
                m_freeKits.push_back(std::move(kit));
            }
        }
        m_changed.notify_all();
    }

    // Marks the band done, and writes it and the done bands after it unless another thread is
    // writing, which then does.
    void Finish(std::size_t band)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_outputs[band % m_outputs.size()]->done = true;
        if (m_writing) {
            return;
        }
        m_writing = true;
        while (!m_failed && m_written < m_bands && m_outputs[m_written % m_outputs.size()]->done) {
            BandOutput& out = *m_outputs[m_written % m_outputs.size()];
            const bool first = m_written == 0;
            const bool last = m_written + 1 == m_bands;
            lock.unlock();
            Write(out, first, last);
            lock.lock();
            out.done = false;
            ++m_written;
            m_changed.notify_all();
        }
        m_writing = false;
    }

    void Fail()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_failed = true;
        }
        m_changed.notify_all();
    }

private:
    void Write(BandOutput& out, bool first, bool last)
    {
        m_adler = first ? out.adler
                        : static_cast<std::uint32_t>(adler32_combine64(
                              m_adler, out.adler, static_cast<z_off64_t>(out.length)));
        if (last) {
            const unsigned char trailer[kTrailerBytes] = {static_cast<unsigned char>(m_adler >> 24),
                                                          static_cast<unsigned char>(m_adler >> 16),
                                                          static_cast<unsigned char>(m_adler >> 8),
                                                          static_cast<unsigned char>(m_adler)};
            std::memcpy(out.data.get() + out.size, trailer, sizeof trailer);
            out.size += sizeof trailer;
            out.crc = static_cast<std::uint32_t>(crc32(out.crc, trailer, sizeof trailer));
        }
        m_sink(DeflatedPart{out.data.get(), out.size, out.crc});
    }

    std::vector<std::unique_ptr<BandOutput>>& m_outputs;
    const std::size_t m_bands;
    const std::function<void(const DeflatedPart&)>& m_sink;
    std::mutex m_mutex; // guards what follows
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<BandKit>> m_freeKits;
    std::size_t m_started = 0; // bands that took a kit
    std::size_t m_written = 0;
    bool m_writing = false;
    bool m_failed = false;
    std::uint32_t m_adler = 1; // of the bands written; only the writer touches it
};

// Makes up to count of what make gives, fewer when memory runs out, at least one.
template <typename T, typename Make>
std::vector<std::unique_ptr<T>> MakeSome(std::size_t count, const Make& make)
{
    std::vector<std::unique_ptr<T>> made;
    while (made.size() < count) {
        try {
            made.push_back(make());
        } catch (const std::bad_alloc&) {
            if (made.empty()) {
                throw;
            }
            break;
        }
    }
    return made;
}

} // namespace

void DeflateInBands(const CPieceSource& source, CWorkerPool& pool, std::size_t bandCount,
                    const std::function<void(const DeflatedPart&)>& sink)
{
    const std::uint64_t pieces = source.GetPieceCount();
    const std::size_t bands = ChooseBandCount(source, bandCount);
    auto firstPieceOf = [&](std::size_t band) { return pieces * band / bands; };
    std::uint64_t maxBandBytes = 0;
    for (std::size_t band = 0; band < bands; ++band) {
        maxBandBytes = std::max(maxBandBytes, source.GetOffset(firstPieceOf(band + 1)) -
                                                  source.GetOffset(firstPieceOf(band)));
    }
    // One kit per thread; memory for fewer only means fewer bands at a time.
    const std::size_t affordable = std::max<std::size_t>(
        1, kMakersBudgetBytes / std::max<std::size_t>(1, source.GetMakerBytes()));
    auto kits = MakeSome<BandKit>(std::min({bands, std::size_t{pool.GetThreadCount()}, affordable}),
                                  [&] { return std::make_unique<BandKit>(source); });
    const auto outputBytes = static_cast<std::size_t>(
        sizeof kZlibHeader + CDeflateEncoder::Bound(maxBandBytes) + kTrailerBytes);
    auto outputs = MakeSome<BandOutput>(std::min(bands, kits.size() * kBandsInFlightPerKit),
                                        [&] { return std::make_unique<BandOutput>(outputBytes); });

    CBandQueue queue(std::move(kits), outputs, bands, sink);
    pool.Run(bands, [&](std::size_t band) {
        try {
            BandOutput* out = queue.WaitForOutput(band);
            std::unique_ptr<BandKit> kit = out ? queue.TakeKit() : nullptr;
            if (!kit) {
                return; // another band failed
            }
            DeflateBand(source, firstPieceOf(band), firstPieceOf(band + 1), band + 1 == bands, *kit,
                        *out);
            queue.ReturnKit(std::move(kit));
            queue.Finish(band);
        } catch (...) {
            queue.Fail();
            throw;
        }
    });
}
