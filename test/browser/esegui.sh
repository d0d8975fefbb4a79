#!/usr/bin/env bash
# The page's browser test, as CTest runs it: the built-in scenario compiled in a fresh
# folder, its page written by scenario-plot --html, then pagina_test.mjs in headless
# Chromium. Exit 77 (skipped) where node, Chromium or the pinned npm packages are missing.
# With "osserva", the watch test instead: osserva_test.mjs on scenario-watch.
#   test/browser/esegui.sh BIN_DIR [osserva]
set -euo pipefail
bin=$(cd "$1" && pwd)
qui=$(cd "$(dirname "$0")" && pwd)
command -v node >/dev/null || { echo "node missing: skipped"; exit 77; }
[ -x "${SCENARIO_CHROMIUM:-/usr/bin/chromium}" ] || { echo "chromium missing: skipped"; exit 77; }
if [ ! -d "$qui/node_modules/puppeteer-core" ]; then
    (cd "$qui" && npm ci --ignore-scripts --no-audit --no-fund >/dev/null 2>&1) ||
        { echo "npm ci failed (script/setup installs the pinned packages): skipped"; exit 77; }
fi
if [ "${2:-}" = osserva ]; then
    exec node "$qui/osserva_test.mjs" "$bin"
fi
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
cp "$bin/scenario-build" "$lavoro/"
(cd "$lavoro" && ./scenario-build >/dev/null)
celle=$(ls "$lavoro"/*_Merci.dat)
"$bin/scenario-plot" --html --out "$lavoro/pagina.html" "$lavoro"/*_linea.dat "$celle" "$lavoro"/*_Merci.sim >/dev/null
"$bin/scenario-dump" --json "$celle" >"$lavoro/celle.json"
node "$qui/pagina_test.mjs" "$lavoro/pagina.html" "$lavoro/celle.json"
