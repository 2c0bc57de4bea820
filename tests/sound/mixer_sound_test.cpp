// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/mixer_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/twister_random.h"
#include "common/wave_builder.h"
#include "game/game.h"
#include "wavemix/queued_notice_windows.h"
#include "wavemix/wave_out_memory.h"
#include "support/exe_folder.h"
#include "support/fakes.h"

namespace {

// Fills `bytes` sample bytes with the one value `level` and wraps them in a PCM wave image, so a
// test can count how many bytes of each file reached the device by counting that value in what was
// played. The image comes back as a string because that is what ExeFolder::write stores.
std::string WaveFile(size_t bytes, uint8_t level, uint16_t channels = 1, uint32_t rate = 11025,
                     uint16_t bits = 8) {
  wavebuild::Bytes samples(bytes, level);
  wavebuild::Bytes image = wavebuild::PcmWave(channels, rate, bits, samples);
  return std::string(image.begin(), image.end());
}

// The game's sound output on the in-memory device, with the posted notices delivered by hand.
struct SoundRig {
  SoundRig()
      : SoundRig(std::make_unique<wavemix::MemoryWaveOutBackend>(),
                 std::make_unique<wavemix::QueuedNoticeWindows>()) {}
  // The references are bound from the unique_ptrs before those pointers are moved into `sound`,
  // and the objects then live on inside the mixer. This works only because `device` and `windows`
  // are declared before `sound`, so they are initialised first.
  SoundRig(std::unique_ptr<wavemix::MemoryWaveOutBackend> backend,
           std::unique_ptr<wavemix::QueuedNoticeWindows> queue)
      : device(*backend), windows(*queue), sound(std::move(backend), std::move(queue)) {}

  // Loads the file from the rig's folder and plays it at once. The wave is returned so a test can
  // inspect the play request or unload it.
  LoadedWave* cue(const char* name) {
    LoadedWave* wave = sound.LoadWave((folder.path() / name).string());
    sound.Play(wave);
    return wave;
  }

  wavemix::MemoryWaveOut& Device() { return *device.openDevice(); }

  // Lets `bytes` of play time pass block by block, so that the pump refills the device as it
  // would while playing on.
  void Play(size_t bytes) {
    // The loop stops when the budget is spent, nothing is queued or the device is paused, so
    // `bytes` is only an upper bound. Play(20000) on a 3000-byte wave ends once its blocks run
    // out. Advancing at most the front block keeps each step within one block, and delivering the
    // notices after each step lets the mixer queue the next block before time moves on.
    while (bytes > 0 && Device().queuedBlocks() > 0 && !Device().paused()) {
      bytes -= Device().advance(std::min(bytes, Device().frontBytes()));
      windows.deliverAll();
    }
    // Delivers notices from the last step, and any that were pending when the loop did not run at
    // all.
    windows.deliverAll();
  }

