#pragma once

#include <cstdint>

// A growable block of raw bytes. Growing replaces the block and discards its contents; the bytes
// of a new block are not initialised, so users clear them themselves.
class CByteBuffer
{
public:
    CByteBuffer() = default;
    ~CByteBuffer();
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;

    // Exchanges the blocks: each buffer owns the other's from then on.
    void Swap(CByteBuffer& other) noexcept;

    // Releases the block; always true.
    bool Free();
    // Makes room for n bytes, losing the old contents when the block must grow. False, with the
    // buffer emptied, when the block cannot be obtained.
    bool Reserve(int n);
    // Sets the bytes in use to n, growing through Reserve; shrinking keeps the block.
    bool SetSize(int n);

    std::uint8_t* GetData() const { return m_data; }
    int GetCapacity() const { return m_capacity; }
    int GetSize() const { return m_size; }

private:
    std::uint8_t* m_data = nullptr;
    int m_capacity = 0;
    int m_size = 0;
};
