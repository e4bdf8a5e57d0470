#pragma once

#include <cstddef>
#include <cstdint>

// The Adler-32 checksum that ends a zlib stream: adler is that of the bytes so far, 1 for none.

std::uint32_t UpdateAdler32(std::uint32_t adler, const unsigned char* bytes, std::size_t count);
// With count zero bytes more, without reading them.
std::uint32_t UpdateAdler32WithZeros(std::uint32_t adler, std::uint64_t count);
