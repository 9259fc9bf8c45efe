// A test pilot for the campaign missions. It flies the Type-12 by key, mouse
// and button events alone, through the key assignment in force, and decides
// from what the HUD shows a player: its own machine (place, heading, stores,
// seeker), the steer point, the captions, the DLS panel's map edge and its
// markers of friends and of the enemies its side has spotted. It never writes
// game state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CubSystemManager_CL;

namespace campaign_pilot {

// The machine kind the pilot flies: the Type-12.
inline constexpr int kKind = 0;

// The campaign missions: the entries whose scene script creates a mission judge.
std::vector<int> Missions();

// A mission judge's decision, as a run watches for it pass by pass.
struct Decision {
  std::uint8_t outcome = 0;       // CubStageOutcome at the judge's decision
  std::uint32_t judge_t = 0;      // the judge's mission time at its decision
  std::int64_t scene_ahead = -1;  // scene frame less the judge's mission time
  bool ran = false;               // the judge has decided

  // Notes the scene's lead over the judge's time and, once the judge has
  // decided, its outcome, and ends the run. True from the decision on.
  bool Watch(CubSystemManager_CL& root);
};

struct Flight : Decision {
  std::uint32_t took_over = 0;    // judge time at which the pilot began to fly
  std::uint32_t hit_points = 0;   // the player's at the decision
  int missiles_fired = 0, gun_shots = 0;  // fire presses
  // Keeping to the route: steer points reached, and the most frames any was
  // reached after its time.
  int reached = 0;
  std::int32_t late = 0;
  int missed = 0;  // steer points that passed before the pilot was there
  // A bystander's post: the mission time it is due, and when the bystander
  // got onto it (-1: never).
  std::int32_t post_due = -1, arrived = -1;
  // Each escorted JH-7 shot down: where, and whether beyond the play area,
  // where no player may go.
  struct Loss {
    std::int32_t id = 0, x = 0, z = 0;
    bool beyond = false;
  };
  std::vector<Loss> jh7_lost;
};

// The steer point numbers a caption names as the HUD labels them ("WP04" is
// the route's fourth point), in order. The text is code page 932: double-byte
// characters are skipped whole.
std::vector<int> NamedSteerPoints(const std::string& text);

// The start dates the missions are flown from; each attempt seeds its game
// from the clock at its start.
const std::vector<std::string>& StartDates();

// Mission n flown by the pilot from `date`, with drawing skipped; flown once
// per process and kept, so every check of the winning run shares it.
const Flight& Flown(int mission, const std::string& date);

// Mission n flown by the pilot from `date` with every frame drawn; `watch`
// looks at the game at the start of every pass of the mission until the judge
// decides. Not kept.
using Watch = std::function<void(CubSystemManager_CL&)>;
Flight FlyWatched(int mission, const std::string& date, const Watch& watch);

// Mission n flown as a player who keeps to the briefed route and its times:
// on to each steer point in turn, there by its time and not on before it,
// then to the one the HUD shows next, the last one held; it fights what the
// HUD marks that its weapons reach from within kRouteReach of its leg of the
// route, stays within that, and chases nothing further. Drawing skipped; not
// kept.
inline constexpr double kRouteReach = 30000;
Flight FlyRoute(int mission, const std::string& date);

// Mission n flown as FlyRoute does, by a player who never fires a shot.
Flight FlyRouteUnarmed(int mission, const std::string& date);

// Mission n played by a player who never fires a shot: he stands at the
// start, then walks straight to the route's resupply point (its kind-1 steer
// point), or to its last point where it has none, to be there some 2400
// frames before it is due, and waits on it to the end. Drawing skipped; not
// kept.
Flight FlyBystander(int mission, const std::string& date);

// The first of mission n's flights from StartDates() that cleared it, or
// null: the winning run that checks of a played mission measure.
const Flight* Won(int mission);

std::string Describe(const Flight& flight);

// The pilot at the controls of a run its caller drives: Fly() at the start
// of every pass while the pilot has the machine, Release() once the caller
// takes it over (every key and button it holds is let go).
class Hands {
 public:
  Hands();
  void Fly(CubSystemManager_CL& root) { fly_(root); }
  void Release() { release_(); }

 private:
  std::function<void(CubSystemManager_CL&)> fly_;
  std::function<void()> release_;
};

}  // namespace campaign_pilot
