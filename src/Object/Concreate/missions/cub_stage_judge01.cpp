/*
 * Takes a mission from its start to its outcome scene. Update runs staged events and radio calls
 * at every age, but judges nothing before age 2. A test that holds calls Decide, which stores
 * Outcome and a frame count; the tests then stop and WindDown holds the machine until the count is
 * 0. OutcomeStep then starts the scenario picked by machine kind and outcome, and removes the
 * judge. Derived judges replace tests and hooks but share this state and order.
 */
#include "Object/Concreate/missions/cub_stage_judge01.h"

#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_ground.h"

namespace {

constexpr std::int32_t kAh64d = 90001;
constexpr std::int32_t kCcv = 90002;
constexpr std::int32_t kV19e1 = 90003;
constexpr std::int32_t kZo1 = 90004;

}  // namespace

std::int32_t CubStageJudge01_CL::BoundX(const CubGround_CL& ground, std::uint32_t k) {
  // k comes off the whole width, half of it on each side: 200 cells with k 30 give 170 * 3072 / 2
  // = 261120. A larger k therefore means a smaller area.
  return static_cast<std::int32_t>(((ground.MapWidth - k) * std::uint32_t{kCellSize}) / 2u);
}

std::int32_t CubStageJudge01_CL::BoundZ(const CubGround_CL& ground, std::uint32_t k) {
  return static_cast<std::int32_t>(((ground.MapHeight - k) * std::uint32_t{kCellSize}) / 2u);
}

bool CubStageJudge01_CL::Inside(const CubGround_CL& ground, std::int32_t x, std::int32_t z,
                                std::uint32_t k) {
  const std::int32_t bx = BoundX(ground, k);
  const std::int32_t bz = BoundZ(ground, k);
  return -bx <= x && x <= bx && -bz <= z && z <= bz;
}

// Cleared adds no offset, so an AH-64D gets 200 for a win and 202 when time runs out. A kind not
// listed, 0 included, falls to 100.
std::int32_t CubStageJudge01_CL::ScenarioBase(std::int32_t machine_kind) {
  if (machine_kind == kAh64d) return 200;
  if (machine_kind == kCcv || machine_kind == kV19e1) return 300;
  return 100;
}

std::int32_t CubStageJudge01_CL::ScenarioOffset(std::uint8_t outcome) {
  switch (outcome) {
    case CubStageOutcome::Destroyed: return 4;
    case CubStageOutcome::TimeOver: return 2;
    case CubStageOutcome::OutOfArea: return 3;
    case CubStageOutcome::CommandLost:
    case CubStageOutcome::ObjectiveLost: return 1;
    default: return 0;
  }
}

CubStageJudge01_CL::Phase CubStageJudge01_CL::GetPhase() const {
  if (Age < 2) return kStarting;
  return Outcome == CubStageOutcome::None ? kWatching : kWindingDown;
}

std::uint32_t CubStageJudge01_CL::MissionTime() const {
  // Frame 4531 is time 4500. Below 31 the subtraction wraps: frame 30 gives 4294967295, which
  // TimeRule would take as time up.
  return static_cast<std::uint32_t>(System->FrameCounter) - 31u;
}

CubObjBase_CL* CubStageJudge01_CL::Player() const { return System->ObjectManager.GetPlayer(); }

CubGround_CL* CubStageJudge01_CL::Ground() const { return System->ObjectManager.GetGround(); }

std::int32_t CubStageJudge01_CL::MachineKind(CubObjBase_CL* player) const {
  const CubPlayer_CL* machine = player ? CubPlayerOf(player) : nullptr;
  return machine ? machine->GetMachineKind() : 0;
}

void CubStageJudge01_CL::Update() {
  CubObjBase_CL* player = Player();
  CubGround_CL* ground = Ground();
  EventsFirst(player, ground);
  TimedCalls();
  if (Age >= 2) {
    if (player && ground && MachineKind(player) == kAh64d)
      InterceptorRule(player, ground, InterceptorThreshold(), InterceptorType(),
                      InterceptorAltitude());
    // Tested only while undecided, since another Decide would refill the wind-down count. A
    // decision reaches WindDown in the same frame.
    if (Outcome == CubStageOutcome::None && player && ground) RunOutcomeTests(player, ground);
    if (Outcome != CubStageOutcome::None) WindDown();
  }
  EventsLast();
  CubObjBillbord_CL::Update();
}

void CubStageJudge01_CL::TimedCalls() {
  if (Age == 15) System->SoundManager.QueueRadioMessage(14, 0, 0, 0);
}

void CubStageJudge01_CL::TimeRule(std::int32_t call_at, std::uint32_t end_at,
                                  std::uint8_t outcome, std::int32_t time_limit) {
  const std::uint32_t t = MissionTime();
  // Equality makes the call in a single frame, while the end below also holds in any later frame.
  if (call_at >= 0 && t == static_cast<std::uint32_t>(call_at))
    System->SoundManager.QueueRadioMessage(66, 0, 0, 0);
  if (t < end_at) return;
  if (outcome == CubStageOutcome::Cleared)
    ClearedBy(time_limit);
  else
    Decide(outcome);
}

