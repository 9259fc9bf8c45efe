// Marks of a frame's phases for the frame benchmark: before the update, after
// it, and after the drawing (skipped when the frame is not drawn). The game
// runs the same with or without an observer.
#pragma once

enum class CubFramePhase { UpdateStart, UpdateEnd, DrawEnd };

// A null observer (the default) turns the marks off.
void SetCubFramePhaseObserver(void (*observer)(CubFramePhase phase));
