// Writes a synthetic reference database for timing searches from outside.

#include <cstdlib>
#include <iostream>

#include "SyntheticDatabase.h"
#include "record/ReferenceRecord.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_search_db OUT.rdx [RECORDS]\n";
        return 2;
    }
    long records = argc == 3 ? std::atol(argv[2]) : record::kMaxRecords;
    if (records < 0 || records > record::kMaxRecords) {
        std::cerr << "make_search_db: RECORDS must be 0 to " << record::kMaxRecords << "\n";
        return 2;
    }
    bench_data::WriteSyntheticDatabase(argv[1], records);
    return 0;
}
