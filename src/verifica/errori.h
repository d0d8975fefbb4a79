#pragma once
// The errors: every record that sets a status of the compile or stops its run. The
// compile reports only its last status; the checker compiles again without each record
// it has found at fault, until the compile ends clean, so an error that a first one
// hides, and the record an inherited status came from, are found too.
#include <optional>
#include <vector>

#include "verifica/record.h"

namespace scenario::verifica {

// The compile of both descriptions as given; none when one is missing or unreadable.
std::optional<EsitoCompilazione> compilazione_intera(const IngressoVerifica& in);
// No status and no error box: no error to find.
bool pulita(const EsitoCompilazione& e);

// `intera` is compilazione_intera(in), done once by the caller.
void errori(const IngressoVerifica& in, const Lettura& l,
            const std::optional<EsitoCompilazione>& intera, std::vector<Segnalazione>& out);

}  // namespace scenario::verifica
