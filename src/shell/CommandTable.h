#pragma once
// Which handler answers each command number of the main window.

#include <span>

#include "shell/Command.h"

namespace shell {

class Program;

using Handler = void (*)(Program&);

struct CommandEntry {
    Command command;
    Handler handler;     // null: the command performs another one
    Command performs{};  // the number whose handler this command runs, if any
};

std::span<const CommandEntry> CommandTable();
const CommandEntry* EntryFor(Command command);
// The handler that answers the command, following a command that performs another;
// null for a number the table does not hold.
Handler HandlerFor(Command command);

}  // namespace shell
