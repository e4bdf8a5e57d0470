#pragma once

#include <string>

// zlib's inflater, a reader that shares no code with the program's encoder. Each returns whether
// the stream is whole and valid, checksum included, and ends where the bytes end.

// A raw deflate stream.
bool InflateRaw(const std::string& deflated, std::string& out);
// A zlib stream: header, deflate stream, Adler-32.
bool InflateZlib(const std::string& stream, std::string& out);
