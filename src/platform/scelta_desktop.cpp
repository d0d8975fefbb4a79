/*
 * Reduces two session facts to one yes or no, an unread fact counting as no.
 */
#include "platform/scelta_desktop.h"

namespace scenario {

namespace {
constexpr unsigned long sessione_servizi = 0;
}  // namespace

bool desktop_visibile(const FattiDesktop& fatti) {
    return fatti.stazione_visibile.value_or(false) &&
           fatti.sessione.value_or(sessione_servizi) != sessione_servizi;
}

}  // namespace scenario
