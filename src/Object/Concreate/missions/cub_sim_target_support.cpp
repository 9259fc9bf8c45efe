#include "Object/Concreate/missions/cub_sim_target_support.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"

namespace CubSimTargetSupport {

namespace {
constexpr std::int32_t kTransportType = 4;
constexpr std::int32_t kTransportScenario = 99997;
}  // namespace

CubPlayer_CL* Player(CubSystemManager_CL* system) {
  CubObjBase_CL* player = system->ObjectManager.GetPlayer();
  return player ? CubPlayerOf(player) : nullptr;
}

bool NoEnemyLeft(const CubSystemManager_CL* system) {
  return system->Director.EnemyAliveCount == 0;
}

bool SteerPointIsLessonNode(const CubPlayer_CL* player) {
  return player && player->SteerPoint && player->SteerPoint->sequence == kLessonNode;
}

void KeepSteerPointAlive(const CubSystemManager_CL* system, CubPlayer_CL* player) {
  const std::uint32_t soon = static_cast<std::uint32_t>(system->FrameCounter) + 15u;
  for (CubWaypoint* w = player->RouteList; w; w = w->next) {
    if (w->sequence != kLessonNode || w->timeout >= soon) continue;
    w->timeout = soon;
    return;
  }
}

bool CountDown(std::int32_t* countdown) {
  if (*countdown <= 0) return false;
  return --*countdown == 0;
}

bool CountDown(std::int32_t* countdown, bool start, std::int32_t length) {
  if (start && *countdown == 0) *countdown = length;
  return CountDown(countdown);
}

void StopPlayer(CubPlayer_CL* player) {
  if (!player) return;
  player->SlideSpeed = 0;
  player->VerticalSpeed = 0;
  player->ForwardSpeed = 0;
}

void FlirOff(CubPlayer_CL* player) {
  if (player) player->FlirOn = 0;
}

void ViewHome(CubSystemManager_CL* system, CubPlayer_CL* player) {
  if (!player || player->RemoteViewId == 0) return;
  player->RemoteViewId = 0;
  player->Gear = CubPlayer_CL::kGearN;
  system->ObjectManager.SetFlir(0);
  system->BuildColorTable();
}

// The mission clock starts again at 00:00. The route's due frames go back with
// it, so that each point stays as far ahead of the clock (or behind it) as it
// was: the stay node, held just ahead through a long lesson, would otherwise
// keep a due frame far beyond the restarted clock, and its ETA would read tens
// of minutes and thousands of seconds early for the rest of the course.
namespace {
void RestartClock(CubSystemManager_CL* system, CubPlayer_CL* player) {
  constexpr std::int32_t kClockStart = 31;
  const std::int64_t back = static_cast<std::int64_t>(system->FrameCounter) - kClockStart;
  system->FrameCounter = kClockStart;
  if (!player || back <= 0) return;
  for (CubWaypoint* w = player->RouteList; w; w = w->next)
    w->timeout = w->timeout > back ? static_cast<std::uint32_t>(w->timeout - back) : 0;
}
}  // namespace

void ApplyExtras(CubSystemManager_CL* system, const Extras& extras) {
  CubPlayer_CL* player = Player(system);
  if (extras.frameCounter31) RestartClock(system, player);
  if (extras.stopPlayer) StopPlayer(player);
  if (extras.flirOff) FlirOff(player);
  if (extras.viewHome) ViewHome(system, player);
}

void EndLesson(CubObjBase_CL* target, std::int32_t scenario, const Extras& extras) {
  CubSystemManager_CL* system = target->System;
  system->Director.Executant.StartScenario(scenario);
  target->Remove();
  system->SoundManager.StopAll();
  ApplyExtras(system, extras);
}

void NameTarget(CubObjBase_CL* target) {
  std::memset(target->Name, 0, sizeof target->Name);
  std::strncpy(target->Name, "TARGET", sizeof target->Name - 1);
}

void InstallObjectScenario(CubSystemManager_CL* system, CubObjBase_CL* object, std::int32_t number) {
  object->SetScenario(system->Director.Executant.LoadObjectScenario(number), 0);
}

void KeepTransportFlying(CubSystemManager_CL* system) {
  for (CubUnitListNode* n = system->ObjectManager.Units.first; n; n = n->next)
    if (n->object && n->object->GetTypeId() == kTransportType) return;
  CubPose at;
  at.y = -10000;
  at.z = -17000;
  CubObjBase_CL* transport =
      system->ObjectFactory.CreateObject(kTransportType, at, CubAngles{0, 9000, 0}, 0);
  if (transport) InstallObjectScenario(system, transport, kTransportScenario);
}

}  // namespace CubSimTargetSupport
