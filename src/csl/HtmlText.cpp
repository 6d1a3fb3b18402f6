/*
 * Turns small pieces of HTML or XML into plain UTF-8 text in single passes over the characters,
 * without building a tree. PlainFromHtml drops the tags, hands the rest to DecodeEntities and then
 * tidies the white space. DecodeEntities relies on AppendEntity to judge each reference and copies
 * what that refuses as it stands.
 */
#include "csl/HtmlText.h"

#include <cstdlib>

namespace csl {
namespace {

// Expects a code point already checked by AppendEntity. For example 0xE9 (é) takes two bytes: 0xC0
// | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character of one reference without its & and ;, or false.
bool AppendEntity(std::string& out, std::string_view name) {
    static constexpr struct {
        std::string_view name;
        char character;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& named : kNamed)
        if (name == named.name) {
            out += named.character;
            return true;
        }
    if (name.size() < 2 || name.front() != '#') return false;
    bool hex = name[1] == 'x' || name[1] == 'X';
    // strtoul needs a terminated string, which a view does not promise.
    std::string digits(name.substr(hex ? 2 : 1));
    char* end = nullptr;
    unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // The whole text must be digits, as `end` shows. Zero, surrogates and values past Unicode's
    // last code point are refused; an overflow returns the largest unsigned long and fails the
    // same range test.
    bool valid = !digits.empty() && *end == '\0' && code > 0 && code <= 0x10FFFF &&
                 !(code >= 0xD800 && code <= 0xDFFF);
    if (valid) AppendUtf8(out, code);
    return valid;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool OpensRaisedText(std::string_view tag) { return tag.starts_with("<sup>") || tag.starts_with("<sup "); }

}  // namespace

std::string DecodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        out += text.substr(0, amp);
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp);
        std::size_t semicolon = text.find(';');
        // The longest plain forms, "&#x10FFFF;" and "&#1114111;", have their semicolon at index 9;
        // one much further on belongs to the text.
        if (semicolon != std::string_view::npos && semicolon <= 10 &&
            AppendEntity(out, text.substr(1, semicolon - 1))) {
            // Decoded text is not looked at again: "&amp;lt;" gives "&lt;", not "<".
            text.remove_prefix(semicolon + 1);
        } else {
            out += '&';
            text.remove_prefix(1);
        }
    }
    return out;
}

std::string PlainFromHtml(std::string_view html) {
    std::string text;
    bool inTag = false;
    for (std::size_t at = 0; at < html.size(); ++at) {
        char c = html[at];
        if (inTag) {
            inTag = c != '>';
        } else if (c == '<') {
            inTag = true;
            if (OpensRaisedText(html.substr(at))) text += '^';
        } else {
            text += c;
        }
    }
    // Entities are decoded only after the tags are gone, so "&lt;i&gt;" survives as the text
    // "<i>". White space comes last, so blanks written as numeric references are collapsed too.
    std::string decoded = DecodeEntities(text), plain;
    for (char c : decoded) {
        if (IsSpace(c)) {
            if (!plain.empty() && plain.back() != ' ') plain += ' ';
        } else {
            plain += c;
        }
    }
    if (!plain.empty() && plain.back() == ' ') plain.pop_back();
    return plain;
}

}  // namespace csl
