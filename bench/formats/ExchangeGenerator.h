#pragma once
// Made-up files as other reference managers and journal pages hand them out: RIS records
// and BibTeX entries of journal articles, with some whole books and chapters with editors,
// authors with accented names (UTF-8 in RIS, LaTeX accents in BibTeX), abstracts, and the
// fields the import passes over (DOI, keywords, URL, ISSN/ISBN).

#include <ostream>

namespace bench_import {

void WriteRisDownload(std::ostream& out, int records, unsigned seed = 1);
void WriteBibtexDownload(std::ostream& out, int entries, unsigned seed = 1);

}  // namespace bench_import
