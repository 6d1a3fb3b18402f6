#pragma once
// What the program remembers between runs: lists of texts by key ("styles/chosenCsl").
// The texts are UTF-8, or a file's name as the file system has it. A key never set has
// no value; what cannot be read back (a missing or broken store) is a key never set.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Settings {
public:
    virtual ~Settings() = default;
    virtual std::optional<std::vector<std::string>> Values(std::string_view key) = 0;
    // False when the store could not keep the values; they then hold only for this run.
    virtual bool SetValues(std::string_view key, const std::vector<std::string>& values) = 0;

    std::optional<std::string> Value(std::string_view key) {
        std::optional<std::vector<std::string>> values = Values(key);
        if (!values) return std::nullopt;
        return values->empty() ? std::string() : values->front();
    }
    bool SetValue(std::string_view key, const std::string& value) { return SetValues(key, {value}); }
};

}  // namespace platform
