/*
 * Converts between Windows-1252 bytes and UTF-8 through one 32-entry table for bytes 80..9F; every
 * other byte stands for the code point of the same value. Decoding writes one to three UTF-8 bytes
 * per input byte, while encoding parses each UTF-8 sequence, looks its code point up with ByteFor
 * and writes '?' for anything unmapped or malformed.
 */
#include "game/text_1252.h"

#include <cstdint>

namespace cb {

namespace {

// Code points of bytes 80..9F; 0 where Windows-1252 defines none (the byte
// then stands for its own code point).
constexpr std::uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

unsigned CodePoint(unsigned char c)
{
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] != 0)
        return kHigh[c - 0x80];
    return c;
}

void PutUtf8(std::string& out, unsigned cp)
{
    // Every code point reaching here is a byte value or a table entry, none above 0xFFFF, so three
    // bytes always suffice.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The byte for a code point, or -1 when Windows-1252 has none.
int ByteFor(unsigned cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp || (kHigh[i] == 0 && cp == 0x80u + i))
            return 0x80 + i;
    return -1;
}

} // namespace

// ByteFor alone returns 0 for code point 0; Utf8ToCp1252 calls ByteFor directly and so keeps a
// zero.
int Cp1252ByteOf(unsigned codePoint) { return codePoint == 0 ? -1 : ByteFor(codePoint); }

std::string Cp1252ToUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes)
        PutUtf8(out, CodePoint(static_cast<unsigned char>(ch)));
    return out;
}

std::string Utf8ToCp1252(const std::string& text, bool* exact)
{
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is 4; a
        // continuation byte or 0xF8 and above gives 0, which is invalid.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        unsigned cp = c;
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
        if (ok && len > 1) {
            // Keeps the lead byte's payload bits: for length 2, 0x7F >> 2 is 0x1F (five bits);
            // length 3 gives 0x0F, length 4 gives 0x07.
            cp = c & (0x7Fu >> len);
            for (int k = 1; k < len; ++k) {
                const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                if ((cc & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (cc & 0x3Fu);
            }
        }
        const int byte = ok ? ByteFor(cp) : -1;
        if (byte < 0) {
            out.push_back('?');
            if (exact)
                *exact = false;
        } else {
            out.push_back(static_cast<char>(byte));
        }
        // After a bad sequence only the lead byte is skipped, so each stray continuation byte that
        // follows is read again and yields its own '?'.
        i += ok ? static_cast<std::size_t>(len) : 1;
    }
    return out;
}

} // namespace cb
