#pragma once
// File names as text, UTF-8 on every host. On Windows the system's names are wide
// strings, and a std::filesystem::path built from a narrow string, or turned into one,
// goes through the ANSI code page: "Città" from the command line would become another
// name, and a message naming the file would show other bytes. Every name that comes from
// or goes to text (a command line, a message, JSON, a page) passes through these two.
#include <filesystem>
#include <string>
#include <string_view>

namespace scenario {

// The path of a UTF-8 name.
std::filesystem::path percorso_utf8(std::string_view utf8);

// A path's name in UTF-8.
std::string utf8_del_percorso(const std::filesystem::path& p);

// The file of a "file://" URI's path, decoded to UTF-8 ("/home/a/x.txt"; on Windows
// "/C:/Users/a/x.txt", whose drive comes after the URI's slash).
std::filesystem::path percorso_di_uri_file(std::string_view utf8);

}  // namespace scenario
