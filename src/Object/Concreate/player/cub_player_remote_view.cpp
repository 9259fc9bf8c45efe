// Zoom, the remote view through a friendly unit's eyes, the DLS map keys of
// that view, the drag rectangle and the list of selected units that the
// map and the command menus fill and read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_hud_calls.h"
#include "Object/cub_geometry.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kCellUnits = 3072;
constexpr std::int32_t kMarginCells = 30;  // 15 cells off each side of the map
// In screen pixels around the aim point, not a distance on the ground.
constexpr std::int32_t kPickRadius = 96;
constexpr std::int32_t kZoomSound = 27;

void SetMessage(CubPlayer_CL* p, const char* text, std::uint8_t frames) {
  std::memset(p->ViewMessage, 0, sizeof p->ViewMessage);
  // At most one byte less than the buffer is copied, so the zero left by the memset ends even a
  // cut text.
  std::memcpy(p->ViewMessage, text, std::min(std::strlen(text), sizeof p->ViewMessage - 1));
  p->ViewMessageFrames = frames;
}

std::int64_t HalfExtent(std::uint32_t cells) {
  // The map is centred on 0, so half the width is the limit both ways: 256 cells give 226 * 3072 /
  // 2 = 347136. The signed 64-bit sum turns negative below 30 cells, and then no unit counts as
  // inside.
  return (static_cast<std::int64_t>(cells) - kMarginCells) * kCellUnits / 2;
}

}  // namespace

// ---- choosing the view ----

std::int32_t CubPlayer_CL::PickRemoteView() {
  // Set before any test, so a blocked or failed pick still shows it; a successful one wipes it at
  // the end.
  SetMessage(this, "INDIRECTION ACCESS", 15);
  if (RemoteViewBlocked) return 0;

  CubObjectManager_CL& manager = System->ObjectManager;
  // Without a ground there is no map to stay inside, as for the camera.
  const CubGround_CL* ground = manager.GetGround();
  const bool limited = ground != nullptr;
  const std::int64_t hx = limited ? HalfExtent(ground->MapWidth) : 0;
  const std::int64_t hz = limited ? HalfExtent(ground->MapHeight) : 0;

  CubPose eye_at;
  CubPose eye_offset;
  CubAngles eye_angles;
  // The middle of a 640 by 480 picture, which is where the own view aims; a remote view aims with
  // the cursor instead.
  std::int32_t aim_x = 320;
  std::int32_t aim_y = 240;
  if (RemoteViewId == 0) {
    eye_at = Pose;
    eye_angles = Angles;
    eye_angles.heading += TurretYaw;
    eye_offset.y = GetMachineKind() == kAh64dMachine ? -300 : -400;
  } else {
    CubObjBase_CL* viewed = manager.FindById(RemoteViewId);
    // The unit looked through may be gone by now; then there is no eye to project from.
    if (!viewed) return 0;
    eye_at = viewed->Pose;
    eye_angles = viewed->GetSightAngles();
    aim_x = CursorX;
    aim_y = CursorY;
  }

  CubObjBase_CL* best = nullptr;
  std::int32_t best_distance = kPickRadius;
  bool any = false;
  for (CubUnitListNode* n = manager.Units.first; n; n = n->next) {
    CubObjBase_CL* unit = n->object;
    if (unit->Side != 0) continue;
    CubPose seen = unit->Pose;
    CubCommonCalc_CL::ProjectPoint(&seen, eye_at, eye_offset, eye_angles);
    // ProjectPoint overwrites its copy with screen position and depth, so the height here and the
    // map limits below are read from the unit itself.
    if (seen.depth < 1 || seen.depth > 399999 || unit->Pose.y <= -200000) continue;
    const std::int32_t d = Hypot2D(seen.screenX - aim_x, seen.screenY - aim_y);
    // The flag lets the first unit in at exactly 96 pixels; a later one must be strictly nearer,
    // so a tie keeps the earlier unit.
    if (d > kPickRadius || (any && d >= best_distance)) continue;
    if (unit == this || unit->ObjectId == RemoteViewId) continue;
    const bool inside = !limited || (unit->Pose.x > -hx && unit->Pose.x < hx &&
                                     unit->Pose.z > -hz && unit->Pose.z < hz);
    if (inside) {
      best = unit;
      best_distance = d;
      any = true;
    } else {
      // A unit off the map leaves the best distance alone, so one farther from the aim but inside
      // can still win and clear this text.
      SetMessage(this, "OUT OF RANGE", 15);
    }
  }
  if (!best) return 0;
  SetMessage(this, "", 0);
  return best->ObjectId;
}

