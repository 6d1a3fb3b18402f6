#pragma once
// The BRS Colleague download: two-letter tags, all authors on one line with hyphens
// inside names, a source line of parts ended by periods with the pages after "P ".

#include <string>
#include <string_view>

#include "formats/DownloadImport.h"
#include "formats/Reader.h"
#include "formats/SourceParts.h"

namespace formats {

// "AU Smith-J.  Jones-K-L." gives "Smith J, Jones KL".
std::string ConvertBrsAuthors(std::string_view line);
// "SO J-BIOL-CHEM. 1990 Jan.  265(1). P 123-30." (the journal keeps its hyphens here).
SourceParts ParseBrsSource(std::string_view line);

class BrsLines final : public LineHandler {
public:
    void Line(std::string_view line, ImportRun& run) override;
    void FinishRecord(ImportRun& run) override;
};

extern const Reader kBrsReader;

}  // namespace formats
