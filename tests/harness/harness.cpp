/*
 * Runs the game headless inside the calling process and reports what happened as JSON. Run
 * prepares the kit, installs a pump hook and calls WinMain; at each pump the hook saves due
 * pictures, enters the requested scene, collects state, then feeds that pass's input. The state
 * comes from the table in ExtraStateFields, whose functions read the game's object tree and return
 * one JSON value, or an empty string when there is nothing to report. StateJson joins those values
 * with the run's own figures. The kit, the working directory and the last judge outcome are shared
 * by the whole process, so runs must follow one another, not overlap. The folder classes at the
 * end give a run a disposable game directory to work in.
 */
#include "tests/harness/harness.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "Control/Hud/cub_game_gui_base.h"
#include "Control/Hud/cub_sub_menu.h"
#include "Control/Replay/cub_local_replay_entry.h"
#include "Control/cub_scene_state.h"
#include "Control/Replay/cub_server_replay_entry.h"
#include "Control/cub_system_manager.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "Object/Concreate/menu/cub_earth.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/player/cub_kerv_zuzi12_wingman.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_body.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16.h"
#include "Object/Concreate/walkers/panther/cub_panther.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_body.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat.h"
#include "Object/Concreate/walkers/valiant/cub_valiant.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_body.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body_roll.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_body.h"
#include "Object/Concreate/briefing/cub_briefing_arrow.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_ah64d_dummy.h"
#include "Object/Concreate/player/cub_player_ah64d.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/Concreate/player/cub_player_dummy.h"
#include "Object/Concreate/player/cub_player_dummy2.h"
#include "Object/Concreate/player/cub_player_jagd_panther.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/Concreate/player/cub_player_vw1.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_body.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"

namespace fs = std::filesystem;

namespace harness {
namespace {

// Accepts a decimal number only when the whole word is used up: "12" passes, "12x" and an empty
// word fail. The lowest int value, -2147483648, is refused too. On failure *out keeps its old
// value.
bool ParseInt(const std::string& word, int* out) {
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  *out = static_cast<int>(v);
  return true;
}

// Matches the two words exactly, with no other spelling or case. *down is written only on success.
bool ParseUpDown(const std::string& word, bool* down) {
  if (word == "down") *down = true;
  else if (word == "up") *down = false;
  else return false;
  return true;
}

// The sscanf count must be 6, so a date without its time part fails before the ranges are looked
// at. Second 60 is let through for a leap second. The day is checked against 31 whatever the
// month, and the year has no range.
bool ParseDate(const std::string& s, int v[6]) {
  return std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) ==
             6 &&
         v[1] >= 1 && v[1] <= 12 && v[2] >= 1 && v[2] <= 31 && v[3] >= 0 && v[3] <= 23 &&
         v[4] >= 0 && v[4] <= 59 && v[5] >= 0 && v[5] <= 60;
}

// The kind decides which fields count: a is the code, bit or wheel step, a and b are the mouse
// offsets, and a to d the two sticks. The down flag matters only for keys, buttons and pad bits.
void Apply(const InputEvent& e) {
  switch (e.kind) {
    // Keys and buttons go through the kit's event handling, as the window's do.
    case InputEvent::kKey: kit::test::QueueKeyEvent(e.a, e.down); break;
    case InputEvent::kMouse: kit::test::MoveMouse(e.a, e.b); break;
    case InputEvent::kButton: kit::test::QueueMouseButtonEvent(e.a, e.down); break;
    case InputEvent::kWheel: kit::test::AddWheel(e.a); break;
    case InputEvent::kPad: kit::test::SetPadBit(e.a, e.down); break;
    case InputEvent::kStick: kit::test::SetSticks(e.a, e.b, e.c, e.d); break;
    case InputEvent::kText: kit::test::TypeText(e.text); break;
    case InputEvent::kClose: kit::test::RequestClose(); break;
  }
}

}  // namespace

// Gives callers outside this file the same route that scripted events take in Run, so both act on
// the kit in the same way.
void ApplyInput(const InputEvent& event) { Apply(event); }

// Reads one event per line, in the form "pass kind arguments", and appends to *events without
// clearing it. It stops at the first bad line and returns false; the events of earlier lines stay
// in the vector, so a caller that goes on after a failure holds a partial script.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>* events, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  // Returning false lets each check end with "return fail(...)". The number is that of the text
  // line, counted from 1 with blank and comment lines included. A caller may pass a null error
  // when it needs no message.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(line_no) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++line_no;
    // getline cuts at \n only, so a file with Windows line ends would leave \r at the end of the
    // last word and make "down\r" fail to match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // Blank lines and lines whose first visible character is # are skipped. A # further along is
    // ordinary text and not a comment.
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string frame_word, kind;
    words >> frame_word >> kind;
    InputEvent e;
    // Passes count from 1 because Run compares them with the pump number, which starts at 1; an
    // event for pass 0 would never be applied.
    if (!ParseInt(frame_word, &e.pass) || e.pass < 1) return fail("bad pass number");
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    // Demands exactly n arguments, all integers, and stores them through the pointers in order.
    // Extra words are an error too, so "wheel 1 2" is refused.
    auto ints = [&](size_t n, int* out[]) {
      if (args.size() != n) return false;
      for (size_t i = 0; i < n; ++i)
        if (!ParseInt(args[i], out[i])) return false;
      return true;
    };
    // These three kinds share one shape, a number and a direction, so they are parsed together;
    // only the allowed range of the number differs.
    if (kind == "key" || kind == "button" || kind == "pad") {
      e.kind = kind == "key" ? InputEvent::kKey
               : kind == "button" ? InputEvent::kButton
                                  : InputEvent::kPad;
      if (args.size() != 2 || !ParseInt(args[0], &e.a) || !ParseUpDown(args[1], &e.down))
        return fail("expected: " + kind + " N down|up");
      if (kind == "key" && (e.a < 1 || e.a > 255)) return fail("key code out of 1..255");
      if (kind == "pad" && (e.a < 0 || e.a > 31)) return fail("pad bit out of 0..31");
      // Buttons are single bits, which is why 3 is refused: pressing two buttons takes two lines.
      if (kind == "button" && e.a != 1 && e.a != 2 && e.a != 4) return fail("button is 1, 2 or 4");
    } else if (kind == "mouse") {
      e.kind = InputEvent::kMouse;
      int* out[] = {&e.a, &e.b};
      if (!ints(2, out)) return fail("expected: mouse DX DY");
    } else if (kind == "wheel") {
      e.kind = InputEvent::kWheel;
      int* out[] = {&e.a};
      if (!ints(1, out)) return fail("expected: wheel N");
    } else if (kind == "stick") {
      e.kind = InputEvent::kStick;
      int* out[] = {&e.a, &e.b, &e.c, &e.d};
      if (!ints(4, out)) return fail("expected: stick LX LY RX RY");
    } else if (kind == "text") {
      e.kind = InputEvent::kText;
      // The text is cut from the raw line, as splitting into words would lose its spacing. The
      // search starts after the pass number, so it finds the kind word itself, and 4 is the length
      // of "text". One blank is dropped as separator: "5 text  hi", with two blanks, types " hi".
      size_t at = line.find("text", line.find(frame_word) + frame_word.size());
      std::string rest = line.substr(at + 4);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      // The script is UTF-8 while the game's strings are CP932, so the text is converted before it
      // reaches the kit.
      e.text = kit::Utf8ToCp932(rest);
    } else if (kind == "close") {
      e.kind = InputEvent::kClose;
      if (!args.empty()) return fail("close takes no arguments");
    } else {
      return fail("unknown event '" + kind + "'");
    }
    // Only a fully checked event gets here, so a line that fails adds nothing to the list.
    events->push_back(std::move(e));
  }
  return true;
}

