#include "Control/cub_select_mission.h"

#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"

void CubSelectMission_CL::OnKeysReleased(std::uint32_t word) {
  if (!Root) return;
  if (word & CubInputBits::Cancel) {
    Root->Director.SetState(CubSceneState::Title);
  } else if (word & CubInputBits::Decide) {
    // The first entry: mission 0, the training ground.
    Root->Director.MissionNumber = 0;
    Root->Director.SetState(CubSceneState::Tutorial);
  }
}
