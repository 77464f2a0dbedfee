// The one decoder between code page 1251 bytes and Unicode, both ways.
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace wus {
namespace {

TEST(Cp1251Test, DecodesEachByteToOneCharacter) {
  const struct {
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"Bob.%s", "Bob.%s"},
      {"\xC8\xE2\xE0\xED", "Иван"},
      {"\xC0\xDF\xE0\xFF", "АЯая"},
      {"\xA8\xB8", "Ёё"},
      {"\x80\x81\x8A\x8F\x90\x9F", "ЂЃЉЏђџ"},
      {"\x88\xB9\x96\x97\x85", "€№–—…"},
      {"\xA0\xAD\xB0\xB5", "\u00a0\u00ad°µ"},
      {"\xA5\xB4\xAA\xBA\xAF\xBF\xB2\xB3", "ҐґЄєЇїІі"},
      {"a\x98z", "a\uFFFDz"},  // the one unassigned byte
      {std::string("\0x\x1b", 3), std::string("\0x\x1b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1251ToUtf8(c.bytes), c.utf8) << c.utf8;
}

// Every byte decodes to valid UTF-8 of a character no other byte has, and
// encodes back to itself; U+0098, the form earlier versions gave 0x98, is
// read as 0x98 too, and characters outside the code page are refused.
TEST(Cp1251Test, EveryByteHasItsOwnCharacterAndComesBack) {
  std::set<std::string> seen;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::string utf8 = Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
    EXPECT_NO_THROW((void)nlohmann::json(utf8).dump()) << b;  // strict: valid UTF-8 only
    EXPECT_TRUE(seen.insert(utf8).second) << "byte " << b << " decodes like an earlier one";
    unsigned char back = 0;
    ASSERT_TRUE(Cp1251ByteOf(Cp1251CodePoint(byte), &back)) << b;
    EXPECT_EQ(back, byte);
  }
  unsigned char byte = 0;
  EXPECT_TRUE(Cp1251ByteOf(0x0098, &byte));
  EXPECT_EQ(byte, 0x98);
  for (char32_t outside :
       {char32_t{0x0100}, char32_t{0x00C0}, char32_t{0x0400}, char32_t{0x1F600}}) {
    EXPECT_FALSE(Cp1251ByteOf(outside, &byte)) << static_cast<unsigned>(outside);
  }
}

}  // namespace
}  // namespace wus