  ExeFolder folder;
  wavemix::MemoryWaveOutBackend& device;
  wavemix::QueuedNoticeWindows& windows;
  // Declared last, so it takes ownership of the backend and queue only after `device` and
  // `windows` refer to them.
  MixerSound sound;
};

TEST(MixerSoundTest, KeepsTheNewestWaveAndReleasesOnesHeardToTheEnd) {
  SoundRig rig;
  rig.folder.write("a.wav", WaveFile(3000, 200));
  rig.folder.write("b.wav", WaveFile(3000, 60));

  rig.cue("a.wav");
  rig.Play(20000);
  EXPECT_EQ(rig.sound.heldWaves(), 1u) << "the newest wave stays, though it has finished";

  // Loading b is what drops a, so the release happens on load and not when play ends.
  LoadedWave* b = rig.cue("b.wav");
  EXPECT_EQ(rig.sound.heldWaves(), 1u) << "the finished wave goes once a newer one is loaded";
  rig.Play(20000);
  EXPECT_EQ(rig.sound.heldWaves(), 1u);
  rig.sound.UnloadWave(b);
  EXPECT_EQ(rig.sound.heldWaves(), 0u);
}

TEST(MixerSoundTest, NeverReleasesAWaveStillQueuedOrPlaying) {
  SoundRig rig;
  rig.folder.write("long.wav", WaveFile(20000, 200));
  rig.folder.write("short.wav", WaveFile(500, 60));

  rig.cue("long.wav");
  // After 1000 bytes the long wave is still playing, so the cues after it queue behind it.
  rig.Play(1000);
  rig.cue("short.wav");  // queued behind the long one
  rig.cue("short.wav");
  // Each cue loads its own copy, so the two short cues count as two waves beside the long one.
  EXPECT_EQ(rig.sound.heldWaves(), 3u);

  rig.Play(100000);
  const std::vector<uint8_t>& heard = rig.Device().played();
  // Each wave counts here as one byte short of its length: 19999 for the long wave and 2 × 499 for
  // the short ones. Both queued copies of the short wave were therefore heard after the long one.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 200), 20000 - 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 60), 2 * (500 - 1));
  // Only the newest wave is left once everything has finished.
  EXPECT_EQ(rig.sound.heldWaves(), 1u);
}

TEST(MixerSoundTest, AWaveWhosePlayFailedIsReleasedWhenReplaced) {
  SoundRig rig;
  rig.folder.write("a.wav", WaveFile(300, 200));
  // With no channel open Play throws. The wave that failed to play must still be released when the
  // next load replaces it, leaving one held wave.
  rig.sound.component().SetChannels(0);
  EXPECT_THROW(rig.cue("a.wav"), EWaveMixError);
  rig.sound.component().SetChannels(1);
  rig.cue("a.wav");
  EXPECT_EQ(rig.sound.heldWaves(), 1u);
}

// The rules catch only SoundFailure: a mixer failure that reached them as anything else would
// end the game.
TEST(MixerSoundTest, CueFailuresReachTheRulesAsSoundFailuresWithTheMixersMessage) {
  SoundRig rig;
  rig.folder.write("a.wav", WaveFile(300, 200));
  // Any other exception type escapes the lambda and fails the test. The cast check asserts that
  // the mixer's error type is itself a SoundFailure.
  const auto failureOf = [](const auto& operation) -> std::string {
    try {
      operation();
    } catch (const SoundFailure& failure) {
      EXPECT_NE(dynamic_cast<const EWaveMixError*>(&failure), nullptr);
      return failure.what();
    }
    return "no failure";
  };
  EXPECT_NE(failureOf([&] { rig.sound.LoadWave((rig.folder.path() / "missing.wav").string()); }),
            "no failure");
  LoadedWave* wave = rig.sound.LoadWave((rig.folder.path() / "a.wav").string());
  rig.sound.component().SetChannels(0);
  EXPECT_EQ(failureOf([&] { rig.sound.Play(wave); }), "You must open a channel before you can play a wave");
}

TEST(MixerSoundTest, QueuesEachCueOnceOnChannelZeroAskingForItsEnd) {
  SoundRig rig;
  rig.folder.write("a.wav", WaveFile(300, 200));
  LoadedWave* wave = rig.cue("a.wav");
  const PlayRequest& request = rig.sound.component().LastRequest();
  EXPECT_EQ(request.channel, 0);
  EXPECT_EQ(request.wave, wave);
  // A non-zero window asks the mixer to post a notice when the wave ends; the pump relies on that
  // notice.
  EXPECT_NE(request.notifyWnd, 0u);
  EXPECT_EQ(request.flags, 0u);
  EXPECT_EQ(request.loops, 0u);
}

TEST(MixerSoundTest, StartingWithoutAUsableDeviceSaysSoOnceAndCuesFail) {
  auto backend = std::make_unique<wavemix::MemoryWaveOutBackend>();
  // Both the mapper and every listed device fail to open, so the mixer cannot activate.
  backend->mapper.openError = 4;
  for (wavemix::MemoryDeviceDescription& device : backend->devices) device.openError = 4;
  testing::internal::CaptureStderr();
  SoundRig rig(std::move(backend), std::make_unique<wavemix::QueuedNoticeWindows>());
  const std::string said = testing::internal::GetCapturedStderr();
  // Exactly one line, starting with the prefix, is written to stderr for the failed start.
  EXPECT_EQ(said.rfind("zeru: sound: ", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_FALSE(rig.sound.component().Activated());

  rig.folder.write("a.wav", WaveFile(300, 200));
  EXPECT_THROW(rig.cue("a.wav"), EWaveMixError);
}

TEST(MixerSoundTest, WithoutAnyDeviceNoMixerStarts) {
  auto backend = std::make_unique<wavemix::MemoryWaveOutBackend>();
  // With an empty device list the construction itself throws, so no rig exists.
  backend->devices.clear();
  EXPECT_THROW(SoundRig(std::move(backend), std::make_unique<wavemix::QueuedNoticeWindows>()),
               EWaveMixError);
}

// Two thousand turns with every cue: the waves heard to the end go, so the waves held stay few.
TEST(MixerSoundTest, HeldWavesStayFewOverALongGame) {
  SoundRig rig;
  const char* cues[] = {"1.wav",      "start.wav", "hp.wav",     "kelpo.wav", "store.wav", "on.wav",
                        "teki.wav",   "boss.wav",  "ex.wav",     "hi.wav",    "wana.wav",  "takara.wav",
                        "hakken.wav", "vo.wav",    "nakama.wav", "toki.wav",  "lv.wav",    "die.wav"};
  int n = 0;
  for (const char* cue : cues) {
    ++n;
    // A spread of source formats, so conversion runs too.
    rig.folder.write(std::string("dat/") + cue,
                     WaveFile(400 + 50 * n, static_cast<uint8_t>(100 + n), n % 2 ? 1 : 2,
                              n % 3 ? 11025 : 22050, n % 4 ? 8 : 16));
  }
  for (const char* list : {"dat/item.dat", "dat/nakama.dat", "dat/reaitem.dat", "dat/name.dat"}) {
    rig.folder.write(list, "name\r\n");
  }
  rig.folder.write("dat/my.dat", "");

  GameState state;
  FakeView view;
  TwisterRandom random(20261211);
  // Returns at once, so the game's waits cost no time over 2000 turns.
  struct : Waiter {
    void wait(int) override {}
  } waiter;
  Game game(state, view, &rig.sound, random, waiter, rig.folder.path());
  game.FormCreate();

  size_t mostHeld = 0;
  for (int turn = 1; turn <= 2000; ++turn) {
    if (!view.isEnabled(Control::bouken_b) || !view.isTimerEnabled(GameTimer::Timer2)) {
      game.Button1Click();
    } else {
      // Values 0 to 2 pick magic, shop or training; every other value goes to adventure.
      switch (random.random(8)) {
        case 0:
          game.magic_bClick();
          break;
        case 1:
          game.shop_bClick();
          break;
        case 2:
          game.tokkun_bClick();
          break;
        default:
          game.bouken_bClick();
          break;
      }
    }
    game.Timer2Timer();
    // The device is pumped only every third turn, so several cues queue up between pumps, as the
    // closing comment counts.
    if (turn % 3 == 0) rig.Play(4096);
    mostHeld = std::max(mostHeld, rig.sound.heldWaves());
    view.log.clear();
  }
  // Drains every queued cue before the final count.
  rig.Play(200000);
  EXPECT_LE(rig.sound.heldWaves(), 2u);
  // Between two pumps a few cues are still queued (7 at most in this game); without the release
  // every cue of the game would stay.
  EXPECT_LE(mostHeld, 32u);
  game.FormDestroy();
}

}  // namespace
