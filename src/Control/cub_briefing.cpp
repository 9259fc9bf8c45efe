/*
 * Turns released keys into a scene change; decide wins when both bits are set.
 */
#include "Control/cub_briefing.h"

#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"

void CubBriefing_CL::OnKeysReleased(std::uint32_t word) {
  if (!Root) return;
  CubGameDirector_CL& d = Root->Director;
  if (word & CubInputBits::Decide) {
    d.SetState(CubSceneState::Mission);
  } else if (word & CubInputBits::Cancel) {
    // Saved before the scene change, then used to select the same mission again.
    const std::int32_t mission = d.MissionNumber;
    d.SetState(CubSceneState::MissionSelect);
    d.SelectMission.SelectMission(mission);
  }
}
