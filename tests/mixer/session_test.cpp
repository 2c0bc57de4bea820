// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "common/case_label.h"
#include "common/temporary_folder.h"
#include "engine.h"
#include "support/session_harness.h"

using namespace wavemix::detail;

namespace {

using wavemix::MemoryDeviceDescription;

// A request of size 10 with no flags set, so it asks for neither a channel count nor a rate and
// the session keeps what the settings give.
constexpr MixerConfig kNoRequest{10, 0, 0, 0};

// What the session starts with; a row names only what differs from the defaults.
struct ExpectedSession {
  const char* deviceName = "Device 0";
  int32_t deviceId = 0;
  uint16_t channels = 1;
  uint32_t rate = 11025;
  int32_t blockLen = 2048;
  int32_t blockCount = 3;
  // Set when the session's remix routine is expected to be DeferNode; otherwise it is expected to
  // be RemixBlocks.
  bool deferNode = false;
  uint8_t goodWavePos = 0;
};

// One row of the table: the devices and settings file set up before the start, the config passed
// in, and the session expected from them.
struct SettingsCase {
  const char* label;
  const char* settings = nullptr;  // null: no file
  int devices = 1;  // devices named "Device 0", "Device 1" ...; device 0 is mono when monoDevice is set
  bool monoDevice = false;
  MixerConfig config = kNoRequest;
  // Passes nullptr to WaveMixInitWithConfig instead of the address of config; the row expects the
  // plain defaults from it.
  bool nullConfig = false;
  ExpectedSession expected = {};
};

// By these rows, WaveBlocks outside 2..6 is brought to the nearer end (0 and 1 give 2, 9 gives 6).
// A device section, matched without regard to case, wins over [default] key by key. SamplesPerSec
// 22 and 44 also raise blockLen to 4096, while 16 leaves all defaults. A config whose size is 12
// is ignored. Stereo is granted only with cfChannels set and a stereo device.
const SettingsCase kSettingsCases[] = {
    {.label = "no file"},
    {.label = "null config", .config = {}, .nullConfig = true},
    {.label = "WaveBlocks 0", .settings = "[default]\nWaveBlocks=0\n", .expected = {.blockCount = 2}},
    {.label = "WaveBlocks 1", .settings = "[default]\nWaveBlocks=1\n", .expected = {.blockCount = 2}},
    {.label = "WaveBlocks 9", .settings = "[default]\nWaveBlocks=9\n", .expected = {.blockCount = 6}},
    {.label = "default WaveBlockLen 1001",
     .settings = "[default]\nWaveBlockLen=1001\n",
     .expected = {.blockLen = 1000}},
    {.label = "default WaveBlockLen 3", .settings = "[default]\nWaveBlockLen=3\n"},
    // 66537 = 0x103E9: the low 16 bits rounded down to a multiple of 4 give 1000.
    {.label = "default WaveBlockLen 66537",
     .settings = "[default]\nWaveBlockLen=66537\n",
     .expected = {.blockLen = 1000}},
    // 70000 = 0x11170: 0x1170 = 4464, clamped to 4096.
    {.label = "default WaveBlockLen 70000",
     .settings = "[default]\nWaveBlockLen=70000\n",
     .expected = {.blockLen = 4096}},
    {.label = "device WaveBlockLen 1001",
     .settings = "[device 0]\nWaveBlockLen=1001\n",
     .expected = {.blockLen = 1001}},
    {.label = "device WaveBlockLen 100",
     .settings = "[Device 0]\nWaveBlockLen=100\n[default]\nWaveBlockLen=3000\n",
     .expected = {.blockLen = 512}},
    {.label = "SamplesPerSec 44",
     .settings = "[default]\nSamplesPerSec=44\n",
     .expected = {.rate = 44100, .blockLen = 4096}},
    {.label = "SamplesPerSec 22",
     .settings = "[Device 0]\nSamplesPerSec=22\n",
     .expected = {.rate = 22050, .blockLen = 4096}},
    {.label = "SamplesPerSec 16", .settings = "[default]\nSamplesPerSec=16\n"},
    {.label = "WaveOutDevice 5 of 2",
     .settings = "[general]\nWaveOutDevice=5\n",
     .devices = 2,
     .expected = {.deviceName = "Memory Wave Mapper", .deviceId = -1}},
    {.label = "WaveOutDevice 1 of 2",
     .settings = "[general]\nWaveOutDevice=1\n",
     .devices = 2,
     .expected = {.deviceName = "Device 1", .deviceId = 1}},
    {.label = "device section over default",
     .settings = "[default]\nRemix=2\nGoodWavePos=1\nWaveBlocks=5\n[device 0]\nWaveBlocks=4\n",
     .expected = {.blockCount = 4, .deferNode = true, .goodWavePos = 1}},
    {.label = "device Remix 1 over default 2", .settings = "[default]\nRemix=2\n[device 0]\nRemix=1\n"},
    {.label = "GoodWavePos keeps its low byte",
     .settings = "[device 0]\nGoodWavePos=257\n",
     .expected = {.goodWavePos = 1}},
    {.label = "config size 12 ignored", .config = {12, cfChannels | cfSamplingRate, 2, 44}},
    {.label = "stereo asked, stereo device", .config = {10, cfChannels, 2, 0}, .expected = {.channels = 2}},
    {.label = "stereo asked, mono device", .monoDevice = true, .config = {10, cfChannels, 2, 0}},
    {.label = "stereo without the flag", .config = {10, 0, 2, 0}},
    {.label = "rate 48 leaves the file's rate",
     .settings = "[default]\nSamplesPerSec=22\n",
     .config = {10, cfSamplingRate, 0, 48},
     .expected = {.rate = 22050, .blockLen = 4096}},
    {.label = "rate 44 over the file's",
     .settings = "[default]\nSamplesPerSec=22\n",
     .config = {10, cfSamplingRate, 0, 44},
     .expected = {.rate = 44100, .blockLen = 4096}},
    {.label = "not compatible 0", .settings = "[not compatible]\nDevice 0=0\n"},
};

class SettingsTest : public testing::TestWithParam<SettingsCase> {};

// Builds the device list and settings file of one row, starts a session and checks every field the
// start sets against the row's expectations.
TEST_P(SettingsTest, SessionStartsWithTheResolvedSettings) {
  const SettingsCase& c = GetParam();
  SessionHarness harness;
  // The harness begins with a device of its own; clearing it leaves exactly the row's devices.
  harness.backend.devices.clear();
  for (int i = 0; i < c.devices; ++i) {
    // Device 0 gets one channel when monoDevice is set, and every other device gets two.
    harness.backend.devices.push_back(
        MemoryDeviceDescription::named("Device " + std::to_string(i), i == 0 && c.monoDevice ? 1 : 2));
  }
  if (c.settings != nullptr) harness.WriteSettings(c.settings);

  HMixSession handle = WaveMixInitWithConfig(c.nullConfig ? nullptr : &c.config);
  // The handle returned is the record the engine holds as its current session.
  ASSERT_EQ(handle, engine.currentSession);
  const MixerSession& session = *handle;
  EXPECT_STREQ(session.deviceName, c.expected.deviceName);
  EXPECT_EQ(session.deviceId, c.expected.deviceId);
  EXPECT_EQ(session.format.wFormatTag, wavemix::WAVE_FORMAT_PCM);
  EXPECT_EQ(session.format.nChannels, c.expected.channels);
  // With 8-bit samples a frame is one byte per channel, so the block alignment equals the channel
  // count.
  EXPECT_EQ(session.format.nBlockAlign, c.expected.channels);
  EXPECT_EQ(session.format.wBitsPerSample, 8);
  EXPECT_EQ(session.format.nSamplesPerSec, c.expected.rate);
  // For example, the stereo row gives 11025 * 2 = 22050 bytes per second.
  EXPECT_EQ(session.format.nAvgBytesPerSec, c.expected.rate * c.expected.channels);
  EXPECT_EQ(session.blockLen, c.expected.blockLen);
  EXPECT_EQ(session.blockCount, c.expected.blockCount);
  EXPECT_EQ(session.remix, c.expected.deferNode ? &DeferNode : &RemixBlocks);
  EXPECT_EQ(session.goodWavePos, c.expected.goodWavePos);
  EXPECT_EQ(session.magic, kSessionMagic);
  EXPECT_EQ(session.magicEnd, kSessionMagic);
  // The start opens no channel and takes no device: every channel queue is closed and waveOut
  // stays null until activation.
  for (MixerChannel head : session.channels) EXPECT_TRUE(IsClosed(head));
  EXPECT_EQ(session.openChannels, 0);
  EXPECT_EQ(session.mixPos, 0);
  EXPECT_EQ(session.active, 0);
  EXPECT_EQ(session.waveOut, nullptr);
}

// CaseLabel() is the name generator, so each instance is reported under a name taken from its row.
INSTANTIATE_TEST_SUITE_P(Table, SettingsTest, testing::ValuesIn(kSettingsCases), CaseLabel());

// A start that must fail: the device list and settings file set up for it, and the error message
// WaveMixInit must raise.
struct RefusalCase {
  const char* label;
  int devices = 1;
  bool synchronous = false;
  // Makes every device's capabilities query fail with WAVE_ERR_NOMEM, which the start reports
  // under the name "Unknown Device".
  bool capsFail = false;
  const char* settings = nullptr;
  const char* message = "";
};

// A [not compatible] entry refuses a device only when its value is nonzero; the "not compatible 0"
// row above starts normally. The entry is looked up under the name the device is reported by, and
// that includes "Unknown Device" when the capabilities query fails.
const RefusalCase kRefusals[] = {
    {.label = "no device", .devices = 0, .message = "No wave output devices available"},
    {.label = "synchronous",
     .synchronous = true,
     .message = "Device 0 is a syncronous (blocking) wave output device.  This will not permit audio to play "
                "while other applications are running"},
    {.label = "not compatible",
     .settings = "[Not Compatible]\ndevice 0=1\n",
     .message = "Device 0 is not compatible with the realtime wavemixer"},
    {.label = "unknown device not compatible",
     .capsFail = true,
     .settings = "[not compatible]\nUnknown Device=7\n",
     .message = "Unknown Device is not compatible with the realtime wavemixer"},
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NoSessionIsLeft) {
  const RefusalCase& c = GetParam();
  SessionHarness harness;
  harness.backend.devices.clear();
  for (int i = 0; i < c.devices; ++i) {
    harness.backend.devices.push_back(
        MemoryDeviceDescription::named("Device " + std::to_string(i), 2, c.synchronous));
    // back() is the device just pushed, so every device in the list fails its query.
    if (c.capsFail) harness.backend.devices.back().capsError = wavemix::WAVE_ERR_NOMEM;
  }
  if (c.settings != nullptr) harness.WriteSettings(c.settings);
  EXPECT_EQ(ErrorOf([] { WaveMixInit(); }), c.message);
  // A refused start leaves no current session behind.
  EXPECT_EQ(engine.currentSession, nullptr);
  // The next start succeeds once the cause is gone.
  harness.backend.devices = {MemoryDeviceDescription::named("Other")};
  // Any settings file written for the case is still there, and it names only Device 0. The single
  // device named "Other" is therefore neither refused nor absent, and a new start must succeed.
  EXPECT_NE(WaveMixInit(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusalTest, testing::ValuesIn(kRefusals), CaseLabel());

// When the capabilities query fails, the device is named "Unknown Device" and the session stays
// mono, even though the config asks for stereo.
TEST(SessionTest, UnknownDeviceIsNamedSoAndPlaysMono) {
  SessionHarness harness;
  harness.backend.devices[0].capsError = wavemix::WAVE_ERR_NOMEM;
  MixerConfig stereo{10, cfChannels, 2, 0};
  HMixSession session = WaveMixInitWithConfig(&stereo);
  EXPECT_STREQ(session->deviceName, "Unknown Device");
  EXPECT_EQ(session->format.nChannels, 1);
}

TEST(SessionTest, WithoutAWaveOutputLayerThereIsNoDevice) {
  SessionHarness harness;
  MixerPlatform none;
  // A default MixerPlatform has no wave output layer, and the start reports that the same way as
  // an empty device list.
  WaveMixSetPlatform(none);
  EXPECT_EQ(ErrorOf([] { WaveMixInit(); }), "No wave output devices available");
}

// A second start raises an error and resets nothing. The current session, its channel queue and
// the node pool all stay as the first session left them.
TEST(SessionTest, SecondStartLeavesTheFirstSessionAsItWas) {
  SessionHarness harness;
  HMixSession first = WaveMixInit();
  WaveMixChannelOpen(first, 0, ocSingle);
  PlayNode* node = TakeNode();
  first->channels[0] = node;
  EXPECT_EQ(ErrorOf([] { WaveMixInit(); }), "Session already initialized");
  EXPECT_EQ(engine.currentSession, first);
  EXPECT_EQ(first->channels[0], node);
  // One node is still taken, which shows that the failed start did not rebuild the pool.
  EXPECT_EQ(FreeNodeCount(), kNodeCount - 1);
  // Unlinks the node and returns it, so the pool is whole again before the harness ends the
  // session.
  first->channels[0] = nullptr;
  GiveNode(node);
}

TEST(SessionTest, StartResetsThePoolToAllHundredNodesInOrder) {
  SessionHarness harness;
  // The free list is emptied beforehand, so only the start itself can have rebuilt it.
  engine.freeNodes = nullptr;
  WaveMixInit();
  PlayNode* node = engine.freeNodes;
  // The free list links the pool entries in index order and ends after the last one.
  for (int k = 0; k < kNodeCount; ++k, node = node->next) ASSERT_EQ(node, &engine.nodePool[k]);
  EXPECT_EQ(node, nullptr);
}

TEST(SessionTest, TakeAndGiveUseThePoolAsAStack) {
  SessionHarness harness;
  WaveMixInit();
  // One entry more than the pool holds, so the last take runs on an empty pool and must return
  // null.
  PlayNode* taken[kNodeCount + 1];
  for (PlayNode*& node : taken) node = TakeNode();
  EXPECT_EQ(taken[0], &engine.nodePool[0]);
  // The first node taken is pool entry 0, and taking it clears its link.
  EXPECT_EQ(taken[0]->next, nullptr);
  EXPECT_EQ(taken[kNodeCount], nullptr);
  // Giving back null adds nothing: after the two real nodes are taken again, the pool is empty.
  GiveNode(nullptr);
  GiveNode(taken[5]);
  GiveNode(taken[7]);
  // Last given back is first taken, as on a stack.
  EXPECT_EQ(TakeNode(), taken[7]);
  EXPECT_EQ(TakeNode(), taken[5]);
  EXPECT_EQ(TakeNode(), nullptr);
  // Nearly every node is still taken, so the pool is rebuilt before the harness ends the session.
  InitNodePool();
}

// A handle passes only when it is the engine's current session and both of its guard fields still
// hold kSessionMagic.
TEST(SessionTest, OnlyTheLiveSessionPassesTheHandleCheck) {
  SessionHarness harness;
  HMixSession live = WaveMixInit();
  EXPECT_EQ(&CheckSession(live), live);

  // A record that carries both guards but is not the session the engine opened.
  MixerSession foreign;
  foreign.magic = foreign.magicEnd = kSessionMagic;
  // Neither null nor a record with correct guards is accepted when it is not the current session.
  for (HMixSession bad : {HMixSession{nullptr}, &foreign}) {
    EXPECT_EQ(ErrorOf([bad] { WaveMixActivate(bad, true); }), "Invalid Session handle");
  }
  // Damaging the end guard makes even the live session fail the check.
  live->magicEnd = 0;
  EXPECT_EQ(ErrorOf([live] { WaveMixChannelOpen(live, 0, ocAll); }), "Invalid Session handle");
  // Restores the guard so that WaveMixEndSession below can run.
  live->magicEnd = kSessionMagic;

  WaveMixEndSession(live);
  EXPECT_EQ(engine.currentSession, nullptr);
  // The stale handle is refused without its freed record being read (AddressSanitizer would tell).
  EXPECT_EQ(ErrorOf([live] { WaveMixChannelOpen(live, 0, ocAll); }), "Invalid Session handle");
  // Ending the same session twice is refused as well.
  EXPECT_EQ(ErrorOf([live] { WaveMixEndSession(live); }), "Invalid Session handle");
}

TEST(SessionTest, SettingsFileIsFoundBesideTheExecutable) {
  SessionHarness harness;
  // The variable is set only in the copy of this program that the command below runs.
  if (std::getenv("ZERU_SETTINGS_CHILD") != nullptr) {
    // The copy of this program, run below: no settings file named, so WAVEMIX.INI beside it counts.
    MixerPlatform besideExecutable;
    besideExecutable.waveOut = &harness.backend;
    besideExecutable.windows = &harness.windows;
    WaveMixSetPlatform(besideExecutable);
    // A block count of 5 can only come from the WAVEMIX.INI that the parent wrote next to the
    // copy.
    EXPECT_EQ(WaveMixInit()->blockCount, 5);
    return;
  }
  const TemporaryFolder folder("wavemix-beside-executable");
  std::error_code copyError;
  std::filesystem::copy_file("/proc/self/exe", folder / "session_test", copyError);
  // A user-mode emulator (qemu-user, as for the big-endian run) refuses to hand out the program it runs.
  if (copyError) GTEST_SKIP() << "this program's own executable cannot be copied here: " << copyError.message();
  // Gives the owner read, write and execute permission on the copy so that the shell can run it.
  std::filesystem::permissions(folder / "session_test", std::filesystem::perms::owner_all);
  // CRLF line endings, so the file is read with carriage returns present.
  std::ofstream(folder / "WAVEMIX.INI") << "[default]\r\nWaveBlocks=5\r\n";
  // Runs only this test in the copy with the marker set, and discards its output. A zero exit
  // status means every check in the child passed.
  std::string command = "ZERU_SETTINGS_CHILD=1 " + (folder / "session_test").string() +
                        " --gtest_filter=SessionTest.SettingsFileIsFoundBesideTheExecutable > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
