#include "Object/Concreate/player/cub_player_dummy.h"

#include "Control/Hud/cub_game_gui_player.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"

CubPlayerDummy_CL::~CubPlayerDummy_CL() {
  if (System) System->Director.GameGui.ReleasePlayerHudOf(ObjectId);
}

void CubPlayerDummy_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubPlayer_CL::Init3d(system, pose, angles, texture_table);
  PreviousPosition[0] = Pose.x;
  PreviousPosition[1] = Pose.y;
  PreviousPosition[2] = Pose.z;
  HudCategory = 2;
  auto* hud = new CubGameGuiPlayer_CL;
  hud->Init(System);
  hud->OwnerId = ObjectId;
  System->Director.GameGui.SetPlayerHud(hud, this);
}

void CubPlayerDummy_CL::Update() {
  // Once only: a placeholder already on its way out (updated again before the
  // manager deletes it) must not bring a second machine.
  if (InputEnabled && !IsRemoved()) {
    // The scene handed over: the real machine takes this one's place and speed.
    RemoveWithCompanion();
    const std::int32_t kind = System->Director.MachineKind;
    const std::int32_t type = kind == 0 ? 0 : 90000 + kind - 1;
    CubObjBase_CL* machine = System->ObjectFactory.CreateObject(type, Pose, Angles, 0);
    if (CubPlayer_CL* player = CubPlayerOf(machine)) {
      player->ForwardSpeed =
          -Hypot2D(Pose.x - PreviousPosition[0], Pose.z - PreviousPosition[2]);
    }
  }
  CubGameObject_CL::Update();
  // Its Type-12 body goes where the scenario takes it.
  if (!IsRemoved()) PlaceCompanion();
  PreviousPosition[0] = Pose.x;
  PreviousPosition[1] = Pose.y;
  PreviousPosition[2] = Pose.z;
}
