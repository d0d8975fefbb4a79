// Compiled into every program that links the window, in sanitizer builds only.
// Fontconfig keeps the patterns of the fonts it matched for the life of the process
// and never frees them; that is its cache, not a leak of this program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// The report of the suppressions used would be the only text on standard error.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
