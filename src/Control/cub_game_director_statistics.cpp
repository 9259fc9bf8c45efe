// The director's mission statistics: the kill report with its radio calls,
// the unlock flags and the hidden-mode codes typed on the title screen.
#include <cstdint>
#include <cstring>

#include "Control/cub_game_director.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_obj_base.h"
#include "kit/kit.h"

namespace {

// Loaded into RadioCooldownA after a kill call and into RadioCooldownB after a loss call. While a
// counter is nonzero, further calls of its kind are dropped, so kill calls and loss calls never
// mute each other.
constexpr std::int32_t kRadioCooldown = 75;
constexpr std::int32_t kWingmanType = 9998;
constexpr std::int32_t kTransportHelicopterType = 4;
constexpr std::uint8_t kPriorityRoute = 255;

bool IsSpecialAirTarget(std::int32_t type) {
  return type == 22 || type == 36 || type == 9989 || type == 9990 || type == 10000 ||
         type == 11001;
}

bool IsSpecialGroundTarget(std::int32_t type) {
  return type == 10 || type == 32 || type == 37 || type == 12033 || type == 12037 ||
         type == 12038 || type == 12039;
}

// A kill call: r <= 45 gives the plain confirmation for ground targets,
// otherwise the call names the class. -1 for none.
std::int32_t KillCall(std::int32_t r, std::int32_t kill_class, std::int32_t plain,
                      std::int32_t vehicle, std::int32_t walker, std::int32_t aircraft,
                      std::int32_t facility) {
  // With r = 45 an armoured kill gets the plain call, with r = 46 the vehicle call. Aircraft and
  // facilities skip this line and are named whatever r is.
  if (r <= 45 && kill_class != CubKillClass::Aircraft && kill_class != CubKillClass::Facility)
    return plain;
  switch (kill_class) {
    case CubKillClass::Vehicle:
    case CubKillClass::Armoured: return vehicle;
    case CubKillClass::WalkingMachine: return walker;
    case CubKillClass::Aircraft: return aircraft;
    case CubKillClass::Facility: return facility;
    default: return -1;
  }
}

// The call for a lost friendly unit.
std::int32_t LossCall(std::int32_t r, std::int32_t kill_class) {
  // Unlike KillCall, the general call here covers aircraft and facilities too: r = 45 gives 26 for
  // any class, r = 46 gives 29 for an aircraft.
  if (r <= 45) return 26;
  switch (kill_class) {
    case CubKillClass::Vehicle: return 30;
    case CubKillClass::Armoured: return 27;
    case CubKillClass::WalkingMachine: return 28;
    case CubKillClass::Aircraft: return 29;
    case CubKillClass::Facility: return 31;
    default: return -1;
  }
}

enum class CodeEffect { Flag, Ending, Hardest, Hard, WireFrame, ClearAll };

struct HiddenCode {
  const char* text;
  CodeEffect effect;
  // Index into HiddenFlags; the other effects leave it 0 and never read it.
  int flag;  // hidden-mode flag set by CodeEffect::Flag
  std::int32_t sound;
  bool savingOff;
};

// Tested in this order: "MUCH_TUFF0" must come before its own tail "TUFF0".
constexpr HiddenCode kHiddenCodes[] = {
    {"31KBZ0", CodeEffect::Flag, 1, 34, true},
    {"VAJ240", CodeEffect::Flag, 2, 70, true},
    {"KWKWK0", CodeEffect::Flag, 3, 70, true},
    {"DDDF0", CodeEffect::Flag, 4, 44, true},
    {"4213W0", CodeEffect::Flag, 5, 44, true},
    {"241H30", CodeEffect::Ending, 0, 34, false},
    {"U_MISS_RR0", CodeEffect::Flag, 6, 25, true},
    {"MUCH_TUFF0", CodeEffect::Hardest, 0, 25, true},
    {"TUFF0", CodeEffect::Hard, 0, 25, true},
    {"ROBU0", CodeEffect::Flag, 10, 7, false},
    {"NIX0", CodeEffect::Flag, 11, 7, true},
    {"BLOT0", CodeEffect::Flag, 12, 7, false},
    {"ROPE0", CodeEffect::WireFrame, 0, 70, false},
    {"PROBE_LOG_SAVE0", CodeEffect::ClearAll, 0, 25, false},
};

// Bits 0 to 13, which satisfies every mask UpdateUnlocks tests.
constexpr std::uint32_t kEveryMissionCleared = 0x3FFF;
constexpr int kSavingOffFlag = 9;

}  // namespace

