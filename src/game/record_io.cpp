/*
 * Encodes big-endian integers and NUL-terminated strings into a ByteWriter and decodes them
 * through ByteReader::Next. Every reader passes a missing byte on as -1 or as a masked 255. Only
 * Next sets the short flag, which callers check after a run of reads.
 */
#include "game/record_io.h"

namespace cb {

void WriteInt16(ByteWriter& w, int value)
{
    // Going through unsigned keeps the shifts defined for negative values; -1 is written as FF FF.
    const auto v = static_cast<unsigned>(value);
    w.bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFFu));
    w.bytes.push_back(static_cast<unsigned char>(v & 0xFFu));
}

int ReadInt16(ByteReader& r)
{
    const int h = r.Next();
    const int l = r.Next();
    // A missing byte returns -1, the same as a stored -1, so only ranShort() tells the two apart.
    if (h < 0 || l < 0)
        return -1;
    // FF FF reads as 255 - 256 = -1, and 01 02 reads as 1 * 256 + 2 = 258.
    if (h == 255)
        return l - 256;
    return h * 256 + l;
}

void WriteInt32(ByteWriter& w, int value)
{
    const auto v = static_cast<unsigned>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        w.bytes.push_back(static_cast<unsigned char>((v >> shift) & 0xFFu));
}

int ReadInt32(ByteReader& r)
{
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = r.Next();
        if (c < 0)
            return -1;
        v = (v << 8) | static_cast<unsigned>(c);
    }
    // Bytes 80 00 00 00 do not fit an int and come back negative.
    return static_cast<int>(v);
}

void WriteByte(ByteWriter& w, int value) { w.bytes.push_back(static_cast<unsigned char>(value & 0xFF)); }

int ReadByte(ByteReader& r) { return r.Next(); }

void WriteString(ByteWriter& w, const std::string& text)
{
    // A NUL inside the text would end the string early on reading and throw
    // every later record out of step, so the text ends there.
    for (char c : text) {
        if (c == '\0')
            break;
        w.bytes.push_back(static_cast<unsigned char>(c));
    }
    // The NUL is always written, even for an empty text, so a reader stops exactly where the next
    // record begins.
    w.bytes.push_back(0);
}

std::string ReadString(ByteReader& r, std::size_t maxBytes)
{
    std::string s;
    for (std::size_t n = 0; n < maxBytes; ++n) {
        const int c = r.Next();
        // A NUL is consumed but not kept, so the next read starts after it.
        if (c <= 0)
            break; // NUL, or the end of the data (which marks the reader short)
        s.push_back(static_cast<char>(c));
    }
    return s;
}

void WriteUint32(ByteWriter& w, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        WriteByte(w, static_cast<int>((v >> shift) & 0xFF));
}

void WriteUint64(ByteWriter& w, std::uint64_t v)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        WriteByte(w, static_cast<int>((v >> shift) & 0xFF));
}

// Unlike ReadInt32 there is no early return: a missing byte masks to 255, so a fully missing value
// reads as 0xFFFFFFFF.
std::uint32_t ReadUint32(ByteReader& r)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<std::uint32_t>(ReadByte(r) & 0xFF);
    return v;
}

std::uint64_t ReadUint64(ByteReader& r)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | static_cast<std::uint64_t>(ReadByte(r) & 0xFF);
    return v;
}

} // namespace cb