namespace {

// Every object of the scene as JSON: main list, ground list, grid A, grid B.
// A part of a machine names its root by the root's place in the array (-1
// when the root is in no list).
std::string ObjectsJson(CubSystemManager_CL& root) {
  CubObjectManager_CL& m = root.ObjectManager;
  // All objects are gathered before anything is written, because a part names its root by array
  // index and the root may come later in the array than the part.
  std::vector<std::pair<CubObjBase_CL*, std::int32_t>> objects;
  // kind_of works out the register kind from the list node, since the kind follows from the list
  // and node an object sits in and not from the object alone.
  auto add = [&](const CubObjectList& list, auto kind_of) {
    for (CubObjectListNode* n = list.first; n; n = n->next) objects.emplace_back(n->object, kind_of(n));
  };
  // The player test comes first, so the player is reported as Player whether or not its node has a
  // unit. A node without a unit is Append, and the side splits the rest: 1 is enemy, any other
  // value friendly.
  add(m.MainList, [&](CubObjectListNode* n) {
    if (n == m.PlayerNode) return CubRegisterKind::Player;
    if (!n->unit) return CubRegisterKind::Append;
    return n->object->Side == 1 ? CubRegisterKind::EnemyUnit : CubRegisterKind::FriendlyUnit;
  });
  add(m.GroundList, [](CubObjectListNode*) { return CubRegisterKind::Ground; });
  for (auto& row : m.GridA)
    for (CubObjectList& cell : row) add(cell, [](CubObjectListNode*) { return CubRegisterKind::StaticVisible; });
  // The spare lists are reported with the same kind as the grid they belong to and directly after
  // its cells. Changing this order changes the indices that "root" refers to.
  add(m.SpareA, [](CubObjectListNode*) { return CubRegisterKind::StaticVisible; });
  for (auto& row : m.GridB)
    for (CubObjectList& cell : row) add(cell, [](CubObjectListNode*) { return CubRegisterKind::StaticAlways; });
  add(m.SpareB, [](CubObjectListNode*) { return CubRegisterKind::StaticAlways; });

  // The text starts as one character, so a size above 1 means that an entry has been written and a
  // comma is due. The other builders here use the same test.
  std::string out = "[";
  for (const auto& [o, kind] : objects) {
    if (out.size() > 1) out += ",";
    out += "\n    {\"type\": " + std::to_string(o->GetTypeId()) +
           ", \"id\": " + std::to_string(o->ObjectId) + ", \"kind\": " + std::to_string(kind) +
           ", \"x\": " + std::to_string(o->Pose.x) + ", \"y\": " + std::to_string(o->Pose.y) +
           ", \"z\": " + std::to_string(o->Pose.z) + ", \"hp\": " + std::to_string(o->HitPoints) +
           ", \"radius\": " + std::to_string(BoundingRadius(o));
    // Only attached parts get a "root" key. Its value is an index into this same array, so a part
    // whose root was gathered first reports 0.
    if (o->IsAttached()) {
      const CubObjBase_CL* top = o->GetRootParent();
      std::ptrdiff_t at = -1;
      // The search looks at the whole vector for each attached part and keeps the last match; an
      // object found in several lists is named by its latest place.
      for (std::size_t i = 0; i < objects.size(); ++i)
        if (top && objects[i].first == top) at = static_cast<std::ptrdiff_t>(i);
      out += ", \"root\": " + std::to_string(at);
    }
    out += "}";
  }
  // An empty scene gives "[]"; otherwise the closing bracket goes on its own line to match the
  // entries.
  return out + (out.size() > 1 ? "\n  ]" : "]");
}

// The player's machine, or nothing when there is none.
// The V19E1's own state: its rolling, gauges, orders and wingmen.
std::string V19e1Json(const CubPlayerV19e1_CL& v) {
  // Widening every field to one type lets the same short helper print them all, whatever their
  // integer width.
  auto n = [](long long value) { return std::to_string(value); };
  std::string slots;
  for (std::int32_t id : v.WingmanSlots) slots += (slots.empty() ? "" : ", ") + n(id);
  return "{\"speed_limit\": " + n(v.SpeedLimit) + ", \"velocity\": [" + n(v.VelocityX) + ", " +
         n(v.VelocityY) + ", " + n(v.VelocityZ) + "], \"skid_frames\": " + n(v.SkidFrames) +
         ", \"heavy_gun_heat\": " + n(v.HeavyGunHeat) +
         ", \"smoke_grenades\": " + n(v.SmokeGrenades) +
         ", \"grenade_delay\": " + n(v.GrenadeDelay) +
         ", \"order_key_held\": " + n(v.OrderKeyHeld) +
         ", \"wingman_order\": " + n(v.WingmanOrder) +
         ", \"formation_choice\": " + n(v.FormationChoice) + ", \"wingman_slots\": [" + slots +
         "], \"gunship_id\": " + n(v.GunshipId) + "}";
}

// There are three outcomes: an empty string without a player object, a short record for a player
// object that is no player machine, and the full record. Run takes the empty string as a sign to
// drop the "player" key.
std::string PlayerJson(CubSystemManager_CL& root) {
  CubObjBase_CL* object = root.ObjectManager.GetPlayer();
  std::string out = "{";
  // Puts a comma before each field except the first. The blocks appended by hand below begin with
  // their own comma, so at least one field must have been added before them.
  auto add = [&](const char* name, long long value) {
    if (out.size() > 1) out += ", ";
    out += "\"" + std::string(name) + "\": " + std::to_string(value);
  };
  // p is null both when there is no object and when the object is no player machine; the branch
  // below tells the two apart by looking at object again.
  const CubPlayer_CL* p = CubPlayerOf(object);
  if (!p) {
    // The plain stand-in player is no player machine: where it is, no more.
    if (!object) return "";
    add("type", object->GetTypeId());
    add("hp", object->HitPoints);
    add("x", object->Pose.x);
    add("y", object->Pose.y);
    add("z", object->Pose.z);
    return out + "}";
  }
  // The factory type: the placeholders stand apart from the machine kinds.
  long long type = p->GetMachineKind();
  // Dummy2 is tested before Dummy, so an object that passes both casts is reported as Dummy2. For
  // these two the type id replaces the machine kind.
  if (dynamic_cast<const CubPlayerDummy2_CL*>(p)) {
    type = CubPlayerDummy2_CL::kTypeId;
  } else if (dynamic_cast<const CubPlayerDummy_CL*>(p)) {
    type = CubPlayerDummy_CL::kTypeId;
  }
  add("type", type);
  add("hp", p->HitPoints);
  add("max_hp", p->MaxHitPoints);
  add("x", p->Pose.x);
  add("y", p->Pose.y);
  add("z", p->Pose.z);
  add("heading", p->Angles.heading);
  add("pitch", p->Angles.pitch);
  add("forward_speed", p->ForwardSpeed);
  add("slide_speed", p->SlideSpeed);
  add("vertical_speed", p->VerticalSpeed);
  add("on_ground", p->OnGround);
  add("in_jump", p->InJump);
  add("jump_charges", p->JumpCharges);
  add("weapon", p->Weapon);
  // The ammunition is nested under its own key, so it is written by hand; add can only write plain
  // integers.
  out += ", \"ammo\": {\"gun\": " + std::to_string(p->GunRounds) +
         ", \"rockets\": " + std::to_string(p->Rockets) +
         ", \"mg_heat\": " + std::to_string(p->MgHeat) +
         ", \"missiles\": " + std::to_string(p->Missiles) +
         ", \"flares\": " + std::to_string(p->Flares) +
         ", \"special\": " + std::to_string(p->SpecialAmmo) + "}";
  add("gear", p->Gear);
  add("turret_yaw", p->TurretYaw);
  add("flir", p->FlirOn);
  // The steer point as its place in the route.
  long long steer = -1;
  long long index = 0;
  // Walks the route from its head and counts from 0: the third waypoint gives 2. With no steer
  // point, or one that is not in the route list, the value stays -1.
  for (const CubWaypoint* w = p->RouteList; w; w = w->next, ++index)
    if (w == p->SteerPoint) steer = index;
  add("steer_point", steer);
  add("seeker_lock", p->SeekerLock);
  add("seeker_target", p->SeekerTargetId);
  add("radar_lock", p->RadarLockId);
  char zoom[32];
  // %.6g keeps up to six significant digits and drops trailing zeros, so 1.5 is written as 1.5,
  // where to_string would give 1.500000.
  std::snprintf(zoom, sizeof zoom, "%.6g", root.Camera.GetZoomRaw());
  out += ", \"zoom\": " + std::string(zoom);
  add("remote_view", p->RemoteViewId);
  add("pending_remote_view", p->PendingRemoteViewId);
  add("zoomed_in", p->ZoomedIn);
  // The message is gone from the screen once its frames have run out.
  std::string message;
  // strnlen stops at the end of the array, so a message that fills it without a terminator does
  // not read past it. With no frames left the text is reported as empty even though the buffer may
  // still hold the old message.
  if (p->ViewMessageFrames != 0)
    message.assign(p->ViewMessage, strnlen(p->ViewMessage, sizeof p->ViewMessage));
  out += ", \"view_message\": \"" + message + "\"";
  add("selected", p->CountSelectedUnits());
  add("hit_bearing", p->HitBearing);
  // The "machine" object is written only for the types tested from here on; other machines have no
  // such key. Its fields differ with the type, so a reader of the JSON must look at "type" first.
  if (const auto* ah = dynamic_cast<const CubPlayerAh64d_CL*>(p)) {
    out += ", \"machine\": {\"collective\": " + std::to_string(ah->Collective) +
           ", \"velocity\": [" + std::to_string(ah->VelocityX) + ", " +
           std::to_string(ah->VelocityY) + ", " + std::to_string(ah->VelocityZ) +
           "], \"yaw_rate\": " + std::to_string(ah->YawRate) +
           ", \"body_roll\": " + std::to_string(ah->BodyRoll) +
           ", \"rotor_spin_down\": " + std::to_string(ah->RotorSpinDown) + "}";
  }
  if (auto* v = dynamic_cast<const CubPlayerV19e1_CL*>(p)) out += ", \"machine\": " + V19e1Json(*v);
  if (const auto* jagd = dynamic_cast<const CubPlayerJagdPanther_CL*>(p))
    out += ", \"machine\": {\"jump_lift\": " + std::to_string(jagd->JumpLift) + "}";
  if (const auto* vw1 = dynamic_cast<const CubPlayerVW1_CL*>(p)) {
    out += ", \"machine\": {\"boost_energy\": " + std::to_string(vw1->BoostEnergy) +
           ", \"maneuver_state\": " + std::to_string(vw1->ManeuverState) +
           ", \"cover_count\": " + std::to_string(vw1->CoverCount) +
           ", \"link_blocked\": " + std::to_string(vw1->RemoteViewBlocked) + "}";
  }
  if (const auto* ccv = dynamic_cast<const CubPlayerCcvType82_CL*>(p)) {
    // Reads exactly four values, so it may only be given arrays of at least that length.
    auto list = [](const std::int32_t* v) {
      return "[" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " +
             std::to_string(v[2]) + ", " + std::to_string(v[3]) + "]";
    };
    std::string marks = "[";
    // Every slot of the mark table is written, used or not, so the position in the JSON array is
    // the slot number.
    for (const CubCcvMapMark& m : ccv->MapMarks)
      marks += std::string(marks.size() > 1 ? ", " : "") + "{\"x\": " + std::to_string(m.x) +
               ", \"z\": " + std::to_string(m.z) + ", \"frame\": " + std::to_string(m.frame) +
               ", \"kind\": " + std::to_string(m.kind) + "}";
    out += ", \"machine\": {\"throttle\": " + std::to_string(ccv->Throttle) +
           ", \"steer_angle\": " + std::to_string(ccv->SteerAngle) +
           ", \"support_stock\": " + list(ccv->SupportStock) +
           ", \"support_cooldown\": " + list(ccv->SupportCooldown) +
           ", \"squad_order\": " + std::to_string(ccv->SquadOrder) +
           ", \"hold_fire\": " + std::to_string(ccv->HoldFire) + ", \"map_marks\": " + marks +
           "]}";
  }
  return out + "}";
}

// The computer-driven Type-12s alive, in the unit list's order.
std::string WingmenJson(CubSystemManager_CL& root) {
  std::string out = "[";
  for (CubUnitListNode* node = root.ObjectManager.Units.first; node; node = node->next) {
    auto* w = dynamic_cast<CubKervZuzi12Wingman_CL*>(node->object);
    // A unit marked as removed can still be in the list, so it has to be filtered here, as in the
    // walker passes below.
    if (!w || w->IsRemoved()) continue;
    if (out.size() > 1) out += ",";
    out += "\n    {\"id\": " + std::to_string(w->ObjectId) +
           ", \"type\": " + std::to_string(w->GetTypeId()) +
           ", \"hp\": " + std::to_string(w->HitPoints) +
           ", \"x\": " + std::to_string(w->Pose.x) + ", \"y\": " + std::to_string(w->Pose.y) +
           ", \"z\": " + std::to_string(w->Pose.z) +
           ", \"move_state\": " + std::to_string(w->MoveState) +
           ", \"arrival_reported\": " + std::to_string(w->ArrivalReported) +
           ", \"contact_reported\": " + std::to_string(w->ContactReported) +
           ", \"rockets\": " + std::to_string(w->Rockets) +
           ", \"missiles\": " + std::to_string(w->Missiles) +
           ", \"flares\": " + std::to_string(w->FlareCount) +
           ", \"speed_bonus\": " + std::to_string(w->SpeedBonus) + "}";
  }
  return out + (out.size() > 1 ? "\n  ]" : "]");
}

// The humanoid walkers alive: their movement, gun, dying, posture and
// countermeasures.
std::string WalkersJson(CubSystemManager_CL& root) {
  // Three passes over the same unit list fill one array: the walkers that share the common fields,
  // then the JagdPanthers, then the four-legged bodies. The entries are therefore grouped by pass
  // and not in unit list order, and the fields differ between groups.
  std::string out = "[";
  auto field = [](const char* name, std::int64_t v) {
    return std::string(", \"") + name + "\": " + std::to_string(v);
  };
  for (CubUnitListNode* node = root.ObjectManager.Units.first; node; node = node->next) {
    auto* w = dynamic_cast<CubGameObject_CL*>(node->object);
    if (!w || w->IsRemoved()) continue;
    // own collects the fields of the concrete type; they are added after the fields that all
    // entries of this pass share.
    std::string own;
    // The first cast that succeeds decides the fields. If one type in this chain derives from
    // another, the derived one must stand earlier or it would be reported as its base.
    if (auto* m = dynamic_cast<CubKervM16_CL*>(w)) {
      own = field("turn_follow", m->TurnFollow) + field("lean", m->LeanCounter) +
            field("smoke_pairs", m->SmokeChargePairs) + field("flares", m->FlareCount) +
            field("flare_sequence", m->FlareSequence);
    } else if (auto* t = dynamic_cast<CubKervType9_CL*>(w)) {
      own = field("turn_follow", t->TurnFollow) + field("lean", t->LeanCounter) +
            field("smoke_pairs", t->SmokeChargePairs) + field("speed_bonus", t->SpeedBonus);
    } else if (auto* p = dynamic_cast<CubPanther_CL*>(w)) {
      own = field("turn_follow", p->TurnFollow) + field("lean", p->LeanCounter) +
            field("smoke_pairs", p->SmokeChargePairs) + field("flares", p->FlareCount) +
            field("flare_sequence", p->FlareSequence) + field("missiles", p->MissileCount) +
            field("missile_wait", p->MissileWait);
    } else if (auto* v = dynamic_cast<CubValiant_CL*>(w)) {
      own = field("heavy_gun", v->HeavyGunFlag);
    } else if (dynamic_cast<CubKervBmx_CL*>(w)) {
      own = field("state_flags", w->AbilityBits);
    } else if (auto* a = dynamic_cast<CubKervAutruche_CL*>(w)) {
      own = field("missiles", a->MissileCount) + field("missile_reload", a->MissileReload) +
            field("muzzle_toggle", a->MuzzleToggle);
    } else if (auto* t13 = dynamic_cast<CubKervType13_CL*>(w)) {
      own = field("speed_bonus", t13->SpeedBonus) + field("missiles", t13->MissilesLeft) +
            field("missile_wait", t13->MissileCountdown) + field("gun_spin", t13->GunSpinRate);
    } else if (auto* k = dynamic_cast<CubKervKorat_CL*>(w)) {
      own = field("speed_bonus", k->SpeedBonus) + field("missiles", k->MissilesLeft);
    } else if (auto* v19 = dynamic_cast<CubV19e1Body_CL*>(w)) {
      own = field("size", v19->SizeVariant) + field("roller", v19->RollerFeetFlag) +
            field("missiles", v19->MissilesLeft) + field("missile_reload", v19->MissileReload) +
            field("smoke_charges", v19->SmokeCharges) + field("speed_bonus", v19->SpeedBonus);
    } else if (auto* sc = dynamic_cast<CubSpiderCrubBody_CL*>(w)) {
      own = field("route_bonus", sc->RouteSpeedBonus);
    } else {
      // Units of a type not named above are left out entirely, so a new walker type needs its own
      // branch here to show up.
      continue;
    }
    if (out.size() > 1) out += ",";
    out += "\n    {\"id\": " + std::to_string(w->ObjectId) + field("type", w->GetTypeId()) +
           field("move_state", w->MoveState) + field("forward_speed", w->ForwardSpeed) +
           field("fire_delay", w->FireDelay) + field("dying", w->DyingCountdown) + own + "}";
  }
  // The comma test uses the same out string as the first pass, so the array stays well formed
  // whichever passes find something.
  for (CubUnitListNode* node = root.ObjectManager.Units.first; node; node = node->next) {
    auto* w = dynamic_cast<CubJagdPanther_CL*>(node->object);
    if (!w || w->IsRemoved()) continue;
    if (out.size() > 1) out += ",";
    out += "\n    {\"id\": " + std::to_string(w->ObjectId) +
           ", \"type\": " + std::to_string(w->GetTypeId()) +
           ", \"hp\": " + std::to_string(w->HitPoints) +
           ", \"variant\": " + std::to_string(w->VariantFlag) +
           ", \"move_state\": " + std::to_string(w->MoveState) +
           ", \"forward_speed\": " + std::to_string(w->ForwardSpeed) +
           ", \"vertical_speed\": " + std::to_string(w->VerticalSpeed) +
           ", \"fire_delay\": " + std::to_string(w->FireDelay) +
           ", \"dying\": " + std::to_string(w->DyingCountdown) +
           ", \"flares\": " + std::to_string(w->DecoyCount) +
           ", \"rockets\": " + std::to_string(w->RocketCount) +
           ", \"burner_level\": " + std::to_string(w->BurnerLevel()) + "}";
  }
  // The four-legged bodies, with their parts: joint path, type and distance
  // from the body.
  for (CubUnitListNode* node = root.ObjectManager.Units.first; node; node = node->next) {
    auto* w = dynamic_cast<CubGameObject_CL*>(node->object);
    if (!w || w->IsRemoved()) continue;
    std::string own;
    // A roll body and an elephant body add their own fields. The last branch lets a plain tiger
    // body through with no extra fields; any other unit is skipped.
    if (auto* r = dynamic_cast<CubKervTigerBodyRoll_CL*>(w)) {
      own = ", \"smoke_charges\": " + std::to_string(r->SmokeCharges);
    } else if (auto* e = dynamic_cast<CubKervElephantBody_CL*>(w)) {
      own = ", \"missiles\": " + std::to_string(e->MissilesLeft) +
            ", \"missile_reload\": " + std::to_string(e->MissileReload);
    } else if (!dynamic_cast<CubKervTigerBody_CL*>(w)) {
      continue;
    }
    std::string parts;
    if (CubJointManager_CL* joints = w->GetJointManager()) {
      // These paths are probed one by one. A joint that does not exist or carries no part is
      // skipped, so the parts array can be shorter than this list and each entry repeats its path.
      for (std::uint32_t path : {1u, 11u, 2u, 21u, 211u, 3u, 31u, 311u, 4u, 41u, 411u, 5u, 51u, 511u}) {
        const CubJointNode* n = joints->FindJoint(path);
        if (!n || !n->part) continue;
        // Straight-line distance between the part's position and the body's, cut to a whole
        // number: offsets 3, 4 and 12 give 13, while 1, 1 and 0 give 1.41 and are written as 1.
        const double dx = n->part->Pose.x - w->Pose.x, dy = n->part->Pose.y - w->Pose.y,
                     dz = n->part->Pose.z - w->Pose.z;
        parts += std::string(parts.empty() ? "" : ", ") + "[" + std::to_string(path) + ", " +
                 std::to_string(n->part->GetTypeId()) + ", " +
                 std::to_string(static_cast<long long>(std::sqrt(dx * dx + dy * dy + dz * dz))) +
                 "]";
      }
    }
    if (out.size() > 1) out += ",";
    out += "\n    {\"id\": " + std::to_string(w->ObjectId) +
           ", \"type\": " + std::to_string(w->GetTypeId()) +
           ", \"hp\": " + std::to_string(w->HitPoints) +
           ", \"move_state\": " + std::to_string(w->MoveState) +
           ", \"forward_speed\": " + std::to_string(w->ForwardSpeed) +
           ", \"lateral_speed\": " + std::to_string(w->LateralSpeed) +
           ", \"fire_delay\": " + std::to_string(w->FireDelay) +
           ", \"dying\": " + std::to_string(w->DyingCountdown) + own +
           ", \"parts\": [" + parts + "]}";
  }
  return out + (out.size() > 1 ? "\n  ]" : "]");
}

// The player's visible body, or nothing without one: where it stands, the
// motion the machine last gave it and its burners' glow.
std::string CompanionJson(CubSystemManager_CL& root) {
  // Returns an empty string when there is no player machine, or when the machine has no body to
  // show, and the key then disappears from the state.
  const CubPlayer_CL* p = CubPlayerOf(root.ObjectManager.GetPlayer());
  if (!p) return "";
  CubObjBase_CL* own = p->GetBodyModel();
  // The AH-64D's body is its own model, its Type-12 companion stays hidden.
  if (p->GetMachineKind() == CubPlayerAh64d_CL::kMachine) {
    // The AH-64D branch returns in every case, so a missing or different body model never falls
    // through to the companion below.
    const auto* b = dynamic_cast<const CubAh64dDummy_CL*>(own);
    if (!b) return "";
    return "{\"type\": " + std::to_string(CubAh64dDummy_CL::kTypeId) +
           ", \"x\": " + std::to_string(b->Pose.x) + ", \"y\": " + std::to_string(b->Pose.y) +
           ", \"z\": " + std::to_string(b->Pose.z) + ", \"hp\": " + std::to_string(b->HitPoints) +
           ", \"visible\": " + std::to_string(b->Visible) +
           ", \"rotor_speed\": " + std::to_string(b->GetRotorSpeed()) + "}";
  }
  // The other machines' own bodies stand where the Type-12 companion would;
  // the JagdPanther's body part keeps its burner level.
  CubObjBase_CL* c = own ? own : p->Companion;
  if (!c) return "";
  // Both stay 0 for a body without burners, so the keys are present in each record this branch
  // writes.
  long long level = 0, countdown = 0;
  if (CubJointManager_CL* joints = c->GetJointManager()) {
    // The burner is looked for on the part at joint 1. Without a joint manager, a joint there or a
    // part of one of the two known types, the zeros stand.
    const CubJointNode* node = joints->FindJoint(1);
    if (auto* body = node ? dynamic_cast<const CubKervZuzi12Body_CL*>(node->part) : nullptr) {
      level = body->BurnerLevel;
      countdown = body->BurnerCountdown;
    }
    // The JagdPanther's BurnerLevel is a structure that holds both the level and the countdown,
    // whereas the Type-12 body keeps them in two separate fields.
    if (auto* body = node ? dynamic_cast<const CubJagdPantherBody_CL*>(node->part) : nullptr) {
      level = body->BurnerLevel.level;
      countdown = body->BurnerLevel.countdown;
    }
  }
  return "{\"type\": " + std::to_string(c->GetTypeId()) + ", \"x\": " + std::to_string(c->Pose.x) +
         ", \"y\": " + std::to_string(c->Pose.y) + ", \"z\": " + std::to_string(c->Pose.z) +
         ", \"hp\": " + std::to_string(c->HitPoints) + ", \"motion\": " +
         std::to_string(p->BodyMotion) + ", \"burner_level\": " + std::to_string(level) +
         ", \"burner_countdown\": " + std::to_string(countdown) + "}";
}

// The player's progress: machine, colour, cleared missions, emblems won, unlocks.
// The settings screen: cursor, capture, the working key codes, the marked codes.
std::string SettingsJson(CubSystemManager_CL& root) {
  // Reads the settings object whatever the current scene is, so the key is in the state even while
  // the settings screen is closed.
  const CubSettings_CL& s = root.Director.Settings;
  std::string out = "{\"cursor\": " + std::to_string(s.Cursor) +
                    ", \"capturing\": " + std::to_string(s.Capturing) + ", \"keys\": [";
  for (int row = 0; row < CubSettings_CL::kRows; ++row)
    out += (row ? ", " : "") + std::to_string(s.KeyCodes[row]);
  out += "], \"duplicates\": [";
  bool first = true;
  // The mark table is indexed by key code, and only the codes with a mark are listed: marks at 32
  // and 65 give [32, 65].
  for (int code = 0; code < CubSettings_CL::kMarkCount; ++code) {
    if (!s.DuplicateMarks[code]) continue;
    out += (first ? "" : ", ") + std::to_string(code);
    first = false;
  }
  return out + "]}";
}

// The briefing: its page, clock and scroll, and every route arrow's head.
std::string BriefingJson(CubSystemManager_CL& root) {
  const CubBriefing_CL& b = root.Director.Briefing;
  std::string out = "{\"page\": " + std::to_string(b.MapPage) +
                    ", \"map_time\": " + std::to_string(b.MapTime) +
                    ", \"fade_out\": " + std::to_string(b.FadeOut) +
                    ", \"zoom_in\": " + std::to_string(b.ZoomIn) +
                    ", \"text_scroll\": " + std::to_string(b.TextScroll) +
                    ", \"text_scroll_limit\": " + std::to_string(b.TextScrollLimit) +
                    ", \"narration_offset\": " + std::to_string(b.NarrationOffset) +
                    ", \"follow_heading\": " + std::to_string(b.FollowHeading) + ", \"arrows\": [";
  bool first = true;
  // The arrows are ordinary scene objects and not members of the briefing, so they are picked out
  // of the main list by type. Their order is the list's order.
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
    const auto* arrow = dynamic_cast<const CubBriefingArrow_CL*>(n->object);
    if (!arrow) continue;
    out += std::string(first ? "" : ", ") + "{\"kind\": " + std::to_string(arrow->Kind) +
           ", \"head\": [" + std::to_string(arrow->Head.x) + ", " + std::to_string(arrow->Head.z) +
           "], \"bearing\": " + std::to_string(arrow->Bearing) + "}";
    first = false;
  }
  return out + "]}";
}