void CubGameDirector_CL::QueueRadio(std::int32_t message, std::int32_t sender) {
  // KillCall and LossCall return -1 for an unknown class, so their result can be passed in
  // unchecked.
  if (message < 0) return;
  Root->SoundManager.QueueRadioMessage(message, sender, 0, 0);
}

void CubGameDirector_CL::AddPlayerKill(std::int32_t kill_class) {
  switch (kill_class) {
    case CubKillClass::WalkingMachine: ++WalkingMachineKills; break;
    case CubKillClass::Aircraft: ++AircraftKills; break;
    case CubKillClass::Vehicle:
    case CubKillClass::Armoured:
    case CubKillClass::Facility: ++OtherKills; break;
    default: break;
  }
}

// Every GetRand below is part of the replay format: draw only on these paths.
void CubGameDirector_CL::OnObjectDestroyed(CubObjBase_CL* object, std::int32_t attacker_id,
                                           std::int32_t attacker_type,
                                           std::int32_t kill_class) {
  if (!object) return;
  CubSystemManager_CL& root = *Root;
  // The replay names the destroyer by its number, 0 when there is none to
  // name: a missile's owner mark (0x80000000) or an unnumbered object.
  if (object->ObjectId != -1)
    root.Replay.RecordDestroyEvent(object->ObjectId, attacker_id < 0 ? 0 : attacker_id);
  const std::int32_t type = object->GetTypeId();

  // Any side other than 1 is handled as a friendly loss and returns inside this block, so it never
  // reaches the kill counters below.
  if (object->Side != 1) {
    MedalStats[CubMedalStat::FriendlyLost] = 1;
    // The transport helicopter and the wingman have fixed calls that ignore the cooldown, do not
    // start it and draw no random number.
    if (type == kTransportHelicopterType) {
      QueueRadio(40, 0);
      return;
    }
    if (type == kWingmanType) {
      QueueRadio(51, 0);
      return;
    }
    if (attacker_id != 0) {
      // A friendly's own mistake is not reported over the radio.
      CubObjBase_CL* attacker = root.ObjectManager.FindById(attacker_id);
      if (attacker && attacker->Side == 0) return;
    }
    // Tested before GetRand, so a muted loss draws nothing. Moving the draw above this line would
    // shift the random sequence a replay depends on.
    if (RadioCooldownB != 0) return;
    RadioCooldownB = kRadioCooldown;
    QueueRadio(LossCall(GetRand(100), kill_class), 0);
    return;
  }

  // An enemy destroyed with no attacker to name earns no medal count, no kill and no radio call.
  if (attacker_id == 0) return;
  const bool special_air = IsSpecialAirTarget(type);
  const bool special_ground = IsSpecialGroundTarget(type);
  if (special_air) ++MedalStats[CubMedalStat::AirKillsOfPlayer];
  if (special_ground) ++MedalStats[CubMedalStat::GroundKillsOfPlayer];

  CubObjBase_CL* player = root.ObjectManager.GetPlayer();
  if (player && attacker_type == player->GetTypeId()) {
    const std::uint32_t d =
        static_cast<std::uint32_t>(CubObjBase_CL::Distance3D(object->GetPose(), player->GetPose()));
    // One metre is 143.75 world units, and the fraction is cut off: 115000 units give 800 and
    // count as long range, while 11643 units give 80 and still count as close range. Results from
    // 81 to 399 fall in no range class.
    const std::uint32_t metres = static_cast<std::uint32_t>(d / 1.4375 / 100.0);
    if (metres >= 800)
      ++MedalStats[CubMedalStat::LongRangeKills];
    else if (metres >= 400)
      ++MedalStats[CubMedalStat::BeyondVisualKills];
    else if (metres <= 80)
      ++MedalStats[CubMedalStat::CloseRangeKills];
    // Untouched while the machine has taken no hit in this mission: the same
    // flag the no-damage medal reads, cleared on mission entry.
    if (MedalStats[CubMedalStat::PlayerDamaged] == 0) ++MedalStats[CubMedalStat::UndetectedKills];
  } else {
    // Reached when the attacker's type is not the player's or there is no player. The lookup may
    // find nothing, and only the first entry of the attacker's route list is examined.
    CubObjBase_CL* attacker = root.ObjectManager.FindById(attacker_id);
    if (attacker && attacker->RouteList && attacker->RouteList->sequence == kPriorityRoute) {
      ++MedalStats[CubMedalStat::DlsOrderedKills];
      // The command vehicle's orders earn its player the kill.
      if (MachineKind == 3) AddPlayerKill(kill_class);
    }
    if (!special_air && !special_ground) MedalStats[CubMedalStat::TargetLostToOthers] = 1;
  }

  // The kill is counted even when the call is muted. Player and wingman share RadioCooldownA, so a
  // call about one silences the other, but only the player's call also needs CommandVehicleFlag.
  if (attacker_type == 0) {
    AddPlayerKill(kill_class);
    if (RadioCooldownA == 0 && root.ObjectManager.CommandVehicleFlag) {
      RadioCooldownA = kRadioCooldown;
      QueueRadio(KillCall(GetRand(100), kill_class, 60, 64, 62, 63, 65), attacker_id);
    }
  } else if (attacker_type == kWingmanType && RadioCooldownA == 0) {
    RadioCooldownA = kRadioCooldown;
    QueueRadio(KillCall(GetRand(100), kill_class, 54, 58, 56, 57, 59), attacker_id);
  }
}

