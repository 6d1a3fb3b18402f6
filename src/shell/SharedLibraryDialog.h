#pragma once
// The logic of the Open Shared Library dialog (SHAREDLIBDLG): the server, port, database,
// user and library of a shared library, made into its postgresql:// name and opened as
// Open opens a file, or written with the open database's records as Save As writes a file. No password is
// asked for: libpq finds it (~/.pgpass, a service file, the environment) as the server's own client programs
// do.

#include <string>

#include "core/EditingState.h"
#include "platform/Port.h"

namespace shell {

// What the user typed, ANSI as the boxes give it; the dialog starts with the last ones.
struct SharedLibraryFields {
    std::string host;  // a server's name or address, or the folder of a local server's socket
    std::string port;
    std::string database;
    std::string user;
    std::string library;
    bool operator==(const SharedLibraryFields&) const = default;
};

// The library's postgresql:// name (UTF-8, each part percent-encoded).
std::string SharedLibraryName(const SharedLibraryFields& fields);

class SharedLibraryDialog : public platform::Dialog<SharedLibraryDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::SharedLibrary;
    static constexpr platform::DialogTitle kTitle{"SHAREDLIBDLG", "Open Shared Library"};
    static constexpr platform::Control kHostLabel{101, "Server:"};
    static constexpr platform::EditControl kHost{102, 255};
    static constexpr platform::Control kPortLabel{103, "Port:"};
    static constexpr platform::EditControl kPort{104, 5};
    static constexpr platform::Control kDatabaseLabel{105, "Database:"};
    static constexpr platform::EditControl kDatabase{106, 63};
    static constexpr platform::Control kUserLabel{107, "User:"};
    static constexpr platform::EditControl kUser{108, 63};
    static constexpr platform::Control kLibraryLabel{109, "Library:"};
    static constexpr platform::EditControl kLibrary{110, 200};
    static constexpr platform::Control kHint{
        111,
        "Leave Server empty for the server on this machine. The password, if the server asks for one, "
        "comes from your ~/.pgpass file."};

    enum class Purpose { Open, SaveAs };
    SharedLibraryDialog(core::EditingState& state, platform::Port& port, SharedLibraryFields& last,
                        Purpose purpose = Purpose::Open);

    const SharedLibraryFields& Initial() const { return last_; }
    // The window's caption, which its messages carry too.
    const char* Caption() const { return purpose_ == Purpose::Open ? kTitle.caption : kSaveAsCaption; }
    static constexpr const char* kSaveAsCaption = "Save As Shared Library";
    // OK: opens the library the fields name, after asking whether to make it when the
    // server has none of that name; or (SaveAs) writes every record of the open database
    // there in one change and goes on with the library, after asking whether to replace
    // the references it holds. A field missing or a port that is no number is told, and the
    // dialog stays.
    void Ok(const SharedLibraryFields& typed);

private:
    bool MayOpen(const SharedLibraryFields& typed, const std::string& name);
    bool MayReplace(const SharedLibraryFields& typed, const std::string& name);

    core::EditingState& state_;
    platform::Port& port_;
    SharedLibraryFields& last_;
    Purpose purpose_;
};

}  // namespace shell
