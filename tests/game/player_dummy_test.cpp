// The three placeholders that stand as the player in scripted scenes: the
// walk-in that hands over to the real machine, the free observer and the
// plain stand-in that no reader mistakes for a player machine.
#include <gtest/gtest.h>

#include <vector>

#include "Control/Hud/cub_game_gui_player.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_object_factory.h"
#include "Object/Concreate/player/cub_player_dummy.h"
#include "Object/Concreate/player/cub_player_dummy2.h"
#include "Object/Concreate/player/cub_player_dummy3.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Bits = CubInputBits;
namespace Kind = CubRegisterKind;

// Level ground at height 0 wherever it is asked, so a clearance can be read straight off y. Up is
// negative: -900 lies 900 above it.
class FlatGround : public CubGround_CL {
 public:
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
};

class PlayerDummyTest : public FactoryFixture {
 protected:
  // Makes the object through the factory, facing heading 0, where forward is -z.
  CubObjBase_CL* Make(std::int32_t type, CubPose at) {
    return factory().CreateObject(type, at, CubAngles{}, 0);
  }
  void AddGround() {
    auto* g = new FlatGround;
    // Set up with its root first, then registered under the ground kind, so the manager does not
    // hold an unfinished object.
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, Kind::Ground);
  }
  CubObjBase_CL* Player() { return root().ObjectManager.GetPlayer(); }
};

TEST_F(PlayerDummyTest, WalkInHandsOverToTheChosenMachineAtItsLastSpeed) {
  struct Case {
    std::uint8_t kind;
    // The machine as CubMachineKindOf reads it: 0 for kind 0, and 89999 + kind in the other rows,
    // so kind 2 gives 90001 and kind 5 gives 90004.
    std::int32_t machine;
  } const cases[] = {{0, 0}, {2, 90001}, {5, 90004}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.kind});
    // Empties the world of the row before, whose machine would otherwise still be in the list
    // searched below.
    root().ObjectManager.Reset(&root());
    root().Director.MachineKind = c.kind;
    auto* dummy = dynamic_cast<CubPlayerDummy_CL*>(Make(99997, At(1000, -900, 5000)));
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->GetTypeId(), 99997);
    EXPECT_EQ(Player(), dummy);
    // Lets the placeholder take note of where it stands; the next update measures its speed from
    // there.
    dummy->Update();
    // The scene walks it 120 across and 160 ahead, then hands control over.
    dummy->SetPosition(At(1120, -900, 4840));
    dummy->SetInputEnabled(1);
    dummy->Update();
    EXPECT_TRUE(dummy->IsRemoved());
    CubObjBase_CL* newest = nullptr;
    for (CubObjectListNode* n = root().ObjectManager.MainList.first; n; n = n->next) {
      // The removed placeholder is still listed until the manager's next update, so it has to be
      // passed over by hand.
      if (CubPlayerOf(n->object) && n->object != dummy) newest = n->object;
    }
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(CubMachineKindOf(newest), c.machine);
    // The distance covered since the last update, as a forward speed: the root of 120 x 120 + 160
    // x 160 is 200, negative because forward is negative.
    EXPECT_EQ(CubPlayerOf(newest)->ForwardSpeed, -200);
    EXPECT_EQ(newest->Pose.x, 1120);
    EXPECT_EQ(newest->Pose.z, 4840);
  }
}

TEST_F(PlayerDummyTest, WalkInIgnoresKeysUntilHandedOver) {
  auto* dummy = dynamic_cast<CubPlayerDummy_CL*>(Make(99997, At(0, 0, 0)));
  // With input off, keys neither start the handover nor move the placeholder, even with the
  // Injected bit set.
  dummy->SetInputEnabled(0);
  dummy->OnKeysPressed(Bits::FireWeapon | Bits::Injected);
  dummy->OnKeysHeld(Bits::Forward | Bits::Injected);
  dummy->Update();
  EXPECT_FALSE(dummy->IsRemoved());
  EXPECT_EQ(dummy->ForwardSpeed, 0);
}