void CubPlayer_CL::ChooseRemoteView(std::int32_t id) {
  if (PendingRemoteViewId == 0) {
    // The first remote view of the mission starts from a plain map.
    CubGameGui_CL& gui = System->Director.GameGui;
    // Returning to the own view leaves PendingRemoteViewId set, so later remote views keep the
    // map's zoom, rotation and pan.
    gui.MapZoom = 1.0;
    gui.MapRotation = 0;
    gui.MapPanX = 0;
    gui.MapPanY = 0;
  }
  PlayPlain(23);
  PendingRemoteViewId = id;
  // Nothing switches yet: RemoteViewId changes only in TakePendingRemoteView. Until the delay is
  // 0, ReturnToOwnView refuses to act, while another choice replaces the id and starts the 6
  // again.
  RemoteViewDelay = 6;
}

void CubPlayer_CL::TakePendingRemoteView() {
  CubSystemManager_CL& root = *System;
  // Tested before RemoteViewId is overwritten below: only a step out of the own view centres the
  // cursor, while a hop from unit to unit keeps it.
  if (RemoteViewId == 0) {
    CursorX = 320;
    CursorY = 240;
  }
  if (!CameraLocked()) root.SoundManager.StopAllButWind();
  RemoteViewId = PendingRemoteViewId;
  // Forced on without touching FlirOn, from which ReturnToOwnView restores the pilot's setting.
  // The colour table is rebuilt after the switch in both places.
  root.ObjectManager.SetFlir(1);
  root.BuildColorTable();
  Gear = kGearN;
}

void CubPlayer_CL::ReturnToOwnView() {
  if (RemoteViewDelay != 0) return;
  CubSystemManager_CL& root = *System;
  root.Camera.SetZoom(3.0);
  RemoteViewId = 0;
  root.ObjectManager.SetFlir(FlirOn);
  if (!CameraLocked()) {
    root.SoundManager.StopAllButWind();
    root.SoundManager.PlaySe(24, 0, 255, -1);
  }
  root.BuildColorTable();
  SetMessage(this, "", 0);
  ClearSelectedUnits();
}

void CubPlayer_CL::CloseCommandMenu() {
  CubGameGui_CL& gui = System->Director.GameGui;
  if (gui.OpenMenu) CubPlayerHudCalls::Current().closeCommandMenu(gui);
}

// ---- keys ----

void CubPlayer_CL::ZoomKeysPressed(std::uint32_t mask) {
  CubGameGui_CL& gui = System->Director.GameGui;

  if (mask & Bits::ZoomToggle) {
    if (!ZoomedIn && RemoteViewDelay == 0) {
      ZoomedIn = 1;
    } else {
      // Already zoomed in, the key first looks for a unit to see through. Finding none, it steps
      // back one stage: from a remote view to the own view, or from there out of the zoom. During
      // a pending switch only a new pick counts.
      const std::int32_t id = PickRemoteView();
      if (id != 0) {
        ChooseRemoteView(id);
      } else if (RemoteViewDelay == 0) {
        if (RemoteViewId != 0)
          ReturnToOwnView();
        else
          ZoomedIn = 0;
      }
    }
    PlayPlain(kZoomSound);
  }
  if (mask & Bits::WheelZoomIn) {
    if (!ZoomedIn && RemoteViewDelay == 0) {
      ZoomedIn = 1;
      PlayPlain(kZoomSound);
    } else {
      // The wheel only goes inwards: without a unit to pick, the view stays as it is.
      const std::int32_t id = PickRemoteView();
      if (id != 0) {
        ChooseRemoteView(id);
        ClearSelectedUnits();
      }
    }
  }
  if ((mask & Bits::WheelZoomOut) && ZoomedIn && RemoteViewDelay == 0) {
    if (RemoteViewId == 0) {
      ZoomedIn = 0;
      PlayPlain(kZoomSound);
    } else {
      ReturnToOwnView();
    }
  }

  if (gui.OpenMenu) {
    // The map's menu stays open in the remote view, where it was opened.
    if (RemoteViewId == 0) CloseCommandMenu();
    // Leaving here keeps a Cancel press meant for the menu from moving the drag's start.
    return;
  }
  if (RemoteViewId != 0 && (mask & Bits::Cancel)) {
    // The press only marks the corner; HandleMapKeys turns dragging on while the key is held.
    MapDragging = 0;
    DragStartX = static_cast<std::uint16_t>(CursorX);
    DragStartY = static_cast<std::uint16_t>(CursorY);
  }
}

