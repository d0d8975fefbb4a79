/*
 * Checks desktop_visibile against a table of known and unknown session facts; true is expected
 * just for a visible station in a nonzero session.
 */
#include "platform/scelta_desktop.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

TEST(SceltaDesktop, TheWindowOnlyWhereSomeoneCanSeeItAndCloseTheBox) {
    struct Caso {
        const char* nome;
        FattiDesktop fatti;
        bool finestra;
    };
    const Caso casi[] = {
        {"a user's desktop", {true, 1}, true},
        {"a second user's session", {true, 7}, true},
        {"a service's own station", {false, 0}, false},
        {"an interactive service in the services' session", {true, 0}, false},
        {"a hidden station in a user's session", {false, 1}, false},
        {"no window station", {std::nullopt, 1}, false},
        {"a session that cannot be read", {true, std::nullopt}, false},
        {"nothing known", {std::nullopt, std::nullopt}, false},
    };
    // The name tells which row failed, and EXPECT_EQ lets the rows after a failure still run.
    for (const Caso& c : casi) EXPECT_EQ(desktop_visibile(c.fatti), c.finestra) << c.nome;
}

}  // namespace
}  // namespace scenario