TEST_F(PlayerDummyTest, ThePerPlayerHudIsDeletedOnceAndOnlyByItsOwner) {
  CubGameGui_CL& gui = root().Director.GameGui;
  auto* dummy = dynamic_cast<CubPlayerDummy_CL*>(Make(99997, At(0, 0, 0)));
  // Creating the placeholder has already installed a HUD of its own.
  ASSERT_NE(gui.PlayerHud, nullptr);
  // The machine taking over installs its own; the placeholder's going leaves it.
  dummy->SetInputEnabled(1);
  dummy->Update();
  // Kept to compare by address: the placeholder's deletion below must leave this very HUD in
  // place.
  CubGameGuiBase_CL* taken_over = gui.PlayerHud;
  ASSERT_NE(taken_over, nullptr);
  root().ObjectManager.Update();  // deletes the removed placeholder
  EXPECT_EQ(gui.PlayerHud, taken_over);
  // Updated once more on its way out, it brought no second machine.
  int machines = 0;
  for (CubObjectListNode* n = root().ObjectManager.MainList.first; n; n = n->next)
    if (dynamic_cast<CubPlayer_CL*>(n->object) && !n->object->IsRemoved()) ++machines;
  EXPECT_EQ(machines, 1);

  // Released by its owner it goes, the mission HUD forgets it, and a second
  // release finds nothing; anybody else's release leaves it alone.
  const std::int32_t owner = taken_over->OwnerId;
  // An id that is not the HUD's owner, so this release must do nothing.
  gui.ReleasePlayerHudOf(owner + 1);
  EXPECT_EQ(gui.PlayerHud, taken_over);
  gui.ReleasePlayerHudOf(owner);
  EXPECT_EQ(gui.PlayerHud, nullptr);
  gui.ReleasePlayerHudOf(owner);
  EXPECT_EQ(gui.PlayerHud, nullptr);

  // A placeholder that goes with its own HUD installed deletes it once, with
  // the base machine's destructor after it finding nothing left.
  auto* alone = Make(99997, At(0, 0, 0));
  ASSERT_NE(gui.PlayerHud, nullptr);
  // This match is what lets the placeholder's deletion find the HUD as its own.
  EXPECT_EQ(gui.PlayerHud->OwnerId, alone->ObjectId);
  alone->Remove();
  // Remove marks the object; it is this update that deletes it, and its HUD with it.
  root().ObjectManager.Update();
  EXPECT_EQ(gui.PlayerHud, nullptr);
}

TEST_F(PlayerDummyTest, ObserverKeepsClearOfTheGroundAndMovesByTheKeys) {
  AddGround();
  auto* eye = dynamic_cast<CubPlayerDummy2_CL*>(Make(9000, At(0, -100, 0)));
  ASSERT_NE(eye, nullptr);
  eye->SetInputEnabled(1);
  // Made as 9000 but reporting 0, the same type id as the Type-12 machine it can give way to.
  EXPECT_EQ(eye->GetTypeId(), 0);
  EXPECT_EQ(eye->GetCollisionClass(), kCollisionNone);
  EXPECT_EQ(eye->NotTargetable, 1);
  eye->Update();
  // Started 100 above the ground and lifted to its clearance of 900.
  EXPECT_EQ(eye->Pose.y, -900);

  // High enough that the clearance plays no part in the steps measured below.
  eye->SetPosition(At(0, -5000, 0));
  struct Case {
    std::uint32_t keys;
    // The expected step of one frame. JumpBoost makes the forward step five times as long, 2500
    // for 500, and FireWeapon climbs, as up is negative.
    std::int32_t dx, dy, dz;
  } const cases[] = {
      {Bits::Forward, 0, 0, -500},
      {Bits::Forward | Bits::JumpBoost, 0, 0, -2500},
      {Bits::Backward, 0, 0, 500},
      {Bits::FireWeapon, 0, -300, 0},
      {Bits::SlideRight, -300, 0, 0},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const CubPose before = eye->Pose;
    // The last row presses nothing, which shows that a step does not carry on once the key is up.
    if (c.keys) eye->OnKeysHeld(c.keys);
    eye->Update();
    EXPECT_EQ(eye->Pose.x - before.x, c.dx);
    EXPECT_EQ(eye->Pose.y - before.y, c.dy);
    EXPECT_EQ(eye->Pose.z - before.z, c.dz);
  }
}

TEST_F(PlayerDummyTest, ObserverWithoutAGroundSkipsItsClearance) {
  auto* eye = dynamic_cast<CubPlayerDummy2_CL*>(Make(9000, At(0, -100, 0)));
  eye->Update();
  // With no ground to measure from, the height stays at the -100 it was made with.
  EXPECT_EQ(eye->Pose.y, -100);
}

