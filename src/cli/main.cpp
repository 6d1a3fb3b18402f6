// refdexor-cli: the reference databases, styles, searches and imports of Refdexor
// from the command line, for scripts. Text in and out is UTF-8.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "cli/CliSupport.h"
#include "core/IoError.h"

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
        const char* next = pbase();
        while (next < pptr() && failure_ == 0) {
            ssize_t written = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(pptr() - next));
            if (written >= 0)
                next += written;
            else if (errno != EINTR)
                failure_ = errno;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return failure_ == 0 ? 0 : -1;
    }

private:
    std::array<char, 8192> buffer_{};
    int failure_ = 0;
};

// CLI11 calls a misspelt verb a missing one; name it instead, so the user sees the typo.
bool IsUnknownVerb(CLI::App& app, const char* word) {
    if (word == nullptr || word[0] == '-') return false;
    return app.get_subcommands([word](CLI::App* verb) { return verb->check_name(word); }).empty();
}

int RunVerb(int argc, char** argv) {
    CLI::App app{"Refdexor's command-line tool: reference databases, styles, searches, imports and projects",
                 "refdexor-cli"};
    app.set_version_flag("--version", "refdexor-cli " REFDEX_VERSION);
    app.require_subcommand(1);
    cli::AddRecordVerbs(app, std::cout);
    cli::AddStyleVerbs(app, std::cout);
    cli::AddSearchVerbs(app, std::cout);
    cli::AddImportVerbs(app, std::cout);
    cli::AddListVerbs(app, std::cout);
    cli::AddProjectVerbs(app, std::cout);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        if (argc > 1 && IsUnknownVerb(app, argv[1]))
            std::cerr << "refdexor-cli: unknown verb " << argv[1] << " (see refdexor-cli --help)\n";
        else
            std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const cli::ExitStatus& status) {
        return status.code;
    } catch (const cli::CliError& e) {
        std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const core::WriteRefused& e) {
        std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const core::IoError& e) {
        std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    StandardOutput output;
    std::streambuf* previous = std::cout.rdbuf(&output);
    int status = RunVerb(argc, argv);
    std::cout.flush();
    std::cout.rdbuf(previous);
    // A script must not take a cut-off output for the whole answer (a full disc, a
    // closed pipe): whatever the verb said, a failed write is a failure.
    if (output.Failure() != 0) {
        std::cerr << "refdexor-cli: cannot write the output: " << std::strerror(output.Failure()) << "\n";
        return 2;
    }
    return status;
}
