#pragma once
// The PsycLit download: three-character tags ending in a colon, all authors on one
// line, the whole citation on the journal line, the abstract usually one long line.

#include <string>
#include <string_view>

#include "formats/DownloadImport.h"
#include "formats/Reader.h"
#include "formats/SourceParts.h"

namespace formats {

// "Smith,-John-A.; Jones,-Kate" gives "Smith JA, Jones K".
std::string ConvertPsycLitAuthors(std::string_view value);
// "Journal-of-Abnormal-Psychology; 1990 Feb Vol 99(1) 3-15".
SourceParts ParsePsycLitSource(std::string_view citation);

class PsycLitLines final : public LineHandler {
public:
    void Line(std::string_view line, ImportRun& run) override;
    void FinishRecord(ImportRun& run) override;

private:
    // The record in hand had its AU: line.
    bool hasAuthors_ = false;
};

extern const Reader kPsycLitReader;

}  // namespace formats
