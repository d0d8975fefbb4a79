#include "platform/argomenti.h"

namespace scenario {

std::vector<std::string> argomenti_utf8(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace scenario