// The cockpit start-up scene, from its first load on.
std::string BootJson(CubSystemManager_CL& root) {
  const CubBoot_CL& b = root.Director.Boot;
  // The scene has no root until it has been loaded for the first time. After that the key stays
  // for as long as Root is set, whatever scene is current.
  if (!b.Root) return "";
  // Works on any range whose elements to_string accepts; the callers below wrap loose fields and
  // raw pointers in vectors to use it.
  auto list = [](const auto& values) {
    std::string out = "[";
    bool first = true;
    for (const auto& v : values) {
      out += (first ? "" : ", ") + std::to_string(v);
      first = false;
    }
    return out + "]";
  };
  std::vector<int> switches(std::begin(b.Switches), std::end(b.Switches));
  int parts = 0;
  // Counts the parts that have an object at this moment, not the slots of the table.
  for (const CubBootPart& p : b.Parts) parts += p.object ? 1 : 0;
  char zoom[32];
  std::snprintf(zoom, sizeof zoom, "%.2f", b.Zoom);
  std::string mfd = "[";
  // The two displays keep their frame counters in separate fields but their pages and records in
  // arrays, hence the choice on m. Only the first four fields of a record are written.
  for (int m = 0; m < 2; ++m) {
    const std::int32_t* f = b.MfdPageRecords[m].field;
    mfd += std::string(m ? ", " : "") + "{\"frames\": " +
           std::to_string(m == 0 ? b.Mfd1Frames : b.Mfd2Frames) +
           ", \"page\": " + std::to_string(b.MfdPage[m]) + ", \"record\": " +
           list(std::vector<std::int32_t>(f, f + 4)) + "}";
  }
  mfd += "]";
  // completion_frame is the one value here that can be null: 0xFFFFFFFF stands for "not completed"
  // and is not printed as a number. The hint flag and the quick start medal come from outside the
  // boot scene.
  return "{\"frame\": " + std::to_string(b.Frame) + ", \"step\": " + std::to_string(b.Step) +
         ", \"power\": " + std::to_string(b.PowerLevel) +
         ", \"lighting\": " + std::to_string(b.Lighting) + ", \"switches\": " + list(switches) +
         ", \"apu_timer\": " + std::to_string(b.ApuTimer) + ", \"eng_timers\": " +
         list(std::vector<std::int32_t>{b.Eng1Timer, b.Eng2Timer}) + ", \"gauges\": " +
         list(std::vector<std::int32_t>{b.OilPress, b.Eng1Rpm, b.Eng2Rpm, b.Fuel, b.Flow}) +
         ", \"parts\": " + std::to_string(parts) + ", \"picked\": " +
         std::to_string(b.PickedPart) + ", \"zoom\": " + zoom +
         ", \"master_caution\": " + std::to_string(b.MasterCaution) +
         ", \"clocks\": {\"powered\": " + std::to_string(b.PoweredFrames) +
         ", \"rwr\": " + std::to_string(b.RwrFrames) +
         ", \"monitor\": " + std::to_string(b.MonitorFrames) +
         ", \"hud\": " + std::to_string(b.HudFrames) + "}, \"mfd\": " + mfd +
         ", \"dts\": " + std::to_string(b.DtsState) +
         ", \"seeker_flags\": " + std::to_string(b.SeekerFlags) +
         ", \"master_arm\": " + std::to_string(b.MasterArm) +
         ", \"active_station\": " + std::to_string(b.ActiveStation) +
         ", \"end_countdown\": " + std::to_string(b.EndCountdown) + ", \"completion_frame\": " +
         (b.CompletionFrame == 0xFFFFFFFFu ? std::string("null")
                                           : std::to_string(b.CompletionFrame)) +
         ", \"hint_on\": " + std::to_string(root.HintOn) + ", \"quick_start\": " +
         std::to_string(root.Director.MedalStats[CubMedalStat::QuickStartUp]) + "}";
}

