# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Writes OUTPUT, a header that holds each compiled catalogue's bytes. LANGUAGES and MO_FILES are
# lists of the same length, in the same order, joined by "|".
string(REPLACE "|" ";" LANGUAGES "${LANGUAGES}")
string(REPLACE "|" ";" MO_FILES "${MO_FILES}")
set(body "// Generated from po/ at build time.\n#pragma once\n\n#include <string_view>\n\n")
string(APPEND body "struct CompiledCatalogue {\n  const char* language;\n  std::string_view mo;\n};\n\n")
set(table "")
foreach(language mo IN ZIP_LISTS LANGUAGES MO_FILES)
  file(READ "${mo}" bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${bytes}")
  string(LENGTH "${bytes}" hex_length)
  math(EXPR length "${hex_length} / 2")
  string(MAKE_C_IDENTIFIER "${language}" name)
  string(APPEND body "inline constexpr char kMo_${name}[] = \"${escaped}\";\n")
  string(APPEND table "    {\"${language}\", std::string_view(kMo_${name}, ${length})},\n")
endforeach()
string(APPEND body "\ninline constexpr CompiledCatalogue kCompiledCatalogues[] = {\n${table}};\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
