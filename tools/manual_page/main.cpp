// Writes the game's manual page (roff, section 6) into the file it is given.
#include <cstdio>
#include <fstream>

#include "help_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: manual_page FILE\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << help_text::manualPage();
    out.close();
    if (!out) {
        std::fprintf(stderr, "manual_page: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
