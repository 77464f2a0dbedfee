// Names on their way into the page: HTML text escaping, JSON made safe
// inside a <script> element, and the base64 of the Content-Security-Policy
// hashes.
#include "report/html/text_escape.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "report/html/html_page.h"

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

TEST(ScriptJsonTest, EscapedJsonParsesToTheSameValueAndCannotCloseTheElement) {
  const nlohmann::json value = {
      {"names",
       {"</script><script>alert(1)</script>", "<!-- x", "a&b>c", "line\u2028para\u2029end",
        "<img src=x onerror=alert(1)>", "Иван \uFFFD", "\"quoted\\\""}},
      {"n", 1},
  };
  std::string json = value.dump(-1, ' ', false);
  EscapeJsonForScript(&json);
  EXPECT_EQ(json.find_first_of("<>&"), std::string::npos) << json;
  EXPECT_EQ(json.find("\xE2\x80\xA8"), std::string::npos);
  EXPECT_EQ(json.find("\xE2\x80\xA9"), std::string::npos);
  EXPECT_NE(json.find("\\u003c/script\\u003e"), std::string::npos);
  EXPECT_NE(json.find("\\u2028"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(json), value);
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
