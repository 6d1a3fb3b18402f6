#include "projects/ProjectLine.h"

#include "record/FixedText.h"
#include "styles/AuthorNames.h"

namespace projects {

std::string ProjectLine(long k, const record::ReferenceRecord& record) {
    std::string_view authors = record::FieldText(record.Authors);
    std::string line = std::to_string(k + 1) + ". ";
    line += styles::AuthorAt(authors, 1);
    line += "...";
    line += styles::AuthorAt(authors, styles::CountAuthors(authors));
    line += " (";
    line += record::FieldText(record.Year);
    line += ")  ";
    record::AppendCut(line, record::FieldText(record.Title), kProjectLineLimit);
    // The dots stand even when the title filled the line, so a cut title still shows
    // where the journal would begin.
    line += "...";
    record::AppendCut(line, record::FieldText(record.Journal), kProjectLineLimit);
    return line;
}

}  // namespace projects