std::string ProgressJson(CubSystemManager_CL& root) {
  const CubGameDirector_CL& d = root.Director;
  std::string out = "{\"kind\": " + std::to_string(d.MachineKind) +
                    ", \"colour\": " + std::to_string(d.MachineColour) + ", \"cleared\": [";
  bool first = true;
  // Mission m is bit m - 1 of the mask: a mask of binary 101 gives [1, 3].
  for (int mission = 1; mission <= 14; ++mission) {
    if (!(d.SelectMission.ClearedMask & (1u << (mission - 1)))) continue;
    out += (first ? "" : ", ") + std::to_string(mission);
    first = false;
  }
  out += "], \"emblems\": [";
  first = true;
  for (int kind = 0; kind < CubSystemManager_CL::kMachineKinds; ++kind) {
    for (int i = 0; i < CubSystemManager_CL::kEmblemsPerKind; ++i) {
      const CubEmblemRecord& r = root.EmblemTable[kind][i];
      // The table has room for every possible emblem, so records with neither a count nor a value
      // are left out to keep the list short.
      if (r.count == 0 && r.value == 0) continue;
      // Each kind's row holds 44 records per mission, one mission after another. Index 100 is 100
      // / 44 + 1 = mission 3 and 100 % 44 = record 12; missions count from 1, records from 0.
      out += std::string(first ? "" : ", ") + "{\"kind\": " + std::to_string(kind) +
             ", \"mission\": " + std::to_string(i / 44 + 1) +
             ", \"record\": " + std::to_string(i % 44) + ", \"count\": " +
             std::to_string(r.count) + ", \"value\": " + std::to_string(r.value) + "}";
      first = false;
    }
  }
  return out + "], \"unlocks\": " + std::to_string(d.UnlockFlags) + "}";
}

