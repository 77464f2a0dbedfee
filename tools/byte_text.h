// Names in a WUS file are bytes, not text. wustool shows them as Unicode by
// reading each byte as Windows code page 1251 (text/cp1251.h, the
// program's one decoder, whose unassigned byte 0x98 stands for U+FFFD).
// Every byte string thus has exactly one Unicode form and comes back
// unchanged, while Cyrillic names read naturally.
#pragma once

#include <string>
#include <string_view>

#include "text/cp1251.h"

namespace wus::tool {

// Converts UTF-8 text back to bytes. Returns false (with `*error` saying why)
// iff the text is not valid UTF-8 or holds a character that stands for no
// byte; `*bytes` then holds only part of the result.
bool Utf8ToBytes(std::string_view utf8, std::string* bytes, std::string* error);

}  // namespace wus::tool
