# Writes OUT, a C++ source holding the page's files as string constants, so that the
# program carries its page and needs nothing else at run time:
#   cmake -DOUT=file.cpp -DSTILE=pagina.css -DCORPO=pagina.html -DSCRIPT=pagina.js -P incorpora.cmake
file(READ ${STILE} stile)
file(READ ${CORPO} corpo)
file(READ ${SCRIPT} script)
foreach(testo IN ITEMS stile corpo script)
    string(FIND "${${testo}}" ")PAGINA\"" trovato)
    if(NOT trovato EQUAL -1)
        message(FATAL_ERROR "${testo}: holds the closing delimiter )PAGINA\"")
    endif()
endforeach()
file(WRITE ${OUT}.tmp
"// Generated from src/plot/pagina/ by incorpora.cmake: do not edit.
#include \"plot/pagina_risorse.h\"
namespace scenario::strumenti {
const char* const stile_pagina = R\"PAGINA(${stile})PAGINA\";
const char* const corpo_pagina = R\"PAGINA(${corpo})PAGINA\";
const char* const script_pagina = R\"PAGINA(${script})PAGINA\";
}
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