// The mission select while it is the scene: its entries, cursor, text and globe.
std::string SelectMissionJson(CubSystemManager_CL& root) {
  // The scene objects outlive their scenes, so the state is checked first; otherwise old values
  // would be reported while another scene runs. The result, score, ending and private missions
  // functions start with the same test.
  if (root.Director.GetState() != CubSceneState::MissionSelect) return "";
  const CubSelectMission_CL& s = root.Director.SelectMission;
  std::string out = "{\"entries\": [";
  for (int i = 0; i < s.EntryCount; ++i) out += (i ? ", " : "") + std::to_string(s.Entries[i]);
  out += "], \"cursor\": " + std::to_string(s.Cursor) +
         ", \"mission\": " + std::to_string(s.CurrentMission()) +
         ", \"text_scroll\": " + std::to_string(s.TextScroll) +
         ", \"scroll_limit\": " + std::to_string(s.ScrollLimit);
  // The globe is a separate scene object and may be absent, in which case the key is left out. The
  // angles are written in the order pitch, heading, roll.
  if (const CubEarth_CL* globe = s.FindGlobe()) {
    const CubAngles a = globe->GetAngles();
    out += ", \"globe\": {\"angles\": [" + std::to_string(a.pitch) + ", " +
           std::to_string(a.heading) + ", " + std::to_string(a.roll) +
           "], \"popup\": " + std::to_string(globe->PopupCounter) + "}";
  }
  return out + "}";
}

// The result page while it is the scene: the figures as it shows them.
std::string ResultJson(CubSystemManager_CL& root) {
  if (root.Director.GetState() != CubSceneState::Result) return "";
  const CubResult_CL& r = root.Director.Result;
  // The time is always text: a valid time of 3 minutes, 7 seconds and 5 hundredths gives
  // "03:07:05", an invalid one dashes in the same layout.
  char time[16];
  if (r.TimeValid)
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", r.Minutes, r.Seconds, r.Hundredths);
  else
    std::snprintf(time, sizeof time, "--:--:--");
  // The ranks are worked out here by the scene's own methods. The score rank uses the total shown
  // on the page, but the time rank uses the director's play time and not the three figures shown.
  return "{\"mission\": " + std::to_string(r.Mission) + ", \"time\": \"" + time +
         "\", \"battle\": " + std::to_string(r.BattlePoints) +
         ", \"penalty\": " + std::to_string(r.DamagePenalty) +
         ", \"special\": " + std::to_string(r.SpecialPoints) +
         ", \"total\": " + std::to_string(r.TotalPoints) +
         ", \"cleared\": " + std::to_string(r.Cleared) +
         ", \"new_record\": " + std::to_string(r.NewRecord) +
         ", \"record_rank\": " + std::to_string(r.RecordRank) +
         ", \"score_rank\": " + std::to_string(r.GetScoreRank(r.TotalPoints, r.Mission)) +
         ", \"time_rank\": " +
         std::to_string(r.GetTimeRank(static_cast<std::uint32_t>(root.Director.PlayTime), r.Mission)) +
         ", \"replay_saved\": " + std::to_string(r.ReplaySaved) +
         ", \"unlock_notice\": " + std::to_string(r.UnlockNotice) + "}";
}

// The score records while they are the scene.
std::string ScoreJson(CubSystemManager_CL& root) {
  if (root.Director.GetState() != CubSceneState::ScoreRecords) return "";
  const CubScore_CL& s = root.Director.Score;
  return "{\"page\": " + std::to_string(s.Page) +
         ", \"shown_mission\": " + std::to_string(s.ShownMission) +
         ", \"new_rank\": " + std::to_string(s.NewRank) +
         ", \"scroll\": " + std::to_string(s.Scroll) +
         ", \"mission_count\": " + std::to_string(s.MissionsWithRecords) +
         ", \"mission_cursor\": " + std::to_string(s.MissionCursor) +
         ", \"emblem_cursor\": " + std::to_string(s.EmblemCursor) + "}";
}

// The open command menu and its open child, or null.
std::string SubMenuJson(const CubSubMenu_CL* menu) {
  // Calls itself for the open child, so nested menus become nested objects. A null menu ends the
  // recursion and also serves the HUD when no menu is open.
  if (!menu) return "null";
  std::string out = "{\"left\": " + std::to_string(menu->Left) +
                    ", \"top\": " + std::to_string(menu->Top) +
                    ", \"width\": " + std::to_string(menu->Width) +
                    ", \"height\": " + std::to_string(menu->Height) +
                    ", \"hover\": " + std::to_string(menu->Hover) + ", \"rows\": [";
  const CubSubMenu_CL* child = nullptr;
  bool first = true;
  for (const CubSubMenuItem& item : menu->Items) {
    // The child is looked for before the present test, so an item that is not shown can still
    // supply it. The first item with a child wins.
    if (!child && item.child) child = item.child;
    if (!item.present) continue;
    out += first ? "" : ", ";
    out += "{\"text\": " + JsonString(item.text ? item.text : "") +
           ", \"enabled\": " + std::to_string(item.enabled) + "}";
    first = false;
  }
  return out + "], \"child\": " + SubMenuJson(child) + "}";
}

// What the mission HUD showed in its last frame.
std::string HudJson(CubSystemManager_CL& root) {
  const CubGameGui_CL& g = root.Director.GameGui;
  std::string out = "{\"visible\": " + std::to_string(g.Visible);
  out += std::string(", \"view\": \"") + (g.LastRemoteView ? "remote" : "own") + "\"";
  out += ", \"reticle\": \"" + g.LastReticle + "\"";
  out += ", \"flashes\": [";
  bool first = true;
  // A negative slot means that the entry holds no flash.
  for (std::int32_t slot : g.LastFlashSlots) {
    if (slot < 0) continue;
    out += (first ? "" : ", ") + std::to_string(slot);
    first = false;
  }
  out += "], \"pictures\": [";
  first = true;
  for (int slot = 0; slot < CubGameGui_CL::kPictureSlots; ++slot) {
    if (!g.IsPictureVisible(slot)) continue;
    out += (first ? "" : ", ") + std::to_string(slot);
    first = false;
  }
  std::string caption;
  // Empty caption lines are dropped and the others joined with newlines, so a line's place in the
  // text need not be its index in CaptionLines. JsonString turns the newlines into escapes.
  for (const std::string& line : g.CaptionLines) {
    if (line.empty()) continue;
    if (!caption.empty()) caption += "\n";
    caption += line;
  }
  out += "], \"caption\": " + JsonString(caption);
  out += ", \"timer\": " + std::to_string(g.CaptionTimer);
  out += ", \"damage_frame\": " + std::to_string(g.LastDamageFrame);
  out += ", \"contacts\": " + std::to_string(g.LastContacts);
  char zoom[32];
  std::snprintf(zoom, sizeof zoom, "%.6g", g.MapZoom);
  out += ", \"map\": {\"shown\": " + std::to_string(g.TacticalMapShown) +
         ", \"zoom\": " + zoom + ", \"pan_x\": " + std::to_string(g.MapPanX) +
         ", \"pan_y\": " + std::to_string(g.MapPanY) +
         ", \"rotation\": " + std::to_string(g.MapRotation) + "}";
  out += ", \"submenu\": " + SubMenuJson(g.OpenMenu);
  // -1 means that no machine HUD exists.
  out += ", \"machine\": " + std::to_string(g.PlayerHud ? g.PlayerHud->GetMachineKind() : -1);
  return out + ", \"gun_impact_range\": " + std::to_string(g.GunImpactRange) + "}";
}

