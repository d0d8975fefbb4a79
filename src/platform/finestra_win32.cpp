#include "platform/finestra_win32.h"

#include "platform/utf16_windows.h"

#include <windows.h>

#include <filesystem>

namespace scenario {

namespace {

constexpr const wchar_t* classe_attesa = L"ScenarioAttesa";
constexpr DWORD stile_attesa = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr const wchar_t* carattere_etichetta = L"Microsoft Sans Serif";

// The window accepts no input: closing it does nothing.
LRESULT CALLBACK procedura_attesa(HWND finestra, UINT messaggio, WPARAM w, LPARAM l) {
    if (messaggio == WM_CLOSE) return 0;
    return DefWindowProcW(finestra, messaggio, w, l);
}

bool registra_classe(HINSTANCE istanza) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedura_attesa;
    c.hInstance = istanza;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // The dialog colour, the one a static label paints its own background with.
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = classe_attesa;
    return RegisterClassExW(&c) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HFONT crea_carattere(int pixel) {
    return CreateFontW(-pixel, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, carattere_etichetta);
}

bool entra(HDC dc, HFONT carattere, const std::wstring& testo, const Rettangolo& r) {
    HGDIOBJ prima = SelectObject(dc, carattere);
    SIZE s{};
    const bool misurato =
        GetTextExtentPoint32W(dc, testo.c_str(), static_cast<int>(testo.size()), &s);
    SelectObject(dc, prima);
    return misurato && s.cx <= r.w && s.cy <= r.h;
}

// The bold sans-serif face at 24 points (96 dots per inch), unless the host's face is
// wider than the one the label was laid out for: then the largest size whose text stays
// inside the label, as the label's box is what fixes the layout. A static label draws
// from its top left corner with no margin.
HFONT carattere_che_entra(HWND etichetta, const std::wstring& testo, const Rettangolo& r) {
    constexpr int minima = dimensione_etichetta / 2;
    HDC dc = GetDC(etichetta);
    HFONT f = nullptr;
    for (int d = dimensione_etichetta; d >= minima; --d) {
        f = crea_carattere(d);
        if (f == nullptr || d == minima || entra(dc, f, testo, r)) break;
        DeleteObject(f);
    }
    ReleaseDC(etichetta, dc);
    return f;
}

// The busy window's outer size for its client area.
SIZE misura_esterna() {
    RECT r{0, 0, larghezza_attesa, altezza_attesa};
    AdjustWindowRectEx(&r, stile_attesa, FALSE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

// Hands the window what showing it posted (its activation among them), without waiting
// for more: the run handles no message once the work starts. The label is painted
// already, by the redraw before; Wine shows it without this too.
void consegna_messaggi() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

}  // namespace

std::wstring titolo_applicazione_win32() {
    std::wstring nome(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
        if (n == 0) return L"";  // the box takes the system's own default title then
        if (n < nome.size()) {
            nome.resize(n);
            break;
        }
        nome.resize(nome.size() * 2);
    }
    return std::filesystem::path(nome).stem().wstring();
}

std::unique_ptr<InterfacciaWin32> InterfacciaWin32::apri() {
    HINSTANCE istanza = GetModuleHandleW(nullptr);
    if (!registra_classe(istanza)) return nullptr;
    const SIZE esterna = misura_esterna();
    HWND attesa =
        CreateWindowExW(0, classe_attesa, utf16(titolo_attesa).c_str(), stile_attesa, CW_USEDEFAULT,
                        CW_USEDEFAULT, esterna.cx, esterna.cy, nullptr, nullptr, istanza, nullptr);
    if (attesa == nullptr) return nullptr;
    const Rettangolo r = riquadro_etichetta;
    const std::wstring testo = utf16(testo_attesa);
    HWND etichetta =
        CreateWindowExW(0, L"STATIC", testo.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                        r.x, r.y, r.w, r.h, attesa, nullptr, istanza, nullptr);
    HFONT carattere = etichetta != nullptr ? carattere_che_entra(etichetta, testo, r) : nullptr;
    if (etichetta == nullptr || carattere == nullptr) {
        DestroyWindow(attesa);
        if (carattere != nullptr) DeleteObject(carattere);
        return nullptr;
    }
    SendMessageW(etichetta, WM_SETFONT, reinterpret_cast<WPARAM>(carattere), FALSE);
    return std::unique_ptr<InterfacciaWin32>(new InterfacciaWin32(attesa, carattere));
}

InterfacciaWin32::~InterfacciaWin32() {
    DestroyWindow(attesa_);
    DeleteObject(carattere_);
}

void InterfacciaWin32::mostra_attesa() {
    ShowWindow(attesa_, SW_SHOWNORMAL);
    // No message is handled once the work starts, so the label is painted now, the
    // window's children with it.
    RedrawWindow(attesa_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    consegna_messaggi();
    GdiFlush();
}

// The box waits for OK; without one (the system shows none) the text goes to standard
// error, as without a desktop, and the run ends all the same.
void InterfacciaWin32::mostra_errore(const std::string& testo) {
    HWND proprietaria = IsWindowVisible(attesa_) ? attesa_ : nullptr;
    const std::wstring titolo = titolo_applicazione_win32();
    const int esito =
        MessageBoxW(proprietaria, utf16(testo).c_str(), titolo.empty() ? nullptr : titolo.c_str(),
                    MB_OK | MB_SETFOREGROUND);
    if (esito != IDOK) console_.mostra_errore(testo);
}

// A file failure needs no answer: standard error, as without a desktop, at once.
void InterfacciaWin32::mostra_errore_fatale(const std::string& testo) {
    console_.mostra_errore_fatale(testo);
}

}  // namespace scenario
