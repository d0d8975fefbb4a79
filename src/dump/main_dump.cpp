// scenario-dump [--json] FILE... / scenario-dump [--json] --diff A B
#include <iostream>

#include "dump/dump.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    using namespace scenario;
    return esegui_main(strumenti::programma_dump, argc, argv, [](const RigaComando& riga) {
        return strumenti::esegui_dump(riga, std::cout, std::cerr);
    });
}
