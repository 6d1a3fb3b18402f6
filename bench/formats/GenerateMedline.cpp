// generate-medline RECORDS FILE: writes a made-up download in today's MEDLINE format.

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "MedlineGenerator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: generate-medline RECORDS FILE\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    bench_import::WriteMedlineDownload(out, std::atoi(argv[1]));
    return out ? 0 : 1;
}