// The ending's timeline while scene 7 runs.
std::string EndingJson(CubSystemManager_CL& root) {
  if (root.Director.GetState() != CubSceneState::Ending) return "";
  const CubEnding_CL& e = root.Director.Ending;
  // The credit set is a single character; the zero after it makes a C string for JsonString.
  const char set[2] = {e.CreditSet(), 0};
  return "{\"frame\": " + std::to_string(e.FrameCount) +
         ", \"telop_index\": " + std::to_string(e.TelopIndex) +
         ", \"telop_pause\": " + std::to_string(e.TelopPause) +
         ", \"telop_frame\": " + std::to_string(e.TelopFrame) +
         ", \"telop_duration\": " + std::to_string(e.TelopDuration) +
         ", \"telop_height\": " + std::to_string(e.TelopHeight) +
         ", \"roll_y\": " + std::to_string(e.RollY) +
         ", \"credit_set\": " + JsonString(set) +
         ", \"credit_pictures\": " + std::to_string(e.CreditPictureCount()) + "}";
}

// The private missions scene while scene 90 runs.
std::string PrivateMissionsJson(CubSystemManager_CL& root) {
  if (root.Director.GetState() != CubSceneState::MissionEditor) return "";
  const CubMissionEditor_CL& m = root.Director.MissionEditor;
  std::string out = "{\"frame\": " + std::to_string(m.FrameCounter) +
                    ", \"page\": " + std::to_string(m.Page) +
                    ", \"mode\": " + std::to_string(m.Mode) +
                    ", \"selection\": " + std::to_string(m.Selection) + ", \"files\": [";
  for (std::size_t i = 0; i < m.ListedFiles.size(); ++i)
    out += (i ? ", " : "") + JsonString(m.ListedFiles[i]);
  out += "], \"record\": ";
  // The record is written as one flat array: Value1, the Bytes, Byte5, Byte6, then Value2. A
  // reader has to go by position. Without a record the value is null.
  if (const CubPrivateMissionRecord* r = m.Record.get()) {
    out += "[" + std::to_string(r->Value1);
    for (std::uint8_t b : r->Bytes) out += ", " + std::to_string(b);
    out += ", " + std::to_string(r->Byte5) + ", " + std::to_string(r->Byte6) + ", " + std::to_string(r->Value2) + "]";
  } else {
    out += "null";
  }
  return out + "}";
}

// The last outcome a judge decided; it outlives the judge's removal.
int g_last_outcome = 0;

// Types 40200 to 40213 and 40299 count as judges. MissionJson uses this on type ids, so judges
// that are not CubStageJudge01 are found too.
bool IsJudgeType(std::int32_t type) { return (type >= 40200 && type <= 40213) || type == 40299; }

std::string MissionJson(CubSystemManager_CL& root) {
  const CubGameDirector_CL& d = root.Director;
  CubObjBase_CL* judge = nullptr;
  std::int32_t target = 0;
  // Takes the first judge and the first target, types 41000 to 41018, in list order, and passes
  // over objects already marked for removal.
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
    const std::int32_t type = n->object->GetTypeId();
    if (!judge && IsJudgeType(type) && !n->object->RemoveFlag) judge = n->object;
    if (!target && type >= 41000 && type <= 41018 && !n->object->RemoveFlag) target = type;
  }
  int phase = 0;
  int wave = -1;
  if (judge) {
    // For a judge without phases of its own the age stands in: 1 while it is younger than 2, then
    // 2. Phase 0 means there is no judge, and a CubStageJudge01 replaces the value with its real
    // phase.
    phase = judge->Age < 2 ? 1 : 2;
    if (auto* j = dynamic_cast<CubStageJudge01_CL*>(judge)) {
      phase = j->GetPhase();
      // Only a decided outcome is stored, so the last decision stays in the report once the judge
      // is gone. As this happens while the state is collected, a run without a summary never
      // updates it.
      if (j->Outcome != 0) g_last_outcome = j->Outcome;
      wave = j->WaveNumber();
    }
  }
  // Reduces the outcome to three values: 0 undecided, 1 cleared, 2 for every other outcome.
  const int result = g_last_outcome == 0 ? 0 : g_last_outcome == CubStageOutcome::Cleared ? 1 : 2;
  auto num = [](const char* key, long long v) { return std::string(", \"") + key + "\": " + std::to_string(v); };
  std::string out = "{\"number\": " + std::to_string(d.MissionNumber);
  out += num("kind", d.MachineKind);
  out += num("judge", judge ? judge->GetTypeId() : 0);
  out += num("state", phase);
  out += num("outcome", g_last_outcome);
  out += num("result", result);
  out += num("score", d.ClearBonus);
  // The subtraction is done in unsigned 32-bit arithmetic: counter 100 gives 69, while a counter
  // below 31 wraps, so 10 gives 4294967275.
  out += num("time", static_cast<std::uint32_t>(root.FrameCounter) - 31u);
  out += num("play_time", d.PlayTime);
  out += num("time_limit", d.TimeLimit);
  out += num("cleared", d.MissionCleared);
  out += num("enemies", d.EnemyAliveCount);
  out += num("friends", d.FriendlyAliveCount);
  out += num("jh7_losses", d.EventFlagA);
  out += num("skill", d.SkillLevel);
  out += num("wave", wave);
  out += num("target", target);
  out += num("train_escaped", d.EventFlagB);
  out += num("ccv_present", root.ObjectManager.CommandVehicleFlag);
  return out + "}";
}

}  // namespace

// Radius of the sphere around the object's origin that holds its whole bounding box, rounded up to
// a whole number. It measures from the origin and not from the box centre, so a box far to one
// side gives a large radius.
std::int64_t BoundingRadius(CubObjBase_CL* o) {
  const CubBoundingBox b = o->GetBoundingBox();
  // The farther end of an axis decides: a span from -30 to 10 reaches 30.
  auto reach = [](std::int64_t lo, std::int64_t hi) { return std::max(std::abs(lo), std::abs(hi)); };
  // One operand is widened before the addition, so that the far edge is computed in 64 bits and
  // not in the box's own field type.
  const std::int64_t x = reach(b.xMin, std::int64_t{b.xMin} + b.sizeX);
  // On this axis the box runs from yBottom - height up to yBottom, so the size is subtracted here
  // and not added as on the other two.
  const std::int64_t y = reach(std::int64_t{b.yBottom} - b.height, b.yBottom);
  const std::int64_t z = reach(b.zMin, std::int64_t{b.zMin} + b.sizeZ);
  // Boxes scaled to the ends of the script range would overflow the exact sum.
  const double rough = static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z;
  // A signed 64-bit integer ends near 9.22e18. Above this limit the result is the truncated
  // floating-point root, which is not corrected to an exact value.
  if (rough >= 9.0e18) return static_cast<std::int64_t>(std::sqrt(rough));
  const std::int64_t square = x * x + y * y + z * z;
  // The double root can be off by rounding, so the two loops settle on the smallest r with r * r
  // >= square. Corners at 1, 1, 1 give square 3, start at 1 and end at 2; square 25 stays at 5.
  auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(square)));
  while (r * r < square) ++r;
  while (r > 0 && (r - 1) * (r - 1) >= square) --r;
  return r;
}

// The replay browser of scene 12, with the row texts the list shows.
// What the online client shows as modal: null, or its kind and lines.
static std::string OnlineModalJson(const CubVLSimInetControl_CL& c) {
  // An empty kind is how the client says that no modal is open; any lines left over are then
  // ignored.
  if (c.ModalKind.empty()) return "null";
  std::string lines;
  for (const std::string& line : c.ModalLines) lines += (lines.empty() ? "" : ", ") + JsonString(line);
  return "{\"kind\": " + JsonString(c.ModalKind) + ", \"lines\": [" + lines + "]}";
}

