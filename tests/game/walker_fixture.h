// What the humanoid walkers' tests share: a factory that records what it
// makes, machines made by assembly id at a chosen skill, targets that stay put,
// level ground with an optional ridge, and reads of the joint tree.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Control/Sound/cub_sound_manager.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "tests/game/game_fixture.h"

// Level ground at y 0, with a ridge 5000 high between x 10000 and 20000.
class WalkerRidgeGround : public CubGround_CL {
 public:
  void Update() override {}
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t) const override {
    return ridge && x > 10000 && x < 20000 ? -5000 : 0;
  }
  bool ridge = false;
};

// A unit that stays where it is put.
class WalkerTargetDummy : public CubGameObject_CL {
 public:
  void Update() override {}
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
};

class WalkerFixture : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made_.push_back(r); });
  }
  void TearDown() override {
    factory().SetCreationObserver(nullptr);
    FactoryFixture::TearDown();
  }
  template <class T>
  T* Make(std::int32_t assembly, std::uint8_t skill = 10, CubPose at = At(0, -1000, 0)) {
    root().Director.SkillLevel = skill;
    auto* m = dynamic_cast<T*>(factory().CreateObject(assembly, at, CubAngles{}, 0));
    EXPECT_NE(m, nullptr);
    assembled_.clear();
    for (const CubCreationRecord& r : made_) assembled_.push_back(r.typeId);
    made_.clear();
    return m;
  }
  WalkerRidgeGround* AddGround() {
    auto* g = new WalkerRidgeGround;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  WalkerTargetDummy* MakeTarget(CubPose at, std::int32_t side = 0) {
    auto* d = new WalkerTargetDummy;
    d->Init3d(&root(), at, CubAngles{}, nullptr);
    d->SetHitPoints(100);
    root().ObjectManager.Register(
        d, side == 0 ? CubRegisterKind::FriendlyUnit : CubRegisterKind::EnemyUnit);
    d->Side = side;
    return d;
  }
  std::vector<CubCreationRecord> Of(std::int32_t type) const {
    std::vector<CubCreationRecord> out;
    for (const CubCreationRecord& r : made_)
      if (r.typeId == type) out.push_back(r);
    return out;
  }
  static CubObjBase_CL* PartAt(CubObjBase_CL* m, std::uint32_t path) {
    const CubJointNode* n = m->GetJointManager()->FindJoint(path);
    return n ? n->part : nullptr;
  }
  static std::vector<std::int32_t> Lod(CubObjBase_CL* o) {
    std::vector<std::int32_t> out;
    for (std::int32_t i : o->LodPoints)
      if (i != -1) out.push_back(i);
    return out;
  }

  // One node of a machine's tree as the assembly leaves it.
  struct Node {
    std::uint32_t path;
    std::int32_t made, reports;
    std::vector<std::int32_t> lod;
    bool alwaysBuilt, mirrored;
    std::uint32_t parentPath;
  };
  void ExpectTree(CubObjBase_CL* m, const std::vector<Node>& nodes, double scale) {
    for (const Node& n : nodes) {
      SCOPED_TRACE(n.path);
      CubObjBase_CL* part = PartAt(m, n.path);
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(part->GetTypeId(), n.reports);
      EXPECT_EQ(Lod(part), n.lod);
      EXPECT_EQ(part->LodListFlag != 0, n.alwaysBuilt);
      EXPECT_EQ(part->MirrorFactor, n.mirrored ? -1 : 1);
      EXPECT_EQ(part->Scale, scale);
      EXPECT_EQ(part->ObjectId, -1);
      // Every part names its joint parent as its parent object.
      EXPECT_EQ(part->GetParent(), PartAt(m, n.parentPath));
    }
  }

  // The sound requests a machine has left waiting since the last call, as
  // (sound, mode, audible distance); the slots are emptied after. One-shots
  // wait too while RealSe is set.
  struct Heard {
    std::int32_t sound;
    std::uint32_t mode, distance;
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> HeardFrom(const CubObjBase_CL* m) {
    CubSoundManager_CL& s = root().SoundManager;
    std::vector<Heard> out;
    for (CubSoundSlot& slot : s.Slots) {
      if (!slot.free && slot.sender == m->ObjectId) out.push_back({slot.sound, slot.mode, slot.audibleDistance});
      slot = CubSoundSlot{};
    }
    s.UsedSlots = 0;
    s.SlotCursor = 0;
    return out;
  }

  std::vector<CubCreationRecord> made_;
  std::vector<std::int32_t> assembled_;  // the ids the last assembly made, in order
};
