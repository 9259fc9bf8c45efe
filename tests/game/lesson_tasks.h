// Does each tutorial lesson's task for the machine, as a player would but
// directly, so that the lessons follow each other in the real game.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target10.h"
#include "Object/Concreate/player/cub_player.h"

namespace lesson_tasks {

inline std::vector<CubObjBase_CL*> OfType(CubSystemManager_CL& root, std::int32_t type) {
  std::vector<CubObjBase_CL*> out;
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
    if (!n->object->IsRemoved() && n->object->GetTypeId() == type) out.push_back(n->object);
  return out;
}

inline CubObjBase_CL* First(CubSystemManager_CL& root, std::int32_t type) {
  const auto all = OfType(root, type);
  return all.empty() ? nullptr : all.front();
}

// A shot of the given type, fired by nobody, that hits `target` and goes.
inline void HitWith(CubSystemManager_CL& root, CubObjBase_CL* target, std::int32_t shot_type) {
  CubObjBase_CL* shot = root.ObjectFactory.CreateObject(shot_type, target->GetPose(), CubAngles{}, 0);
  ASSERT_NE(shot, nullptr) << shot_type;
  target->TakeDamage(10, shot);
  shot->Remove();
}

// Does the task of whatever lesson target stands in the field this pass.
struct Tasks {
  bool lifted = false;
};
inline void DoTheTask(CubSystemManager_CL& root, Tasks& done) {
  CubPlayer_CL* player = CubPlayerOf(root.ObjectManager.GetPlayer());
  if (!player) return;
  CubGameGui_CL& gui = root.Director.GameGui;

  // Steer point node 5 once the route has one (a stay node that holds).
  for (CubWaypoint* w = player->RouteList; w; w = w->next)
    if (w->sequence == 5) player->SteerPoint = w;

  // 01: keep the circling target ahead of the machine.
  if (CubObjBase_CL* t = First(root, 41000)) {
    CubPose at = player->GetPose();
    at.y -= 1500;
    at.z += 8000;
    t->SetPosition(at);
  }
  // 02: walk onto the marker.
  if (CubObjBase_CL* t = First(root, 41001)) {
    CubPose at = player->GetPose();
    at.x = t->GetPose().x;
    at.z = t->GetPose().z;
    player->SetPosition(at);
  }
  // 03: a jump above 5000, once; the machine falls back by itself.
  if (First(root, 41002) && !done.lifted) {
    CubPose at = player->GetPose();
    at.y = -6000;
    player->SetPosition(at);
    done.lifted = true;
  }
  // 05, 15, 19: destroy the enemies.
  for (std::int32_t type : {41003, 41017})
    for (CubObjBase_CL* e : OfType(root, type))
      if (e->GetHitPoints() > 0) e->TakeDamage(1000, player);
  // 08: the helicopter's refill.
  if (First(root, 41007)) {
    player->Rockets = 120;
    player->GunRounds = 95;
    player->SetHitPoints(player->MaxHitPoints);
  }
  // 09: the truck far ahead, near the middle of the view, spotted and held
  // on the radar.
  if (CubObjBase_CL* t = First(root, 41008)) {
    CubPose at = player->GetPose();
    at.y = 0;
    at.z += 30000;
    t->SetPosition(at);
    t->LastSpottedFrame = static_cast<std::int32_t>(root.FrameCounter) + 1;
    player->Weapon = CubPlayer_CL::kWeaponRadar;
    player->RadarLockId = t->ObjectId;
  }
  // 10: look through the lesson wingman, then work the DLS map while its
  // help page stands.
  if (auto* t = dynamic_cast<CubSimTarget10_CL*>(First(root, 41009))) {
    if (t->Stage == 0) {
      if (t->WingmanId && player->RemoteViewId == 0 && player->RemoteViewDelay == 0) {
        // As the map click does: the view changes after a short delay.
        player->PendingRemoteViewId = t->WingmanId;
        player->RemoteViewDelay = 6;
      }
    } else if (gui.IsPictureVisible(22) && gui.TacticalMapShown) {
      gui.MapZoom += 0.5;
      gui.MapRotation += 1000;
      gui.MapPanX += 20;
      gui.TacticalMapShown = 0;
    }
  }
  // 11 to 13: the CCV's support shot, then guided missiles.
  if (CubObjBase_CL* t = First(root, 41010)) HitWith(root, t, 40011);
  if (CubObjBase_CL* t = First(root, 41011)) HitWith(root, t, 40010);
  if (CubObjBase_CL* t = First(root, 41012)) HitWith(root, t, 40010);
}

}  // namespace lesson_tasks
