#pragma once
// The little of HTML and XML text that formatted references and style files hold.

#include <string>
#include <string_view>

namespace csl {

// &amp; &lt; &gt; &quot; &apos; and numeric references as UTF-8; an unknown one stays.
std::string DecodeEntities(std::string_view text);
// The text of an HTML fragment: tags dropped, entities decoded, runs of white space one
// blank, none at the ends.
std::string PlainFromHtml(std::string_view html);

}  // namespace csl
