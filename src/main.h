// The game's entry function.
#pragma once

class CubSystemManager_CL;

// Returns -1 when the kit cannot start, 1 after an unexpected failure, else 0.
int WinMain(void* instance, void* previous_instance, char* command_line, int show_flag);

// The root object while the entry function runs (for the test harness), else null.
CubSystemManager_CL* CurrentRoot();
