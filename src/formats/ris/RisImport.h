#pragma once
// The RIS tagged format every journal's "Download citation" writes: lines
// "XX  - value", each record from a TY line to an ER line, long values continued on
// untagged lines.

#include <string>
#include <string_view>

#include "formats/DownloadImport.h"
#include "formats/Reader.h"

namespace formats {

class RisLines final : public LineHandler {
public:
    void Line(std::string_view line, ImportRun& run) override;
    void FinishRecord(ImportRun& run) override;

private:
    enum class Kind { Article, Book, Chapter };
    // The values of one record by what they become; journal names by preference.
    struct Gathered {
        Kind kind = Kind::Article;
        std::string authors, editors, title, bookTitle, publisher, city, abstract;
        std::string journals[4];
        std::string years[3];
        std::string volume, issue, startPage, endPage;
        std::string doi, url, accession, id;
    };

    void TagLine(std::string_view tag, std::string_view value, ImportRun& run);
    void EndRecord(ImportRun& run);

    Gathered record_;
    // Where an untagged line continues: the value of the tag line above it.
    std::string* continues_ = nullptr;
    bool firstLine_ = true;
    // The TY line of the record in hand; 0 before the first and after its ER.
    long entryLine_ = 0;
};

extern const Reader kRisReader;

}  // namespace formats
