// A headless kit in a temporary working directory, with a root object, and
// small helpers the game tests share.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Control/cub_system_manager.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"

// A point as a pose record.
inline CubPose At(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// The bytes this process has read from files so far, or -1: how a test sees
// that a reader took a file's head and no more.
inline long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = -1;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// While it lives, no file this process writes grows past `bytes`. What a
// write that crosses the limit does (a short count, or the limit's signal,
// which ends the process) is the writer's own to settle. The write seam
// beside the read counter above.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_limit_);
    rlimit limit = old_limit_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_limit_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_limit_{};
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<harness::TempGameDir>(false);
    dir_->WriteFile("senario/Senario00000.sen", "");
    // The jointed machines start their motions from their first frame.
    const std::filesystem::path motions = std::filesystem::path(harness::GameFolder()) / "joint_senario";
    if (std::filesystem::is_directory(motions))
      std::filesystem::copy(motions, std::filesystem::path(dir_->path()) / "joint_senario",
                            std::filesystem::copy_options::recursive);
    cwd_ = std::make_unique<harness::ScopedCwd>(dir_->path());
    ASSERT_TRUE(harness::StartHeadlessKit());
    root_ = std::make_unique<CubSystemManager_CL>();
    root_->Reset();
    // A dialog that a test does not answer itself would wait for ever:
    // closing the window answers it. Tests that play keys set their own hook.
    kit::test::SetPumpHook([this](int) {
      if (root_ && root_->InetControl && !root_->InetControl->ModalKind.empty())
        kit::test::RequestClose();
    });
  }
  void TearDown() override {
    root_.reset();
    DxLib_End();
    kit::test::Reset();
    cwd_.reset();
    dir_.reset();
  }

  CubSystemManager_CL& root() { return *root_; }
  const std::string& dir() const { return dir_->path(); }

  std::unique_ptr<harness::TempGameDir> dir_;
  std::unique_ptr<harness::ScopedCwd> cwd_;
  std::unique_ptr<CubSystemManager_CL> root_;
};

// A game fixture that logs the kit's calls and lets a test replace the
// process end, for the factory and texture tests.
class FactoryFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    kit::test::EnableCallLog(true);
  }
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }
  CubObjectFactory_CL& factory() { return root().ObjectFactory; }
};

// A player machine that records what the director hands it.
class SpyPlayer : public CubPlayer_CL {
 public:
  void OnKeysPressed(std::uint32_t w) override { pressed.push_back(w); }
  void OnKeysHeld(std::uint32_t w) override { held.push_back(w); }
  void OnKeysReleased(std::uint32_t w) override { released.push_back(w); }
  void OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                     std::uint8_t flags) override {
    analog.push_back({injected, x, y, flags});
  }
  struct Analog {
    std::uint8_t injected;
    std::int32_t x, y;
    std::uint8_t flags;
    bool operator==(const Analog&) const = default;
  };
  std::vector<std::uint32_t> pressed, held, released;
  std::vector<Analog> analog;
};