void CubPlayer_CL::HandleMapKeys(std::uint32_t mask) {
  CubGameGui_CL& gui = System->Director.GameGui;
  if (!gui.TacticalMapShown) return;
  bool acted = false;
  if ((mask & Bits::Cancel) && !gui.OpenMenu) MapDragging = 1;
  if (mask & (Bits::Forward | Bits::GearUp)) {
    gui.MapZoom += 0.06;
    acted = true;
  }
  if (mask & (Bits::Backward | Bits::GearDown)) {
    gui.MapZoom -= 0.06;
    acted = true;
  }
  if (mask & Bits::SlideLeft) {
    gui.MapRotation += 250;
    acted = true;
  }
  if (mask & Bits::SlideRight) {
    gui.MapRotation -= 250;
    acted = true;
  }
  gui.MapRotation = CubCommonCalc_CL::NormalizeAngle(gui.MapRotation);
  // From 1.0 it takes 34 steps of 0.06 to reach the upper limit.
  gui.MapZoom = std::clamp(gui.MapZoom, 0.3, 3.0);
  // The menu was opened for a point on the map, which has now moved; starting a drag alone does
  // not count as a move.
  if (acted) CloseCommandMenu();
}

void CubPlayer_CL::RemoteViewKeysReleased(std::uint32_t mask) {
  if (RemoteViewId == 0) return;
  CubSystemManager_CL& root = *System;
  CubGameGui_CL& gui = root.Director.GameGui;
  CubPlayerHudCalls& hud = CubPlayerHudCalls::Current();

  if (gui.OpenMenu) {
    if (hud.menuHandleClick(gui, mask)) CloseCommandMenu();
    // An open menu uses up the release, so the click that closes it cannot also open a new one or
    // pick a unit.
    return;
  }
  if (mask & Bits::Cancel) {
    CubScreenRect rect;
    // The rectangle is filled even when no drag is on, so the travel below is valid either way. It
    // must be read before MapDragging is cleared.
    const bool dragging = GetDragRect(&rect) != 0;
    const std::int32_t travel = rect.width + rect.height;
    bool selected = false;
    if (dragging && gui.TacticalMapShown && travel >= 6)
      selected = hud.selectUnitsInRect(gui, rect.x, rect.y, rect.width, rect.height);
    MapDragging = 0;
    // Up to 5 pixels of width plus height count as a click: 3 and 2 open a menu, 4 and 2 select. A
    // longer drag that catches no unit does neither.
    if (!selected && travel <= 5) {
      CloseCommandMenu();
      hud.openCommandMenu(gui, &root, CursorX, CursorY);
    }
  }
  if ((mask & Bits::Decide) && gui.TacticalMapShown) {
    const std::int32_t id = hud.pickUnitAt(gui, CursorX, CursorY);
    if (id != 0) {
      MapDragging = 0;
      ChooseRemoteView(id);
    }
  }
}

