/*
 * Maps a type id to the entry that says how its object is built: class or assembly function,
 * scale, register list, group, and up to three hooks that adjust the object. The entries are
 * written as chains of small constexpr calls on Row, and Merged joins them with the terrain
 * entries into one sorted table. Find looks in the temporary entries first and then in that table,
 * and GroupFor works out the group from the entry's rule. The hooks get the creation and read
 * their settings from its entry, so the entry and object must be set before they run.
 */
#include "Control/cub_type_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "Control/cub_effect_presets.h"
#include "Control/cub_machine_assembly.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "Control/cub_terrain_creation.h"
#include "Object/Concreate/aircraft/cub_a10c.h"
#include "Object/Concreate/aircraft/cub_ac130.h"
#include "Object/Concreate/aircraft/cub_an225.h"
#include "Object/Concreate/aircraft/cub_bgm109.h"
#include "Object/Concreate/aircraft/cub_c17.h"
#include "Object/Concreate/aircraft/cub_c17_landing.h"
#include "Object/Concreate/aircraft/cub_c17_lalo.h"
#include "Object/Concreate/aircraft/cub_f15c.h"
#include "Object/Concreate/aircraft/cub_f15c_dog_fight.h"
#include "Object/Concreate/aircraft/cub_f2.h"
#include "Object/Concreate/aircraft/cub_f2_support.h"
#include "Object/Concreate/aircraft/cub_jh7.h"
#include "Object/Concreate/aircraft/cub_su25.h"
#include "Object/Concreate/aircraft/cub_mig21.h"
#include "Object/Concreate/briefing/cub_briefing_arrow.h"
#include "Object/Concreate/briefing/cub_briefing_map.h"
#include "Object/Concreate/cockpit/cub_cockpit.h"
#include "Object/Concreate/cockpit/cub_cockpit_button.h"
#include "Object/Concreate/cockpit/cub_cockpit_hsi.h"
#include "Object/Concreate/cockpit/cub_cockpit_indicater.h"
#include "Object/Concreate/cockpit/cub_cockpit_joystick.h"
#include "Object/Concreate/cockpit/cub_cockpit_main_display.h"
#include "Object/Concreate/cockpit/cub_cockpit_mfd.h"
#include "Object/Concreate/cockpit/cub_cockpit_mst_caution.h"
#include "Object/Concreate/cockpit/cub_cockpit_rwr.h"
#include "Object/Concreate/cockpit/cub_cockpit_toggle.h"
#include "Object/Concreate/cockpit/cub_cockpit_volume.h"
#include "Object/Concreate/cockpit/cub_cockpit_warning_display.h"
#include "Object/Concreate/cockpit/cub_cockpit_wheel.h"
#include "Object/Concreate/ch47j/cub_ch47j_body.h"
#include "Object/Concreate/ch47j/cub_ch47j_wing.h"
#include "Object/Concreate/helicopters/cub_ah64d_body.h"
#include "Object/Concreate/helicopters/cub_ah64d_gun.h"
#include "Object/Concreate/helicopters/cub_ah64d_radar.h"
#include "Object/Concreate/helicopters/cub_ah64d_tail_wing.h"
#include "Object/Concreate/helicopters/cub_ah64d_wing.h"
#include "Object/Concreate/helicopters/cub_ka50_body.h"
#include "Object/Concreate/helicopters/cub_ka50_gun.h"
#include "Object/Concreate/helicopters/cub_ka50_wing.h"
#include "Object/Concreate/missions/cub_sim_target01.h"
#include "Object/Concreate/missions/cub_sim_target02.h"
#include "Object/Concreate/missions/cub_sim_target03.h"
#include "Object/Concreate/missions/cub_sim_target04.h"
#include "Object/Concreate/missions/cub_sim_target05.h"
#include "Object/Concreate/missions/cub_sim_target06.h"
#include "Object/Concreate/missions/cub_sim_target07.h"
#include "Object/Concreate/missions/cub_sim_target08.h"
#include "Object/Concreate/missions/cub_sim_target09.h"
#include "Object/Concreate/missions/cub_sim_target10.h"
#include "Object/Concreate/missions/cub_sim_target11.h"
#include "Object/Concreate/missions/cub_sim_target12.h"
#include "Object/Concreate/missions/cub_sim_target13.h"
#include "Object/Concreate/missions/cub_sim_target14.h"
#include "Object/Concreate/missions/cub_sim_target15.h"
#include "Object/Concreate/missions/cub_sim_target16.h"
#include "Object/Concreate/missions/cub_sim_target17.h"
#include "Object/Concreate/missions/cub_sim_target18.h"
#include "Object/Concreate/missions/cub_sim_target19.h"
#include "Object/Concreate/missions/cub_stage_judge00.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/missions/cub_stage_judge02.h"
#include "Object/Concreate/missions/cub_stage_judge03.h"
#include "Object/Concreate/missions/cub_stage_judge04.h"
#include "Object/Concreate/missions/cub_stage_judge05.h"
#include "Object/Concreate/missions/cub_stage_judge06.h"
#include "Object/Concreate/missions/cub_stage_judge07.h"
#include "Object/Concreate/missions/cub_stage_judge08.h"
#include "Object/Concreate/missions/cub_stage_judge09.h"
#include "Object/Concreate/missions/cub_stage_judge10.h"
#include "Object/Concreate/missions/cub_stage_judge11.h"
#include "Object/Concreate/missions/cub_stage_judge12.h"
#include "Object/Concreate/missions/cub_stage_judge13.h"
#include "Object/Concreate/missions/cub_stage_judge14.h"
#include "Object/Concreate/effects/cub_brake_dirt.h"
#include "Object/Concreate/effects/cub_bullet_mark.h"
#include "Object/Concreate/effects/cub_cloud.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_common_panel.h"
#include "Object/Concreate/scenery/cub_airport_antenna.h"
#include "Object/Concreate/scenery/cub_airport_building.h"
#include "Object/Concreate/scenery/cub_airport_hanger.h"
#include "Object/Concreate/scenery/cub_airport_hanger_door.h"
#include "Object/Concreate/scenery/cub_airport_landing_light.h"
#include "Object/Concreate/scenery/cub_airport_landing_light_effect.h"
#include "Object/Concreate/scenery/cub_airport_light.h"
#include "Object/Concreate/scenery/cub_airport_radar.h"
#include "Object/Concreate/scenery/cub_airport_radar_body.h"
#include "Object/Concreate/scenery/cub_airport_tower.h"
#include "Object/Concreate/scenery/cub_big_windmill.h"
#include "Object/Concreate/scenery/cub_china_house.h"
#include "Object/Concreate/scenery/cub_container.h"
#include "Object/Concreate/scenery/cub_container_group.h"
#include "Object/Concreate/scenery/cub_gel.h"
#include "Object/Concreate/scenery/cub_general_house_wall01.h"
#include "Object/Concreate/scenery/cub_general_house_wall02.h"
#include "Object/Concreate/scenery/cub_house01.h"
#include "Object/Concreate/scenery/cub_house02.h"
#include "Object/Concreate/scenery/cub_house03.h"
#include "Object/Concreate/scenery/cub_japanese_building01.h"
#include "Object/Concreate/scenery/cub_japanese_house01.h"
#include "Object/Concreate/scenery/cub_japanese_house02.h"
#include "Object/Concreate/scenery/cub_japanese_house03.h"
#include "Object/Concreate/scenery/cub_japanese_house04.h"
#include "Object/Concreate/scenery/cub_japanese_house05.h"
#include "Object/Concreate/scenery/cub_japanese_house06.h"
#include "Object/Concreate/scenery/cub_japanese_house07.h"
#include "Object/Concreate/scenery/cub_japanese_house08.h"
#include "Object/Concreate/scenery/cub_kani_fes.h"
#include "Object/Concreate/scenery/cub_national_route.h"
#include "Object/Concreate/scenery/cub_general_tree.h"
#include "Object/Concreate/scenery/cub_radar_site.h"
#include "Object/Concreate/scenery/cub_windmill.h"
#include "Object/Concreate/scenery/cub_antenna.h"
#include "Object/Concreate/scenery/cub_earthwork01.h"
#include "Object/Concreate/scenery/cub_earthwork02.h"
#include "Object/Concreate/scenery/cub_electric_cable.h"
#include "Object/Concreate/scenery/cub_fence.h"
#include "Object/Concreate/scenery/cub_oil_pump.h"
#include "Object/Concreate/scenery/cub_power_line_tower.h"
#include "Object/Concreate/scenery/cub_power_line_tower2.h"
#include "Object/Concreate/scenery/cub_tent.h"
#include "Object/Concreate/scenery/cub_wire_mesh.h"
#include "Object/Concreate/effects/cub_darkness.h"
#include "Object/Concreate/effects/cub_dirt.h"
#include "Object/Concreate/effects/cub_dirt_splash.h"
#include "Object/Concreate/effects/cub_dirty_smoke.h"
#include "Object/Concreate/effects/cub_dummy_battery.h"
#include "Object/Concreate/effects/cub_dummy_bullet.h"
#include "Object/Concreate/effects/cub_expload01.h"
#include "Object/Concreate/effects/cub_expload02.h"
#include "Object/Concreate/effects/cub_expload03.h"
#include "Object/Concreate/effects/cub_expload_flash.h"
#include "Object/Concreate/effects/cub_expload_smoke_big.h"
#include "Object/Concreate/effects/cub_expload_smoke_small.h"
#include "Object/Concreate/effects/cub_fire01.h"
#include "Object/Concreate/effects/cub_fire02.h"
#include "Object/Concreate/effects/cub_fire_bullet_mg_flash.h"
#include "Object/Concreate/effects/cub_fire_bullet_mg_smoke.h"
#include "Object/Concreate/effects/cub_fire_bullet_smoke.h"
#include "Object/Concreate/effects/cub_fire_smoke.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/effects/cub_flare_smoke.h"
#include "Object/Concreate/effects/cub_fog.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/effects/cub_mark_smoke_effect.h"
#include "Object/Concreate/effects/cub_missile_smoke.h"
#include "Object/Concreate/effects/cub_muzzle_flash.h"
#include "Object/Concreate/effects/cub_noise.h"
#include "Object/Concreate/effects/cub_obj_debri.h"
#include "Object/Concreate/effects/cub_rain.h"
#include "Object/Concreate/effects/cub_sand_smoke.h"
#include "Object/Concreate/effects/cub_sand_smoke_source.h"
#include "Object/Concreate/effects/cub_search_light.h"
#include "Object/Concreate/effects/cub_shadow.h"
#include "Object/Concreate/effects/cub_shock_wave.h"
#include "Object/Concreate/effects/cub_smoke_curtain_effect.h"
#include "Object/Concreate/effects/cub_smoke_curtain_smoke.h"
#include "Object/Concreate/effects/cub_smoke_dispenser.h"
#include "Object/Concreate/effects/cub_smoke_splash.h"
#include "Object/Concreate/effects/cub_snow.h"
#include "Object/Concreate/effects/cub_snow_storm.h"
#include "Object/Concreate/effects/cub_spark.h"
#include "Object/Concreate/effects/cub_start_shell.h"
#include "Object/Concreate/effects/cub_storm.h"
#include "Object/Concreate/effects/cub_test_anim.h"
#include "Object/Concreate/effects/cub_trace_line.h"
#include "Object/Concreate/player/cub_kerv_zuzi12_wingman.h"
#include "Object/Concreate/tanks/cub_4w_truck.h"
#include "Object/Concreate/player/cub_ah64d_dummy.h"
#include "Object/Concreate/player/cub_player_ah64d.h"
#include "Object/Concreate/player/cub_ccv_type82_dummy.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/Concreate/player/cub_jagd_panther_dummy.h"
#include "Object/Concreate/player/cub_player_dummy.h"
#include "Object/Concreate/player/cub_player_dummy2.h"
#include "Object/Concreate/player/cub_player_dummy3.h"
#include "Object/Concreate/player/cub_player_jagd_panther.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/Concreate/player/cub_player_vw1.h"
#include "Object/Concreate/player/cub_v19e1_dummy.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_arm.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_arm_wp.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_body.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_burner.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_dummy_parts.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_foot.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_gun.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_leg1.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_leg2.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_waist.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_wing.h"
#include "Object/Concreate/tanks/cub_leopard2a5_body.h"
#include "Object/Concreate/tanks/cub_leopard2a5_gun.h"
#include "Object/Concreate/tanks/cub_leopard2a5_head.h"
#include "Object/Concreate/tanks/cub_m1a1_body.h"
#include "Object/Concreate/tanks/cub_m1a1_gun.h"
#include "Object/Concreate/tanks/cub_m1a1_head.h"
#include "Object/Concreate/tanks/cub_pzh2000_body.h"
#include "Object/Concreate/tanks/cub_pzh2000_gun.h"
#include "Object/Concreate/tanks/cub_pzh2000_head.h"
#include "Object/Concreate/tanks/cub_tank_type90_body.h"
#include "Object/Concreate/tanks/cub_tank_type90_gun.h"
#include "Object/Concreate/tanks/cub_tank_type90_head.h"
#include "Object/Concreate/tanks/cub_tank_type98_body.h"
#include "Object/Concreate/tanks/cub_tank_type98_gun.h"
#include "Object/Concreate/tanks/cub_tank_type98_head.h"
#include "Object/Concreate/uav/cub_uav_body.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_body.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_head.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_arm.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_hand.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_hand_wp.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_waist.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_leg1.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_leg2.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_foot.h"
#include "Object/Concreate/vehicles/cub_2k22_body.h"
#include "Object/Concreate/vehicles/cub_2k22_gun.h"
#include "Object/Concreate/vehicles/cub_2k22_head.h"
#include "Object/Concreate/vehicles/cub_2k22_rader.h"
#include "Object/Concreate/vehicles/cub_ccv_type82.h"
#include "Object/Concreate/vehicles/cub_dummy_mlrs.h"
#include "Object/Concreate/vehicles/cub_mlrs_body.h"
#include "Object/Concreate/vehicles/cub_mlrs_pod.h"
#include "Object/Concreate/vehicles/cub_mlrs_turret.h"
#include "Object/Concreate/vehicles/cub_radar_truck.h"
#include "Object/Concreate/vehicles/cub_radar_truck_radar.h"
#include "Object/Concreate/vehicles/cub_siberia_train01.h"
#include "Object/Concreate/vehicles/cub_siberia_train02.h"
#include "Object/Concreate/vehicles/cub_siberia_train03.h"
#include "Object/Concreate/walkers/panther/cub_panther.h"
#include "Object/Concreate/walkers/panther/cub_panther_body.h"
#include "Object/Concreate/walkers/panther/cub_panther_hand_kem.h"
#include "Object/Concreate/walkers/panther/cub_panther_hand_mg.h"
#include "Object/Concreate/walkers/panther/cub_panther_waist.h"
#include "Object/Concreate/walkers/panther/cub_panther_leg1.h"
#include "Object/Concreate/walkers/panther/cub_panther_leg2.h"
#include "Object/Concreate/walkers/panther/cub_panther_foot.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_body.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_head.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_arm.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_hand.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_hand_wp.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_waist.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_leg1.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_leg2.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_foot.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_arm.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_body.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_foot.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_gun.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_leg.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_waist.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_arm.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_arm_wp.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_body.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_foot.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_leg1.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_leg2.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_waist.h"
#include "Object/Concreate/walkers/valiant/cub_valiant.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_body.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_head.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_waist.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_arm_l.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_arm_r.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_leg1.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_leg2.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_foot.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_body.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_foot.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_leg1.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_leg2.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_waist.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_arm1.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_arm2.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_body.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_foot.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_gun.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_leg1.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_leg2.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_waist.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_arm.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_body.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_burner.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_foot.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_leg1.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_leg2.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_waist.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_wing.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_body.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_front_foot.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_front_leg1.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_front_leg2.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_gun.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_head.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_rear_foot.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_rear_leg1.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_rear_leg2.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body_roll.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_foot.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_foot_roll.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_gun.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_head.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_leg1.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_leg2.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_body.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_gun.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_head.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_leg1.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_leg2.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_radar.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_arm.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_body.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_foot.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_foot_roll.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_gun.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_kem.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_leg1.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_leg2.h"
#include "Object/Concreate/weapons/cub_aam_missile.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/Concreate/weapons/cub_bullet04.h"
#include "Object/Concreate/weapons/cub_bullet05.h"
#include "Object/Concreate/weapons/cub_bullet06.h"
#include "Object/Concreate/weapons/cub_bullet07.h"
#include "Object/Concreate/weapons/cub_bullet08.h"
#include "Object/Concreate/weapons/cub_bullet09.h"
#include "Object/Concreate/weapons/cub_bullet10.h"
#include "Object/Concreate/weapons/cub_bullet11.h"
#include "Object/Concreate/weapons/cub_ballistic_missile.h"
#include "Object/Concreate/weapons/cub_bomb.h"
#include "Object/Concreate/weapons/cub_bullet_item.h"
#include "Object/Concreate/weapons/cub_mark_smoke.h"
#include "Object/Concreate/weapons/cub_resuplly.h"
#include "Object/Concreate/weapons/cub_rocket_pod.h"
#include "Object/Concreate/weapons/cub_smoke_range.h"
#include "Object/Concreate/weapons/cub_expload_range.h"
#include "Object/Concreate/weapons/cub_long_missile.h"
#include "Object/Concreate/weapons/cub_missile.h"
#include "Object/Concreate/weapons/cub_missile_semi.h"
#include "Object/Concreate/weapons/cub_warning.h"
#include "Object/Concreate/menu/cub_earth.h"
#include "Object/Concreate/menu/cub_mission_select_back.h"

