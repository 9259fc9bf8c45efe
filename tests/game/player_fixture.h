// A Type-12 in the player's hands on an empty world, with friendly units to
// put around it, for the player machine's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Control/Hud/cub_game_gui_player.h"
#include "Control/cub_input_bits.h"
#include "Object/Concreate/player/cub_player.h"
#include "tests/game/sound_fixture.h"

namespace {

namespace Bits = CubInputBits;
namespace Kind = CubRegisterKind;

// A machine whose protected steps the tests can reach; it answers slot 77 as told.
class TestPlayer : public CubPlayer_CL {
 public:
  using CubPlayer_CL::SensorScan;
  using CubPlayer_CL::MuzzlePoint;
  std::int32_t GetMachineKind() const override { return kind; }
  std::int32_t kind = 0;
};

// A unit the sensors can see; it stays where it is put.
class Target : public CubGameObject_CL {
 public:
  void Update() override {}
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
};

class PlayerFixture : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    root().ObjectFactory.SetCreationObserver(
        [this](const CubCreationRecord& r) { created_.push_back(r); });
  }
  void TearDown() override {
    root().ObjectFactory.SetCreationObserver(nullptr);
    SoundFixture::TearDown();
  }

  // A Type-12 at the origin facing -z, numbered, in the player's hands.
  TestPlayer* MakePlayer(std::int32_t id = 1) {
    auto* p = new TestPlayer;
    p->ObjectId = id;
    p->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
    p->Show();
    root().ObjectManager.Register(p, Kind::Player);
    p->SetInputEnabled(1);
    return p;
  }
  // One frame on the ground, as the collision pass leaves the machine.
  void Frame(CubPlayer_CL* p) {
    p->OnCollide(nullptr, 1, CubPose{});
    p->Update();
  }
  Target* AddUnit(CubPose at, std::int32_t id) {
    auto* u = new Target;
    u->Init3d(&root(), at, CubAngles{}, nullptr);
    u->ObjectId = id;
    root().ObjectManager.Register(u, Kind::FriendlyUnit);
    return u;
  }
  int Created(std::int32_t type) const {
    int n = 0;
    for (const CubCreationRecord& r : created_) n += r.typeId == type ? 1 : 0;
    return n;
  }
  // Whether a frequency was set on a sound since the log was last cleared.
  bool FrequencySet(int sound, int frequency) {
    const std::string args = std::to_string(frequency) + " " + std::to_string(Se(sound));
    for (const std::string& a : Calls("SetFrequencySoundMem"))
      if (a == args) return true;
    return false;
  }
  CubGameGui_CL& gui() { return root().Director.GameGui; }

  std::vector<CubCreationRecord> created_;
};

}  // namespace
