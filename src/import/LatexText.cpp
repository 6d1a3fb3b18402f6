#include "import/LatexText.h"

#include <cstring>

#include "import/ByteWords.h"

namespace import {
namespace {

struct Accent {
    char command;
    const char* letters;
    const char* accented;
};

// Each accent's letters and, position for position, the Latin-1 character they make.
constexpr Accent kAccents[] = {
    {'`', "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {'\'', "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {'^', "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {'"', "AEIOUaeiouy", "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF"},
    {'~', "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {'c', "Cc", "\xC7\xE7"},
    {'r', "Aa", "\xC5\xE5"},
};

struct Letter {
    const char* command;
    const char* character;
};

constexpr Letter kLetters[] = {
    {"aa", "\xE5"},          {"AA", "\xC5"}, {"o", "\xF8"},  {"O", "\xD8"},  {"ss", "\xDF"},
    {"ae", "\xE6"},          {"AE", "\xC6"}, {"oe", "\x9C"}, {"OE", "\x8C"}, {"i", "i"},
    {"textbackslash", "\\"}, {"l", "l"},     {"L", "L"},
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '~'; }

// A character that stands for itself: neither a command, a brace, a blank nor a dash.
bool IsPlain(char c) { return c != '\\' && c != '{' && c != '}' && c != '-' && !IsBlank(c); }

const Accent* AccentFor(char command) {
    for (const Accent& accent : kAccents)
        if (accent.command == command) return &accent;
    return nullptr;
}

class Decoder {
public:
    Decoder(std::string_view text, std::string& out) : text_(text), out_(out) {
        out_.clear();
        out_.reserve(text.size());
    }

    void Run() {
        while (at_ < text_.size()) Step();
        while (!out_.empty() && out_.back() == ' ') out_.pop_back();
    }

private:
    void Step() {
        char c = text_[at_];
        if (c == '\\') {
            ++at_;
            Command();
        } else if (c == '{' || c == '}') {
            ++at_;
        } else if (IsBlank(c)) {
            ++at_;
            if (!out_.empty() && out_.back() != ' ') out_ += ' ';
        } else if (c == '-') {
            while (at_ < text_.size() && text_[at_] == '-') ++at_;
            out_ += '-';
        } else {
            // Plain characters and the single blanks between them go in as one run.
            std::size_t end = at_ + 1;
            end = SkipWordsWithout<BlankPairs::Stop>(text_, end, '\\', '{', '}', '-', '~', '\t', '\n', '\r');
            while (end < text_.size() &&
                   (IsPlain(text_[end]) || (text_[end] == ' ' && text_[end - 1] != ' ')))
                ++end;
            out_.append(text_, at_, end - at_);
            at_ = end;
        }
    }

    void Command() {
        if (at_ >= text_.size()) return;
        char c = text_[at_];
        // A letter accent (\c, \r) is one only when no further letter follows it.
        bool letterAccent = (c == 'c' || c == 'r') && (at_ + 1 >= text_.size() || !IsLetter(text_[at_ + 1]));
        if (const Accent* accent = AccentFor(c); accent && (!IsLetter(c) || letterAccent)) {
            ++at_;
            AccentedLetter(*accent);
            return;
        }
        if (!IsLetter(c)) {
            // \& \% \$ \# \_ \{ \} and the like: the sign itself.
            out_ += c;
            ++at_;
            return;
        }
        std::size_t start = at_;
        while (at_ < text_.size() && IsLetter(text_[at_])) ++at_;
        std::string_view name = text_.substr(start, at_ - start);
        for (const Letter& letter : kLetters)
            if (name == letter.command) {
                out_ += letter.character;
                break;
            }
        // The blank that ends a command's name is not text.
        if (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }

    // The letter after an accent, bare, in braces or itself a command (`\'{\i}`).
    void AccentedLetter(const Accent& accent) {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '{')) ++at_;
        // "\~{}" is the sign itself.
        if (at_ < text_.size() && text_[at_] == '}' && at_ > 0 && text_[at_ - 1] == '{') {
            out_ += accent.command;
            ++at_;
            return;
        }
        if (at_ < text_.size() && text_[at_] == '\\') ++at_;
        if (at_ >= text_.size()) return;
        char letter = text_[at_++];
        const char* found = std::strchr(accent.letters, letter);
        out_ += found && letter != '\0' ? accent.accented[found - accent.letters] : letter;
        if (at_ < text_.size() && text_[at_] == '}') ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string& out_;
};

}  // namespace

std::string LatexToAnsi(std::string_view latex) {
    std::string ansi;
    LatexToAnsiInto(latex, ansi);
    return ansi;
}

void LatexToAnsiInto(std::string_view latex, std::string& ansi) { Decoder(latex, ansi).Run(); }

}  // namespace import