void CubPlayer_CL::RemoteViewTurn(std::int32_t x, std::int32_t y, std::uint8_t flags,
                                  std::uint32_t mask) {
  CubSystemManager_CL& root = *System;
  CubGameGui_CL& gui = root.Director.GameGui;
  const bool invert = root.PitchReverse != 0;
  if (gui.OpenMenu) CubPlayerHudCalls::Current().menuHoverAt(gui, CursorX, CursorY, flags);
  if (HeldBits & Bits::FireWeapon) {
    // Panning stops at the limits: 290 plus 20 gives 300.
    gui.MapPanX = std::clamp(gui.MapPanX + x, -300, 300);
    gui.MapPanY = std::clamp(gui.MapPanY + (invert ? -y : y), -220, 220);
  }
  if (SlideKeyHeld) {
    if ((flags & CubAnalogFlags::Keys) && invert) {
      const std::uint32_t forward = mask & Bits::Forward;
      const std::uint32_t backward = mask & Bits::Backward;
      // Both bits are taken out before either goes back, so holding both keys still means both.
      // Only input flagged as keys is swapped.
      mask &= ~(Bits::Forward | Bits::Backward);
      if (forward) mask |= Bits::Backward;
      if (backward) mask |= Bits::Forward;
    }
    HandleMapKeys(mask);
  }
}

// ---- the drag rectangle and the selected units ----

std::uint8_t CubPlayer_CL::GetDragRect(CubScreenRect* rect) const {
  // Works for a drag in any direction: from (200, 100) to (150, 130) gives corner (150, 100),
  // width 50 and height 30.
  rect->x = std::min<std::int32_t>(DragStartX, CursorX);
  rect->y = std::min<std::int32_t>(DragStartY, CursorY);
  rect->width = std::abs(CursorX - static_cast<std::int32_t>(DragStartX));
  rect->height = std::abs(CursorY - static_cast<std::int32_t>(DragStartY));
  return MapDragging;
}

void CubPlayer_CL::AddSelectedUnit(std::int32_t id) {
  // The unit being looked through is never part of its own selection.
  if (id == RemoteViewId) return;
  CubSelectedUnitChunk** link = &SelectedUnits;
  while (*link && (*link)->full) link = &(*link)->next;
  if (!*link) *link = new CubSelectedUnitChunk;
  CubSelectedUnitChunk* chunk = *link;
  for (int i = 0; i < 10; ++i) {
    if (chunk->ids[i] != 0) continue;
    chunk->ids[i] = id;
    // Marked with the tenth id, so the next call walks past this chunk and appends a new one. Ids
    // therefore lie without gaps, and the first 0 ends the list, which the readers below rely on.
    if (i == 9) chunk->full = 1;
    return;
  }
}

void CubPlayer_CL::ClearSelectedUnits() {
  while (SelectedUnits) {
    // Read before the delete, as the chunk is gone afterwards.
    CubSelectedUnitChunk* next = SelectedUnits->next;
    delete SelectedUnits;
    SelectedUnits = next;
  }
}

std::int32_t CubPlayer_CL::CountSelectedUnits() const {
  std::int32_t n = 0;
  for (const CubSelectedUnitChunk* c = SelectedUnits; c; c = c->next)
    for (std::int32_t id : c->ids) {
      if (id == 0) return n;
      ++n;
    }
  return n;
}

bool CubPlayer_CL::IsUnitSelected(const CubObjBase_CL* object) const {
  if (!object) return false;
  for (const CubSelectedUnitChunk* c = SelectedUnits; c; c = c->next)
    for (std::int32_t id : c->ids) {
      if (id == 0) break;
      if (id == object->ObjectId) return true;
    }
  return false;
}

CubObjBase_CL* CubPlayer_CL::GetSelectedUnit(std::int32_t n) const {
  if (n < 0) return nullptr;
  const CubSelectedUnitChunk* c = SelectedUnits;
  for (std::int32_t i = 0; c && i < n / 10; ++i) c = c->next;
  // For n = 23 the loop skips two chunks and slot 3 is read; an empty slot or a missing chunk
  // means there is no such unit.
  if (!c || c->ids[n % 10] == 0) return nullptr;
  // Ids are kept rather than pointers, so a unit that has gone since must be expected here, as in
  // PickRemoteView.
  return System->ObjectManager.FindById(c->ids[n % 10]);
}
