/*
 * Checks how character references are decoded to UTF-8 and how an HTML fragment is reduced to
 * plain text.
 */
#include <gtest/gtest.h>

#include "csl/HtmlText.h"

namespace {

TEST(HtmlTextTest, EntitiesBecomeTheirCharacters) {
    // Decimal 8211 and hexadecimal 2013 are the same dash, three bytes in UTF-8; D800 is a
    // surrogate and so no character.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Smith &amp; Jones", "Smith & Jones"},
        {"&lt;i&gt; &quot;q&quot; &apos;", "<i> \"q\" '"},
        {"&#8211; &#x2013;", "\xE2\x80\x93 \xE2\x80\x93"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        // What is no reference stays as written.
        {"AT&T; &unknown; &#xD800; &#; a & b", "AT&T; &unknown; &#xD800; &#; a & b"},
    };
    for (const auto& c : cases) EXPECT_EQ(csl::DecodeEntities(c.in), c.out) << c.in;
}

TEST(HtmlTextTest, PlainTextOfAFragment) {
    EXPECT_EQ(csl::PlainFromHtml("  Smith J. <i>J Biol Chem</i>.\n <b>265</b>:1&ndash;9 &amp; more  "),
              "Smith J. J Biol Chem. 265:1&ndash;9 & more");
    // Tags go before entities are decoded, or the decoded <b> would be lost as a tag.
    EXPECT_EQ(csl::PlainFromHtml("<span class=\"nocase\">&lt;b&gt;</span>"), "<b>");
    EXPECT_EQ(csl::PlainFromHtml(""), "");
    EXPECT_EQ(csl::PlainFromHtml("growth<sup>1,3</sup> and Ca<sup class=\"x\">2+</sup> <sub>2</sub> <super>"),
              "growth^1,3 and Ca^2+ 2");
}

}  // namespace
