// btparse-count FILE: reads a BibTeX file with libbtparse (Debian libbtparse-dev), entry by
// entry, every value processed in full (abbreviations put in, pieces joined, blanks
// collapsed), and prints the number of entries of references: the parsing half of an
// import, which bench/formats/compare-exchange.sh times beside this program's import.

#include <btparse.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: btparse-count FILE\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "r");
    if (!in) return 1;
    bt_initialize();
    bt_set_stringopts(BTE_REGULAR, BTO_FULL);
    bt_set_stringopts(BTE_MACRODEF, BTO_MACRO);
    // The month abbreviations every BibTeX style defines.
    const char* months[][2] = {{"jan", "January"}, {"feb", "February"}, {"mar", "March"},
                               {"apr", "April"},   {"may", "May"},      {"jun", "June"},
                               {"jul", "July"},    {"aug", "August"},   {"sep", "September"},
                               {"oct", "October"}, {"nov", "November"}, {"dec", "December"}};
    for (auto& month : months)
        bt_add_macro_text(const_cast<char*>(month[0]), const_cast<char*>(month[1]), nullptr, 0);
    long entries = 0;
    std::size_t valueBytes = 0;
    boolean ok = 0;
    while (AST* entry = bt_parse_entry(in, argv[1], 0, &ok)) {
        if (ok && bt_entry_metatype(entry) == BTE_REGULAR) {
            ++entries;
            char* name = nullptr;
            for (AST* field = nullptr; (field = bt_next_field(entry, field, &name));)
                if (const char* text = bt_get_text(field)) valueBytes += std::strlen(text);
        }
        bt_free_ast(entry);
    }
    bt_cleanup();
    std::fclose(in);
    std::printf("%ld\n", entries);
    return valueBytes > 0 || entries == 0 ? 0 : 1;
}
