/*
 * Keeps the size in use apart from the capacity, so shrinking and growing again within the block
 * allocates nothing.
 */
#include "ByteBuffer.h"

#include <cstdlib>
#include <utility>

CByteBuffer::~CByteBuffer()
{
    Free();
}

bool CByteBuffer::Free()
{
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_size = 0;
    return true;
}

void CByteBuffer::Swap(CByteBuffer& other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_size, other.m_size);
}

bool CByteBuffer::Reserve(int n)
{
    if (n <= m_capacity) {
        return true;
    }
    const int size = m_size;
    Free();
    m_data = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(n)));
    if (!m_data) {
        return false;
    }
    m_capacity = n;
    m_size = size;
    return true;
}

bool CByteBuffer::SetSize(int n)
{
    if (n <= m_capacity) {
        m_size = n;
        return true;
    }
    const bool ok = Reserve(n);
    // A successful Reserve leaves a capacity of exactly n, a failed one 0: from capacity 8,
    // SetSize(20) ends with size 20 or 0.
    m_size = m_capacity;
    return ok;
}
