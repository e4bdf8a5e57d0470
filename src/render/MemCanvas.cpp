#include "MemCanvas.h"

#include <cstdlib>
#include <sys/mman.h>

namespace {

// Large stores come straight from the system, on huge pages where it offers them: a fresh store
// of hundreds of megabytes otherwise costs several times its first fill in page faults.
constexpr std::size_t kMappedStoreBytes = 4 * 1024 * 1024;

} // namespace

CMemCanvas::~CMemCanvas()
{
    m_dc.SetTarget(nullptr, 0, 0, 0);
    ReleasePixels();
}

void CMemCanvas::Resize(int width, int height)
{
    if (width == m_width && height == m_height) {
        return;
    }
    m_width = width;
    m_height = height;
    const std::size_t bytes =
        width > 0 && height > 0
            ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel)
            : 0;
    // A store that is big enough, and not wastefully big, is kept: re-rendering a map at a
    // slightly different size then costs no page faults. Otherwise the old store goes before
    // the new one comes, so two large stores never exist at once.
    const bool keep = m_pixels && bytes <= m_capacity && bytes >= m_capacity / 2;
    if (!keep) {
        ReleasePixels();
        if (bytes > 0) {
            m_pixels = AllocateStore(bytes);
            m_capacity = m_pixels ? bytes : 0;
        }
    }
    m_dc.SetTarget(m_pixels, width, height, width);
}

bool CMemCanvas::BlitTo(CDC* dest) const
{
    return dest->BitBlt(0, 0, m_width, m_height, &m_dc, 0, 0, SRCCOPY);
}

Pixel* CMemCanvas::AllocateStore(std::size_t bytes)
{
    if (bytes < kMappedStoreBytes) {
        return static_cast<Pixel*>(std::malloc(bytes));
    }
    void* store =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (store == MAP_FAILED) {
        return nullptr;
    }
#ifdef MADV_HUGEPAGE
    ::madvise(store, bytes, MADV_HUGEPAGE);
#endif
    return static_cast<Pixel*>(store);
}

void CMemCanvas::ReleaseStore(Pixel* pixels, std::size_t bytes)
{
    if (bytes < kMappedStoreBytes) {
        std::free(pixels);
    } else {
        ::munmap(pixels, bytes);
    }
}

void CMemCanvas::ReleasePixels()
{
    if (m_pixels) {
        ReleaseStore(m_pixels, m_capacity);
    }
    m_pixels = nullptr;
    m_capacity = 0;
}