static std::string ReplayBrowserJson(const CubReplay_CL& p) {
  auto n = [](auto v) { return std::to_string(v); };
  std::string rows;
  std::uint32_t i = 0, shown = 0;
  // i counts list entries and shown counts rows written. Entries above LocalTop are passed over,
  // and the walk stops after 11 rows: with LocalTop 5 it writes entries 5 to 15, or fewer when the
  // list ends.
  for (const CubLocalReplayEntry* e = p.LocalList; e && shown < 11; e = e->next, ++i) {
    if (i < p.LocalTop) continue;
    // List mode 1 shows the upload text, which also depends on whether the replay was uploaded;
    // other modes show the plain local text.
    const std::string text = p.ListMode == 1 ? CubReplay_CL::UploadRowText(e->name, e->uploaded)
                                             : CubReplay_CL::LocalRowText(e->name);
    rows += (shown++ ? ", " : "") + JsonString(text);
  }
  std::string submenu = "null";
  if (p.SubmenuOpen) {
    std::string enabled;
    // Asks about each item number from 0 to 50 and lists those that are enabled. This happens only
    // while the submenu is open; otherwise "submenu" is null.
    for (int item = 0; item < 51; ++item)
      if (p.SubmenuItemEnabled(item)) enabled += (enabled.empty() ? "" : ", ") + n(item);
    submenu = "{\"cursor\": " + n(p.SubmenuCursor) + ", \"top\": " + n(p.SubmenuTop) +
              ", \"enabled\": [" + enabled + "]}";
  }
  std::string server_rows;
  std::uint32_t k = 0;
  // The server list is followed from the first visible entry for at most 10 rows. The user name is
  // a fixed array, so strnlen keeps the read inside it when it has no terminator.
  for (const CubServerReplayEntry* e = p.FirstVisibleEntry; e && k < 10; e = e->Next, ++k)
    server_rows += (k ? ", " : "") + std::string("{\"row\": ") + n(e->Row) +
                   ", \"replay_id\": " + n(e->ReplayId) + ", \"user\": " +
                   JsonString(std::string(e->UserName, strnlen(e->UserName, sizeof e->UserName))) +
                   "}";
  return "{\"list_mode\": " + n(p.ListMode) + ", \"countdown\": " + n(p.StartCountdown) +
         ", \"continuous\": " + n(p.ContinuousPlayback) + ", \"confirm\": " +
         n(p.DeleteConfirm) + ", \"local\": {\"count\": " + n(p.LocalCount) +
         ", \"cursor\": " + n(p.LocalCursor) + ", \"top\": " + n(p.LocalTop) +
         ", \"rows\": [" + rows + "]}, \"submenu\": " + submenu +
         ", \"server\": {\"offset\": " + n(p.PageOffset) + ", \"page_count\": " +
         n(p.PageCount) + ", \"total\": " + n(p.TotalCount) + ", \"page\": " +
         n(p.PageNumber) + ", \"first_visible\": " + n(p.FirstVisibleIndex) +
         ", \"selected\": " + n(p.SelectedIndex) + ", \"rows\": [" + server_rows +
         "], \"sort\": " + JsonString(p.SortText) + ", \"ascending\": " +
         n(p.SortAscending) + ", \"filter\": " + JsonString(p.FilterText) +
         ", \"tag\": " + JsonString(p.TagText) + ", \"stale\": " + n(p.ServerListStale) +
         "}}";
}

// Builds the table once and hands out a reference to that one copy, so a change made by a caller
// holds for all later runs in the process. Run calls every function at each pump up to its limit,
// so a function should be quick and must not change the game.
StateFields& ExtraStateFields() {
  static StateFields fields = {
      {"frame_counter", [](CubSystemManager_CL& r) { return std::to_string(r.FrameCounter); }},
      {"scene_state", [](CubSystemManager_CL& r) { return std::to_string(r.Director.GetState()); }},
      {"logic_version", [](CubSystemManager_CL& r) { return std::to_string(r.LogicVersion); }},
      {"flash_countdown",
       [](CubSystemManager_CL& r) { return std::to_string(r.ObjectManager.FlashCountdown); }},
      {"statistics",
       [](CubSystemManager_CL& r) {
         // Some JSON names differ from the medal they read: dive_kills is TopAttackKills,
         // blast_kills is SupportAttackKills and hot_lz is SupplyHeliKeptWaiting.
         const std::uint8_t* m = r.Director.MedalStats;
         return "{\"missed_shot\": " + std::to_string(m[CubMedalStat::MissedShot]) +
                ", \"dive_kills\": " + std::to_string(m[CubMedalStat::TopAttackKills]) +
                ", \"blast_kills\": " + std::to_string(m[CubMedalStat::SupportAttackKills]) +
                ", \"resupplied\": " + std::to_string(m[CubMedalStat::Resupplied]) +
                ", \"hot_lz\": " + std::to_string(m[CubMedalStat::SupplyHeliKeptWaiting]) + "}";
       }},
      {"objects", ObjectsJson},
      {"player", PlayerJson},
      {"companion", CompanionJson},
      {"wingmen", WingmenJson},
      {"walkers", WalkersJson},
      {"progress", ProgressJson},
      {"select_mission", SelectMissionJson},
      {"result", ResultJson},
      {"score", ScoreJson},
      {"hud", HudJson},
      {"mission", MissionJson},
      {"settings", SettingsJson},
      {"briefing", BriefingJson},
      {"ending", EndingJson},
      {"private_missions", PrivateMissionsJson},
      {"boot", BootJson},
      {"replay",
       [](CubSystemManager_CL& r) {
         // The replay object is always there, so this key never drops out; the mode tells whether
         // anything is being recorded or played.
         const CubReplay_CL& p = r.Replay;
         return std::string("{\"mode\": \"") + p.ModeName() +
                "\", \"frame\": " + std::to_string(p.PlayedFrames()) +
                ", \"file\": " + JsonString(p.FileName) +
                ", \"written\": " + JsonString(p.LastWritten) +
                ", \"mismatch\": " + std::to_string(p.CheckMismatch) +
                ", \"camera_mode\": " + std::to_string(p.CameraMode) +
                ", \"browser\": " + ReplayBrowserJson(p) + "}";
       }},
      {"online",
       [](CubSystemManager_CL& r) {
         // Never the server key, the token or the phrase.
         if (!r.InetControl) return std::string();
         const CubVLSimInetControl_CL& o = *r.InetControl;
         return "{\"startup_pending\": " + std::to_string(o.StartupPending) +
                ", \"user_name\": " + JsonString(o.UserName) +
                ", \"user_id\": " + std::to_string(o.UserId) +
                ", \"latest_version\": " + std::to_string(o.LatestVersion) +
                ", \"last_seen_version\": " + std::to_string(o.LastSeenVersion) +
                ", \"message\": " + JsonString(o.Message) +
                ", \"base_url\": " + JsonString(o.BaseUrl) +
                ", \"signed_in\": " + (o.SignedIn ? "true" : "false") +
                ", \"error\": {\"kind\": " + std::to_string(o.LastErrorKind) +
                ", \"text\": " + JsonString(o.LastErrorText) + "}" +
                ", \"modal\": " + OnlineModalJson(o) + "}";
       }},
      {"scenario",
       [](CubSystemManager_CL& r) {
         const CubSenarioExecutant_CL& e = r.Director.Executant;
         return "{\"number\": " + std::to_string(e.Number) +
                ", \"frame\": " + std::to_string(e.GetFrameCount()) + "}";
       }},
  };
  return fields;
}

// Shorthand for the usual case of starting directly in a mission. All options not set here keep
// their defaults.
RunOptions MissionRun(const std::string& data_dir, int mission, int kind, int frames) {
  RunOptions o;
  o.data_dir = data_dir;
  o.enter_state = CubSceneState::Mission;
  o.mission = mission;
  o.kind = kind;
  o.frames = frames;
  return o;
}

