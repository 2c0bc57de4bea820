// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/shipped_languages.h"

#include <memory>

#include "compiled_catalogues.h"

namespace {

struct Shipped {
  std::string language;
  std::unique_ptr<const Catalogue> catalogue;
};

// Filled once, on the first call, in the order of kCompiledCatalogues; being a function-local
// static, the catalogues live for the whole program, so the pointers ShippedCatalogue hands out
// stay valid.
const std::vector<Shipped>& Translations() {
  static const std::vector<Shipped> translations = [] {
    std::vector<Shipped> loaded;
    for (const CompiledCatalogue& compiled : kCompiledCatalogues) {
      loaded.push_back(
          {compiled.language, std::make_unique<const Catalogue>(compiled.language, compiled.mo)});
    }
    return loaded;
  }();
  return translations;
}

}  // namespace

std::vector<std::string> ShippedLanguages() {
  // Japanese is always listed first and is never in Translations: ShippedCatalogue serves it from
  // Catalogue::Japanese().
  std::vector<std::string> languages{"ja"};
  for (const Shipped& shipped : Translations()) languages.push_back(shipped.language);
  return languages;
}

const Catalogue* ShippedCatalogue(std::string_view language) {
  // Checked before the compiled list, so a compiled entry named "ja" is never returned.
  if (language == "ja") return &Catalogue::Japanese();
  for (const Shipped& shipped : Translations()) {
    if (shipped.language == language) return shipped.catalogue.get();
  }
  return nullptr;
}
