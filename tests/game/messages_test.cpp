// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/case_label.h"
#include "game/cp932.h"
#include "game/game.h"
#include "game/game_error.h"
#include "game/game_folders.h"
#include "game/message_speed_waiter.h"
#include "rules_rig.h"
#include "support/fakes.h"

namespace {

struct TypingCase {
  const char* label;
  std::string message;              // code page 932 bytes
  std::vector<std::string> frames;  // what moji_l shows at each repaint
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.label; }

class MojiPrint : public testing::TestWithParam<TypingCase> {};

TEST_P(MojiPrint, TypesTwoBytesPerFrameThenPauses) {
  RulesRig rig;
  rig.game.moji_print(GetParam().message);

  std::vector<std::string> expectedLog;
  for (const std::string& frame : GetParam().frames) expectedLog.push_back("frame " + frame);
  EXPECT_EQ(expectedLog, rig.view.log);
  std::vector<int> expectedWaits(GetParam().frames.size(), 20);
  expectedWaits.push_back(400);
  EXPECT_EQ(expectedWaits, rig.waiter.waits);
  EXPECT_EQ(0, rig.state.moji_pos);
  EXPECT_EQ(GetParam().message, rig.view.text(Control::moji_l));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MojiPrint,
    testing::Values(TypingCase{"Empty", "", {""}}, TypingCase{"OneByte", "A", {"", "A"}},
                    TypingCase{"FullWidthOnly",
                               Sjis("MPが足りない！！"),
                               {"", "MP", Sjis("MPが"), Sjis("MPが足"), Sjis("MPが足り"), Sjis("MPが足りな"),
                                Sjis("MPが足りない"), Sjis("MPが足りない！"), Sjis("MPが足りない！！")}},
                    // The digit shifts the pairing: each later full-width character is split between two
                    // frames, and the frame ending in its first byte shows the text before it.
                    TypingCase{"HealMessage",
                               Sjis("HPが2回復した!!"),
                               {"", "HP", Sjis("HPが"), Sjis("HPが2"), Sjis("HPが2回"), Sjis("HPが2回復"),
                                Sjis("HPが2回復し"), Sjis("HPが2回復した!"), Sjis("HPが2回復した!!")}},
                    TypingCase{
                        "LeadingOneByteCharacter", Sjis("!あい"), {"", "!", Sjis("!あ"), Sjis("!あい")}},
                    TypingCase{"HalfWidthKatakana", Sjis("ﾌｶｸ"), {"", Sjis("ﾌｶ"), Sjis("ﾌｶｸ")}},
                    TypingCase{"LineBreak", Sjis("あ\rい"), {"", Sjis("あ"), Sjis("あ\r"), Sjis("あ\rい")}},
                    // The last frame shows the whole message, even an invalid dangling byte.
                    TypingCase{"DanglingFirstByte", "AB\x82", {"", "AB", "AB\x82"}}),
    CaseLabel());

TEST(MojiPrint, LeavesTheColourAndStartsEveryMessageAfresh) {
  RulesRig rig;
  rig.view.setFontColor(Control::moji_l, colors::red);
  rig.view.log.clear();
  rig.game.moji_print("ab");
  rig.game.moji_print("c");
  EXPECT_EQ((std::vector<std::string>{"frame ", "frame ab", "frame ", "frame c"}), rig.view.log);
  EXPECT_EQ(colors::red, rig.view.at(Control::moji_l).color);
}

TEST(PlayWav, LoadsFromDatAndPlaysOnce) {
  RulesRig rig;
  rig.game.play_wav("teki.wav");
  EXPECT_EQ(std::vector<std::string>{"/zeru/dat/teki.wav"}, rig.sound.paths);
  ASSERT_EQ(1u, rig.sound.waves.size());
  EXPECT_EQ(std::vector<LoadedWave*>{rig.sound.waves[0]}, rig.sound.played);
  EXPECT_EQ(rig.sound.waves[0], rig.game.cur_wave());
}

TEST(PlayWav, FailedLoadKeepsTheCurrentWaveAndIsSilent) {
  RulesRig rig;
  rig.game.play_wav("1.wav");
  rig.sound.failLoads = true;
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(rig.game.play_wav("missing.wav"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(rig.sound.waves[0], rig.game.cur_wave());
  EXPECT_EQ(1u, rig.sound.played.size());
}

TEST(PlayWav, FailedPlayStillKeepsTheNewWave) {
  RulesRig rig;
  rig.sound.failPlays = true;
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(rig.game.play_wav("hp.wav"));
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(1u, rig.sound.waves.size());
  EXPECT_EQ(rig.sound.waves[0], rig.game.cur_wave());
}

TEST(PlayWav, WritesTheFirstOfEachDistinctFailureToStandardError) {
  RulesRig rig;
  testing::internal::CaptureStderr();
  rig.sound.failPlays = true;
  rig.game.play_wav("teki.wav");
  rig.game.play_wav("boss.wav");
  rig.sound.failPlays = false;
  rig.sound.failLoads = true;
  rig.game.play_wav("hi.wav");
  rig.game.play_wav("hi.wav");
  rig.sound.failLoads = false;
  rig.game.play_wav("ex.wav");
  EXPECT_EQ(
      "zeru: sound: You must open a channel before you can play a wave\n"
      "zeru: sound: No wave output devices available\n",
      testing::internal::GetCapturedStderr());
  EXPECT_EQ(Told(rig.view.log), (std::vector<std::string>{"sound ex.wav"}));
}

// A sound output whose every load fails as the mixer's does for a missing file, naming its path.
// The player's message speed scales each wait of the typewriter, frames and closing pause alike.
TEST(MessageSpeed, ScalesEachTypingWait) {
  struct Case {
    int percent;
    int frame;         // milliseconds
    int closingPause;  // milliseconds
  };
  for (const Case& c : {Case{100, 20, 400}, Case{200, 10, 200}, Case{400, 5, 100}, Case{50, 40, 800},
                        Case{25, 80, 1600}, Case{300, 7, 133}}) {
    SCOPED_TRACE(c.percent);
    RulesRig rig;
    auto recording = std::make_unique<RecordingWaiter>();
    const std::vector<int>& waits = recording->waits;
    MessageSpeedWaiter waiter(std::move(recording), c.percent);
    Game game(rig.state, rig.view, &rig.sound, rig.random, waiter, "/zeru");
    game.moji_print(Sjis("MPが"));
    EXPECT_EQ((std::vector<int>{c.frame, c.frame, c.frame, c.closingPause}), waits);
  }
}

class MissingFiles : public FakeSound {
 public:
  using FakeSound::FakeSound;
  LoadedWave* LoadWave(const std::string& path) override {
    throw FakeSoundFailure("Failed to open wave file " + path);
  }
};

// A folder name may hold terminal escape codes or bytes that are not UTF-8: on standard error they
// are written as \xNN, so the terminal shows the name instead of obeying it.
TEST(PlayWav, AFailureNamingAFileIsEscapedOnStandardError) {
  RulesRig rig;
  MissingFiles sound{rig.view.log};
  Game game(rig.state, rig.view, &sound, rig.random, rig.waiter,
            GameFolders(std::filesystem::path("/games/\x1B]0;owned\x07\x83\x51/ゼル")));
  testing::internal::CaptureStderr();
  game.play_wav("teki.wav");
  EXPECT_EQ("zeru: sound: Failed to open wave file /games/\\x1B]0;owned\\x07\\x83Q/ゼル/dat/teki.wav\n",
            testing::internal::GetCapturedStderr());
}

TEST(PlayWav, WithoutSoundOutputNothingHappens) {
  RulesRig rig;
  Game silent(rig.state, rig.view, nullptr, rig.random, rig.waiter, "/zeru");
  EXPECT_NO_THROW(silent.play_wav("1.wav"));
  EXPECT_EQ(nullptr, silent.cur_wave());
}

// Remembers the full path of each picture.
class PathView : public FakeView {
 public:
  void loadPicture(Control target, const std::filesystem::path& file) override {
    paths.push_back(file);
    FakeView::loadPicture(target, file);
  }
  std::vector<std::filesystem::path> paths;
};

TEST(ShowPicture, LoadsTheLiteralUnderTheExecutableFolderIntoCg) {
  FakeRules<PathView> rig;
  rig.game.show_picture("\\cg\\teki.bmp");
  EXPECT_EQ(std::vector<std::filesystem::path>{"/zeru/cg/teki.bmp"}, rig.view.paths);
  EXPECT_EQ("teki.bmp", rig.view.pictures[Control::cg]);

  rig.view.missingPictures.insert("boss.bmp");
  EXPECT_THROW(rig.game.show_picture("\\cg\\boss.bmp"), GameError);
  EXPECT_EQ("teki.bmp", rig.view.pictures[Control::cg]);
}

}  // namespace
