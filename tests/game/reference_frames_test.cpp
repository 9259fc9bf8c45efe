// Pinned frames of the real game: the title, the training ground at fixed
// passes and the training ground under FLIR. Each frame is compared exactly,
// through a digest of its 640 x 480 pixels, so any change in what the kit or
// the game draws shows here.
//
// When a frame changes on purpose (new content, a deliberate drawing change),
// write the references again and say why in the commit:
//   TORVAX_WRITE_REFERENCE_FRAMES=1 build/game_tests --gtest_filter='ReferenceFrames.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

const char kReferenceFile[] = TORVAX_SOURCE_DIR "/tests/fixtures/reference_frames.txt";
const char kRegenerate[] =
    "TORVAX_WRITE_REFERENCE_FRAMES=1 build/game_tests --gtest_filter='ReferenceFrames.*'";

// FNV-1a over the presented frame's pixels, row by row.
std::string FrameDigest() {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t p = kit::test::PresentedPixel(x, y);
      for (int shift : {16, 8, 0}) {
        h ^= (p >> shift) & 0xFFu;
        h *= 0x100000001b3ull;
      }
    }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

bool Writing() {
  const char* v = std::getenv("TORVAX_WRITE_REFERENCE_FRAMES");
  return v && *v && std::string(v) != "0";
}

std::map<std::string, std::string> ReadReferences() {
  std::map<std::string, std::string> refs;
  std::ifstream in(kReferenceFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, digest;
    if (fields >> name >> digest) refs[name] = digest;
  }
  return refs;
}

// Replaces the named entries of the reference file, keeping the others.
void WriteReferences(const std::map<std::string, std::string>& taken) {
  std::map<std::string, std::string> refs = ReadReferences();
  for (const auto& [name, digest] : taken) refs[name] = digest;
  std::ofstream out(kReferenceFile, std::ios::trunc);
  out << "# Digests of the pinned frames; written by:\n# " << kRegenerate << "\n";
  for (const auto& [name, digest] : refs) out << name << " " << digest << "\n";
}

// Runs the game and takes the digest of the frame shown after each named pass.
// A frame that differs from its reference is saved beside the tests for a look.
void CheckFrames(harness::RunOptions options, const std::map<int, std::string>& frames) {
  const std::string out_dir = std::filesystem::absolute("reference_frames").string();
  std::map<std::string, std::string> taken;
  const std::map<std::string, std::string> refs = ReadReferences();
  const auto user_hook = options.on_pass;
  options.on_pass = [&](int pass) {
    // Pass p begins once the frame of pass p - 1 was presented.
    auto it = frames.find(pass - 1);
    if (it != frames.end()) {
      const std::string digest = FrameDigest();
      taken[it->second] = digest;
      auto ref = refs.find(it->second);
      if (!Writing() && (ref == refs.end() || ref->second != digest)) {
        std::filesystem::create_directories(out_dir);
        kit::test::SavePresentedFrame(out_dir + "/" + it->second + ".png");
      }
    }
    if (user_hook) user_hook(pass);
  };
  const harness::RunResult r = harness::Run(options);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_FALSE(r.fatal) << r.fatal->message;
  ASSERT_EQ(taken.size(), frames.size()) << "the run ended early, after " << r.passes << " passes";
  if (Writing()) {
    WriteReferences(taken);
    return;
  }
  for (const auto& [name, digest] : taken) {
    auto ref = refs.find(name);
    EXPECT_TRUE(ref != refs.end() && ref->second == digest)
        << "frame '" << name << "' is " << digest << ", the reference "
        << (ref == refs.end() ? std::string("is missing") : ref->second)
        << "; the picture is in " << out_dir << "/" << name << ".png"
        << ". If the change is meant, write the references again with\n  " << kRegenerate
        << "\nand give the reason in the commit.";
  }
}

TEST(ReferenceFrames, Title) {
  harness::TempGameDir dir(true);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 21;
  CheckFrames(o, {{20, "title"}});
}

// The training ground as it opens, after the machines moved a while, and with
// the player's FLIR switched on.
TEST(ReferenceFrames, TrainingGroundAndFlir) {
  harness::TempGameDir dir(true);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 91;
  o.enter_state = CubSceneState::Tutorial;
  // The player's FLIR key, pressed for a pass, as the player would.
  o.on_pass = [](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || (pass != 70 && pass != 71)) return;
    kit::test::QueueKeyEvent(root->KeyTable[43], pass == 70);
  };
  CheckFrames(o, {{10, "training_10"}, {60, "training_60"}, {90, "training_flir_90"}});
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
