// Reads fuzzed bytes as a symbol set's 24-bit bitmap, as the Symbol Editor
// does with a set or an imported picture from anywhere.

#include "fuzz_util.h"
#include "editor/symbol_set_save.h"

#include <cstdint>

using namespace cb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RgbImage img;
    if (!DecodeBmp24(Bytes(data, data + size), img)) {
        fuzz::Check(img.empty(), "a refused bitmap left a picture behind");
        return 0;
    }
    fuzz::Check(!img.empty() && img.px.size() == static_cast<std::size_t>(img.width) * img.height,
                "picture size does not match its pixels");
    // What the editor writes back reads as the same picture.
    RgbImage back;
    fuzz::Check(DecodeBmp24(EncodeBmp24(img), back), "written bitmap does not read back");
    fuzz::Check(back.width == img.width && back.height == img.height && back.px == img.px,
                "picture changed on a round trip");
    return 0;
}
