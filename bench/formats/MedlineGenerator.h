#pragma once
// A download in today's MEDLINE text format, made up but shaped like the real thing:
// PMID first, many tags, authors as FAU/AU pairs, long titles and abstracts wrapped
// onto continuation lines, some names in UTF-8, the source line near the end.

#include <ostream>

namespace bench_import {

void WriteMedlineDownload(std::ostream& out, int records, unsigned seed = 1);

}  // namespace bench_import
