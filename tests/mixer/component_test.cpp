// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine.h"
#include "support/session_harness.h"
#include "wavemix/TWaveMix.h"

using namespace wavemix::detail;

namespace {

// Lists the channels not marked closed, including those open with an empty queue.
std::vector<int> OpenChannels(HMixSession session) {
  std::vector<int> open;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!IsClosed(session->channels[channel])) open.push_back(channel);
  }
  return open;
}

// What the main window's layout asks of its component: the device, then channel 0.
std::unique_ptr<TWaveMix> FormComponent() {
  auto mixer = std::make_unique<TWaveMix>();
  mixer->SetActivated(true);
  mixer->SetChannels(1);
  return mixer;
}

// Supplies a fixed window handle as the control that receives end-of-play messages.
class Notify : public NotifyControl {
 public:
  explicit Notify(wavemix::WindowHandle handle) : handle_(handle) {}
  wavemix::WindowHandle Handle() override { return handle_; }

 private:
  wavemix::WindowHandle handle_;
};

TEST(WaveMixComponentTest, TheFormsValuesTakeTheDeviceAndOpenChannelZero) {
  SessionHarness harness;
  auto mixer = FormComponent();
  HMixSession session = mixer->Session();
  EXPECT_EQ(engine.deviceOwner, session);
  EXPECT_EQ(session->active, 1);
  EXPECT_EQ(OpenChannels(session), std::vector<int>{0});
  EXPECT_TRUE(mixer->Activated());
  EXPECT_EQ(mixer->Channels(), 1);
  // The component's request record is bound to its session before any Play.
  EXPECT_EQ(mixer->LastRequest().hMixSession, session);
}

struct MaskStep {
  // Each bit n opens channel n.
  uint8_t mask;
  // The channels expected open after the write, in increasing order.
  std::vector<int> open;
};

TEST(WaveMixComponentTest, ChannelsFollowTheMaskAndUnchangedBitsKeepTheirQueues) {
  SessionHarness harness;
  auto mixer = FormComponent();
  HMixSession session = mixer->Session();
  LoadedWave* wave = harness.NewRamp(100000, 0);

  // Starting from mask 1, each step closes the bits it clears and opens the bits it sets; channel
  // 2 stays open from mask 6 through 255 to 4.
  const MaskStep steps[] = {
      {6, {1, 2}},
      {255, {0, 1, 2, 3, 4, 5, 6, 7}},
      {4, {2}},
      {0, {}},
  };
  for (const MaskStep& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.mask));
    // A wave queued on channel 2 must survive every step that keeps bit 2.
    if (!IsClosed(session->channels[2]) && session->channels[2] == nullptr)
      mixer->Play(2, wave, nullptr, 0, 0);
    // Null when channel 2 is closed, so the check below only runs when there is a queue to keep.
    PlayNode* queuedOnTwo = IsClosed(session->channels[2]) ? nullptr : session->channels[2];
    mixer->SetChannels(step.mask);
    EXPECT_EQ(mixer->Channels(), step.mask);
    EXPECT_EQ(OpenChannels(session), step.open);
    EXPECT_EQ(session->openChannels, static_cast<int32_t>(step.open.size()));
    // A kept bit must not reopen its channel, which would lose the queue.
    if (queuedOnTwo != nullptr && (step.mask & 4)) {
      EXPECT_EQ(session->channels[2], queuedOnTwo);
    }
  }
}

// A channel opened or closed behind the component's back makes the next write fail; the
// stored value must then stay the old one.
TEST(WaveMixComponentTest, AFailedChannelWriteRaisesAndKeepsTheStoredValue) {
  // from is the stored mask; tampered is the channel opened or closed directly on the session; to
  // is the mask then written through the component.
  struct FailedWrite {
    uint8_t from;
    int tampered;
    uint8_t to;
    const char* message;
  };
  // First case: channel 3 is opened directly, so mask 9 tries to open it again. Second: channel 2
  // is closed directly, so mask 1 tries to close it again.
  const FailedWrite cases[] = {
      {1, 3, 1 | 8, "The channel has already been opened"},
      {1 | 4, 2, 1, "The specified channel was not open"},
  };
  for (const FailedWrite& write : cases) {
    SCOPED_TRACE(write.message);
    SessionHarness harness;
    auto mixer = FormComponent();
    mixer->SetChannels(write.from);
    HMixSession session = mixer->Session();
    if (write.from & (1u << write.tampered)) {
      WaveMixChannelClose(session, write.tampered, 0);
    } else {
      WaveMixChannelOpen(session, write.tampered, ocSingle);
    }
    EXPECT_EQ(ErrorOf([&] { mixer->SetChannels(write.to); }), write.message);
    // The component keeps the mask from before the failed write.
    EXPECT_EQ(mixer->Channels(), write.from);
  }
}

