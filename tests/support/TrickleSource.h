#pragma once
// A download that hands out its bytes a few at a time, as a pipe or a slow disk may, so
// that every line end and character falls on a block boundary somewhere.

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/DownloadReader.h"

namespace testing_support {

class TrickleSource : public formats::ByteSource {
public:
    TrickleSource(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        std::size_t n = std::min({size, step_, bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }

private:
    std::string bytes_;
    std::size_t step_;
    std::size_t position_ = 0;
};

}  // namespace testing_support
