/*
 * Checks what the game director records when an object is destroyed, what cleared missions unlock,
 * and what codes typed on the title screen do. The kill tests register bare units with the object
 * manager and call OnObjectDestroyed directly with the victim, the attacker's id, the attacker's
 * type and the kill class. They then read kill totals, medal statistics, radio cooldowns and the
 * radio queue, all of which live in the shared root, so cases that run in a loop clear what the
 * previous case left. Random draws are checked as well, because a draw too many or too few would
 * change a replay. The code tests build on the same fixture but feed key states and a key release
 * to the director.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Object/cub_obj_base.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Kind = CubRegisterKind;
namespace Medal = CubMedalStat;

// The smallest object the director can be told about: it answers with whatever type number the
// test gives it, so one class can play the player (0), the wingman (9998) or an ordinary enemy
// (20).
class Unit : public CubObjBase_CL {
 public:
  explicit Unit(std::int32_t type) : type_(type) {}
  std::int32_t GetTypeId() override { return type_; }

 private:
  std::int32_t type_;
};

// Every counter the kill report may touch.
struct Tally {
  std::int32_t other, walking, aircraft, cooldown_a, cooldown_b;
  std::uint8_t medals[CubGameDirector_CL::kMedalStatCount];
  // Compares member by member rather than as one block of memory, so padding in the struct cannot
  // make equal tallies differ. The medal array holds single bytes, which makes memcmp exact for
  // it.
  bool operator==(const Tally& t) const {
    return other == t.other && walking == t.walking && aircraft == t.aircraft &&
           cooldown_a == t.cooldown_a && cooldown_b == t.cooldown_b &&
           std::memcmp(medals, t.medals, sizeof medals) == 0;
  }
};

class StatisticsTest : public GameFixture {
 protected:
  CubGameDirector_CL& d() { return root().Director; }

  // Position and id are set before Register, so the manager has a complete unit from the start.
  // The returned pointer lets a test report the same unit as destroyed several times; nothing here
  // removes it from the manager.
  Unit* Add(std::int32_t type, std::int32_t kind, std::int32_t id, CubPose at = CubPose{}) {
    auto* u = new Unit(type);
    u->Pose = at;
    u->ObjectId = id;
    root().ObjectManager.Register(u, kind);
    return u;
  }

  // The medals start empty in the initialiser because an array member cannot be copied from
  // another array there; memcpy fills them afterwards.
  Tally Snapshot() {
    Tally t{d().OtherKills, d().WalkingMachineKills, d().AircraftKills, d().RadioCooldownA,
            d().RadioCooldownB, {}};
    std::memcpy(t.medals, d().MedalStats, sizeof t.medals);
    return t;
  }

  // The radio queue as (message, sender).
  std::vector<std::pair<std::int32_t, std::int32_t>> Radio() {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (CubRadioNode* n = root().SoundManager.RadioHead; n; n = n->next)
      out.emplace_back(n->id, n->sender);
    return out;
  }

  // A seed whose first GetRand(100) is at most 45 (low) or above it.
  static int SeedWithDraw(bool low) {
    for (int seed = 1;; ++seed) {
      SRand(seed);
      if ((GetRand(100) <= 45) == low) return seed;
    }
  }

  // Whether f draws from the kit's generator: every draw is part of a replay.
  static bool Draws(const std::function<void()>& f) {
    SRand(1234);
    f();
    const int after = GetRand(1 << 30);
    SRand(1234);
    return GetRand(1 << 30) != after;
  }
};

TEST_F(StatisticsTest, PlayerKillsFallIntoDistanceBands) {
  struct Case {
    std::int32_t units;
    const char* metres;
    int close, middle, far;
  };
  // The distances work out at 143.75 units to the metre: 11500 / 143.75 = 80 and 57500 / 143.75 =
  // 400. Up to 80 m is close, 400 to 799 m is middle and 800 m or more is far. Kills from 81 to
  // 399 m belong to no band.
  const Case cases[] = {
      {11500, "80", 1, 0, 0},    {11644, "81", 0, 0, 0},   {57357, "399", 0, 0, 0},
      {57500, "400", 0, 1, 0},   {114857, "799", 0, 1, 0}, {115000, "800", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    // Every case registers ids 1 and 2 again, so the units of the previous case have to go first.
    root().ObjectManager.Reset(&root());
    std::memset(d().MedalStats, 0, sizeof d().MedalStats);
    Add(0, Kind::Player, 1, At(1000, 0, 0));
    // Both units are shifted by 1000, so the band has to come from the distance between them and
    // not from the enemy's own coordinate.
    Unit* enemy = Add(20, Kind::EnemyUnit, 2, At(1000 + c.units, 0, 0));
    d().OnObjectDestroyed(enemy, 1, 0, CubKillClass::WalkingMachine);
    EXPECT_EQ(d().MedalStats[Medal::CloseRangeKills], c.close);
    EXPECT_EQ(d().MedalStats[Medal::BeyondVisualKills], c.middle);
    EXPECT_EQ(d().MedalStats[Medal::LongRangeKills], c.far);
    EXPECT_EQ(d().MedalStats[Medal::UndetectedKills], 1);
    EXPECT_EQ(d().MedalStats[Medal::TargetLostToOthers], 0);
  }
}

TEST_F(StatisticsTest, PlayerKillsCountByClass) {
  struct Case {
    std::int32_t kill_class;
    std::int32_t other, walking, aircraft;
  };
  // Classes 1, 2 and 5 share the "other" total, 3 and 4 have their own, and 6 is counted nowhere.
  const Case cases[] = {{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 0, 1, 0},
                        {4, 0, 0, 1}, {5, 1, 0, 0}, {6, 0, 0, 0}};
  Unit* enemy = Add(20, Kind::EnemyUnit, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kill_class);
    d().OtherKills = d().WalkingMachineKills = d().AircraftKills = 0;
    // Attacker 7 is not registered. Attacker type 0 alone is enough for the kill to count as the
    // player's.
    d().OnObjectDestroyed(enemy, 7, 0, c.kill_class);
    EXPECT_EQ(d().OtherKills, c.other);
    EXPECT_EQ(d().WalkingMachineKills, c.walking);
    EXPECT_EQ(d().AircraftKills, c.aircraft);
  }
}

TEST_F(StatisticsTest, KillCallsWaitOutTheRadioCooldown) {
  Unit* enemy = Add(20, Kind::EnemyUnit, 2);
  auto player_kill = [&] { d().OnObjectDestroyed(enemy, 1, 0, CubKillClass::Vehicle); };

  // Without the command vehicle the player's kills are not called in.
  EXPECT_FALSE(Draws(player_kill));
  EXPECT_TRUE(Radio().empty());
  EXPECT_EQ(d().RadioCooldownA, 0);

  root().ObjectManager.CommandVehicleFlag = 1;
  EXPECT_TRUE(Draws(player_kill));
  EXPECT_EQ(Radio().size(), 1u);
  EXPECT_EQ(d().RadioCooldownA, 75);
  // After 74 of the 75 frames the cooldown still blocks a call; the single Update further down is
  // the one that ends it.
  for (int frame = 0; frame < 74; ++frame) d().Update();
  EXPECT_FALSE(Draws(player_kill));
  // The wingman's calls share the cooldown.
  EXPECT_FALSE(Draws([&] { d().OnObjectDestroyed(enemy, 9, 9998, CubKillClass::Vehicle); }));
  EXPECT_EQ(Radio().size(), 1u);
  d().Update();
  EXPECT_TRUE(Draws(player_kill));
  EXPECT_EQ(Radio().size(), 2u);
  // Kills count even when no call is made: player_kill ran four times, twice silently, and the
  // wingman's kill adds nothing.
  EXPECT_EQ(d().OtherKills, 4);
}

// Which call a kill or a loss makes, by the draw r of GetRand(100) and the class.
TEST_F(StatisticsTest, CallsNameTheClassUnlessTheDrawIsLow) {
  enum Path { kPlayer, kWingman, kLoss };
  struct Case {
    Path path;
    bool low;  // r <= 45
    std::int32_t kill_class;
    std::int32_t message;  // -1: none
  };
  // A low draw gives the player's classes 1 and 3 the same message, 60, while a high one separates
  // them into 64 and 62. Classes 4 and 5 have messages of their own even on a low draw, and class
  // 6 has none on a high draw.
  const Case cases[] = {
      {kPlayer, true, 1, 60},   {kPlayer, true, 3, 60},   {kPlayer, true, 4, 63},
      {kPlayer, true, 5, 65},   {kPlayer, false, 1, 64},  {kPlayer, false, 2, 64},
      {kPlayer, false, 3, 62},  {kPlayer, false, 6, -1},  {kWingman, true, 2, 54},
      {kWingman, true, 4, 57},  {kWingman, false, 1, 58}, {kWingman, false, 3, 56},
      {kWingman, false, 5, 59}, {kLoss, true, 4, 26},     {kLoss, false, 1, 30},
      {kLoss, false, 2, 27},    {kLoss, false, 3, 28},    {kLoss, false, 4, 29},
      {kLoss, false, 5, 31},    {kLoss, false, 6, -1},
  };
  root().ObjectManager.CommandVehicleFlag = 1;
  Unit* enemy = Add(20, Kind::EnemyUnit, 2);
  // The attacker named in the loss cases. It is registered as an enemy because a loss caused by a
  // friend is not called.
  Add(40, Kind::EnemyUnit, 5);
  Unit* friendly = Add(30, Kind::FriendlyUnit, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path << " " << c.low << " class " << c.kill_class);
    root().SoundManager.ClearMessages();
    // The previous case has just started a cooldown, which would silence this one.
    d().RadioCooldownA = d().RadioCooldownB = 0;
    SRand(SeedWithDraw(c.low));
    switch (c.path) {
      case kPlayer: d().OnObjectDestroyed(enemy, 1, 0, c.kill_class); break;
      case kWingman: d().OnObjectDestroyed(enemy, 8, 9998, c.kill_class); break;
      case kLoss: d().OnObjectDestroyed(friendly, 5, 40, c.kill_class); break;
    }
    using Calls = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // Kill calls carry the attacker's id as sender, while losses are sent as 0.
    const std::int32_t sender = c.path == kPlayer ? 1 : c.path == kWingman ? 8 : 0;
    const Calls expected = c.message < 0 ? Calls{} : Calls{{c.message, sender}};
    EXPECT_EQ(Radio(), expected);
  }
}

// The report has attacker id 0 as well as type 0, and type 0 with a real id would be a player
// kill. The command vehicle is present and type 22 is a special target, so neither a missing
// vehicle nor a plain type explains the silence.
TEST_F(StatisticsTest, AnEnemyWithoutAttackerChangesNothing) {
  Add(0, Kind::Player, 1);
  Unit* enemy = Add(22, Kind::EnemyUnit, 2);
  root().ObjectManager.CommandVehicleFlag = 1;
  const Tally before = Snapshot();
  EXPECT_FALSE(Draws([&] { d().OnObjectDestroyed(enemy, 0, 0, CubKillClass::Aircraft); }));
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_TRUE(Radio().empty());
}

TEST_F(StatisticsTest, WingmanCallsNeedNoCommandVehicle) {
  Unit* enemy = Add(20, Kind::EnemyUnit, 2);
  EXPECT_TRUE(Draws([&] { d().OnObjectDestroyed(enemy, 9, 9998, CubKillClass::Aircraft); }));
  EXPECT_EQ(Radio().size(), 1u);
  EXPECT_EQ(d().AircraftKills, 0);
  // Any other attacker type makes no call.
  d().RadioCooldownA = 0;
  EXPECT_FALSE(Draws([&] { d().OnObjectDestroyed(enemy, 9, 27, CubKillClass::Aircraft); }));
  EXPECT_EQ(Radio().size(), 1u);
}

TEST_F(StatisticsTest, FriendlyLossesAreCalledUnlessAFriendDidIt) {
  Unit* friendly = Add(30, Kind::FriendlyUnit, 3);
  Add(31, Kind::FriendlyUnit, 4);
  Add(40, Kind::EnemyUnit, 5);

  // The loss is recorded whoever caused it; only the call and its random draw depend on the
  // attacker.
  EXPECT_FALSE(Draws([&] { d().OnObjectDestroyed(friendly, 4, 31, CubKillClass::Armoured); }));
  EXPECT_EQ(d().MedalStats[Medal::FriendlyLost], 1);
  EXPECT_TRUE(Radio().empty());
  EXPECT_EQ(d().RadioCooldownB, 0);

  EXPECT_TRUE(Draws([&] { d().OnObjectDestroyed(friendly, 5, 40, CubKillClass::Armoured); }));
  EXPECT_EQ(d().RadioCooldownB, 75);
  EXPECT_FALSE(Draws([&] { d().OnObjectDestroyed(friendly, 5, 40, CubKillClass::Armoured); }));
  EXPECT_EQ(Radio().size(), 1u);
  // Losses run on cooldown B and leave cooldown A, used by the kill calls, untouched.
  EXPECT_EQ(d().RadioCooldownA, 0);
}

TEST_F(StatisticsTest, TransportAndWingmanLossesAreCalledWithoutAChoice) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{4, 40}, {9998, 51}};
  for (auto [type, message] : cases) {
    SCOPED_TRACE(type);
    std::memset(d().MedalStats, 0, sizeof d().MedalStats);
    root().SoundManager.ClearMessages();
    d().RadioCooldownB = 30;  // no cooldown holds these back
    Unit* lost = Add(type, Kind::FriendlyUnit, 10 + type);
    EXPECT_FALSE(Draws([&] { d().OnObjectDestroyed(lost, 5, 40, CubKillClass::Aircraft); }));
    EXPECT_EQ(d().MedalStats[Medal::FriendlyLost], 1);
    EXPECT_EQ(Radio(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{message, 0}}));
    // These calls neither wait for the cooldown nor restart it, so the 30 set above is still
    // there.
    EXPECT_EQ(d().RadioCooldownB, 30);
  }
}

TEST_F(StatisticsTest, KillsByOthersMarkSpecialTargetsAndSharedKills) {
  struct Case {
    std::int32_t type;
    int air, ground, shared;
  };
  // The victim's type decides here, since every case passes the same kill class. The match is
  // exact: 11001 is a special air target, while its neighbour 11000 is just a shared kill.
  const Case cases[] = {{22, 1, 0, 0},    {11001, 1, 0, 0}, {11000, 0, 0, 1},
                        {12039, 0, 1, 0}, {10, 0, 1, 0},    {20, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::memset(d().MedalStats, 0, sizeof d().MedalStats);
    Unit* enemy = Add(c.type, Kind::EnemyUnit, 2);
    d().OnObjectDestroyed(enemy, 99, 27, CubKillClass::Vehicle);  // attacker 99 is gone
    EXPECT_EQ(d().MedalStats[Medal::AirKillsOfPlayer], c.air);
    EXPECT_EQ(d().MedalStats[Medal::GroundKillsOfPlayer], c.ground);
    EXPECT_EQ(d().MedalStats[Medal::TargetLostToOthers], c.shared);
    EXPECT_EQ(d().MedalStats[Medal::DlsOrderedKills], 0);
  }
}

// A kill is untouched only while the player's machine has not been hit in
// this mission; kills by anyone else never count.
TEST_F(StatisticsTest, UntouchedKillsEndWithThePlayersFirstHit) {
  Add(0, Kind::Player, 1);
  Add(9998, Kind::FriendlyUnit, 3);
  // 20000 units is about 139 m, in the gap between the distance bands.
  Unit* enemy = Add(20, Kind::EnemyUnit, 2, At(0, 0, 20000));
  auto player_kill = [&] { d().OnObjectDestroyed(enemy, 1, 0, CubKillClass::WalkingMachine); };
  player_kill();
  player_kill();
  d().OnObjectDestroyed(enemy, 3, 9998, CubKillClass::WalkingMachine);
  EXPECT_EQ(d().MedalStats[Medal::UndetectedKills], 2);
  d().MedalStats[Medal::PlayerDamaged] = 1;
  player_kill();
  EXPECT_EQ(d().MedalStats[Medal::UndetectedKills], 2);
  // Three kills by the player are counted. The hit ends only the untouched statistic, and the
  // wingman's kill is in neither number.
  EXPECT_EQ(d().WalkingMachineKills, 3);
}

TEST_F(StatisticsTest, OrderedUnitsEarnTheCommandVehicleItsKills) {
  Unit* ordered = Add(31, Kind::FriendlyUnit, 4);
  ordered->RouteList = new CubWaypoint;
  // Sequence 255 on the first waypoint marks a unit as under orders. The other unit also has a
  // route, but without that number its kill earns nothing.
  ordered->RouteList->sequence = 255;
  Unit* free_unit = Add(31, Kind::FriendlyUnit, 6);
  free_unit->RouteList = new CubWaypoint;
  Unit* enemy = Add(20, Kind::EnemyUnit, 5);

  d().OnObjectDestroyed(enemy, 6, 31, CubKillClass::WalkingMachine);
  EXPECT_EQ(d().MedalStats[Medal::DlsOrderedKills], 0);

  d().OnObjectDestroyed(enemy, 4, 31, CubKillClass::WalkingMachine);
  EXPECT_EQ(d().MedalStats[Medal::DlsOrderedKills], 1);
  EXPECT_EQ(d().WalkingMachineKills, 0);

  // With machine kind 3 an ordered unit's kill also enters the player's class totals; before this
  // it raised only the medal statistic.
  d().MachineKind = 3;
  d().OnObjectDestroyed(enemy, 4, 31, CubKillClass::WalkingMachine);
  EXPECT_EQ(d().MedalStats[Medal::DlsOrderedKills], 2);
  EXPECT_EQ(d().WalkingMachineKills, 1);
}

TEST_F(StatisticsTest, UnlocksFollowTheClearedMissions) {
  struct Case {
    std::uint32_t cleared;
    std::uint8_t machine;
    std::uint32_t unlocks;
  };
  // Each bit of the mask is one mission. Bits 0 to 2 give 0x1, and 0x6 gives nothing because bit 0
  // is missing. Bits 3 to 5 add 0x2, bits 6 to 8 give 0x4, bits 9 and 10 give 0x1F08, and bits 11
  // and 12 give 0x10. Together these make 0x1F1F. Machine kinds 4 and 5 add 0x10000 or 0x20000 to
  // the 0x600 group.
  const Case cases[] = {
      {0x6, 0, 0x0},        {0x7, 0, 0x1},          {0x3F, 0, 0x3},
      {0x1C0, 0, 0x4},      {0x600, 0, 0x1F08},     {0x600, 4, 0x11F08},
      {0x600, 5, 0x21F08},  {0x1800, 0, 0x10},      {0x3FFF, 1, 0x1F1F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleared);
    d().UnlockFlags = 0;
    d().SelectMission.ClearedMask = c.cleared;
    d().MachineKind = c.machine;
    d().UpdateUnlocks(0);
    EXPECT_EQ(d().UnlockFlags, c.unlocks);
  }
  d().UnlockFlags = 0;
  // The mask still holds 0x3FFF from the last case, so only this flag can be what keeps the
  // unlocks at zero.
  d().HiddenFlags[9] = 1;
  d().UpdateUnlocks(0);
  EXPECT_EQ(d().UnlockFlags, 0u);
}

// The title screen with nothing typed yet.
class HiddenCodeTest : public StatisticsTest {
 protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    d().SetState(CubSceneState::Title);
    d().Update();
    std::memset(d().HiddenFlags, 0, sizeof d().HiddenFlags);
  }

  // Reports the key down and then up again, so that a repeated letter, as in DDDF0, arrives as
  // separate presses.
  void Press(int code) {
    keys_[code] = 1;
    d().TrackTypedKeys(keys_);
    keys_[code] = 0;
    d().TrackTypedKeys(keys_);
  }

  // Types the code and releases decide with the key that ends it.
  void Enter(const std::string& code, int enter_key = KEY_INPUT_RETURN) {
    static const std::map<char, int> kKeys = {
        {'A', KEY_INPUT_A}, {'B', KEY_INPUT_B}, {'D', KEY_INPUT_D}, {'E', KEY_INPUT_E},
        {'F', KEY_INPUT_F}, {'G', KEY_INPUT_G}, {'H', KEY_INPUT_H}, {'I', KEY_INPUT_I},
        {'J', KEY_INPUT_J}, {'K', KEY_INPUT_K}, {'L', KEY_INPUT_L}, {'M', KEY_INPUT_M},
        {'N', KEY_INPUT_N}, {'O', KEY_INPUT_O}, {'P', KEY_INPUT_P}, {'R', KEY_INPUT_R},
        {'S', KEY_INPUT_S}, {'T', KEY_INPUT_T}, {'U', KEY_INPUT_U}, {'V', KEY_INPUT_V},
        {'W', KEY_INPUT_W}, {'X', KEY_INPUT_X}, {'Z', KEY_INPUT_Z}, {'C', KEY_INPUT_C},
        {'_', KEY_INPUT_SPACE}, {'1', KEY_INPUT_UP}, {'2', KEY_INPUT_RIGHT},
        {'3', KEY_INPUT_DOWN}, {'4', KEY_INPUT_LEFT},
    };
    for (char ch : code.substr(0, code.size() - 1)) Press(kKeys.at(ch));
    Press(enter_key);
    d().OnKeysReleased(CubInputBits::Decide);
  }

  char keys_[256] = {};
};

TEST_F(HiddenCodeTest, FlagCodesSetTheirFlagAndMayTurnSavingOff) {
  struct Case {
    const char* code;
    int flag;
    bool saving_off;
    int sound;
  };
  const Case cases[] = {
      {"31KBZ0", 1, true, 34},  {"VAJ240", 2, true, 70}, {"KWKWK0", 3, true, 70},
      {"DDDF0", 4, true, 44},   {"4213W0", 5, true, 44}, {"U_MISS_RR0", 6, true, 25},
      {"ROBU0", 10, false, 7},  {"NIX0", 11, true, 7},   {"BLOT0", 12, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::memset(d().HiddenFlags, 0, sizeof d().HiddenFlags);
    // Two neighbouring codes share sound 70, so an old volume would hide a missing sound in the
    // second.
    std::memset(root().SoundManager.LastVolumes, 0, sizeof root().SoundManager.LastVolumes);
    Enter(c.code);
    EXPECT_EQ(root().SoundManager.LastVolumes[c.sound], 255);
    EXPECT_EQ(d().HiddenFlags[c.flag], 1);
    EXPECT_EQ(d().SavingOff(), c.saving_off);
    EXPECT_EQ(d().GetState(), CubSceneState::Title);  // the release went no further
    EXPECT_FALSE(d().MatchTypedCode(c.code));         // the buffer was cleared
  }
}

TEST_F(HiddenCodeTest, TheLongerDifficultyCodeWinsOverItsTail) {
  Enter("TUFF0");
  EXPECT_EQ(d().HiddenFlags[7], 1);
  EXPECT_EQ(d().HiddenFlags[8], 0);
  // "MUCH_TUFF0" ends in "TUFF0", so the longer code has to be tried first. Flag 7 is still set
  // from the first entry, which also shows that the two difficulties replace each other.
  Enter("MUCH_TUFF0");
  EXPECT_EQ(d().HiddenFlags[7], 0);
  EXPECT_EQ(d().HiddenFlags[8], 1);
  EXPECT_TRUE(d().SavingOff());
}

TEST_F(HiddenCodeTest, WireFrameCode) {
  Enter("ROPE0");
  EXPECT_EQ(d().WireFrame, 1);
  EXPECT_FALSE(d().SavingOff());
  EXPECT_EQ(d().GetState(), CubSceneState::Title);
}

TEST_F(HiddenCodeTest, ClearEverythingCode) {
  d().MachineKind = 4;
  Enter("PROBE_LOG_SAVE0");
  EXPECT_EQ(d().SelectMission.ClearedMask, 0x3FFFu);
  // Bits 0xF00 are already part of 0x1F08; they are listed separately because the code adds them
  // itself, as the second half shows. 0x10000 comes from machine kind 4.
  EXPECT_EQ(d().UnlockFlags, 0xF00u | 0x1Fu | 0x1F08u | 0x10000u);
  EXPECT_FALSE(d().SavingOff());

  // With saving off the unlocks are not derived, only the 0xF00 bits join.
  d().UnlockFlags = 0;
  d().HiddenFlags[9] = 1;
  Enter("PROBE_LOG_SAVE0");
  EXPECT_EQ(d().UnlockFlags, 0xF00u);
}

TEST_F(HiddenCodeTest, NumpadEnterNeverEndsACode) {
  Enter("ROPE0", KEY_INPUT_NUMPADENTER);
  EXPECT_EQ(d().WireFrame, 0);
  // The release reached the title, whose first entry leads to the mission select.
  EXPECT_EQ(d().GetState(), CubSceneState::MissionSelect);
}

TEST_F(HiddenCodeTest, OnlyADecideReleaseMatches) {
  // Uses Press instead of Enter, because Enter would finish with a Decide release.
  for (int key : {KEY_INPUT_R, KEY_INPUT_O, KEY_INPUT_P, KEY_INPUT_E, KEY_INPUT_RETURN}) Press(key);
  d().OnKeysReleased(CubInputBits::Forward);
  EXPECT_EQ(d().WireFrame, 0);
  // The code is still in the buffer and matches, so the flag stayed off because of the released
  // key and not because of a typing error.
  EXPECT_TRUE(d().MatchTypedCode("ROPE0"));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