void CubStageJudge01_CL::ClearedBy(std::int32_t time_limit) {
  Decide(CubStageOutcome::Cleared);
  RecordClear(time_limit);
}

void CubStageJudge01_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  // The tests do not exclude one another: Decide overwrites, so the last one that holds wins. A
  // machine destroyed in the frame in which the last enemy falls still ends as Cleared.
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  TimeRule(3600, kTimeUp, CubStageOutcome::TimeOver, kTimeLimit);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  if (CommandVehicleLost(player)) Decide(CubStageOutcome::CommandLost);
  if (AllEnemiesDown()) ClearedBy(kTimeLimit);
}

void CubStageJudge01_CL::InterceptorRule(CubObjBase_CL* player, CubGround_CL* ground,
                                         std::uint32_t threshold, std::int32_t type,
                                         std::int32_t y) {
  CubObjectManager_CL& objects = System->ObjectManager;
  const CubPose at = player->GetPose();
  // While an interceptor is out, its first waypoint is moved onto the player. Once it is gone the
  // count restarts from 0, so the next one needs a new spell of high flight.
  if (InterceptorId != 0) {
    CubObjBase_CL* interceptor = objects.FindById(InterceptorId);
    if (!interceptor) {
      InterceptorId = 0;
      AltitudeCount = 0;
    } else if (CubWaypoint* first = interceptor->RouteList) {
      first->x = at.x;
      first->y = at.y;
      first->z = at.z;
    }
    return;
  }
  // y falls as the machine climbs: over ground at 0, a y of -11500 gives 11499 and adds 2. Flying
  // lower takes nothing off the count. A threshold of 150 is passed after 51 frames at 3 a frame,
  // or 151 at 1.
  const std::int32_t height = ground->HeightAt(at.x, at.y, at.z) - 1 - at.y;
  if (height > 10000) {
    ++AltitudeCount;
    if (height > 11000) ++AltitudeCount;
    if (height > 12000) ++AltitudeCount;
  }
  if (AltitudeCount <= threshold || InterceptorsLeft == 0) return;
  CubPose corner;
  corner.x = 921600;
  corner.y = y;
  corner.z = 921600;
  // Each axis has its own draw, so all four corners are possible.
  if (GetRand(100) > 50) corner.x = -921600;
  if (GetRand(100) > 50) corner.z = -921600;
  CubAngles angles;
  angles.heading = GetRand(360) * 100;
  CubObjBase_CL* interceptor = System->ObjectFactory.CreateObject(type, corner, angles, 0);
  InterceptorId = interceptor->ObjectId;
  CubWaypoint homing;
  // Converts to the largest unsigned value. No position is given here; the branch above writes the
  // player's into the route on later calls.
  homing.timeout = static_cast<std::uint32_t>(-1);
  homing.radius = 560000;
  homing.kind = 2;
  homing.sequence = 99;
  interceptor->PushWaypoint(homing);
  --InterceptorsLeft;
}

void CubStageJudge01_CL::Decide(std::uint8_t outcome) {
  Outcome = outcome;
  WindDownFrames = kWindDown;
  System->SoundManager.StopSe(kAlarmNear);
  System->SoundManager.StopSe(kAlarmFar);
}

void CubStageJudge01_CL::RecordClear(std::int32_t time_limit) {
  CubGameDirector_CL& director = System->Director;
  director.SetClearBonus(1500);
  director.PlayTime = static_cast<std::int32_t>(MissionTime());
  director.TimeLimit = time_limit;
}

void CubStageJudge01_CL::SoundAlarms(const CubGround_CL& ground, std::int32_t x, std::int32_t z,
                                     std::uint32_t loud, std::uint32_t soft) {
  CubSoundManager_CL& sound = System->SoundManager;
  // A replay view holding the camera hears no alarm start.
  auto loop = [&](std::int32_t id) {
    if (System->Camera.IsLocked())
      sound.StopSe(id);
    else
      sound.PlayLoopSe(id, 0, 255, -1);
  };
  // loud must be the smaller number, as its bound lies further out. With 38 and 46 on 200 cells
  // the bounds are 248832 and 236544, so x = 250000 loops the near alarm and 240000 the far one.
  if (!Inside(ground, x, z, loud)) {
    sound.StopSe(kAlarmFar);
    loop(kAlarmNear);
  } else if (!Inside(ground, x, z, soft)) {
    sound.StopSe(kAlarmNear);
    loop(kAlarmFar);
  } else {
    sound.StopSe(kAlarmNear);
    sound.StopSe(kAlarmFar);
  }
}

bool CubStageJudge01_CL::LeftArea(CubObjBase_CL* player, CubGround_CL* ground) {
  const CubPose at = player->GetPose();
  // The alarms are not touched on this path; the caller's Decide stops them.
  if (!Inside(*ground, at.x, at.z, 30)) return true;
  SoundAlarms(*ground, at.x, at.z, 38, 46);
  return false;
}

