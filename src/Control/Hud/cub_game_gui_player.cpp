#include "Control/Hud/cub_game_gui_player.h"

void CubGameGuiPlayer_CL::Init(CubSystemManager_CL* system) { System = system; }
