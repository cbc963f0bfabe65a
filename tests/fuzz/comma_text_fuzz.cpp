// Comma texts are stored in the database and in old project files: any bytes
// must split, and a split list must join into a text that splits back to it.
#include "engine/comma_text.h"
#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = rq::fuzz::Text(data, size);
    const std::vector<std::string> items = rq::SplitCommaText(text);
    if (rq::SplitCommaText(rq::JoinCommaText(items)) != items) std::abort();
    (void)rq::SplitCommaTextStrict(text);
    (void)rq::FindUnreadableByte(text);
    return 0;
}
