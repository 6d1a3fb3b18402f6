#include "core/ListViewLine.h"

#include <string_view>

#include "record/FixedText.h"

namespace core {

namespace {
constexpr std::size_t kAuthorsLookedAt = 255;
}  // namespace

std::string ListViewLine(const record::ReferenceRecord& record) {
    std::string_view authors = record::FieldText(record.Authors).substr(0, kAuthorsLookedAt);
    std::string line(authors.substr(0, authors.find(',')));
    line += '(';
    line += record::FieldText(record.Year).substr(0, 4);
    line += ") : ";
    line += record::FieldText(record.Title);
    return record::Cut(line, record::kWorkingTextLimit);
}

}  // namespace core
