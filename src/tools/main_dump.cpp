// scenario-dump [--json] FILE... / scenario-dump [--json] --diff A B
#include <iostream>

#include "tools/dump.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return scenario::strumenti::esegui_dump({argv + 1, argv + argc}, std::cout, std::cerr);
}
