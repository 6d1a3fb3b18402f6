#include "core/ReferenceRecord.h"

#include <string>

namespace core {

std::string ComposeSourceLine(const ReferenceRecord& record) {
    std::string line(FieldText(record.Journal));
    if (IsBookReference(record)) return line;
    line += ' ';
    line += FieldText(record.Year);
    line += ';';
    line += FieldText(record.Volume);
    if (!FieldEmpty(record.Issue)) {
        line += '(';
        line += FieldText(record.Issue);
        line += ')';
    }
    line += ':';
    line += FieldText(record.Pages);
    return line;
}

}  // namespace core
