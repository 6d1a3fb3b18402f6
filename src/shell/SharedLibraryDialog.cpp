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
    if (host.find(':') != std::string::npos && host.find('/') == std::string::npos) return "[" + host + "]";
    return Encoded(host);
}

bool IsNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string SharedLibraryName(const SharedLibraryFields& fields) {
    std::string connection = postgres::kUriPrefix;
    if (!fields.user.empty()) connection += Encoded(fields.user) + "@";
    connection += HostPart(fields.host);
    if (!fields.port.empty()) connection += ":" + fields.port;
    connection += "/" + Encoded(fields.database);
    return postgres::ComposeLibraryName(connection, record::AnsiToUtf8(fields.library));
}

SharedLibraryDialog::SharedLibraryDialog(core::EditingState& state, platform::Port& port,
                                         SharedLibraryFields& last)
    : state_(state), port_(port), last_(last) {}

void SharedLibraryDialog::Ok(const SharedLibraryFields& typed) {
    const char* missing = typed.database.empty()  ? "Type the name of the database on the server."
                          : typed.library.empty() ? "Type the name of the library."
                          : !typed.port.empty() && !IsNumber(typed.port)
                              ? "The port is a number, such as 5432."
                              : nullptr;
    if (missing) {
        port_.messages.Show(missing, kTitle.caption, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    last_ = typed;
    Close();
    const std::string name = SharedLibraryName(typed);
    if (!record::OpenDatabase(name, record::DatabaseOpening::ReadOnly)) {
        std::string question =
            "The server has no library " + typed.library + " in " + typed.database + ". Make it?";
        if (port_.messages.Show(question, kTitle.caption, platform::Buttons::YesNo,
                                platform::Icon::Question) != platform::Answer::Yes)
            return;
        record::OpenDatabase(name, record::DatabaseOpening::OpenOrBegin)->Finish();
    }
    core::OpenNamed(state_, port_, name);
}

}  // namespace shell
