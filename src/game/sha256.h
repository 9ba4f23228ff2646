#pragma once
// SHA-256, for what must tell a changed file from the one that was sent: the
// chain over a game played by e-mail and the sides' password locks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace cb {

using Digest256 = std::array<unsigned char, 32>;

class Sha256 {
public:
    Sha256();
    void Add(const void* data, std::size_t size);
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    void AddUint64(std::uint64_t v);
    // The digest of everything added; the object is spent afterwards.
    Digest256 Finish();

private:
    void Block(const unsigned char* p);
    std::array<std::uint32_t, 8> h_;
    std::array<unsigned char, 64> buf_{};
    std::size_t used_ = 0;
    std::uint64_t total_ = 0;
};

Digest256 Sha256Of(const void* data, std::size_t size);
// Lower-case hexadecimal, 64 characters.
std::string DigestHex(const Digest256& d);

} // namespace cb
