#pragma once
// A failure raised while the description files are read: the reader's one handler
// catches it, deletes the descriptions and records status 25.
#include <stdexcept>
#include <string>

namespace scenario {

class GuastoLettura : public std::runtime_error {
public:
    explicit GuastoLettura(const std::string& cosa) : std::runtime_error(cosa) {}
};

}  // namespace scenario
