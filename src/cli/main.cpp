// refdexor-cli: the reference databases, styles, searches and imports of Refdexor
// from the command line, for scripts. Text in and out is UTF-8.

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "cli/Tool.h"

namespace {

// Standard output that keeps the reason of its first failed write, so the error line
// can name it however long after the failure the run ends.
class StandardOutput : public std::streambuf {
public:
    StandardOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    ~StandardOutput() override { sync(); }
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;
    // 0 while every write succeeded.
    int Failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    int sync() override {
        Put(pbase(), pptr());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return failure_ == 0 ? 0 : -1;
    }
    // A piece larger than the buffer (the verbs hand on a megabyte at a time) goes to the
    // system whole after what the buffer holds, not copied through it eight kilobytes a call.
    std::streamsize xsputn(const char* bytes, std::streamsize size) override {
        if (size < static_cast<std::streamsize>(buffer_.size())) return std::streambuf::xsputn(bytes, size);
        if (sync() != 0) return 0;
        Put(bytes, bytes + size);
        return failure_ == 0 ? size : 0;
    }

private:
    void Put(const char* next, const char* end) {
        while (next < end && failure_ == 0) {
            ssize_t written = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(end - next));
            if (written >= 0)
                next += written;
            else if (errno != EINTR)
                failure_ = errno;
        }
    }

    std::array<char, 8192> buffer_{};
    int failure_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    StandardOutput output;
    std::ostream out(&output);
    int status = cli::RunTool(argc, argv, out, std::cerr);
    out.flush();
    // A script must not take a cut-off output for the whole answer (a full disc, a
    // closed pipe): whatever the verb said, a failed write is a failure.
    if (output.Failure() != 0) {
        std::cerr << "refdexor-cli: cannot write the output: " << std::strerror(output.Failure()) << "\n";
        return 2;
    }
    return status;
}
