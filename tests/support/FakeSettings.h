#pragma once
// The settings store as a map, kept for as long as the test holds it: what one run
// remembered, the next run of the program reads.

#include <map>
#include <string>

#include "platform/Settings.h"

namespace fake {

class Settings : public platform::Settings {
public:
    std::optional<std::vector<std::string>> Values(std::string_view key) override {
        auto found = values.find(std::string(key));
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    bool SetValues(std::string_view key, const std::vector<std::string>& list) override {
        if (!writable) return false;
        values[std::string(key)] = list;
        return true;
    }

    std::map<std::string, std::vector<std::string>, std::less<>> values;
    bool writable = true;
};

}  // namespace fake
