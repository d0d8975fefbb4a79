#include "documents/orario.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace scenario {
namespace {

// A value wider than its column would shift every later "|" of the row.
TEST(Orario, ValueWiderThanItsCellIsRefused) {
    EXPECT_EQ(riga_orario({"", "", "", "RONCEGNO - BAGNI DI MARTER", "", ""}).size(), 83u);
    EXPECT_THROW(riga_orario({"", "", "", "RONCEGNO - BAGNI DI MARTERX", "", ""}),
                 std::length_error);
    EXPECT_THROW(riga_orario({"", "", "1234+5678", "", "", ""}), std::length_error);
    EXPECT_THROW(riga_orario({"10000", "", "", "", "", ""}), std::length_error);
}

}  // namespace
}  // namespace scenario
