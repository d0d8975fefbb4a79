# Writes OUT, a C++ source holding the authors' format reference (docs/descrizioni.md) as
# a string constant: the server's hovers are read from it, so they say what the page says.
#   cmake -DOUT=file.cpp -DPAGINA=docs/descrizioni.md -P incorpora_riferimento.cmake
file(READ ${PAGINA} pagina)
string(FIND "${pagina}" ")RIFERIMENTO\"" trovato)
if(NOT trovato EQUAL -1)
    message(FATAL_ERROR "${PAGINA}: holds the closing delimiter )RIFERIMENTO\"")
endif()
file(WRITE ${OUT}.tmp
"// Generated from docs/descrizioni.md by incorpora_riferimento.cmake: do not edit.
#include \"lsp/riferimento.h\"
namespace scenario::lsp {
const std::string_view pagina_riferimento = R\"RIFERIMENTO(${pagina})RIFERIMENTO\";
}
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
