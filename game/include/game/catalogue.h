// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

// The texts of one language. The game's texts are written in Japanese in the sources; a
// translation maps each original (UTF-8, with a context where one text has two roles) to its
// text in the language. The Japanese catalogue has no entries: every text is its original.
class Catalogue {
 public:
  // The Japanese game.
  Catalogue() = default;
  // language: its code, e.g. "en". mo: a compiled gettext catalogue (msgfmt's output), whose
  // translations must all have a code page 932 form. Throws std::invalid_argument otherwise.
  Catalogue(std::string language, std::string_view mo);

  static const Catalogue& Japanese();

  const std::string& language() const { return language_; }
  bool isJapanese() const { return language_ == "ja"; }

  // The text in this language as UTF-8: the translation, or the original without one.
  std::string_view utf8(std::string_view original) const { return utf8In({}, original); }
  // The same for a text of the given context, where one original has two roles.
  std::string_view utf8In(std::string_view context, std::string_view original) const;
  // The same as code page 932 bytes, the game's own text.
  std::string text(std::string_view original) const { return textIn({}, original); }
  std::string textIn(std::string_view context, std::string_view original) const;
  // A text with placeholders, see Fill.
  std::string format(std::string_view original, std::initializer_list<std::string_view> fills) const;

  // Every translated original, keyed as gettext does: the context, "\x04", then the original.
  const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

 private:
  std::string language_ = "ja";
  std::map<std::string, std::string, std::less<>> entries_;
};

// Each "%s" of the code page 932 pattern, in order, becomes the next of `fills` (numbers, names,
// code page 932 already); a fill is never searched for placeholders itself.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> fills);

// Marks an original text that is looked up later, where it stands in a table.
constexpr const char* GameText(const char* original) { return original; }
