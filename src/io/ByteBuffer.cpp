#include "ByteBuffer.h"

#include <cstdlib>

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
    m_size = m_capacity;
    return ok;
}