// Plays one game from start to end and returns what it left behind. Exit status 2 means that the
// options were refused before the kit was touched, 1 that the game failed or ended through a fatal
// report, and 0 that it ended normally.
RunResult Run(const RunOptions& options) {
  RunResult result;
  // The outcome is a global that survives a run, so it has to be cleared or the next run would
  // report the previous mission's result.
  g_last_outcome = 0;
  int date[6];
  if (!ParseDate(options.date, date)) {
    result.error = "bad date '" + options.date + "' (YYYY-MM-DDTHH:MM:SS)";
    result.exit_status = 2;
    return result;
  }
  std::error_code ec;
  // The overload with an error code turns an unreadable path into "no such folder" and not into an
  // exception.
  if (!fs::is_directory(options.data_dir, ec)) {
    result.error = "no such folder: " + options.data_dir;
    result.exit_status = 2;
    return result;
  }
  std::vector<Shot> shots = options.shots;
  // Picture paths are made absolute while the caller's working directory still holds; after the
  // change below a relative path would end up inside the data folder.
  for (Shot& s : shots) s.png_path = fs::absolute(s.png_path).string();
  std::vector<bool> shot_done(shots.size(), false);

  // The game opens its files relative to the working directory. The guard puts the old directory
  // back on every way out.
  ScopedCwd cwd(options.data_dir);
  // The reset goes first so that the settings after it start from a clean kit and nothing of an
  // earlier run remains.
  kit::test::Reset();
  kit::test::SetHeadless(true);
  kit::test::UseVirtualClock(0);
  kit::test::SetVirtualDate(date[0], date[1], date[2], date[3], date[4], date[5]);
  kit::test::EnableCallLog(options.log_calls, options.log_categories);
  // Clears the report of an earlier run, so that a fatal result below can only belong to this one.
  CubLastFatalReport() = {};

  // Pump p starts pass p; the frame shown after pass N is the one presented
  // when pump N + 1 begins.
  kit::test::SetPumpHook([&](int pump) {
    // The picture of pass N is taken at pump N + 1, and shot_done keeps it from being taken twice.
    // This comes before anything else in the hook, while that frame is still the presented one.
    for (size_t i = 0; i < shots.size(); ++i) {
      if (!shot_done[i] && shots[i].pass == pump - 1) {
        kit::test::SavePresentedFrame(shots[i].png_path);
        shot_done[i] = true;
      }
    }
    // After pass N the game is only being closed: what it does then (a dialog
    // answering Cancel, and so on) is not part of the run's state or log.
    const bool past_limit = options.frames > 0 && pump > options.frames + 1;
    if (past_limit) kit::test::EnableCallLog(false);
    if (CubSystemManager_CL* root = past_limit ? nullptr : CurrentRoot()) {
      // The scene is switched at the first pump, before the first pass and before the state is
      // read. Mission and kind are set before SetState, so that they are in place when the scene
      // is entered.
      if (pump == 1 && options.enter_state >= 0) {
        root->Director.MissionNumber = static_cast<std::uint8_t>(options.mission);
        root->Director.MachineKind = static_cast<std::uint8_t>(options.kind);
        root->Director.SetState(options.enter_state);
      }
      // Each pump overwrites the values of the one before, so the result holds the last state
      // seen. An empty value erases the key, which keeps a scene that has ended from leaving old
      // figures in the report.
      if (options.summary)
        for (const auto& [name, field] : ExtraStateFields()) {
          std::string value = field(*root);
          if (value.empty())
            result.state.erase(name);
          else
            result.state[name] = std::move(value);
        }
    }
    // Closing is requested once the wanted number of passes is done. The return keeps input and
    // on_pass from running for a pass that is not part of the run.
    if (options.frames > 0 && pump > options.frames) {
      kit::test::RequestClose();
      return;
    }
    // Events are applied after the state is read, so their effect first shows in the state of the
    // next pump. Events of the same pass are applied in list order.
    for (const InputEvent& e : options.input)
      if (e.pass == pump) Apply(e);
    if (options.on_pass) options.on_pass(pump);
  });

  // The hook holds references to this frame: drop it however the run ends.
  // A run ended by closing its window leaves no close behind, or whatever
  // runs next in this process (another run, a request of the online service)
  // would find the game quitting.
  struct HookGuard {
    ~HookGuard() {
      kit::test::SetPumpHook(nullptr);
      kit::test::ClearCloseRequest();
    }
  } hook_guard;
  try {
    // The real entry point is called, so start-up and shutdown run as in the game itself. Any
    // status other than 0 is reported as 1, which keeps 2 free for refused options.
    int status = WinMain(nullptr, nullptr, nullptr, 0);
    result.exit_status = status == 0 ? 0 : 1;
  } catch (const CubProcessEnded&) {
    // The caller's handler stopped the ending of a fatal report: the run ends
    // as the process would, and the report says why.
    result.exit_status = 1;
    result.fatal = CubLastFatalReport();
  }
  // A pump marks the start of a pass, so the last one counted began a pass that was not finished.
  // The lower bound covers a run that ended before its first pump.
  result.passes = std::max(0, kit::test::PumpCount() - 1);
  // A run that ends on its own may still owe the picture of its last pass.
  for (size_t i = 0; i < shots.size(); ++i) {
    if (shot_done[i]) continue;
    // Only the last pass can still be taken here, as its frame is the one presented now. A shot
    // for a pass that the run never reached is listed as missing.
    if (shots[i].pass == result.passes && result.passes > 0) {
      kit::test::SavePresentedFrame(shots[i].png_path);
    } else {
      result.shots_missing.push_back(shots[i].png_path);
    }
  }
  result.missing_files = kit::test::MissingFiles();
  return result;
}

// Returns the text as a quoted JSON string. Converting to UTF-8 comes before escaping because the
// second byte of a CP932 character can be 0x5C, the backslash; in UTF-8 all bytes of such
// characters are 0x80 or above, so the escapes below cannot split one.
std::string JsonString(const std::string& cp932_text) {
  std::string utf8 = kit::Cp932ToUtf8(cp932_text);
  std::string out = "\"";
  // The unsigned type matters: as signed char the UTF-8 bytes from 0x80 up would be negative and
  // would fall under the control character test.
  for (unsigned char ch : utf8) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (ch < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", ch);
          out += buf;
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  return out + "\"";
}

// The values in result.state are JSON already and go in as they are; only names and plain text are
// quoted. The "fatal" key exists only when the run ended through a fatal report.
std::string StateJson(const RunResult& result) {
  std::string out = "{\n  \"passes\": " + std::to_string(result.passes) + ",\n";
  out += "  \"missing_files\": [";
  for (size_t i = 0; i < result.missing_files.size(); ++i)
    out += (i ? ", " : "") + JsonString(result.missing_files[i]);
  out += "]";
  for (const auto& [name, value] : result.state) out += ",\n  " + JsonString(name) + ": " + value;
  if (result.fatal)
    out += ",\n  \"fatal\": {\"source\": " + JsonString(result.fatal->source) +
           ", \"line\": " + std::to_string(result.fatal->line) +
           ", \"message\": " + JsonString(result.fatal->message) + "}";
  return out + "\n}\n";
}

// Writes one line for each sound call in the kit's log: the pass, the name and the arguments if
// there are any. The log is filled only when the run was started with log_calls, so otherwise the
// result is empty.
std::string SoundLog() {
  std::string out;
  for (const kit::test::CallEntry& e : kit::test::CallLog()) {
    if (!kit::test::IsSoundCall(e.name)) continue;
    out += std::to_string(e.pass) + " " + e.name;
    if (!e.args.empty()) out += " " + e.args;
    out += "\n";
  }
  return out;
}

// For tests that need the kit but not the whole game. The headless setting must come before
// DxLib_Init, which would otherwise open a real window; it returns 0 on success.
bool StartHeadlessKit() {
  kit::test::Reset();
  kit::test::SetHeadless(true);
  kit::test::UseVirtualClock(0);
  return DxLib_Init() == 0;
}

std::string GameFolder() { return TORVAX_GAME_DIR; }

namespace {

// The game never writes under Res, so its 100-odd MB of pictures and sounds
// are linked rather than copied into each test's folder (a copy where links
// are refused); everything else is copied.
void CopyGameFolder(const fs::path& from, const fs::path& to) {
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    const fs::path target = to / e.path().filename();
    if (e.path().filename() != "Res") {
      // The recursive option copies folders with their contents and plain files alike, so no
      // distinction is needed here.
      fs::copy(e.path(), target, fs::copy_options::recursive);
      continue;
    }
    for (const fs::directory_entry& r : fs::recursive_directory_iterator(e.path())) {
      // The path relative to Res is rebuilt under the new folder, so Res/a/b.png ends up as
      // a/b.png below target.
      const fs::path t = target / fs::relative(r.path(), e.path());
      if (r.is_directory()) {
        fs::create_directories(t);
        continue;
      }
      // create_directories does nothing for a folder that exists, so this works whatever order the
      // iterator delivers files and folders in.
      fs::create_directories(t.parent_path());
      std::error_code ec;
      // A hard link cannot cross file systems, for one; the error code form reports that without
      // throwing and the file is copied instead.
      fs::create_hard_link(r.path(), t, ec);
      if (ec) fs::copy_file(r.path(), t);
    }
    // Makes sure that the folder exists even when the source folder is empty and the loop above
    // never ran.
    fs::create_directories(target);
  }
}

}  // namespace

TempGameDir::TempGameDir(bool copy_game) {
  std::string tmpl = (fs::temp_directory_path() / "torvax-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs a writable buffer with a
  // terminator of its own.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  // Without a folder no test could go on, and a constructor has no return value, so the process
  // stops here with the system's message.
  if (!mkdtemp(buf.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  path_ = buf.data();
  // When the game folder does not exist the new folder just stays empty, with no error.
  if (copy_game && fs::is_directory(GameFolder())) CopyGameFolder(GameFolder(), path_);
}

// A cheaper folder than a full copy: the two scenario folders are real copies, so changes there
// stay in the temporary folder, and everything else is a symbolic link. Writing through such a
// link reaches the game folder itself.
LinkedGameDir::LinkedGameDir() {
  for (const auto& e : fs::directory_iterator(GameFolder())) {
    const fs::path to = fs::path(dir_.path()) / e.path().filename();
    if (e.path().filename() == "senario" || e.path().filename() == "obj_senario")
      fs::copy(e.path(), to, fs::copy_options::recursive);
    else
      fs::create_directory_symlink(e.path(), to);
  }
}

// Removing the tree deletes links and not what they point to, so the game folder keeps its files.
// Errors are ignored because a destructor must not throw.
TempGameDir::~TempGameDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// The bytes are written as they are, without any text conversion, and missing parent folders are
// created first. An existing file is replaced as a whole.
void TempGameDir::WriteFile(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  // The pictures and sounds may be links to the build's own files: a new file
  // replaces the link instead of writing through it.
  std::error_code ec;
  fs::remove(p, ec);
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The old directory is noted before the change. If dir cannot be entered the constructor throws;
// the destructor then does not run, and the working directory is unchanged. The setting belongs to
// the whole process, so other threads see it too.
ScopedCwd::ScopedCwd(const std::string& dir) : previous_(fs::current_path().string()) {
  fs::current_path(dir);
}

// Nested guards restore in reverse order of creation. The error code form keeps the destructor
// from throwing when the old directory has gone in the meantime.
ScopedCwd::~ScopedCwd() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

}  // namespace harness