TEST(WaveMixComponentTest, WritingTheCurrentValueDoesNothing) {
  SessionHarness harness;
  auto mixer = FormComponent();
  wavemix::MemoryWaveOut* device = &harness.Device();
  mixer->SetActivated(true);
  mixer->SetChannels(1);
  // Writing the stored values again neither reopens the device nor touches the channels.
  EXPECT_EQ(&harness.Device(), device);
  EXPECT_EQ(mixer->Session()->openChannels, 1);
}

TEST(WaveMixComponentTest, AFailedActivationKeepsTheStoredValue) {
  SessionHarness harness;
  // Only the first device refuses to open, so the first activation fails and the later one
  // succeeds.
  harness.backend.devices[0].openError = wavemix::WAVE_ERR_ALLOCATED;
  TWaveMix mixer;
  EXPECT_EQ(ErrorOf([&] { mixer.SetActivated(true); }), "Failed to open waveform output device #4");
  // The failed write leaves the flag false, so writing true again retries the open.
  EXPECT_FALSE(mixer.Activated());
  harness.backend.devices[0].openError = wavemix::WAVE_OK;
  mixer.SetActivated(true);
  EXPECT_TRUE(mixer.Activated());
}

TEST(WaveMixComponentTest, PlaySendsTheEndOfPlayMessageOnlyToAGivenControl) {
  SessionHarness harness;
  auto mixer = FormComponent();
  LoadedWave* quiet = harness.NewRamp(300, 10);
  LoadedWave* told = harness.NewRamp(300, 20);
  Notify notify(harness.notifyWindow());

  mixer->Play(0, quiet, nullptr, 0, 0);
  // Without a control the request carries no window handle.
  EXPECT_EQ(mixer->LastRequest().notifyWnd, 0u);
  mixer->Play(0, told, &notify, 0, 0);
  EXPECT_EQ(mixer->LastRequest().notifyWnd, harness.notifyWindow());
  EXPECT_EQ(mixer->LastRequest().wave, told);
  // 20000 bytes is far past the end of both 300-byte waves, so both have finished.
  harness.Play(20000);

  // Only the wave played with a control produced a message.
  ASSERT_EQ(harness.endOfPlay.size(), 1u);
  EXPECT_EQ(harness.endOfPlay[0], (SessionHarness::EndOfPlay{wavemix::MM_WOM_DONE, 0, told}));
}

TEST(WaveMixComponentTest, LeastUsedLeavesTheChosenChannelInTheRequest) {
  SessionHarness harness;
  auto mixer = FormComponent();
  // Mask 3 opens channels 0 and 1.
  mixer->SetChannels(3);
  LoadedWave* wave = harness.NewRamp(50000, 0);
  mixer->Play(0, wave, nullptr, 0, 0);
  // Channel 0 is busy and stamped 1, and channel 1 is idle and older, so channel 1 is chosen and
  // written back into the request.
  mixer->Play(0, wave, nullptr, pfLeastUsed, 0);
  EXPECT_EQ(mixer->LastRequest().channel, 1);
}

TEST(WaveMixComponentTest, DestroyingWhileAWavePlaysEndsTheSessionAndKeepsTheWave) {
  SessionHarness harness;
  LoadedWave* wave = harness.NewRamp(100000, 0);
  {
    auto mixer = FormComponent();
    mixer->Play(0, wave, nullptr, 0, wavemix::kLoopForever);
    // Plays part of a wave looping forever, so a queue is still live when the component is
    // destroyed at the end of the block.
    harness.Play(3000);
  }
  EXPECT_EQ(engine.currentSession, nullptr);
  EXPECT_EQ(engine.deviceOwner, nullptr);
  EXPECT_EQ(FreeNodeCount(), kNodeCount);
  // The destructor ended the session and returned all nodes, but the ramp's buffer length and
  // bytes are unchanged.
  EXPECT_EQ(wave->header.dwBufferLength, 100000u);  // still the caller's
  EXPECT_EQ(wave->header.lpData[99], 99);
}

TEST(WaveMixComponentTest, ASecondLiveComponentIsRefusedAndTheFirstPlaysOn) {
  SessionHarness harness;
  auto first = FormComponent();
  // The constructor of a second component throws while the first one's session is current.
  EXPECT_EQ(ErrorOf([] { TWaveMix second; }), "Session already initialized");
  EXPECT_EQ(engine.currentSession, first->Session());
  // The first component still accepts plays after the refusal.
  first->Play(0, harness.NewRamp(500, 0), nullptr, 0, 0);
}

TEST(WaveMixComponentTest, AFailedCreateLeavesNoSessionBehind) {
  SessionHarness harness;
  harness.backend.devices.clear();
  // With no device, construction throws and must not leave a session current.
  EXPECT_EQ(ErrorOf([] { TWaveMix mixer; }), "No wave output devices available");
  EXPECT_EQ(engine.currentSession, nullptr);
  harness.backend.devices.push_back(wavemix::MemoryDeviceDescription::named("Back"));
  TWaveMix mixer;
  EXPECT_NE(mixer.Session(), nullptr);
}

}  // namespace
