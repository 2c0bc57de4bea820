// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/game.h"

#include <string>
#include <utility>

namespace {

// The record files as the handlers name them, and their names in a record folder of their own.
struct RecordFile {
  std::string_view literal;
  const char8_t* name;
};
constexpr RecordFile kRecordFiles[] = {{"\\dat\\my.dat", u8"my.dat"}, {"結果.txt", u8"結果.txt"}};

}  // namespace

Game::Game(GameState& state, GameView& view, SoundOutput* sound, RandomSource& random, Waiter& waiter,
           GameFolders folders, const Catalogue& language)
    : state_(state),
      view_(view),
      sound_(sound),
      random_(random),
      waiter_(waiter),
      folders_(std::move(folders)),
      language_(language) {}

std::string Game::in_language(std::string_view literal) const {
  if (language_.isJapanese()) return std::string(literal);
  const size_t name = literal.rfind('\\') + 1;
  std::string translated =
      std::string(literal.substr(0, name)) + language_.language() + "\\" + std::string(literal.substr(name));
  // A translation that brings no file of its own uses the original's.
  std::error_code error;
  return std::filesystem::exists(path_of(translated), error) ? translated : std::string(literal);
}

std::filesystem::path Game::path_of(std::string_view literal) const {
  if (folders_.recordApart) {
    for (const RecordFile& file : kRecordFiles)
      if (literal == file.literal) return folders_.record / std::filesystem::path(file.name);
  }
  std::string relative(literal);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
  return folders_.data / std::filesystem::u8path(relative);
}
