/*
 * Runs a lesson in two stages with a wingman created at the start. In stage 0 the player must hold
 * a remote view for 15 updates; scenario 1111 then starts and the tactical map opens. In stage 1
 * the map is compared with a snapshot, and each kind of change sets one bit of Checks. When all
 * four are set, a last count leads to scenario 1112, the wingman is released and the target
 * removes itself. Both stages share Countdown, which is back at zero when stage 1 begins.
 */
#include "Object/Concreate/missions/cub_sim_target10.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_game_object.h"

namespace S = CubSimTargetSupport;

namespace {
constexpr std::int32_t kWingmanType = 9996;
constexpr std::int32_t kWingmanScenario = 99996;
constexpr std::int32_t kTickSound = 12;
constexpr std::uint8_t kPriorityNode = 255;
constexpr std::uint32_t kOrdersOfTheReleasedWingman = 15;  // stay, patrol, follow, cover
}  // namespace

void CubSimTarget10_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                      CubAngles angles, const int* image_table) {
  // This bypasses the board's own InitBillboard, so RollFlag and NoMapSensorArc have to be set
  // here as well.
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  RollFlag = -1;
  CubPose at;
  at.y = -800;
  at.z = -20000;
  CubObjBase_CL* wingman =
      System->ObjectFactory.CreateObject(kWingmanType, at, CubAngles{0, -10000, 0}, 0);
  if (wingman) {
    if (auto* unit = dynamic_cast<CubGameObject_CL*>(wingman)) unit->SetStateFlags(0x2E);
    wingman->SetHitPoints(S::kInvulnerable);
    wingman->FlagWord = 0;  // it takes no orders during the lesson
    WingmanId = wingman->ObjectId;
    S::InstallObjectScenario(System, wingman, kWingmanScenario);
  }
  // A training target is no combatant: no map shows its sensor arc. Units
  // still see it, so the radar can show it and the lessons that designate
  // it or call fire onto it can be done.
  NoMapSensorArc = 1;
}

CubObjBase_CL* CubSimTarget10_CL::Wingman() const {
  // Null when no wingman was created or it has left the world; callers must check.
  return WingmanId != 0 ? System->ObjectManager.FindById(WingmanId) : nullptr;
}

void CubSimTarget10_CL::TakeSnapshot() {
  const CubGameGui_CL& gui = System->Director.GameGui;
  SnapshotPanX = gui.MapPanX;
  SnapshotPanY = gui.MapPanY;
  SnapshotRotation = gui.MapRotation;
  SnapshotZoom = gui.MapZoom;
}

// Looks at the head of the route only. The list is moved on to the next node before the old head
// is freed, so RouteList never points at freed memory.
void CubSimTarget10_CL::DropPriorityNode(CubObjBase_CL* wingman) {
  CubWaypoint* first = wingman ? wingman->RouteList : nullptr;
  if (!first || first->sequence != kPriorityNode) return;
  wingman->RouteList = first->next;
  delete first;
}

void CubSimTarget10_CL::Update() {
  CubSimTargetBoard_CL::Update();
  CubObjBase_CL* wingman = Wingman();
  if (wingman) wingman->SetHitPoints(S::kInvulnerable);
  CubPlayer_CL* player = S::Player(System);
  if (player) S::KeepSteerPointAlive(System, player);
  // In stage 1 a player who leaves the remote view is put back into the wingman's.
  if (Stage == 1 && player && player->RemoteViewId == 0 && wingman) {
    player->RemoteViewId = wingman->ObjectId;
    player->Gear = CubPlayer_CL::kGearN;
    System->ObjectManager.SetFlir(1);
    System->BuildColorTable();
  }
  if (Stage == 0) {
    WatchRemoteView();
  } else {
    WatchMap();
  }
}

void CubSimTarget10_CL::WatchRemoteView() {
  CubPlayer_CL* player = S::Player(System);
  if (player) {
    // Leaving the remote view clears the count, so the 15 updates must be unbroken.
    if (player->RemoteViewId != 0 && Countdown == 0) Countdown = 15;
    if (player->RemoteViewId == 0) Countdown = 0;
  }
  if (!S::CountDown(&Countdown)) return;
  System->Director.Executant.StartScenario(1111);
  Stage = 1;
  System->SoundManager.StopAll();
  S::StopPlayer(player);
  CubGameGui_CL& gui = System->Director.GameGui;
  // The map has to be open here, or the closing step would count as done at once.
  gui.TacticalMapShown = 1;
  gui.CloseMenu();
  DropPriorityNode(Wingman());
  TakeSnapshot();
}

void CubSimTarget10_CL::Tick(std::uint8_t bit, std::int32_t off_picture) {
  Checks |= bit;
  CubGameGui_CL& gui = System->Director.GameGui;
  // Pictures go in pairs: for the zoom step, 23 is passed false and 24 true.
  gui.SetPicture(off_picture, 32, false, false);
  gui.SetPicture(off_picture + 1, 32, true, false);
  System->SoundManager.PlaySe(kTickSound, 0, 255, -1);
}

void CubSimTarget10_CL::WatchMap() {
  // Keeps the ending from running twice should another update follow Remove.
  if (Checks == kFinished) return;
  const CubGameGui_CL& gui = System->Director.GameGui;
  if (gui.IsPictureVisible(kHelpPicture)) {
    if (!(Checks & kZoomed) && gui.MapZoom != SnapshotZoom) Tick(kZoomed, 23);
    if (!(Checks & kTurned) && gui.MapRotation != SnapshotRotation) Tick(kTurned, 25);
    if (!(Checks & kPanned) && (gui.MapPanX != SnapshotPanX || gui.MapPanY != SnapshotPanY))
      Tick(kPanned, 27);
    if (!(Checks & kClosed) && gui.TacticalMapShown == 0) Tick(kClosed, 29);
    // The four bits add up to 15. Moving on to 31 makes this test fail from now on, so the count
    // starts once, while the four bits stay set and no box is ticked again.
    if (Checks == (kZoomed | kTurned | kPanned | kClosed)) {
      Checks = kAllDone;
      Countdown = 30;
    }
  } else {
    // What is changed while the help page is away does not count.
    TakeSnapshot();
  }
  if (!S::CountDown(&Countdown)) return;
  System->Director.Executant.StartScenario(1112);
  Checks = kFinished;
  System->SoundManager.StopAll();
  S::StopPlayer(S::Player(System));
  CubGameGui_CL& menu_gui = System->Director.GameGui;
  menu_gui.TacticalMapShown = 0;
  menu_gui.CloseMenu();
  // The wingman stays in the world: it gets its orders back and ordinary hit points in place of
  // the invulnerable value.
  if (CubObjBase_CL* wingman = Wingman()) {
    wingman->FlagWord = kOrdersOfTheReleasedWingman;
    if (auto* unit = dynamic_cast<CubGameObject_CL*>(wingman)) unit->SetStateFlags(14);
    DropPriorityNode(wingman);
    wingman->SetHitPoints(450);
  }
  Remove();
}