void CubGameDirector_CL::UpdateUnlocks(std::int32_t /*ignored*/) {
  // With saving off, UnlockFlags and NewUnlocks both keep their earlier values.
  if (SavingOff()) return;
  const std::uint32_t m = SelectMission.ClearedMask;
  // True only when every bit of the group is set: a mask of 0x3 fails the 0x7 test, 0x7 passes it.
  auto all = [m](std::uint32_t bits) { return (m & bits) == bits; };
  // Bits are only ever added here, so an unlock once earned stays set on later calls.
  if (all(0x7)) UnlockFlags |= 0x1;
  if (all(0x38)) UnlockFlags |= 0x2;
  if (all(0x1C0)) UnlockFlags |= 0x4;
  if (all(0x600)) {
    UnlockFlags |= 0x1F08;
    // This bit and the next depend on the machine kind at the moment of the call, not on the
    // cleared missions alone.
    if (MachineKind == 4) UnlockFlags |= 0x10000;
    if (MachineKind == 5) UnlockFlags |= 0x20000;
  }
  if (all(0x1800)) UnlockFlags |= 0x10;
  NewUnlocks = Special.SaveUnlocks(UnlockFlags);
}

bool CubGameDirector_CL::ApplyHiddenCode() {
  const HiddenCode* code = nullptr;
  for (const HiddenCode& c : kHiddenCodes) {
    if (MatchTypedCode(c.text)) {
      code = &c;
      break;
    }
  }
  // The typed buffer is left as it is, so a partly typed code can still be completed.
  if (!code) return false;

  switch (code->effect) {
    case CodeEffect::Flag: HiddenFlags[code->flag] = 1; break;
    case CodeEffect::Ending: SetState(CubSceneState::Ending); break;
    case CodeEffect::Hardest:
      // Flags 7 and 8 exclude each other, so the code typed last decides.
      HiddenFlags[7] = 0;
      HiddenFlags[8] = 1;
      break;
    case CodeEffect::Hard:
      HiddenFlags[7] = 1;
      HiddenFlags[8] = 0;
      break;
    case CodeEffect::WireFrame: WireFrame = 1; break;
    case CodeEffect::ClearAll:
      // The mask has to be filled before UpdateUnlocks, which derives the flags from it. The 0xF00
      // bits are also added first so that they are part of the value it saves.
      SelectMission.ClearedMask = kEveryMissionCleared;
      SelectMission.WriteSaveFile();
      UnlockFlags |= 0xF00;
      UpdateUnlocks(0);
      break;
  }
  // Set after the effect has run, so the code's own effect still sees the previous saving state.
  if (code->savingOff) HiddenFlags[kSavingOffFlag] = 1;
  Root->SoundManager.PlaySe(code->sound, 0, 255, -1);
  // Without this the same code would match again on the next call.
  std::memset(TypedBuffer, 0, sizeof TypedBuffer);
  return true;
}
