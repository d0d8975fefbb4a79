#pragma once
// The interactive page's style sheet, body and script, built into the program from
// src/plot/pagina/ (incorpora.cmake).
namespace scenario::strumenti {
extern const char* const stile_pagina;
extern const char* const corpo_pagina;
extern const char* const script_pagina;
}  // namespace scenario::strumenti
