#pragma once
// The four building blocks of every file the game writes itself: 16-bit and
// 32-bit big-endian integers, single bytes and NUL-terminated byte strings.
// Files have no header, length or checksum; records are read back in exactly
// the order they were written.
//
// Reading past the end gives -1 for a number and an empty string, as the old
// files expect, and the reader remembers that it ran short so that a caller
// can refuse a truncated file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cb {

using Bytes = std::vector<unsigned char>;

// Bytes being built for a file.
struct ByteWriter {
    Bytes bytes;
};

// A read position over bytes already in memory.
class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const Bytes& bytes) : data_(bytes.data()), size_(bytes.size()) {}

    // True once any read wanted more bytes than were left.
    bool ranShort() const { return short_; }
    bool atEnd() const { return pos_ >= size_; }
    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }

    // The next byte, or -1 (and ranShort) at the end.
    int Next()
    {
        if (pos_ >= size_) {
            short_ = true;
            return -1;
        }
        return data_[pos_++];
    }

private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    bool short_ = false;
};

// Longest string a reader takes in one go; a longer run without NUL is split.
constexpr std::size_t kMaxStringBytes = 10000;

// The low 16 bits of `value`, high byte first.
void WriteInt16(ByteWriter& w, int value);
// High byte 255 gives -256..-1, anything else 0..65279; -1 past the end.
int ReadInt16(ByteReader& r);
// A non-negative value, most significant byte first.
void WriteInt32(ByteWriter& w, int value);
// The four bytes as an unsigned big-endian number (kept in an int: the top
// bit wraps); -1 past the end.
int ReadInt32(ByteReader& r);
// Unsigned numbers of 32 and 64 bits, most significant byte first; bytes
// past the end read as 255 (the reader's shortfall tells).
void WriteUint32(ByteWriter& w, std::uint32_t v);
void WriteUint64(ByteWriter& w, std::uint64_t v);
std::uint32_t ReadUint32(ByteReader& r);
std::uint64_t ReadUint64(ByteReader& r);
// The low 8 bits.
void WriteByte(ByteWriter& w, int value);
// 0..255; -1 past the end.
int ReadByte(ByteReader& r);
// The string's bytes and a NUL.
void WriteString(ByteWriter& w, const std::string& text);
// Bytes up to the first NUL (not kept), the end of the data or `maxBytes`
// bytes, whichever comes first. A string cut by the end of the data counts as
// running short.
std::string ReadString(ByteReader& r, std::size_t maxBytes = kMaxStringBytes);

// ---- limits no real battle reaches; a file beyond them is refused ----
constexpr int kMaxMapRows = 100;
constexpr int kMaxMapCols = 100;
constexpr int kMaxCells = 10000;
constexpr int kMaxUnits = 2000;
constexpr int kMaxStructures = 1000;
constexpr int kMaxVictoryHexes = 1000;
constexpr int kMaxMapTexts = 1000;
constexpr int kMaxTecEntries = 2000;
constexpr int kMaxTerrainSymbols = 2000;
constexpr int kMaxUnitSymbols = 5000;
// Widest or highest symbol at any zoom level, in pixels (real ones are
// below 100).
constexpr int kMaxSymbolSide = 1024;
constexpr int kMaxGroupRecords = 1000; // records in a file; only six are kept
// Largest file any reader takes into memory.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

} // namespace cb
