// scenario-compile: compiles an author's own line and train descriptions.
#include "app/programma_compile.h"

int main(int argc, char** argv) {
    return scenario::scenario_compile(argc, argv);
}
