// What the tutorial's training targets share: the lesson end, the countdown,
// the steer point kept alive and the player's state they read and reset.
#pragma once

#include <cstdint>

class CubObjBase_CL;
class CubPlayer_CL;
class CubSystemManager_CL;

namespace CubSimTargetSupport {

inline constexpr std::uint32_t kInvulnerable = 0x7FFFFFFF;
inline constexpr std::uint8_t kLessonNode = 5;  // the sequence byte of a lesson's steer point

// What a lesson end does besides starting its scenario, in this order.
struct Extras {
  bool frameCounter31 = false;
  bool stopPlayer = false;
  bool flirOff = false;
  bool viewHome = false;
};
inline constexpr Extras kStopAndFlirOff{true, true, true, false};

CubPlayer_CL* Player(CubSystemManager_CL* system);
bool NoEnemyLeft(const CubSystemManager_CL* system);
bool SteerPointIsLessonNode(const CubPlayer_CL* player);
// Pushes the time-out of the first lesson node that would run out within 15 frames.
// Every lesson target from the route's lesson on calls it each frame: a lesson
// has no time limit, and a stay node that ran out would leave the lessons that
// wait for it waiting for good.
void KeepSteerPointAlive(const CubSystemManager_CL* system, CubPlayer_CL* player);
// Lowers a running countdown; true in the frame in which it reaches 0.
bool CountDown(std::int32_t* countdown);
// The countdown rule: started at `length` when the condition holds and it is
// not running, then lowered in the same frame.
bool CountDown(std::int32_t* countdown, bool start, std::int32_t length);

void StopPlayer(CubPlayer_CL* player);
void FlirOff(CubPlayer_CL* player);
// Takes the view back from a remote unit.
void ViewHome(CubSystemManager_CL* system, CubPlayer_CL* player);
void ApplyExtras(CubSystemManager_CL* system, const Extras& extras);
// Starts the next lesson, removes the target and silences the lesson.
void EndLesson(CubObjBase_CL* target, std::int32_t scenario, const Extras& extras);

// The name the HUD shows for a target unit.
void NameTarget(CubObjBase_CL* target);

void InstallObjectScenario(CubSystemManager_CL* system, CubObjBase_CL* object, std::int32_t number);
// Sends in a transport helicopter whenever none is in the world.
void KeepTransportFlying(CubSystemManager_CL* system);

}  // namespace CubSimTargetSupport
