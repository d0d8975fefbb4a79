/*
 * Holds the current Disco in one static pointer; DiscoInUso objects save and restore it, so they
 * must nest.
 */
#include "platform/disco.h"

#include "platform/disco_host.h"

namespace scenario {

namespace {

Disco*& in_uso() {
    static DiscoHost host;
    static Disco* d = &host;
    return d;
}

}  // namespace

Disco& disco() {
    return *in_uso();
}

DiscoInUso::DiscoInUso(Disco& d) : prima_(in_uso()) {
    in_uso() = &d;
}

DiscoInUso::~DiscoInUso() {
    in_uso() = prima_;
}

}  // namespace scenario
