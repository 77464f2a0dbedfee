// Names on their way into the page's markup. Names in the data are bytes,
// normally Windows code page 1251; the page is UTF-8, so each name is
// decoded once (text/cp1251.h) and then escaped as HTML text (element
// content or a quoted attribute). The data's JSON has its own escape
// (json_text.h).
#pragma once

#include <string>
#include <string_view>

#include "text/cp1251.h"

namespace wus::html {

// Appends UTF-8 `text` escaped for HTML element content and quoted
// attribute values: & < > " ' become character references.
void AppendHtmlText(std::string* out, std::string_view text);

}  // namespace wus::html
