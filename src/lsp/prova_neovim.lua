-- Neovim's own LSP client driven as an author would drive it: opens the train
-- description, types a misspelt key and a signal off the 50 m grid, then writes what the
-- editor got back (diagnostics, a hover, completion items) as JSON to RISULTATO.
-- Set before it: SERVER, FILE, RISULTATO (paths).
local esito = { passi = {} }
local function passo(t) table.insert(esito.passi, t) end
local function fine()
  local f = io.open(RISULTATO, "w")
  f:write(vim.fn.json_encode(esito))
  f:close()
  vim.cmd("qa!")
end

local ok, errore = pcall(function()
  vim.cmd("edit " .. vim.fn.fnameescape(FILE))
  local id = vim.lsp.start_client({
    name = "scenario-lsp",
    cmd = { SERVER },
    root_dir = vim.fn.fnamemodify(FILE, ":h"),
  })
  assert(id, "the client did not start")
  vim.lsp.buf_attach_client(0, id)
  assert(vim.wait(10000, function()
    local c = vim.lsp.get_client_by_id(id)
    return c ~= nil and c.initialized
  end, 20), "the server did not answer initialize")
  passo("inizializzato")

  -- Typed as an author types: the first signal's key misspelt, the second moved by 20 m.
  vim.fn.cursor(vim.fn.search("^\\[segnali\\]") + 1, 1)
  vim.cmd("normal! flal")
  local segnale2 = vim.fn.search("^segnale,", "W")
  vim.fn.cursor(segnale2, 1)
  vim.cmd("normal! f,wllr2")
  passo("scritto")
  assert(vim.wait(10000, function() return #vim.diagnostic.get(0) >= 2 end, 20),
    "no diagnostics after typing")
  esito.diagnostiche = {}
  for _, d in ipairs(vim.diagnostic.get(0)) do
    table.insert(esito.diagnostiche, {
      riga = d.lnum, colonna = d.col, gravita = d.severity, messaggio = d.message })
  end
  table.sort(esito.diagnostiche, function(a, b) return a.riga < b.riga end)

  -- A hover on a station's type: the second value of the first "stazione" line.
  local stazione = vim.fn.search("^stazione,", "w")
  local testo = vim.fn.getline(stazione)
  local _, fine_pos = testo:find("^stazione,%s*%d+,%s*")
  local r = vim.lsp.buf_request_sync(0, "textDocument/hover", {
    textDocument = { uri = vim.uri_from_bufnr(0) },
    position = { line = stazione - 1, character = fine_pos },
  }, 10000)
  esito.riga_stazione = stazione - 1
  esito.hover = r and r[id] and r[id].result and r[id].result.contents.value or vim.NIL

  -- Completion at the start of a new line in [segnali].
  vim.fn.cursor(vim.fn.search("^\\[segnali\\]", "w"), 1)
  vim.cmd("normal! o")
  local riga = vim.fn.line(".") - 1
  local c = vim.lsp.buf_request_sync(0, "textDocument/completion", {
    textDocument = { uri = vim.uri_from_bufnr(0) },
    position = { line = riga, character = 0 },
  }, 10000)
  esito.completamento = {}
  local risultato = c and c[id] and c[id].result or {}
  for _, v in ipairs(risultato.items or risultato) do
    table.insert(esito.completamento, v.label)
  end
  vim.lsp.stop_client(id)
  vim.wait(5000, function() return vim.lsp.get_client_by_id(id) == nil end, 20)
  passo("chiuso")
end)
if not ok then esito.errore = tostring(errore) end
fine()
