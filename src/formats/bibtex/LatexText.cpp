#include "formats/bibtex/LatexText.h"

#include <cstring>

#include "formats/ByteWords.h"

namespace formats {
namespace {

struct Accent {
    char command;
    const char* letters;
    const char* accented;
};

// Each accent's letters and, position for position, the ANSI letter they make; on any other
// letter the accent leaves the letter bare, as the ANSI form of that letter in UTF-8 is.
constexpr Accent kAccents[] = {
    {'`', "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {'\'', "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {'^', "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {'"', "AEIOUYaeiouy", "\xC4\xCB\xCF\xD6\xDC\x9F\xE4\xEB\xEF\xF6\xFC\xFF"},
    {'~', "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {'c', "Cc", "\xC7\xE7"},
    {'r', "Aa", "\xC5\xE5"},
    {'v', "SsZz", "\x8A\x9A\x8E\x9E"},
    {'=', "", ""},
    {'.', "", ""},
    {'u', "", ""},
    {'H', "", ""},
    {'k', "", ""},
    {'d', "", ""},
    {'b', "", ""},
    {'t', "", ""},
};

// The letters and signs LaTeX names, so that a title reads the same whichever way it was written.
constexpr LatexNamed kNamed[] = {
    {"aa", "\u00E5", "\xE5"},
    {"AA", "\u00C5", "\xC5"},
    {"o", "\u00F8", "\xF8"},
    {"O", "\u00D8", "\xD8"},
    {"ss", "\u00DF", "\xDF"},
    {"ae", "\u00E6", "\xE6"},
    {"AE", "\u00C6", "\xC6"},
    {"oe", "\u0153", "\x9C"},
    {"OE", "\u0152", "\x8C"},
    {"i", "i", "i"},
    {"j", "j", "j"},
    {"l", "\u0142", "l"},
    {"L", "\u0141", "L"},
    {"dh", "\u00F0", "\xF0"},
    {"DH", "\u00D0", "\xD0"},
    {"th", "\u00FE", "\xFE"},
    {"TH", "\u00DE", "\xDE"},
    {"dj", "\u0111", "d"},
    {"DJ", "\u0110", "D"},
    {"ng", "\u014B", "n"},
    {"NG", "\u014A", "N"},
    // Greek, in text and in math.
    {"alpha", "\u03B1", "a"},
    {"beta", "\u03B2", "b"},
    {"gamma", "\u03B3", "g"},
    {"delta", "\u03B4", "d"},
    {"epsilon", "\u03B5", "e"},
    {"varepsilon", "\u03B5", "e"},
    {"zeta", "\u03B6", "z"},
    {"eta", "\u03B7", "e"},
    {"theta", "\u03B8", "th"},
    {"vartheta", "\u03D1", "th"},
    {"iota", "\u03B9", "i"},
    {"kappa", "\u03BA", "k"},
    {"lambda", "\u03BB", "l"},
    {"mu", "\u00B5", "\xB5"},
    {"nu", "\u03BD", "n"},
    {"xi", "\u03BE", "x"},
    {"pi", "\u03C0", "p"},
    {"varpi", "\u03D6", "p"},
    {"rho", "\u03C1", "r"},
    {"varrho", "\u03F1", "r"},
    {"sigma", "\u03C3", "s"},
    {"varsigma", "\u03C2", "s"},
    {"tau", "\u03C4", "t"},
    {"upsilon", "\u03C5", "y"},
    {"phi", "\u03C6", "ph"},
    {"varphi", "\u03C6", "ph"},
    {"chi", "\u03C7", "ch"},
    {"psi", "\u03C8", "ps"},
    {"omega", "\u03C9", "o"},
    {"Gamma", "\u0393", "G"},
    {"Delta", "\u0394", "D"},
    {"Theta", "\u0398", "TH"},
    {"Lambda", "\u039B", "L"},
    {"Xi", "\u039E", "X"},
    {"Pi", "\u03A0", "P"},
    {"Sigma", "\u03A3", "S"},
    {"Upsilon", "\u03A5", "Y"},
    {"Phi", "\u03A6", "PH"},
    {"Psi", "\u03A8", "PS"},
    {"Omega", "\u03A9", "O"},
    {"textmu", "\u00B5", "\xB5"},
    // Signs of math and of text.
    {"pm", "\u00B1", "\xB1"},
    {"textpm", "\u00B1", "\xB1"},
    {"mp", "\u2213", "-/+"},
    {"times", "\u00D7", "\xD7"},
    {"div", "\u00F7", "\xF7"},
    {"cdot", "\u00B7", "\xB7"},
    {"leq", "\u2264", "<="},
    {"le", "\u2264", "<="},
    {"geq", "\u2265", ">="},
    {"ge", "\u2265", ">="},
    {"neq", "\u2260", "!="},
    {"ne", "\u2260", "!="},
    {"approx", "\u2248", "~"},
    {"sim", "\u223C", "~"},
    {"infty", "\u221E", "inf"},
    {"rightarrow", "\u2192", "->"},
    {"to", "\u2192", "->"},
    {"leftarrow", "\u2190", "<-"},
    {"partial", "\u2202", "d"},
    {"prime", "\u2032", "'"},
    {"ell", "\u2113", "l"},
    {"textdegree", "\u00B0", "\xB0"},
    {"copyright", "\u00A9", "\xA9"},
    {"textcopyright", "\u00A9", "\xA9"},
    {"textregistered", "\u00AE", "\xAE"},
    {"texttrademark", "\u2122", "\x99"},
    {"textendash", "\u2013", "\x96"},
    {"textemdash", "\u2014", "\x97"},
    {"dag", "\u2020", "\x86"},
    {"ddag", "\u2021", "\x87"},
    {"S", "\u00A7", "\xA7"},
    {"P", "\u00B6", "\xB6"},
    {"pounds", "\u00A3", "\xA3"},
    {"euro", "\u20AC", "\x80"},
    {"textquoteleft", "\u2018", "\x91"},
    {"textquoteright", "\u2019", "\x92"},
    {"textquotedblleft", "\u201C", "\x93"},
    {"textquotedblright", "\u201D", "\x94"},
    {"guillemotleft", "\u00AB", "\xAB"},
    {"guillemotright", "\u00BB", "\xBB"},
    {"ldots", "\u2026", "\x85"},
    {"dots", "\u2026", "\x85"},
    {"textellipsis", "\u2026", "\x85"},
    {"textonehalf", "\u00BD", "\xBD"},
    {"textexclamdown", "\u00A1", "\xA1"},
    {"textquestiondown", "\u00BF", "\xBF"},
    {"textbackslash", "\\", "\\"},
    {"textasciitilde", "~", "~"},
    {"textasciicircum", "^", "^"},
    {"textunderscore", "_", "_"},
    {"textless", "<", "<"},
    {"textgreater", ">", ">"},
    {"textbar", "|", "|"},
};

}  // namespace

std::span<const LatexNamed> LatexNamedCharacters() { return kNamed; }

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// White space, and the tie "~", which TeX sets as a space that does not break.
bool IsSpaceOrTie(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '~'; }

// A character that stands for itself: neither a command, a brace, a blank, a dash nor the
// sign that opens and closes math.
bool IsPlain(char c) { return c != '\\' && c != '{' && c != '}' && c != '-' && c != '$' && !IsSpaceOrTie(c); }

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
        } else if (IsSpaceOrTie(c)) {
            ++at_;
            if (!out_.empty() && out_.back() != ' ') out_ += ' ';
        } else if (c == '-') {
            while (at_ < text_.size() && text_[at_] == '-') ++at_;
            out_ += '-';
        } else if (c == '$') {
            // Math is text too: "$\beta$-lactam", "$\mu$m".
            ++at_;
            math_ = !math_;
        } else {
            // Plain characters and the single blanks between them go in as one run.
            std::size_t end = at_ + 1;
            end = SkipWordsWithout<BlankPairs::Stop>(text_, end, '\\', '{', '}', '-', '~', '$', '\t', '\n',
                                                     '\r');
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
        // A letter accent (\c, \v, \H, ...) is one only when no further letter follows it.
        bool letterAccent = at_ + 1 >= text_.size() || !IsLetter(text_[at_ + 1]);
        if (const Accent* accent = AccentFor(c); accent && (!IsLetter(c) || letterAccent)) {
            ++at_;
            AccentedLetter(*accent);
            return;
        }
        if (!IsLetter(c)) {
            ++at_;
            // \( \) \[ \] open and close math, whose text is kept.
            if (c == '(' || c == '[' || c == ')' || c == ']') {
                math_ = c == '(' || c == '[';
                return;
            }
            // \& \% \$ \# \_ \{ \} and the like: the sign itself.
            out_ += c;
            return;
        }
        std::size_t start = at_;
        while (at_ < text_.size() && IsLetter(text_[at_])) ++at_;
        std::string_view name = text_.substr(start, at_ - start);
        // Any other command is dropped and its argument kept (\textit{X} is X).
        for (const LatexNamed& named : kNamed)
            if (name == named.command) {
                out_ += named.ansi;
                break;
            }
        // The blank that ends a command's name is not text; in math, where TeX spaces the
        // signs itself, the blanks are the writer's.
        if (!math_ && at_ < text_.size() && text_[at_] == ' ') ++at_;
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
    bool math_ = false;
    std::string& out_;
};

}  // namespace

std::string LatexToAnsi(std::string_view latex) {
    std::string ansi;
    LatexToAnsiInto(latex, ansi);
    return ansi;
}

void LatexToAnsiInto(std::string_view latex, std::string& ansi) { Decoder(latex, ansi).Run(); }

}  // namespace formats