bool CubStageJudge01_CL::CommandVehicleLost(CubObjBase_CL* player) const {
  // A player in the CCV does not lose this way, whatever the flag says.
  return System->ObjectManager.CommandVehicleFlag == 0 && MachineKind(player) != kCcv;
}

bool CubStageJudge01_CL::CommandOrTrainLost(CubObjBase_CL* player) const {
  return CommandVehicleLost(player) || System->Director.EventFlagB == 1;
}

bool CubStageJudge01_CL::AllEnemiesDown() const {
  // A count of 0 before frame 60 is not taken as a win.
  return System->FrameCounter >= 60 && System->Director.EnemyAliveCount == 0;
}

void CubStageJudge01_CL::WindDown() {
  CubObjBase_CL* player = Player();
  CubPlayer_CL* machine = player ? CubPlayerOf(player) : nullptr;
  if (WindDownFrames == 0) {
    OutcomeStep();
    return;
  }
  if (!machine) {
    // Nobody to hold: the count runs down by itself.
    --WindDownFrames;
    return;
  }
  if (machine->InJump == 1) machine->OnKeysPressed(kJumpBit);
  System->ObjectManager.SetFlir(machine->FlirOn);
  machine->Gear = CubPlayer_CL::kGearN;
  machine->RemoteViewId = 0;
  machine->SetInputEnabled(0);
  System->SoundManager.StopMusic();
  // An AH-64D counts down in the air too, while other machines must have landed. The count starts
  // in the frame of the decision, so a machine already settled gets its outcome step on the 23rd
  // call.
  if ((machine->InJump == 0 && machine->IsOnGround()) || MachineKind(player) == kAh64d)
    --WindDownFrames;
}

std::int32_t CubStageJudge01_CL::OutcomeSound(std::uint8_t outcome) const {
  switch (outcome) {
    case CubStageOutcome::Destroyed: return 106;
    case CubStageOutcome::TimeOver: return 107;
    case CubStageOutcome::OutOfArea: return 108;
    default: return -1;
  }
}

std::int32_t CubStageJudge01_CL::OutcomeScenario(std::int32_t machine_kind) const {
  return ScenarioBase(machine_kind) + ScenarioOffset(Outcome);
}

void CubStageJudge01_CL::OutcomeStep() {
  BeforeOutcomeStep();
  CubObjBase_CL* player = Player();
  CubPlayer_CL* machine = player ? CubPlayerOf(player) : nullptr;
  const std::int32_t kind = MachineKind(player);

  // The body seen from outside: the machine's own model, or the companion the
  // Type-12 and the ZO-1 wear; a machine without either skips its steps on it.
  CubObjBase_CL* body = machine ? machine->GetBodyModel() : nullptr;
  if (!body && machine && (kind == 0 || kind == kZo1)) body = machine->Companion;
  if (body) body->Age = 0;

  if (machine) {
    machine->ShowBody = 1;
    machine->MotionOff = 1;
    if (machine->RemoteViewId != 0) System->SoundManager.StopAll();
    machine->RemoteViewId = 0;
    machine->PendingRemoteViewId = 0;
    machine->RemoteViewDelay = 0;
    machine->SlideSpeed = 0;
    machine->ForwardSpeed = 0;
    machine->VerticalSpeed = 0;
  }
  System->ObjectManager.SetFlir(0);
  System->BuildColorTable();
  if (PlacesEye() && machine) System->Camera.FollowPlayer();
  if (machine) machine->Gear = CubPlayer_CL::kGearN;

  // A destroyed machine shows it on the body seen from outside. In every other outcome the player
  // gets the largest count, so hits during the scene can hardly bring it to 0.
  if (Outcome == CubStageOutcome::Destroyed) {
    if (body) body->SetHitPoints(0);
  } else if (player) {
    player->SetHitPoints(static_cast<std::uint32_t>(kKeepWhole));
  }
  System->Director.Executant.StartScenario(OutcomeScenario(kind));
  PlaceOutcomeCamera();

  CubPose eye;
  CubAngles view;
  // Read after PlaceOutcomeCamera, so a pose set by that hook is kept, but levelled and no longer
  // following.
  System->Camera.GetPose(&eye, &view);
  view.pitch = 0;
  System->Camera.SetPose(eye, view);
  System->Camera.SetFollow(0);

  CubSoundManager_CL& sound = System->SoundManager;
  for (std::int32_t id : {kAlarmNear, kAlarmFar, 13, 64, 0}) sound.StopSe(id);
  sound.ClearMessages();
  const std::int32_t outcome_sound = OutcomeSound(Outcome);
  // Played after the stops and ClearMessages so that they cannot cut it off; a negative number
  // means silence.
  if (outcome_sound >= 0) sound.PlaySe(outcome_sound, 0, 255, -1);

  CubGameGui_CL& gui = System->Director.GameGui;
  gui.ClearCaption();
  gui.ContactAlarmTimer = 450;
  gui.ContactReportTimer = 450;
  Remove();
}
