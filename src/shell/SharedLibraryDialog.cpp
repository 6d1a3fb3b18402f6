/*
 * Turns the typed fields into one library name, then opens that library or saves the open database
 * to it. Ok checks the fields, keeps them as the last ones and closes the dialog before any
 * question is asked; MayOpen or MayReplace then decides whether the core command runs. The fields
 * are ANSI and the name is UTF-8, so the questions quote the fields.
 */
#include "shell/SharedLibraryDialog.h"

#include <algorithm>

#include "core/DatabaseCommands.h"
#include "postgres/LibraryName.h"
#include "record/AnsiText.h"

namespace shell {

namespace {

std::string Encoded(const std::string& ansi) { return postgres::PercentEncoded(record::AnsiToUtf8(ansi)); }

// A socket folder and a name are encoded whole; an IPv6 address goes in brackets.
std::string HostPart(const std::string& host) {
    // A colon without a slash is taken for an IPv6 address, which keeps its colons inside the
    // brackets: ::1 becomes [::1]. A folder such as /tmp/a:b has a slash and is encoded.
    if (host.find(':') != std::string::npos && host.find('/') == std::string::npos) return "[" + host + "]";
    return Encoded(host);
}

bool IsNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// An empty user or port takes its separator with it: user u, host h, port 5432 and database d give
// u@h:5432/d after the prefix, without user and port h/d. The port goes in unencoded, which relies
// on Ok letting only digits through.
std::string SharedLibraryName(const SharedLibraryFields& fields) {
    std::string connection = postgres::kUriPrefix;
    if (!fields.user.empty()) connection += Encoded(fields.user) + "@";
    connection += HostPart(fields.host);
    if (!fields.port.empty()) connection += ":" + fields.port;
    connection += "/" + Encoded(fields.database);
    return postgres::ComposeLibraryName(connection, record::AnsiToUtf8(fields.library));
}

SharedLibraryDialog::SharedLibraryDialog(core::EditingState& state, platform::Port& port,
                                         SharedLibraryFields& last, Purpose purpose)
    : state_(state), port_(port), last_(last), purpose_(purpose) {}

// A library the server does not hold is made when the user says so.
bool SharedLibraryDialog::MayOpen(const SharedLibraryFields& typed, const std::string& name) {
    if (record::OpenDatabase(name, record::DatabaseOpening::ReadOnly)) return true;
    std::string question =
        "The server has no library " + typed.library + " in " + typed.database + ". Make it?";
    if (port_.messages.Show(question, Caption(), platform::Buttons::YesNo, platform::Icon::Question) !=
        platform::Answer::Yes)
        return false;
    // Made and finished here, so the library exists before OpenNamed asks for it by the same name.
    record::OpenDatabase(name, record::DatabaseOpening::OpenOrBegin)->Finish();
    return true;
}

// As a file chosen to be written over, a library holding references is replaced only when
// the user says so; No is the answer Return gives.
bool SharedLibraryDialog::MayReplace(const SharedLibraryFields& typed, const std::string& name) {
    auto existing = record::OpenDatabase(name, record::DatabaseOpening::ReadOnly);
    // A library that does not exist counts as 0 and is written without a question, like an empty
    // one.
    long count = existing ? existing->RecordCount() : 0;
    if (count == 0) return true;
    std::string question = "The library " + typed.library + " in " + typed.database + " holds " +
                           std::to_string(count) + (count == 1 ? " reference" : " references") +
                           ". Replace them with the references of this database?";
    return port_.messages.Show(question, Caption(), platform::Buttons::YesNo, platform::Icon::Question,
                               platform::Answer::No) == platform::Answer::Yes;
}

void SharedLibraryDialog::Ok(const SharedLibraryFields& typed) {
    // The first problem found is the one told: database, then library, then port. Server, user and
    // port may be empty.
    const char* missing = typed.database.empty()  ? "Type the name of the database on the server."
                          : typed.library.empty() ? "Type the name of the library."
                          : !typed.port.empty() && !IsNumber(typed.port)
                              ? "The port is a number, such as 5432."
                              : nullptr;
    if (missing) {
        port_.messages.Show(missing, Caption(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    last_ = typed;
    Close();
    const std::string name = SharedLibraryName(typed);
    if (purpose_ == Purpose::Open) {
        if (MayOpen(typed, name)) core::OpenNamed(state_, port_, name);
    } else if (MayReplace(typed, name)) {
        core::SaveAsNamed(state_, port_, name);
    }
}

}  // namespace shell