namespace {

namespace Presets = CubEffectPresets;

// ---- settings of the cases ----

// values: the tree's width and height, in picture units.
void SetTreeSize(CubCreation& c) {
  // The cast gives null for an object of another class, and the hook then does nothing. Row 30000
  // stores 96 and 212, which arrive here as width and height; the scale of 10 is a separate
  // setting of the entry.
  if (auto* tree = dynamic_cast<CubGeneralTree_CL*>(c.object))
    tree->SetSize(c.entry->values[0], c.entry->values[1]);
}
// The one tree that does not rustle in the wind.
void SetStillTreeSize(CubCreation& c) {
  // An entry has one settle slot, and row 30100 replaces the SetTreeSize that Tree put there. The
  // size therefore has to be set from here, or this tree would never get its 28 by 158.
  SetTreeSize(c);
  if (auto* tree = dynamic_cast<CubGeneralTree_CL*>(c.object)) tree->rustleEnabled = 0;
}

// values: the id of the group's first cloud (0: every id shows image 0), and
// 1 for night clouds, 2 for evening clouds.
void SetCloud(CubCreation& c) {
  auto* cloud = dynamic_cast<CubCloud_CL*>(c.object);
  // An entry that names this hook for another class leaves that object as it is.
  if (!cloud) return;
  const std::int32_t first = c.entry->values[0];
  // The image follows from the distance to the first cloud of the group: 34025 in the night group,
  // which starts at 34021, shows image 4. The clouds 34060 to 34062 store 0 as the base and so all
  // show image 0, instead of an index made from the full id.
  cloud->ImageIndex = first != 0 ? c.typeId - first : 0;
  // Both flags are written each time from one value, so a cloud can be a night cloud or an evening
  // cloud but not both. A value of 0, as in the group 34001 to 34012, clears the two of them.
  cloud->NightCloud = c.entry->values[1] == 1 ? 1 : 0;
  cloud->EveningCloud = c.entry->values[1] == 2 ? 1 : 0;
}

// values: the map's size in tiles, x by z.
void SetMapSize(CubCreation& c) {
  // Used directly by map 37100, which is 300 by 300 tiles and leaves the Surround flag alone. The
  // other briefing maps come here through SetDetailMapSize.
  if (auto* map = dynamic_cast<CubBriefingMap_CL*>(c.object))
    map->SetMapSize(c.entry->values[0], c.entry->values[1]);
}
// The settle hook of the rows made by BriefingMap, 37101 to 37113. It sets the size first and then
// raises Surround, which is the one difference from map 37100 in this step.
void SetDetailMapSize(CubCreation& c) {
  SetMapSize(c);
  if (auto* map = dynamic_cast<CubBriefingMap_CL*>(c.object)) map->Surround = 1;
}

// A gauge keeps the id it was made as: it names the dial and what it follows.
void SetGaugeType(CubCreation& c) {
  // The rows 37502 and 37630 to 37640 share one gauge class, so the requested id is what tells the
  // dials apart. The hook sits in the beforeInit slot, so a change of slot could leave the gauge
  // without its type while it is being initialised.
  if (auto* gauge = dynamic_cast<CubCockpitIndicater_CL*>(c.object)) gauge->Type = c.typeId;
}

// The kind is the distance from the class's own base id, so the ids 37000, 37001 and 37002 give
// three kinds in a row. The value is cut to one byte, so the range must stay within 256 ids of the
// base.
void SetArrowKind(CubCreation& c) {
  if (auto* arrow = dynamic_cast<CubBriefingArrow_CL*>(c.object))
    arrow->Kind = static_cast<std::uint8_t>(c.typeId - CubBriefingArrow_CL::kTypeId);
}

// values: the half size of the warning box.
void SetWarningBox(CubCreation& c) {
  // Rows 40101 and 40102 build the same class and both report 40101; what separates them is this
  // value, 3000 against 10000. Only the first of the two values is read.
  if (auto* warning = dynamic_cast<CubWarning_CL*>(c.object)) warning->HalfSize = c.entry->values[0];
}

// The size is taken with sizeof, which works because Name is an array inside the object and not a
// pointer.
void SetName(CubObjBase_CL* object, const char* name) {
  // Clearing the whole field removes the rest of a longer earlier name and leaves a zero in the
  // last byte.
  std::memset(object->Name, 0, sizeof object->Name);
  // Copies at most one character less than the field holds. The last byte keeps its zero from the
  // line above, so a name that is too long is cut but still ends properly.
  std::strncpy(object->Name, name, sizeof object->Name - 1);
}
// Row 10002 reports 10003, and both build the same class. The name is therefore chosen by the id
// that was asked for, which the creation must still hold when this hook runs after registration.
void SetF15Name(CubCreation& c) { SetName(c.object, c.typeId == 10002 ? "F15J" : "F15C"); }

// Containers seen from afar, that no shot can break.
void SetFarContainer(CubCreation& c) {
  // Draw and detail distance are set to the same 200000. These fields belong to the base object,
  // so no cast is needed, unlike in the hooks above that reach into a class of their own.
  c.object->DrawDistance = 200000;
  c.object->FadeBand = 10000;
  c.object->DetailDistance = 200000;
  // With the hit points at 0 these containers count as unbreakable. SetNoHitPoints does only this
  // part, for containers that keep their normal distances.
  c.object->SetHitPoints(0);
}
// Used by the containers 12048, 12049 and 12061 and the container groups 12062 and 12070. It works
// on the base object, so one hook serves both classes.
void SetNoHitPoints(CubCreation& c) { c.object->SetHitPoints(0); }

// The radar site that watches the whole map.
void SetLongRangeRadar(CubCreation& c) {
  // Belongs to row 43, which builds the same class as radar site 32 and borrows its reported id
  // and group. The longer ranges set here and the friendly list are what make it a different unit.
  c.object->DrawDistance = 212800;
  // The draw distance above works on any object, but the sensor ranges need a game object. For
  // anything else they are left out without a message.
  if (auto* site = dynamic_cast<CubGameObject_CL*>(c.object)) site->SetSensorRanges(350000, 36000, 0);
}

void SetDirtScale(CubCreation& c) {
  // Takes one draw from the root's CommonCalc for each dirt object and adds it to 2.5, so 2.5 is
  // the fixed part of the size. The factory and its root must both be present. The result replaces
  // the scale from the entry, since this runs as a settle hook.
  c.object->SetScale(2.5 + c.factory->Root->CommonCalc.Random(2));
}

// A V19E1 body is an enemy unless it is made for the friendly machine 51.
void SetV19e1Side(CubCreation& c) {
  const std::int32_t owner = c.typeId == 50410 && c.owner == 0 ? 24 : c.owner;
  // Side 0 is the friendly side and 1 the enemy one. The bodies 50250, 50410 and 50420 share this
  // hook: made for machine 51 the body gets 0, made for 23, 24 or one of the size classes 46 to 50
  // it gets 1.
  c.object->Side = owner == 51 ? 0 : 1;
}

// The enemy fighter names itself by its side when it is initialised.
void SetEnemySide(CubCreation& c) { c.object->Side = 1; }

void AddFriendlyTruck(CubCreation& c) {
  // Row 34 builds the same truck as enemy row 10, but on the friendly side, and this hook adds it
  // to the director's count of living friends. It must run once per truck, or the count no longer
  // fits the field.
  ++c.factory->Root->Director.FriendlyAliveCount;
  // The afterRegister slot holds a single hook. Row 34 uses it for this function, so the shadow
  // that row 10 gets by naming AddShadow directly has to be added from here.
  Presets::AddShadow(c);
}

// ---- rows ----

// An entry built up as its type line reads.
struct Row : CubTypeEntry {
  // Sets the id the finished object goes by, apart from the id it is asked for. Machine 3 reports
  // 50170, the id of its root body, while the size classes 46 to 50 all report 24. The player
  // machines 90000, 90003 and 90004 report 0, which is the id of the first player row, so 0 is a
  // real value here.
  constexpr Row Reports(std::int32_t id) const {
    // Every setting works on a copy and returns it, which lets the calls be chained and leaves the
    // starting row unchanged. The calls are constexpr, so the whole table can be a compile-time
    // constant. Row adds no fields of its own, and nothing is lost when it is stored as a plain
    // CubTypeEntry.
    Row r = *this;
    r.reports = id;
    return r;
  }
  // Stores the drawing size of the type. One class often appears in several sizes: the V19E1
  // machines run from 1.35 for 46 through 2.7 for 47 and 8.1 for 48 up to 48.6 for 50. A second
  // call in the same chain replaces the first.
  constexpr Row Scale(double s) const {
    Row r = *this;
    r.scale = s;
    return r;
  }
  // Chooses the list the object is registered in. A row that never calls this keeps the default of
  // CubTypeEntry, except for player machines, where PlayerMachine sets the kind itself.
  constexpr Row Kind(std::int32_t k) const {
    Row r = *this;
    r.kind = k;
    return r;
  }
  // Marks a row whose object is not put into a list by its own entry. Many root parts carry it,
  // such as tank body 50170, while the machine row 3 that reports this id holds the scale and the
  // enemy list. The hangar is the other way round: row 12045 is unregistered and its root 50360
  // has the list.
  constexpr Row Unregistered() const {
    Row r = *this;
    r.registers = false;
    return r;
  }
  // Appears on the rows 50160, 50340, 50350 and 50370, in each case together with Unregistered.
  // The two are separate flags, and setting one does not set the other.
  constexpr Row KeptAlone() const {
    Row r = *this;
    r.keptAlone = true;
    return r;
  }
  // Ties the type to a given group whatever its own id or owner. Radar site 43 uses group 32 this
  // way, and the parts 50171 and 50172 use group 3. The rule and the number must be set together,
  // since GroupFor reads the number only when the rule asks for it.
  constexpr Row Group(std::int32_t g) const {
    Row r = *this;
    r.groupRule = CubGroupRule::Fixed;
    r.group = g;
    return r;
  }
  // For parts shared by several machines: the gun 50241 gets group 21 when made for machine 21 and
  // group 45 when made for machine 45. The number in the entry is left alone, because GroupFor
  // does not read it under this rule. An owner of 0 gives group 0, so these parts need an owner.
  constexpr Row GroupOwner() const {
    Row r = *this;
    r.groupRule = CubGroupRule::Owner;
    return r;
  }
  // Like GroupOwner, but with a group to fall back on when there is no owner. Part 50411 made for
  // machine 51 uses group 51; made with owner 0 it uses 24.
  constexpr Row GroupOwnerOr(std::int32_t g) const {
    Row r = *this;
    r.groupRule = CubGroupRule::OwnerOrFixed;
    r.group = g;
    return r;
  }
  // Fills the slot for work that must be done before the object is initialised, such as the side
  // of a fighter that names itself by it. Each slot holds one function, so a second call to Before
  // replaces the first.
  constexpr Row Before(CubCreationHook hook) const {
    Row r = *this;
    r.beforeInit = hook;
    return r;
  }
  // Fills the settle slot, which takes most of the size settings. Helpers such as Tree and Clouds
  // already use it, so calling Settle on their result drops the helper's hook; the new hook must
  // then do that work too, as SetStillTreeSize does.
  constexpr Row Settle(CubCreationHook hook) const {
    Row r = *this;
    r.settle = hook;
    return r;
  }
  // Fills the slot for work after registration, such as adding a shadow or applying a preset. The
  // three slots are independent: the blast effects 32012 and 32013 add a Before hook and keep the
  // ApplyPreset that CommonEffects put here.
  constexpr Row After(CubCreationHook hook) const {
    Row r = *this;
    r.afterRegister = hook;
    return r;
  }
  // Two free numbers whose meaning depends on the hook that reads them: width and height for a
  // tree, first id and time of day for a cloud, half size for a warning box. With one argument the
  // second becomes 0. The row and its hook must agree on the order.
  constexpr Row Values(std::int32_t a, std::int32_t b = 0) const {
    Row r = *this;
    r.values[0] = a;
    r.values[1] = b;
    return r;
  }
};

// The classes of their own, built as they are.
template <class T>
constexpr Row Classes(std::int32_t first, std::int32_t last) {
  // The braces give every field the default from CubTypeEntry, so a row has to name only what
  // differs.
  Row r{};
  r.first = first;
  r.last = last;
  // Records how to construct the class and nothing about assembly. All ids of the range get the
  // same class: 12000 to 12004 are five ids of one house type, and a hook or the object itself has
  // to tell them apart by id.
  r.make = CubClass<T>();
  return r;
}
template <class T>
constexpr Row Class(std::int32_t id) {
  // A single id is a range that starts and ends at the same number, so Find treats both forms
  // alike.
  return Classes<T>(id, id);
}
// A jointed machine whose root class of its own is built in place.
template <class T>
constexpr Row ClassInPlace(std::int32_t id) {
  Row r = Class<T>(id);
  // The row now has both a class and an assembly function. This is the form for machines such as
  // 25, 28 and 40, whose root is a class under the machine's own id instead of a separate part in
  // the 50000 range.
  r.assemble = &CubMachineAssembly::Assemble;
  return r;
}

// A machine the player drives, in the player list.
template <class T>
constexpr Row PlayerMachine(std::int32_t id) {
  Row r{};
  r.first = r.last = id;
  r.make = CubClass<T>();
  // Sets the list here so that no player row can forget it. The scale is not set and stays at the
  // entry's default. Row 99999 lies next to the player rows but is no player, so it uses Class
  // instead.
  r.kind = CubRegisterKind::Player;
  return r;
}
// A jointed machine whose root is a part of its own.
constexpr Row Machine(std::int32_t id) {
  Row r{};
  r.first = r.last = id;
  // No class is recorded, only the assembly function. Find therefore has to accept an entry that
  // has either of the two. The same function serves all such machines, so the row does not show
  // which root part is built; the reported id often does, as with 3 and 50170.
  r.assemble = &CubMachineAssembly::Assemble;
  return r;
}

// Short names for the register lists, which keep the rows below readable. Only 12034 and 35000
// name this one outright.
constexpr std::int32_t kMain = CubRegisterKind::Append;
constexpr std::int32_t kGridA = CubRegisterKind::StaticVisible;
constexpr std::int32_t kGridB = CubRegisterKind::StaticAlways;
constexpr std::int32_t kEnemy = CubRegisterKind::EnemyUnit;
constexpr std::int32_t kFriend = CubRegisterKind::FriendlyUnit;

template <class T>
constexpr Row Dwellings(std::int32_t first, std::int32_t last, double scale) {
  // Stands for fixed buildings: one class, one scale and the same list for each. The class has to
  // be named because the argument gives no hint of it. The container groups 12062 and 12070 use it
  // as well and add a hook that sets their hit points to 0.
  return Classes<T>(first, last).Scale(scale).Kind(kGridB);
}
constexpr Row Containers(std::int32_t first, std::int32_t last, double scale) {
  // The same container class serves near and far: 12031 and 12032 have scale 2, while 12021 and
  // 12022 have scale 15, borrow the groups of those two and add the SetFarContainer hook.
  return Classes<CubContainer_CL>(first, last).Scale(scale).Kind(kGridB);
}
constexpr Row Tree(std::int32_t id, double scale, std::int32_t width, std::int32_t height) {
  // Scale and picture size are separate settings: tree 30000 has scale 10 and a picture of 96 by
  // 212. Width comes before height, and SetTreeSize reads the two values in that order.
  return Class<CubGeneralTree_CL>(id)
      .Scale(scale)
      .Kind(kGridA)
      .Settle(&SetTreeSize)
      .Values(width, height);
}
// group 0: each cloud has a group of its own.
constexpr Row Clouds(std::int32_t first, std::int32_t last, std::int32_t group,
                     std::int32_t image_base, std::int32_t flag_kind) {
  // Passes the base id and the time of day on to SetCloud through the two values. The base is the
  // first id of the range and not the group number: the night clouds run from 34021 to 34032, with
  // base 34021 and group 34020.
  const Row r = Classes<CubCloud_CL>(first, last).Settle(&SetCloud).Values(image_base, flag_kind);
  // With a group given, the twelve clouds of a range share it. With 0, as for 34060 to 34062, the
  // group rule is left at the entry's default and the number 0 is never used as a group.
  return group != 0 ? r.Group(group) : r;
}
constexpr Row CommonEffects(std::int32_t first, std::int32_t last) {
  // One effect class covers all these ids, and ApplyPreset gives each its look once it is
  // registered. Row 38004 builds a panel instead of an effect, so it is written out by hand with
  // the same hook.
  return Classes<CubCommonEffect_CL>(first, last).After(&Presets::ApplyPreset);
}
constexpr Row BriefingMap(std::int32_t id, std::int32_t x_tiles, std::int32_t z_tiles) {
  // Each briefing map of this kind gets its size with the Surround flag raised, and then its grid
  // after registration. Map 37100 is written out by hand because it has neither the flag nor the
  // grid.
  return Class<CubBriefingMap_CL>(id)
      .Settle(&SetDetailMapSize)
      .Values(x_tiles, z_tiles)
      .After(&Presets::AddBriefingGrid);
}
// The garden walls: the second kind of each picture has the gateway.
constexpr Row HouseWall(std::int32_t id, bool second) {
  // The rows alternate: the even ids 33200 to 33206 take the first class and the odd ids 33201 to
  // 33207 the second.
  const Row r = second ? Class<CubGeneralHouseWall02_CL>(id) : Class<CubGeneralHouseWall01_CL>(id);
  return r.Scale(1).Kind(kGridA);
}

// The known type ids but the grounds, sky layers and backgrounds, whose cases
// are in Control/cub_terrain_creation; ascending and without overlaps.
constexpr CubTypeEntry kBuiltIn[] = {
    // ---- the player's machine ----
    PlayerMachine<CubPlayer_CL>(0),

    // ---- computer-driven units ----
    Machine(3).Reports(50170).Scale(4.8).Kind(kEnemy),
    Machine(4).Scale(8).Kind(kFriend),
    Machine(5).Scale(3.2).Kind(kFriend),
    Class<CubCcvType82_CL>(6)
        .Scale(1.8)
        .Kind(kFriend)
        .After(&Presets::AddShadow),
    Machine(8).Scale(2.5).Kind(kEnemy),
    Machine(9).Reports(50110).Scale(1.55).Kind(kEnemy),
    Class<Cub4wTruck_CL>(10).Scale(1.8).Kind(kEnemy).After(&Presets::AddShadow),
    Machine(11).Reports(50120).Scale(1.8).Kind(kEnemy),
    Machine(12).Reports(12).Scale(1.8).Kind(kEnemy),
    Machine(13).Reports(50150).Scale(1.8).Kind(kEnemy),
    Machine(14).Reports(50180).Scale(4.8).Kind(kFriend),
    Machine(15).Reports(50190).Scale(3.5).Kind(kEnemy),
    Machine(16).Reports(16).Scale(1.8).Kind(kEnemy),
    Machine(17).Reports(50200).Scale(4.3).Kind(kEnemy),
    Machine(18).Reports(18).Scale(2).Kind(kEnemy),
    Machine(19).Reports(19).Scale(2).Kind(kEnemy),
    Machine(20).Reports(50230).Scale(4.8).Kind(kEnemy),
    Machine(21).Scale(3).Kind(kEnemy),
    Class<CubA10c_CL>(22).Scale(2).Kind(kEnemy),
    Machine(23).Reports(23).Scale(2.7).Kind(kEnemy),
    Machine(24).Reports(24).Scale(2.7).Kind(kEnemy),
    ClassInPlace<CubKervType9_CL>(25).Scale(1.5).Kind(kFriend),
    Machine(26).Reports(50270).Scale(3.1).Kind(kFriend),
    Machine(27).Reports(27).Scale(2).Kind(kEnemy),
    ClassInPlace<CubKervType13_CL>(28).Kind(kFriend),
    ClassInPlace<CubKervKorat_CL>(29).Kind(kFriend),
    ClassInPlace<CubKervElephantBody_CL>(30).Scale(5).Kind(kEnemy),
    Machine(31).Reports(50190).Scale(3.5).Kind(kEnemy),
    Class<CubRadarSite_CL>(32).Scale(40).Kind(kEnemy),
    ClassInPlace<CubUavBody_CL>(33).Scale(1.5).Kind(kFriend),
    Class<Cub4wTruck_CL>(34).Scale(1.8).Kind(kFriend).After(&AddFriendlyTruck),
    Machine(35).Scale(1.8).Kind(kEnemy),
    Class<CubAn225_CL>(36).Scale(22).Kind(kEnemy),
    Machine(37).Scale(1.8).Kind(kEnemy),
    Machine(38).Reports(50370).Kind(kFriend),
    Machine(39).Reports(50127).Scale(1.8).Kind(kEnemy),
    ClassInPlace<CubValiant_CL>(40).Kind(kEnemy),
    ClassInPlace<CubValiant_CL>(41).Reports(40).Kind(kEnemy),
    Class<CubBgm109_CL>(42).Scale(4).Kind(kEnemy),
    Class<CubRadarSite_CL>(43)
        .Reports(32)
        .Group(32)
        .Scale(40)
        .Kind(kFriend)
        .Settle(&SetLongRangeRadar),
    Machine(44).Reports(35).Scale(1.8).Kind(kEnemy),
    Machine(45).Reports(21).Scale(3).Kind(kFriend),
    // The size classes of the V19E1 report as the roller-footed enemy body.
    Machine(46).Reports(24).Scale(1.35).Kind(kEnemy),
    Machine(47).Reports(24).Scale(2.7).Kind(kEnemy),
    Machine(48).Reports(24).Scale(2.7 * 3).Kind(kEnemy),
    Machine(49).Reports(24).Scale(21.6).Kind(kEnemy),
    Machine(50).Reports(24).Scale(48.6).Kind(kEnemy),
    Machine(51).Reports(51).Scale(2.7).Kind(kFriend),

    // ---- aircraft, support flights and display models ----
    Machine(8998).Reports(35000).Scale(2).Unregistered(),
    Class<CubC17Lalo_CL>(8999).Scale(6).Kind(kFriend),
    PlayerMachine<CubPlayerDummy2_CL>(9000),
    Machine(9900).Reports(50020).Scale(1.1).Kind(kEnemy),
    Class<CubMig21_CL>(9989).Scale(5).Kind(kEnemy),
    Class<CubF15cDogFight_CL>(9990).Scale(7).Kind(kEnemy).Before(&SetEnemySide),
    Class<CubF15cDogFight_CL>(9991)
        .Reports(9990)
        .Group(9990)
        .Scale(7)
        .Kind(kFriend),
    Class<CubF2Support_CL>(9992)
        .Reports(9993)
        .Group(9993)
        .Scale(9)
        .Kind(kFriend),
    Class<CubF2_CL>(9993).Scale(8).Kind(kFriend),
    Class<CubC17Landing_CL>(9994)
        .Scale(6)
        .Kind(kFriend)
        .After(&Presets::AddShadow),
    Machine(9995).Reports(35000).Scale(2).Unregistered(),
    Machine(9996).Reports(9998).Scale(2).Kind(kFriend),
    Machine(9997).Reports(9998).Scale(2).Kind(kFriend),
    Machine(9998).Reports(9998).Scale(2).Kind(kFriend),
    Machine(9999).Reports(9999).Scale(2).Kind(kFriend),
    Class<CubSu25_CL>(10000).Scale(2).Kind(kEnemy),
    Class<CubJh7_CL>(10001).Scale(2).Kind(kFriend),
    Class<CubF15c_CL>(10002)
        .Reports(10003)
        .Scale(50)
        .Kind(kFriend)
        .After(&SetF15Name),
    Class<CubF15c_CL>(10003).Scale(50).Kind(kEnemy).After(&SetF15Name),
    Class<CubAc130_CL>(10004).Scale(35).Kind(kFriend),
    Class<CubC17_CL>(11000).Scale(6).Kind(kFriend),
    Class<CubC17_CL>(11001).Reports(11000).Scale(6).Kind(kEnemy).Before(&SetEnemySide),

    // ---- buildings, containers, towers, trains, airport ----
    Dwellings<CubHouse01_CL>(12000, 12004, 3),
    Dwellings<CubHouse02_CL>(12010, 12014, 3),
    Dwellings<CubHouse03_CL>(12020, 12020, 3),
    Containers(12021, 12021, 15).Group(12031).Settle(&SetFarContainer),
    Containers(12022, 12022, 15).Group(12032).Settle(&SetFarContainer),
    Containers(12023, 12025, 15).Settle(&SetFarContainer),
    Class<CubPowerLineTower_CL>(12030).Scale(20).Kind(kGridB),
    Containers(12031, 12032, 2),
    Class<CubTent_CL>(12033).Scale(2).Kind(kGridB),
    Machine(12034).Reports(50160).Scale(2).Kind(kMain),
    Class<CubAntenna_CL>(12035).Scale(10).Kind(kGridB),
    Class<CubOilPump_CL>(12036).Scale(3.5).Kind(kGridB),
    Class<CubSiberiaTrain01_CL>(12037).Scale(5).Kind(kEnemy),
    Class<CubSiberiaTrain02_CL>(12038).Scale(5).Kind(kEnemy),
    Class<CubSiberiaTrain03_CL>(12039).Scale(5).Kind(kEnemy),
    Class<CubPowerLineTower2_CL>(12040).Scale(2.6).Kind(kGridB),
    Dwellings<CubChinaHouse_CL>(12041, 12041, 4),
    Dwellings<CubGel_CL>(12042, 12042, 3.5),
    Class<CubAirportBuilding_CL>(12043).Scale(10).Kind(kGridB),
    Class<CubAirportTower_CL>(12044).Scale(5).Kind(kGridB),
    Machine(12045).Reports(50360).Unregistered(),
    Class<CubAirportLight_CL>(12046).Scale(7).Kind(kGridB),
    Class<CubAirportAntenna_CL>(12047).Scale(5).Kind(kGridB),
    Containers(12048, 12049, 5).Settle(&SetNoHitPoints),
    Dwellings<CubJapaneseBuilding01_CL>(12050, 12050, 3.8),
    Dwellings<CubJapaneseHouse01_CL>(12051, 12051, 3.5),
    Dwellings<CubJapaneseHouse02_CL>(12052, 12052, 3.5),
    Dwellings<CubJapaneseHouse03_CL>(12053, 12053, 3.5),
    Dwellings<CubJapaneseHouse04_CL>(12054, 12054, 3.5),
    Dwellings<CubJapaneseHouse05_CL>(12055, 12055, 3.5),
    Dwellings<CubJapaneseHouse06_CL>(12056, 12056, 3.5),
    Dwellings<CubJapaneseHouse07_CL>(12057, 12057, 3.5),
    Dwellings<CubJapaneseHouse08_CL>(12058, 12058, 3.5),
    Class<CubAirportBuilding_CL>(12060).Reports(12043).Scale(5).Kind(kGridB),
    Containers(12061, 12061, 5).Settle(&SetNoHitPoints),
    Dwellings<CubContainerGroup_CL>(12062, 12062, 5).Settle(&SetNoHitPoints),
    Dwellings<CubContainerGroup_CL>(12070, 12070, 5).Settle(&SetNoHitPoints),
    Containers(12100, 12111, 5).Settle(&SetFarContainer),

    // (terrain, sky layers and mission backgrounds: CubTerrainTypeEntries)

    // ---- trees, shadow, searchlight, menu backdrops ----
    Tree(30000, 10, 96, 212),
    Tree(30001, 13, 122, 165),
    Tree(30002, 13, 105, 184),
    Tree(30003, 8, 96, 96),
    Tree(30004, 10, 96, 212),
    Tree(30005, 8, 96, 96),
    Tree(30006, 14, 104, 175),
    Tree(30007, 17, 92, 127),
    Tree(30008, 22, 118, 147),
    Tree(30009, 13, 92, 194),
    Tree(30010, 8, 96, 96),
    Tree(30011, 13, 112, 170),
    Tree(30012, 16, 72, 86),
    Tree(30013, 7, 180, 64),
    Tree(30014, 4.5, 226, 323),
    Tree(30015, 3, 208, 369),
    Tree(30016, 8, 208, 358),
    Tree(30017, 5, 232, 233),
    Tree(30018, 4, 32, 55),
    Class<CubShadow_CL>(30019).Scale(1),
    Class<CubSearchLight_CL>(30020),
    Tree(30100, 8, 28, 158).Settle(&SetStillTreeSize),
    Class<CubMissionSelectBack_CL>(30997).Scale(55),
    Class<CubEarth_CL>(30998).Scale(25),

    // ---- effects and props ----
    Class<CubExpload01_CL>(31000),
    Class<CubExpload02_CL>(31001),
    Class<CubExpload03_CL>(31002),
    Class<CubSpark_CL>(31003),
    Class<CubObjDebri_CL>(31004),
    Class<CubSmokeSplash_CL>(31005),
    Class<CubDirtySmoke_CL>(31006),
    Class<CubShockWave_CL>(31007),
    Class<CubTraceLine_CL>(31008),
    Class<CubMuzzleFlash_CL>(31009).Scale(2),
    Class<CubFireBulletSmoke_CL>(31010),
    Class<CubElectricCable_CL>(31011).Scale(20),
    Class<CubWireMesh_CL>(31012).Scale(2).Kind(kGridA),
    Class<CubFireBulletMgFlash_CL>(31013),
    Class<CubBulletMark_CL>(31014)
        .Scale(3)
        .Kind(kGridA)
        .After(&Presets::TrackBulletMark),
    CommonEffects(31015, 31015),
    Class<CubFence_CL>(31016).Scale(6).Kind(kGridA),
    Machine(31017).Scale(5).Kind(kGridB),
    Machine(31018).Scale(25),
    Class<CubWireMesh_CL>(31019).Group(31012).Scale(4).Kind(kGridA),
    Class<CubFireBulletMgSmoke_CL>(31020),
    Class<CubSandSmoke_CL>(31021),
    Class<CubSandSmokeSource_CL>(31022),
    Classes<CubKaniFes_CL>(31023, 31025).Scale(7),
    Class<CubWireMesh_CL>(31026).Scale(4).Kind(kGridA),
    Class<CubExploadFlash_CL>(32000),
    Class<CubExploadSmokeBig_CL>(32001),
    Class<CubExploadSmokeSmall_CL>(32002),
    Class<CubFireSmoke_CL>(32003),
    Class<CubFlareSmoke_CL>(32004),
    Class<CubMissileSmoke_CL>(32005),
    Class<CubSmokeDispenser_CL>(32006),
    Class<CubSmokeCurtainSmoke_CL>(32007),
    Class<CubSmokeCurtainEffect_CL>(32008),
    Class<CubHeatHaze_CL>(32009),
    Class<CubDirt_CL>(32010).Settle(&SetDirtScale),
    Class<CubDirtSplash_CL>(32011),
    CommonEffects(32012, 32013).Before(&Presets::PlaceBlast),
    CommonEffects(32014, 32014),
    Class<CubBrakeDirt_CL>(32015),
    Class<CubMarkSmokeEffect_CL>(32016),
    Class<CubFire01_CL>(33000).Scale(8),
    Class<CubFire02_CL>(33001).Kind(kGridA),
    Class<CubFlare_CL>(33002),
    Class<CubDummyBullet_CL>(33003),
    CommonEffects(33004, 33004).Group(31015),
    Class<CubSnowStorm_CL>(33005),
    Class<CubSnow_CL>(33006),
    Class<CubStorm_CL>(33007),
    Class<CubRain_CL>(33008).Scale(4),
    Class<CubDummyBattery_CL>(33100),
    Class<CubStartShell_CL>(33101),
    Class<CubAirportLandingLight_CL>(33102).Kind(kGridA),
    Class<CubAirportLandingLightEffect_CL>(33103)
        .Kind(kGridB)
        .Before(&Presets::AddLandingLamp),
    Class<CubAirportLandingLightEffect_CL>(33104)
        .Reports(33103)
        .Kind(kGridB)
        .Before(&Presets::AddLandingLamp),
    Class<CubDummyMlrs_CL>(33105),
    Class<CubNationalRoute_CL>(33110).Scale(1.5).Kind(kGridA),
    HouseWall(33200, false),
    HouseWall(33201, true),
    HouseWall(33202, false),
    HouseWall(33203, true),
    HouseWall(33204, false),
    HouseWall(33205, true),
    HouseWall(33206, false),
    HouseWall(33207, true),

    // ---- clouds and screen layers ----
    Clouds(34001, 34012, 34000, 34001, 0),
    Clouds(34021, 34032, 34020, 34021, 1),
    Clouds(34041, 34052, 34040, 34041, 2),
    Clouds(34060, 34062, 0, 0, 0),
    Class<CubDarkness_CL>(34100),
    Class<CubFog_CL>(34101),
    Class<CubNoise_CL>(34102),

    // ---- the Type-12 display model ----
    Machine(35000).Scale(2).Kind(kMain),

    // ---- briefing ----
    Classes<CubBriefingArrow_CL>(37000, 37002).Before(&SetArrowKind),
    Class<CubBriefingMap_CL>(37100)
        .Settle(&SetMapSize)
        .Values(300, 300),
    BriefingMap(37101, 120, 150),
    BriefingMap(37102, 150, 150),
    BriefingMap(37103, 100, 100),
    BriefingMap(37104, 100, 180),
    BriefingMap(37105, 120, 120),
    BriefingMap(37106, 120, 180),
    BriefingMap(37107, 180, 180),
    BriefingMap(37108, 120, 150),
    BriefingMap(37109, 120, 170),
    BriefingMap(37110, 150, 180),
    BriefingMap(37111, 200, 200),
    BriefingMap(37112, 120, 120),
    BriefingMap(37113, 120, 120),

    // ---- cockpit instruments of the start-up scene ----
    Class<CubCockpit_CL>(37500).Scale(400),
    Class<CubCockpitMfd_CL>(37501).Scale(55),
    Class<CubCockpitIndicater_CL>(37502).Scale(28).Before(&SetGaugeType),
    Class<CubCockpitMstCaution_CL>(37503).Scale(30),
    Class<CubCockpitRwr_CL>(37505).Scale(66),
    Class<CubCockpitWarningDisplay_CL>(37506).Scale(90),
    Class<CubCockpitHsi_CL>(37507).Scale(70),
    Class<CubCockpitVolume_CL>(37508).Scale(12),
    Class<CubCockpitMainDisplay_CL>(37509).Scale(80),
    Class<CubCockpitJoystick_CL>(37510).Scale(150),
    Class<CubCockpitToggle_CL>(37511).Scale(40),
    Class<CubCockpitWheel_CL>(37512).Scale(20),
    Class<CubCockpitJoystick_CL>(37513).Scale(150),
    Classes<CubCockpitButton_CL>(37600, 37621).Scale(16),
    Classes<CubCockpitIndicater_CL>(37630, 37640).Scale(28).Before(&SetGaugeType),

    // ---- effect presets ----
    CommonEffects(38000, 38003),
    Classes<CubCommonPanel_CL>(38004, 38004).After(&Presets::ApplyPreset),

    // ---- projectiles, weapon objects, judges ----
    Class<CubBullet01_CL>(40000),
    Class<CubBullet02_CL>(40001),
    Class<CubBullet03_CL>(40002),
    Class<CubBullet04_CL>(40004),
    Class<CubBullet05_CL>(40005),
    Class<CubBullet06_CL>(40006),
    Class<CubBullet07_CL>(40007),
    Class<CubBullet08_CL>(40008),
    Class<CubBullet09_CL>(40009),
    Class<CubMissile_CL>(40010).Scale(2),
    Class<CubLongMissile_CL>(40011).Scale(2),
    Class<CubAamMissile_CL>(40012).Scale(2),
    Class<CubBallisticMissile_CL>(40013).Scale(2),
    Class<CubBomb_CL>(40014).Scale(3),
    Class<CubMissileSemi_CL>(40015).Scale(2),
    Class<CubBullet10_CL>(40016),
    Class<CubBullet11_CL>(40017),
    Class<CubMarkSmoke_CL>(40018),
    Class<CubExploadRange_CL>(40020),
    Class<CubSmokeRange_CL>(40021).Kind(kGridB),
    Class<CubRocketPod_CL>(40022).Scale(2),
    Class<CubResuplly_CL>(40100),
    Class<CubWarning_CL>(40101).After(&SetWarningBox).Values(3000),
    Class<CubWarning_CL>(40102).Reports(40101).After(&SetWarningBox).Values(10000),
    Class<CubStageJudge01_CL>(40200),
    Class<CubStageJudge02_CL>(40201),
    Class<CubStageJudge03_CL>(40202),
    Class<CubStageJudge04_CL>(40203),
    Class<CubStageJudge05_CL>(40204),
    Class<CubStageJudge06_CL>(40205),
    Class<CubStageJudge07_CL>(40206),
    Class<CubStageJudge08_CL>(40207),
    Class<CubStageJudge09_CL>(40208),
    Class<CubStageJudge10_CL>(40209),
    Class<CubStageJudge11_CL>(40210),
    Class<CubStageJudge12_CL>(40211),
    Class<CubStageJudge13_CL>(40212),
    Class<CubStageJudge14_CL>(40213),
    Class<CubBulletItem_CL>(40214),
    Class<CubStageJudge00_CL>(40299),

    // ---- training targets ----
    Class<CubSimTarget01_CL>(41000),
    Class<CubSimTarget02_CL>(41001),
    Class<CubSimTarget03_CL>(41002),
    Class<CubSimTarget04_CL>(41003).Kind(kEnemy),
    Class<CubSimTarget05_CL>(41004),
    Class<CubSimTarget06_CL>(41005).Kind(kEnemy),
    Class<CubSimTarget07_CL>(41006),
    Class<CubSimTarget08_CL>(41007),
    Class<CubSimTarget09_CL>(41008).Kind(kEnemy),
    Class<CubSimTarget10_CL>(41009),
    Class<CubSimTarget11_CL>(41010).Kind(kEnemy),
    Class<CubSimTarget12_CL>(41011).Kind(kEnemy),
    Class<CubSimTarget13_CL>(41012).Kind(kEnemy),
    Class<CubSimTarget14_CL>(41013),
    Class<CubSimTarget15_CL>(41014),
    Class<CubSimTarget16_CL>(41015),
    Class<CubSimTarget17_CL>(41016),
    Class<CubSimTarget18_CL>(41017).Kind(kEnemy),
    Class<CubSimTarget19_CL>(41018),

    // ---- parts of jointed machines and roots of assemblies ----
    // Type-98 tank (9900)
    Class<CubTankType98Body_CL>(50020).Unregistered(),
    Class<CubTankType98Head_CL>(50021),
    Class<CubTankType98Gun_CL>(50022),
    // CH-47J (4)
    Class<CubCh47jBody_CL>(50040).Group(4).Unregistered(),
    Class<CubCh47jWing_CL>(50041).Group(4),
    // SpiderCrub (5)
    Class<CubSpiderCrubBody_CL>(50060).Group(5).Unregistered(),
    Class<CubSpiderCrubRadar_CL>(50061).Group(5),
    Class<CubSpiderCrubLeg1_CL>(50062).Group(5),
    Class<CubSpiderCrubLeg2_CL>(50063).Group(5),
    Class<CubSpiderCrubHead_CL>(50064).Group(5),
    Class<CubSpiderCrubGun_CL>(50065).Group(5),
    // Type-12 display model (35000, 8998, 9995)
    Class<CubKervZuzi12_CL>(50070).GroupOwnerOr(50070).Unregistered(),
    Class<CubKervZuzi12Body_CL>(50071).GroupOwnerOr(35000),
    Class<CubKervZuzi12Waist_CL>(50073).GroupOwnerOr(35000),
    Class<CubKervZuzi12Arm_CL>(50074).GroupOwnerOr(35000),
    Class<CubKervZuzi12ArmWp_CL>(50075).GroupOwnerOr(35000),
    Class<CubKervZuzi12Leg1_CL>(50076).GroupOwnerOr(35000),
    Class<CubKervZuzi12Leg2_CL>(50077).GroupOwnerOr(35000),
    Class<CubKervZuzi12Foot_CL>(50078).GroupOwnerOr(35000),
    Class<CubKervZuzi12Burner_CL>(50079).GroupOwnerOr(35000),
    Class<CubKervZuzi12Wing_CL>(50080).GroupOwnerOr(35000),
    // Type-12 wingmen (27, 9996-9999)
    Class<CubKervZuzi12Wingman_CL>(50081).Unregistered(),
    Class<CubKervZuzi12Gun_CL>(50082).GroupOwnerOr(35000),
    Class<CubKervZuzi12DummyParts_CL>(50083).GroupOwner(),
    Class<CubKervZuzi12Body_CL>(50085).Group(9998),
    Class<CubKervZuzi12Waist_CL>(50086).Group(9998),
    Class<CubKervZuzi12Arm_CL>(50087).Group(9998),
    Class<CubKervZuzi12Leg1_CL>(50088).Group(9998),
    Class<CubKervZuzi12Leg2_CL>(50089).Group(9998),
    Class<CubKervZuzi12Foot_CL>(50090).Group(9998),
    Class<CubKervZuzi12Burner_CL>(50091).Group(9998),
    Class<CubKervZuzi12Wing_CL>(50092).Group(9998),
    Class<CubKervZuzi12Gun_CL>(50093).Group(9998),
    Class<CubKervZuzi12Body_CL>(50095).Group(27),
    Class<CubKervZuzi12Waist_CL>(50096).Group(27),
    Class<CubKervZuzi12Arm_CL>(50097).Group(27),
    Class<CubKervZuzi12Leg1_CL>(50098).Group(27),
    Class<CubKervZuzi12Leg2_CL>(50099).Group(27),
    Class<CubKervZuzi12Foot_CL>(50100).Group(27),
    Class<CubKervZuzi12Burner_CL>(50101).Group(27),
    Class<CubKervZuzi12Wing_CL>(50102).Group(27),
    Class<CubKervZuzi12Gun_CL>(50103).Group(27),
    // Ka-50 (8)
    Class<CubKa50Body_CL>(50105).Group(8).Unregistered(),
    Class<CubKa50Gun_CL>(50106).Group(8),
    Class<CubKa50Wing_CL>(50107).Group(8),
    // 2K22 (9)
    Class<Cub2k22Body_CL>(50110).Group(9).Unregistered(),
    Class<Cub2k22Head_CL>(50111).Group(9),
    Class<Cub2k22Gun_CL>(50112).Group(9),
    Class<Cub2k22Rader_CL>(50113).Group(9),
    // Tiger (11, 39)
    Class<CubKervTigerBody_CL>(50120).Group(11).Unregistered(),
    Class<CubKervTigerHead_CL>(50121).Group(11),
    Class<CubKervTigerGun_CL>(50122).Group(11),
    Class<CubKervTigerLeg1_CL>(50123).Group(11),
    Class<CubKervTigerLeg2_CL>(50124).Group(11),
    Class<CubKervTigerFoot_CL>(50125).Group(11),
    Class<CubKervTigerFootRoll_CL>(50126).Group(11),
    Class<CubKervTigerBodyRoll_CL>(50127).Group(11).Unregistered(),
    // Panther (12, 16)
    Class<CubPanther_CL>(50130).Unregistered(),
    Class<CubPantherBody_CL>(50131).Group(12),
    Class<CubPantherWaist_CL>(50133).Group(12),
    Class<CubPantherHandKem_CL>(50135).Group(12),
    Class<CubPantherHandMg_CL>(50136).Group(12),
    Class<CubPantherLeg1_CL>(50137).Group(12),
    Class<CubPantherLeg2_CL>(50138).Group(12),
    Class<CubPantherFoot_CL>(50139).Group(12),
    Class<CubPantherBody_CL>(50141).Group(16),
    Class<CubPantherWaist_CL>(50143).Group(16),
    Class<CubPantherHandKem_CL>(50145).Group(16),
    Class<CubPantherHandMg_CL>(50146).Group(16),
    Class<CubPantherLeg1_CL>(50147).Group(16),
    Class<CubPantherLeg2_CL>(50148).Group(16),
    Class<CubPantherFoot_CL>(50149).Group(16),
    // Autruche (13)
    Class<CubKervAutruche_CL>(50150).Group(13).Unregistered(),
    Class<CubKervAutrucheBody_CL>(50151).Group(13),
    Class<CubKervAutrucheWaist_CL>(50152).Group(13),
    Class<CubKervAutrucheLeg1_CL>(50153).Group(13),
    Class<CubKervAutrucheLeg2_CL>(50154).Group(13),
    Class<CubKervAutrucheFoot_CL>(50155).Group(13),
    // earthwork (12034)
    Class<CubEarthwork01_CL>(50160).Unregistered().KeptAlone(),
    Class<CubEarthwork02_CL>(50161),
    // Leopard 2A5 (3)
    Class<CubLeopard2a5Body_CL>(50170).Group(3).Unregistered(),
    Class<CubLeopard2a5Head_CL>(50171).Group(3),
    Class<CubLeopard2a5Gun_CL>(50172).Group(3),
    // Type-90 (14)
    Class<CubTankType90Body_CL>(50180).Group(14).Unregistered(),
    Class<CubTankType90Head_CL>(50181).Group(14),
    Class<CubTankType90Gun_CL>(50182).Group(14),
    // BMX (15, 31)
    Class<CubKervBmx_CL>(50190).Group(15).Unregistered(),
    Class<CubKervBmxBody_CL>(50191).Group(15),
    Class<CubKervBmxWaist_CL>(50192).Group(15),
    Class<CubKervBmxArm1_CL>(50193).Group(15),
    Class<CubKervBmxArm2_CL>(50194).Group(15),
    Class<CubKervBmxLeg1_CL>(50195).Group(15),
    Class<CubKervBmxLeg2_CL>(50196).Group(15),
    Class<CubKervBmxFoot_CL>(50197).Group(15),
    Class<CubKervBmxGun_CL>(50198).Group(15),
    // PzH2000 (17)
    Class<CubPzh2000Body_CL>(50200).Group(17).Unregistered(),
    Class<CubPzh2000Head_CL>(50201).Group(17),
    Class<CubPzh2000Gun_CL>(50202).Group(17),
    // M16 (18, 19)
    Class<CubKervM16_CL>(50210).Group(18).Unregistered(),
    Class<CubKervM16Body_CL>(50211).Group(18),
    Class<CubKervM16Head_CL>(50212).Group(18),
    Class<CubKervM16Arm_CL>(50213).Group(18),
    Class<CubKervM16Hand_CL>(50214).Group(18),
    Class<CubKervM16HandWp_CL>(50215).Group(18),
    Class<CubKervM16Waist_CL>(50216).Group(18),
    Class<CubKervM16Leg1_CL>(50217).Group(18),
    Class<CubKervM16Leg2_CL>(50218).Group(18),
    Class<CubKervM16Foot_CL>(50219).Group(18),
    Class<CubKervM16Body_CL>(50220).Group(19),
    Class<CubKervM16Head_CL>(50221).Group(19),
    Class<CubKervM16Arm_CL>(50222).Group(19),
    Class<CubKervM16Hand_CL>(50223).Group(19),
    Class<CubKervM16HandWp_CL>(50224).Group(19),
    Class<CubKervM16Waist_CL>(50225).Group(19),
    Class<CubKervM16Leg1_CL>(50226).Group(19),
    Class<CubKervM16Leg2_CL>(50227).Group(19),
    Class<CubKervM16Foot_CL>(50228).Group(19),
    // M1A1 (20)
    Class<CubM1a1Body_CL>(50230).Group(20).Unregistered(),
    Class<CubM1a1Head_CL>(50231).Group(20),
    Class<CubM1a1Gun_CL>(50232).Group(20),
    // AH-64D (21, 45) and its display model
    Class<CubAh64dBody_CL>(50240).GroupOwner().Unregistered(),
    Class<CubAh64dGun_CL>(50241).GroupOwner(),
    Class<CubAh64dWing_CL>(50242).GroupOwner(),
    Class<CubAh64dTailWing_CL>(50243).GroupOwner(),
    Class<CubAh64dRadar_CL>(50244).GroupOwner(),
    ClassInPlace<CubAh64dDummy_CL>(50245).Scale(3).Unregistered(),
    // V19E1 (23)
    Class<CubV19e1Body_CL>(50250).Group(23).Unregistered().Before(&SetV19e1Side),
    Class<CubV19e1Gun_CL>(50251).Group(23),
    Class<CubV19e1Arm_CL>(50252).Group(23),
    Class<CubV19e1Leg1_CL>(50253).Group(23),
    Class<CubV19e1Leg2_CL>(50254).Group(23),
    Class<CubV19e1Foot_CL>(50255).Group(23),
    Class<CubV19e1Kem_CL>(50257).Group(23),
    // Type-9 (25)
    Class<CubKervType9Body_CL>(50260).Group(25),
    Class<CubKervType9Head_CL>(50261).Group(25),
    Class<CubKervType9Arm_CL>(50262).Group(25),
    Class<CubKervType9Hand_CL>(50263).Group(25),
    Class<CubKervType9HandWp_CL>(50264).Group(25),
    Class<CubKervType9Waist_CL>(50265).Group(25),
    Class<CubKervType9Leg1_CL>(50266).Group(25),
    Class<CubKervType9Leg2_CL>(50267).Group(25),
    Class<CubKervType9Foot_CL>(50268).Group(25),
    // MLRS (26)
    Class<CubMlrsBody_CL>(50270).Group(26).Unregistered(),
    Class<CubMlrsTurret_CL>(50271).Group(26),
    Class<CubMlrsPod_CL>(50272).Group(26),
    // Type-13 (28)
    Class<CubKervType13Body_CL>(50280).Group(28),
    Class<CubKervType13Arm_CL>(50281).Group(28),
    Class<CubKervType13Gun_CL>(50282).Group(28),
    Class<CubKervType13Waist_CL>(50283).Group(28),
    Class<CubKervType13Leg_CL>(50284).Group(28),
    Class<CubKervType13Foot_CL>(50285).Group(28),
    // Korat (29)
    Class<CubKervKoratBody_CL>(50290).Group(29),
    Class<CubKervKoratArm_CL>(50291).Group(29),
    Class<CubKervKoratArmWp_CL>(50292).Group(29),
    Class<CubKervKoratWaist_CL>(50293).Group(29),
    Class<CubKervKoratLeg1_CL>(50294).Group(29),
    Class<CubKervKoratLeg2_CL>(50295).Group(29),
    Class<CubKervKoratFoot_CL>(50296).Group(29),
    // Elephant (30)
    Class<CubKervElephantHead_CL>(50300).Group(30),
    Class<CubKervElephantGun_CL>(50301).Group(30),
    Class<CubKervElephantFrontLeg1_CL>(50302).Group(30),
    Class<CubKervElephantFrontLeg2_CL>(50303).Group(30),
    Class<CubKervElephantFrontFoot_CL>(50304).Group(30),
    Class<CubKervElephantRearLeg1_CL>(50305).Group(30),
    Class<CubKervElephantRearLeg2_CL>(50306).Group(30),
    Class<CubKervElephantRearFoot_CL>(50307).Group(30),
    // JagdPanther (35, 44) and its display model
    Class<CubJagdPanther_CL>(50320).GroupOwner().Unregistered(),
    Class<CubJagdPantherBody_CL>(50321).GroupOwner(),
    Class<CubJagdPantherArm_CL>(50322).GroupOwner(),
    Class<CubJagdPantherBurner_CL>(50323).GroupOwner(),
    Class<CubJagdPantherWing_CL>(50324).GroupOwner(),
    Class<CubJagdPantherWaist_CL>(50325).GroupOwner(),
    Class<CubJagdPantherLeg1_CL>(50326).GroupOwner(),
    Class<CubJagdPantherLeg2_CL>(50327).GroupOwner(),
    Class<CubJagdPantherFoot_CL>(50328).GroupOwner(),
    ClassInPlace<CubJagdPantherDummy_CL>(50329).Scale(1.8).Unregistered(),
    // radar truck (37)
    Class<CubRadarTruck_CL>(50330).Reports(37).Group(37).Unregistered(),
    Class<CubRadarTruckRadar_CL>(50331).Group(37),
    // windmills (31017, 31018)
    Class<CubWindmill_CL>(50340).Unregistered().KeptAlone(),
    Class<CubWindmillWing_CL>(50341),
    Class<CubBigWindmill_CL>(50350).Unregistered().KeptAlone(),
    Class<CubBigWindmillWing_CL>(50351),
    // hangar (12045): its root registers itself
    Class<CubAirportHanger_CL>(50360).Scale(20).Kind(kGridB),
    Class<CubAirportHangerDoor_CL>(50361).Scale(20).Kind(kGridB),
    // airport radar (38)
    Class<CubAirportRadarBody_CL>(50370).Group(38).Scale(6).Unregistered().KeptAlone(),
    Class<CubAirportRadar_CL>(50371).Reports(38).Group(38).Scale(6),
    // Valiant (40, 41)
    Class<CubValiantBody_CL>(50380).Group(40),
    Class<CubValiantHead_CL>(50381).Group(40),
    Class<CubValiantWaist_CL>(50382).Group(40),
    Class<CubValiantArmL_CL>(50383).Group(40),
    Class<CubValiantArmR_CL>(50384).Group(40),
    Class<CubValiantLeg1_CL>(50385).Group(40),
    Class<CubValiantLeg2_CL>(50386).Group(40),
    Class<CubValiantFoot_CL>(50387).Group(40),
    // the CCV display model
    Class<CubCcvType82Dummy_CL>(50390)
        .Scale(1.8)
        .Unregistered()
        .After(&Presets::AddShadow),
    // the AH-64D display model's parts (50245)
    Class<CubAh64dGun_CL>(50400).Group(50245),
    Class<CubAh64dWing_CL>(50401).Group(50245),
    Class<CubAh64dRadar_CL>(50402).Group(50245),
    Class<CubAh64dTailWing_CL>(50403).Group(50245),
    // V19E1 (24, 51) and its display model
    Class<CubV19e1Body_CL>(50410).GroupOwnerOr(24).Unregistered().Before(&SetV19e1Side),
    Class<CubV19e1Gun_CL>(50411).GroupOwnerOr(24),
    Class<CubV19e1Arm_CL>(50412).GroupOwnerOr(24),
    Class<CubV19e1Leg1_CL>(50413).GroupOwnerOr(24),
    Class<CubV19e1Leg2_CL>(50414).GroupOwnerOr(24),
    Class<CubV19e1FootRoll_CL>(50416).GroupOwnerOr(24),
    Class<CubV19e1Kem_CL>(50417).GroupOwnerOr(24),
    ClassInPlace<CubV19e1Dummy_CL>(50418).Scale(2.7).Unregistered(),
    // V19E1 size classes (46-50)
    Class<CubV19e1Body_CL>(50420).GroupOwner().Unregistered().Before(&SetV19e1Side),
    Class<CubV19e1Gun_CL>(50421).GroupOwner(),
    Class<CubV19e1Arm_CL>(50422).GroupOwner(),
    Class<CubV19e1Leg1_CL>(50423).GroupOwner(),
    Class<CubV19e1Leg2_CL>(50424).GroupOwner(),
    Class<CubV19e1FootRoll_CL>(50426).GroupOwner(),
    Class<CubV19e1Kem_CL>(50427).GroupOwner(),

    // ---- the player's machines, kept apart from the units ----
    PlayerMachine<CubPlayerJagdPanther_CL>(90000).Reports(0),
    PlayerMachine<CubPlayerAh64d_CL>(90001),
    PlayerMachine<CubPlayerCcvType82_CL>(90002),
    PlayerMachine<CubPlayerV19e1_CL>(90003).Reports(0),
    PlayerMachine<CubPlayerVW1_CL>(90004).Reports(0),
    PlayerMachine<CubPlayerDummy_CL>(99997),
    PlayerMachine<CubPlayerDummy3_CL>(99998),
    // Scenario picture animations, not a player.
    Class<CubTestAnim_CL>(99999),
};

// Both tables in one, ascending.
const std::vector<CubTypeEntry>& Merged() {
  // Built at the first call, so it can be used while other static objects are still being set up.
  // It does not change afterwards, which matters because Find hands out pointers into it.
  static const std::vector<CubTypeEntry> merged = [] {
    std::vector<CubTypeEntry> all(std::begin(kBuiltIn), std::end(kBuiltIn));
    const std::span<const CubTypeEntry> grounds = CubTerrainTypeEntries();
    // The terrain entries go to the end first and reach their place only by sorting: 20000 to
    // 25010 move between the containers 12100 to 12111 and tree 30000, and the backgrounds from
    // 39900 on move ahead of 40000.
    all.insert(all.end(), grounds.begin(), grounds.end());
    // Find searches by halves and depends on this order, so a row put in the wrong place in either
    // table still works. An overlap is not cured by sorting: two ranges that share an id would
    // leave it to the search which of them is found. Entries with the same first id would also
    // have no fixed order, as this sort keeps none.
    std::sort(all.begin(), all.end(),
              [](const CubTypeEntry& a, const CubTypeEntry& b) { return a.first < b.first; });
    return all;
  }();
  return merged;
}

// The temporary entries, one view for each living CubScopedTypeEntries, with the newest at the
// back. The vector is made at the first call and does not own the entries it points to.
std::vector<std::span<const CubTypeEntry>>& Scoped() {
  static std::vector<std::span<const CubTypeEntry>> scoped;
  return scoped;
}

}  // namespace

