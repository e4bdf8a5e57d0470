// Checks the hex helpers against a plain reference: HexToInt is the first run of hex digits,
// its last eight digits, modulo 2^32; IntToHex is lower case without leading zeros and reads
// back to the same value.

#include "FuzzSupport.h"

#include "util/HexText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void CheckRoundTrip(std::int32_t value)
{
    const std::string text = IntToHex(value);
    FUZZ_CHECK(text == fuzzref::ToHex(static_cast<std::uint32_t>(value)));
    FUZZ_CHECK(HexToInt(text) == value);
    // Whatever precedes the run is skipped; the "0" of a "0x" prefix is a run of its own.
    FUZZ_CHECK(HexToInt("-x" + text) == value);
    FUZZ_CHECK(HexToInt(" +" + text + " g") == value);
    FUZZ_CHECK(HexToInt("0x" + text) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (int c = 0; c < 256; ++c) {
        FUZZ_CHECK(static_cast<std::uint32_t>(HexDigitValue(static_cast<char>(c))) ==
                   fuzzref::DigitValue(static_cast<unsigned char>(c)));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::int32_t value = HexToInt(text);
    FUZZ_CHECK(value == fuzzref::AsSigned(fuzzref::HexRunValue(text)));
    CheckRoundTrip(value);

    for (std::size_t i = 0; i < size; ++i) {
        FUZZ_CHECK(static_cast<std::uint32_t>(HexDigitValue(static_cast<char>(data[i]))) ==
                   fuzzref::DigitValue(data[i]));
    }

    // The input's first bytes as a number reach values that short hex runs rarely give.
    if (size >= 4) {
        std::uint32_t raw;
        std::memcpy(&raw, data, sizeof raw);
        CheckRoundTrip(fuzzref::AsSigned(raw));
    }
    return 0;
}
