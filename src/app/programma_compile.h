#pragma once
// scenario-compile as a function: the program's main, and the tests that run a compile
// in a process of their own on a disk with faults.

namespace scenario {

// Compiles an author's own line and train descriptions as the command line says;
// returns the exit status.
int scenario_compile(int argc, char** argv);

}  // namespace scenario