// Turns the entry's group rule into a group number for one object. The type id matters because an
// entry may cover a range: under OwnId each id in the range gets a group of its own.
std::int32_t CubTypeEntry::GroupFor(std::int32_t type_id, std::int32_t owner) const {
  switch (groupRule) {
    case CubGroupRule::OwnId:
      return type_id;
    // The number from the row wins over id and owner: container 12021 uses group 12031.
    case CubGroupRule::Fixed:
      return group;
    // Follows the machine the part is made for, without a fallback: 50321 gives 35 or 44,
    // depending on the owner.
    case CubGroupRule::Owner:
      return owner;
    case CubGroupRule::OwnerOrFixed:
      // An owner of 0 means there is none. Part 50071 made by itself falls back to group 35000;
      // made for 8998 it uses 8998.
      return owner != 0 ? owner : group;
  }
  // Reached only if the rule holds none of the four values; the object's own id is then used.
  return type_id;
}

namespace CubTypeTable {

// Returns the joined table with the terrain entries, not just the rows written above.
std::span<const CubTypeEntry> BuiltIn() { return Merged(); }

// Gives the entry for a type id, or null if there is none. The pointer leads into the table or
// into the caller's temporary entries, so in the second case it is good only while those entries
// exist.
const CubTypeEntry* Find(std::int32_t type_id) {
  const auto& scoped = Scoped();
  // The newest scope is asked first, so a temporary entry covers a built-in one and a later scope
  // covers an earlier one. The first entry whose range holds the id settles the matter. If it has
  // neither a class nor an assembly function the answer is null, and the built-in table is not
  // asked, so an empty entry can switch a type off.
  for (auto it = scoped.rbegin(); it != scoped.rend(); ++it)
    for (const CubTypeEntry& e : *it)
      if (type_id >= e.first && type_id <= e.Last())
        return e.make.construct || e.assemble ? &e : nullptr;
  std::span<const CubTypeEntry> table = BuiltIn();
  // Finds the first entry that does not end below the id. For 12024 that is the range 12023 to
  // 12025, which holds it.
  auto it = std::lower_bound(table.begin(), table.end(), type_id,
                             [](const CubTypeEntry& e, std::int32_t id) { return e.Last() < id; });
  // The search checks only the upper end, so the lower end is checked here. For 12026 it stops at
  // 12030, which starts too late, and the answer is null. An id above the last entry reaches the
  // end of the table, which must be tested before the iterator is read.
  if (it != table.end() && type_id >= it->first) return &*it;
  return nullptr;
}

}  // namespace CubTypeTable

CubScopedTypeEntries::CubScopedTypeEntries(std::span<const CubTypeEntry> entries)
    : entries_(entries) {
  // Takes effect at once for every later Find. Only the view is stored, so the entries must stay
  // alive and in place at least as long as this object.
  Scoped().push_back(entries_);
}

// Takes the entries out again, after which Find falls back to older scopes and the built-in table.
// Pointers to these entries that were handed out earlier are not tracked here.
CubScopedTypeEntries::~CubScopedTypeEntries() {
  auto& scoped = Scoped();
  // Searches from the newest end for the view with the same address and length, instead of
  // removing the last one, so scopes can end in any order. If the same entries were added twice,
  // each destructor removes one of the two.
  for (auto it = scoped.rbegin(); it != scoped.rend(); ++it) {
    if (it->data() == entries_.data() && it->size() == entries_.size()) {
      // The base of a reverse iterator points one element past the one it stands for, so the
      // iterator is moved on by one first. Without that step the neighbour would be erased.
      scoped.erase(std::next(it).base());
      // Needed for two reasons: erasing invalidates the iterator, and only one view belongs to
      // this object.
      break;
    }
  }
}
