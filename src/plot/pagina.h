#pragma once
// The interactive page of a compiled scenario: one self-contained HTML file (its script
// and style sheet built into the program) that draws the plan and the charts along the
// route from the scenario's data, written into the page as JSON.
#include <string>
#include <vector>

#include "model/cella.h"
#include "model/voce.h"
#include "output/piano.h"

namespace scenario::strumenti {

// What the page draws, as one JSON object: the names and length, per cell the height,
// gradient, line speed, speed in force, adhesion, mountain type and sharpest turn, the
// plan every 50 m, the stations and every point feature with its label and description.
std::string dati_pagina(const Piano& piano, const std::vector<Cella>& celle, const Voci& voci);

// The page: the built-in script and style with `dati` (a JSON object) in it, and the
// picture of the view it opens on, drawn as its script draws it (pagina_primo.h), so that
// the browser shows it before the script runs. With `osserva`, the page has no first
// picture (its script draws at once) and its script also asks the server that sent it for
// new data and findings.
std::string pagina_html(const std::string& titolo, const std::string& dati, bool osserva = false);

}  // namespace scenario::strumenti