TEST_F(PlayerDummyTest, ObserverGivesWayToAType12InThePlayersHands) {
  auto* eye = dynamic_cast<CubPlayerDummy2_CL*>(Make(9000, At(300, -2000, 700)));
  eye->SetInputEnabled(1);
  // Hidden beforehand, so that finding it visible at the end can be put down to the handover.
  root().Director.GameGui.Hide();
  eye->OnKeysPressed(Bits::SteerPointNext);
  // The key press itself brings the handover; no update is needed in between.
  EXPECT_TRUE(eye->IsRemoved());
  CubObjBase_CL* machine = nullptr;
  for (CubObjectListNode* n = root().ObjectManager.MainList.first; n; n = n->next)
    if (CubPlayerOf(n->object) && n->object != eye) machine = n->object;
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(CubMachineKindOf(machine), 0);
  EXPECT_EQ(machine->GetTypeId(), 0);
  EXPECT_TRUE(machine->IsInputEnabled());
  EXPECT_EQ(machine->Pose.x, 300);
  EXPECT_EQ(root().Director.GameGui.Visible, 1);
}

TEST_F(PlayerDummyTest, ObserverFiresRocketsAndLongMissilesOnItsKeys) {
  std::vector<CubCreationRecord> made;
  factory().SetCreationObserver([&](const CubCreationRecord& r) { made.push_back(r); });
  auto* eye = dynamic_cast<CubPlayerDummy2_CL*>(Make(9000, At(0, -5000, 0)));
  eye->SetInputEnabled(1);
  // Drops what was recorded while the observer itself was made, leaving the shots alone to be
  // counted.
  made.clear();
  eye->OnKeysHeld(Bits::ChangeWeapon);
  eye->OnKeysHeld(Bits::Flare);
  eye->OnKeysPressed(Bits::FlirToggle);
  // The callback holds a reference to the local `made`, so it is taken off before that goes out of
  // scope.
  factory().SetCreationObserver(nullptr);
  int rockets = 0, heavy = 0, long_missiles = 0;
  for (const CubCreationRecord& r : made) {
    // The comparison adds 1 for a match and 0 otherwise.
    rockets += r.typeId == 40002;
    heavy += r.typeId == 40022;
    long_missiles += r.typeId == 40011;
    if (r.typeId == 40002 || r.typeId == 40022) {
      EXPECT_EQ(r.object->OwnerId, eye->ObjectId);
      EXPECT_EQ(r.object->OwnerType, 0);
    }
  }
  EXPECT_EQ(rockets, 10);
  EXPECT_EQ(heavy, 1);
  EXPECT_EQ(long_missiles, 1);
}

TEST_F(PlayerDummyTest, PlainStandInTakesNoDamageAndReadsAsNoPlayerMachine) {
  CubObjBase_CL* stand_in = Make(99998, At(0, 0, 0));
  ASSERT_NE(dynamic_cast<CubPlayerDummy3_CL*>(stand_in), nullptr);
  // The manager does hand it out as the player, so code that needs a machine has to go through
  // CubPlayerOf and expect null.
  EXPECT_EQ(Player(), stand_in);
  EXPECT_EQ(stand_in->GetTypeId(), 99998);
  EXPECT_STREQ(stand_in->Name, "KERV TYPE-12");
  EXPECT_EQ(stand_in->HitPoints, 1500u);
  // More than three times its hit points, enough to destroy a machine that took damage.
  stand_in->TakeDamage(5000, nullptr);
  EXPECT_EQ(stand_in->HitPoints, 1500u);
  EXPECT_EQ(CubPlayerOf(Player()), nullptr);
  // -1 and not 0, because 0 is the kind of a real machine.
  EXPECT_EQ(CubMachineKindOf(Player()), -1);
  EXPECT_EQ(CubRemoteViewIdOf(Player()), 0);
  // The mission HUD and the director run their frame without a player machine.
  root().Director.GameGui.Update();
  root().Director.GameGui.Draw();
  stand_in->OnKeysPressed(Bits::Forward | Bits::Injected);
  stand_in->Update();
  // The forward key would have taken it towards -z.
  EXPECT_EQ(stand_in->Pose.z, 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
