// scenario-dump [--json] FILE... / scenario-dump [--json] --diff A B
#include <iostream>

#include "platform/uscita_standard.h"
#include "tools/dump.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return scenario::con_uscita_controllata("scenario-dump", [&] {
        return scenario::strumenti::esegui_dump({argv + 1, argv + argc}, std::cout, std::cerr);
    });
}
