// Contract and date texts come from imported files: any bytes must give a
// code or a text, never a crash or a read past the input.
#include "engine/call_codes.h"
#include "engine/date_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)rq::ContractFromText(text);
    (void)rq::DateFromText(text);
    return 0;
}
