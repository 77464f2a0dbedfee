// Names on their way into the page: HTML text escaping, JSON strings safe
// inside a <script> element, and the base64 of the Content-Security-Policy
// hashes.
#include "report/html/text_escape.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "report/html/html_page.h"
#include "report/html/json_text.h"

namespace wus::html {
namespace {

TEST(HtmlTextTest, EscapesMarkupCharacters) {
  const struct {
    std::string text;
    std::string html;
  } cases[] = {
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"</script><script>alert(1)</script>",
       "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a & \"b\" 'c'", "a &amp; &quot;b&quot; &#39;c&#39;"},
      {"&amp;", "&amp;amp;"},
      {"Иван", "Иван"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    AppendHtmlText(&out, c.text);
    EXPECT_EQ(out, "x" + c.html);
  }
}

// Every byte, the hostile texts among them, comes out as a JSON string
// that parses to the byte's character and holds no "<", ">" or "&" that
// could close the script element; numbers read back exactly.
TEST(JsonTextTest, StringsParseToTheirCharactersAndCannotCloseTheElement) {
  std::string every;
  for (int b = 1; b < 256; ++b) every.push_back(static_cast<char>(b));
  const std::string texts[] = {
      every,          "</script><script>alert(1)</script>", "<!-- x", "a&b>c",
      "\"quoted\\\"", std::string("nul\0byte", 8),          ""};
  for (const std::string& text : texts) {
    std::string json;
    AppendJsonString(&json, text);
    EXPECT_EQ(json.find_first_of("<>&"), std::string::npos) << json;
    EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), Cp1251ToUtf8(text));
  }
  for (double value : {0.0, 0.1, 1.0 / 3.0, 2.0 / 3.0, 12345.678, 1e300, 4294967295.0}) {
    std::string json;
    AppendJsonNumber(&json, value);
    EXPECT_EQ(nlohmann::json::parse(json).get<double>(), value) << json;
  }
  std::string json;
  AppendJsonNumber(&json, std::numeric_limits<double>::infinity());
  EXPECT_EQ(json, "null");
}

TEST(HexToBase64Test, EncodesTheBytes) {
  const struct {
    const char* hex;
    const char* base64;
  } cases[] = {{"", ""},
               {"66", "Zg=="},
               {"666f", "Zm8="},
               {"666f6f", "Zm9v"},
               {"666F6F626172", "Zm9vYmFy"},
               {"fbff", "+/8="}};
  for (const auto& c : cases) EXPECT_EQ(HexToBase64(c.hex), c.base64) << c.hex;
}

}  // namespace
}  // namespace wus::html
