// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/language_choice.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/shipped_languages.h"

namespace {

// Lengths must match first: "Display" equals "display", but "display " does not.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Also strips the '\r' left by getline on CRLF files; a line of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

// For example, shipped names a, b and c give "a, b, c".
std::string LanguageList() {
  std::string list;
  for (const std::string& language : ShippedLanguages()) list += (list.empty() ? "" : ", ") + language;
  return list;
}

// Accepted only when a shipped catalogue has exactly this name; the text comes back unchanged.
std::optional<std::string> ParseLanguage(std::string_view text) {
  if (ShippedCatalogue(text) == nullptr) return std::nullopt;
  return std::string(text);
}

// Only language= lines inside a [display] section count, and the last one wins. Its value is cut
// at the first ';' or '#', so "language = xx ; note" gives "xx".
std::optional<std::string> ConfiguredLanguage(std::string_view settingsText) {
  std::optional<std::string> value;
  bool inDisplay = false;
  std::istringstream lines{std::string(settingsText)};
  for (std::string line; std::getline(lines, line);) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.starts_with('[')) {
      // Any header ends the display section unless it is [display]; one without a closing ']' ends
      // it too.
      inDisplay =
          trimmed.ends_with(']') && SameIgnoringCase(Trim(trimmed.substr(1, trimmed.size() - 2)), "display");
      continue;
    }
    const size_t equals = trimmed.find('=');
    if (!inDisplay || equals == std::string_view::npos ||
        !SameIgnoringCase(Trim(trimmed.substr(0, equals)), "language"))
      continue;
    const std::string_view rest = trimmed.substr(equals + 1);
    // "language=" gives an empty value, which no catalogue matches, so the caller warns.
    value = std::string(Trim(rest.substr(0, rest.find_first_of(";#"))));
  }
  return value;
}

// The command line wins, then the settings file, then Japanese. commandLine must already be a
// shipped name, as ParseLanguage ensures, because it is dereferenced without a check.
const Catalogue& ChooseCatalogue(const std::optional<std::string>& commandLine,
                                 const std::filesystem::path& settingsFile, std::ostream& errors) {
  if (commandLine) return *ShippedCatalogue(*commandLine);
  if (settingsFile.empty()) return Catalogue::Japanese();
  std::ifstream file(settingsFile, std::ios::binary);
  // A missing or unreadable file gives empty text, so Japanese is used without a message.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::optional<std::string> configured = ConfiguredLanguage(text);
  if (!configured) return Catalogue::Japanese();
  if (const Catalogue* catalogue = ShippedCatalogue(*configured)) return *catalogue;
  errors << "zeru: " << settingsFile.string() << ": language=" << *configured << " is not one of "
         << LanguageList() << "; using ja\n";
  return Catalogue::Japanese();
}
