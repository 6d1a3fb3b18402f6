// list: the lines of the list window, in its order, for scripts.

#include <memory>
#include <string>

#include "cli/CliSupport.h"
#include "projects/ListViewLines.h"
#include "record/RecordText.h"

namespace cli {

void AddListVerbs(CLI::App& app, std::ostream& out) {
    auto* list =
        app.add_subcommand("list", "Print the line of every record as the RefdexView window lists them");
    auto database = std::make_shared<std::string>();
    list->add_option("DB", *database, "the database file (.rdx)")->required();
    list->footer("Each line is the record's number (from 1), a tab and the line, in the window's order.");
    list->callback([&out, database] {
        auto db = OpenDatabaseOrFail(*database, record::DatabaseOpening::ReadOnly, StaleWarning::Skip);
        std::string text;
        for (const platform::ListLine& line : projects::SortedListLines(*db)) {
            text += std::to_string(line.record + 1);
            text += '\t';
            text += record::EscapedUtf8(line.text);
            text += '\n';
        }
        out << text;
    });
}

}  // namespace cli
