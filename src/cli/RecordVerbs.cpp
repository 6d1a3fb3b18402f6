#include "cli/CliSupport.h"
#include "core/FixedText.h"

#include <memory>

namespace cli {

void AddRecordVerbs(CLI::App& app, std::ostream& out) {
    auto* count = app.add_subcommand("count", "Print the number of records of a database");
    // Options outlive this function: the callback runs after parsing.
    auto database = std::make_shared<std::string>();
    count->add_option("DB", *database, "the database file (.rdx)")->required();
    count->callback([&out, database] { out << OpenDatabaseOrFail(*database).RecordCount() << "\n"; });
}

} // namespace cli
