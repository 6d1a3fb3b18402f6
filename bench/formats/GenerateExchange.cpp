// generate-exchange ris|bibtex RECORDS FILE: writes a made-up RIS or BibTeX file.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "ExchangeGenerator.h"

int main(int argc, char** argv) {
    // A wrong number of arguments leaves the format empty, so a single check covers both mistakes.
    std::string format = argc == 4 ? argv[1] : "";
    if (format != "ris" && format != "bibtex") {
        std::cerr << "usage: generate-exchange ris|bibtex RECORDS FILE\n";
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    if (format == "ris")
        bench_import::WriteRisDownload(out, std::atoi(argv[2]));
    else
        bench_import::WriteBibtexDownload(out, std::atoi(argv[2]));
    // The stream remembers an earlier failure, so a file that could not be opened also ends here
    // with 1.
    return out ? 0 : 1;
}
