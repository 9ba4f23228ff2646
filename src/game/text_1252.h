#pragma once
// Text in the game's files is Windows-1252, the single-byte text of the
// Windows program the files come from. This is the one place where it is
// turned into UTF-8 for the window and the command-line tools, and back.

#include <string>

namespace cb {

// Every byte becomes its Windows-1252 character. The five bytes that
// Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D) keep their own code
// point, so every byte survives a round trip.
std::string Cp1252ToUtf8(const std::string& bytes);

// UTF-8 text as Windows-1252 bytes. A character that Windows-1252 cannot
// hold, or a byte that is not valid UTF-8, becomes '?' and clears `*exact`
// when given.
std::string Utf8ToCp1252(const std::string& text, bool* exact = nullptr);

// The Windows-1252 byte of one character, or -1 when it has none (a zero,
// which would end the text in a file, has none either).
int Cp1252ByteOf(unsigned codePoint);

} // namespace cb
