#pragma once
// The random choices the benchmark generators make: a number, an item of a list, a
// sentence of words. Seeded, so that a generated file is the same on every run.

#include <cstddef>
#include <random>
#include <string>

namespace bench_support {

class RandomText {
public:
    explicit RandomText(unsigned seed) : random_(seed) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class A>
    auto Any(const A& items) -> decltype(items[0]) {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }
    // `count` words of `words`, the first capitalised, without a closing period.
    template <class A>
    std::string Sentence(const A& words, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (i > 0) text += ' ';
            text += Any(words);
        }
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
        return text;
    }

private:
    std::mt19937 random_;
};

}  // namespace bench_support
