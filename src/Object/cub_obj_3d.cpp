/*
 * Turns a model's quads into a picture, farthest face first. AddQuad builds QuadList; Update then
 * projects the origin, rebuilds and projects the points and sorts the faces into PainterList. Draw
 * walks that list through the virtual DrawQuad, or hands over to DrawFar beyond DetailDistance.
 * The textured DrawQuad variants meet in DrawTexturedQuad and the flat ones in DrawFlatQuad.
 * Drawing reads only the screen fields the last update left, so an object has to be updated before
 * it is drawn.
 */
#include "Object/cub_obj_3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kTreeType = 30999;
constexpr std::uint32_t kFlatColourBase = 0x10000000;
constexpr std::int32_t kTwoSidedFlag = 0x10000000;

// Alpha of something at depth d inside the band of width f before the draw
// distance dd: bottom + span at the start of the band, bottom at its end and
// beyond; false before the band. Unsigned, so faces behind the camera count as
// far away.
bool FadeAlpha(std::int32_t dd, std::int32_t f, std::int32_t d, double span, double bottom,
               int* alpha) {
  const std::uint32_t band_start = static_cast<std::uint32_t>(dd - f);
  const std::uint32_t depth = static_cast<std::uint32_t>(d);
  if (!(band_start < depth)) return false;
  const std::uint32_t band = static_cast<std::uint32_t>(f);
  if (band == 0) {
    // An empty band: past the draw distance at once.
    *alpha = static_cast<int>(bottom);
    return true;
  }
  std::uint32_t v = depth - band_start;
  if (band < v) v = band;
  // With a draw distance of 61000, a band of 6000, span 254 and bottom 1, depth 58000 lies 3000
  // into the band: half of 254 plus 1 gives alpha 128.
  int a = static_cast<int>(static_cast<double>(band - v) / static_cast<double>(band) * span + bottom);
  if (a > 255) a = 255;
  *alpha = a;
  return true;
}

// Degrees of a sprite's turn on the screen in the kit's radians.
double SpriteRadians(std::int32_t degrees) {
  return static_cast<double>(static_cast<float>(degrees) * kCubRadian);
}

}  // namespace

// ---- set-up ----

void CubObj3d_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                         const int* texture_table) {
  // The lists start empty here, so quads have to be added after this call; those added earlier
  // would drop out of the model.
  QuadList = nullptr;
  PainterList = nullptr;
  TextureTable = texture_table;
  CubObjBase_CL::Init(system, pose, angles);
  // Init leaves DetailDistance at 0. Set equal to DrawDistance, it keeps Draw from reaching
  // DrawFar, because Draw has already returned by then; a class that wants a far sprite lowers it
  // afterwards.
  DetailDistance = DrawDistance;
}

// Appends at the tail, since build order decides ties in the depth sort. The quad is linked, not
// copied, so it must outlive the list, and it must not be added twice: its link is cleared first
// and the list would then loop on it.
void CubObj3d_CL::AddQuad(CubModelQuad* quad) {
  quad->depth = 0;
  quad->nextBuilt = nullptr;
  quad->nextDrawn = nullptr;
  CubModelQuad** end = &QuadList;
  while (*end) end = &(*end)->nextBuilt;
  *end = quad;
}

// ---- frame cycle ----

void CubObj3d_CL::Update() {
  if (Age != static_cast<std::uint32_t>(HideFrame)) Visible = KeptVisibility;
  ++Age;
  // Comes first because it refreshes Pose.distance, which the detail test below reads, and the
  // screen place that OriginShown tests before the sort.
  ProjectOrigin();
  const bool far = DetailDistance < Pose.distance;
  // A far object without LodListFlag skips all model work. Its PainterList goes stale, which does
  // no harm while Draw takes the DrawFar branch on the same distance test.
  if (LodListFlag || !far) {
    TransformModel(far ? 1 : 0);
    ModelDirty = 0;
    ProjectModelPoints();
    SortQuadsByDepth();
  }
  ProjectPreviousPose();
}

void CubObj3d_CL::ProjectModelPoints() {
  if (!ModelPoints) return;
  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  const double zoom = System->Camera.GetZoom();
  if (DetailDistance < Pose.distance)
    ProjectLodPoints(eye, view, zoom);
  else
    ProjectPoints(eye, view, zoom, ModelPoints, ModelPointCount);
}

void CubObj3d_CL::SortQuadsByDepth() {
  PainterList = nullptr;
  // Leaving here keeps PainterList empty, so Draw shows no face of an object whose origin is out
  // of the window.
  if (DetailDistance < Pose.distance || !OriginShown()) return;
  // Farthest first; a negative mean is the farthest of all, ties keep build
  // order. Sorted as one number per face, the nearness in the high half and
  // the build position in the low, so an unstable sort keeps ties in order:
  // the walk of a linked list per face was a large share of each update.
  thread_local std::vector<std::uint64_t> keys;
  thread_local std::vector<CubModelQuad*> built;
  keys.clear();
  built.clear();
  for (CubModelQuad* q = QuadList; q; q = q->nextBuilt) {
    // Summed in 64 bits, so four large depths cannot overflow before the division.
    const std::int64_t sum = std::int64_t{q->corners[0]->depth} + q->corners[1]->depth +
                             q->corners[2]->depth + q->corners[3]->depth;
    q->depth = static_cast<std::int32_t>(sum / 4);
    // Inverting the bits makes the deepest face the smallest key: depth 1000 gives 0xFFFFFC17 and
    // depth 10 gives 0xFFFFFFF5, so 1000 sorts first. Depth -1 gives 0 and comes before both.
    const std::uint32_t nearness = ~static_cast<std::uint32_t>(q->depth);
    keys.push_back(std::uint64_t{nearness} << 32 | built.size());
    built.push_back(q);
  }
  std::sort(keys.begin(), keys.end());
  CubModelQuad** at = &PainterList;
  for (const std::uint64_t key : keys) {
    // The cast drops the nearness and leaves the build position, which indexes the array filled
    // above.
    CubModelQuad* q = built[static_cast<std::uint32_t>(key)];
    *at = q;
    at = &q->nextDrawn;
  }
  *at = nullptr;
}

// ---- drawing ----

void CubObj3d_CL::Draw() {
  if (DrawDistance < Pose.distance || Visible != 1) return;
  if (!System->Camera.IsLocked()) {
    // The player looking out of this object does not see it.
    const std::int32_t looked_through = CubRemoteViewIdOf(System->ObjectManager.GetPlayer());
    if (looked_through != 0) {
      const CubObjBase_CL* viewed = this;
      // An attached part counts as its root, so the whole machine vanishes from its own view and
      // not just the body.
      if (Attached && GetRootParent()) viewed = GetRootParent();
      if (looked_through == viewed->ObjectId) return;
    }
  }
  if (DetailDistance < Pose.distance) {
    DrawFar();
    return;
  }
  for (CubModelQuad* q = PainterList; q; q = q->nextDrawn) DrawQuad(q);
}

bool CubObj3d_CL::QuadHidden(CubModelQuad* quad) {
  bool any = false;
  for (CubModelPoint* corner : quad->corners) {
    if (IsPointVisible(*corner)) {
      any = true;
      break;
    }
  }
  if (!any || Visible != 1) return true;
  // Only the topmost parent is asked, not the ones between. GetRootParent returns null for an
  // object without a parent, hence the checks.
  const CubObjBase_CL* root = GetRootParent();
  return Parent && root && root->Visible != 1;
}

unsigned int CubObj3d_CL::WireColour(CubModelQuad* quad, bool tree_colour) {
  const auto side_colour = [](std::uint8_t side) {
    return side == 1 ? GetColor(255, 100, 100) : GetColor(100, 100, 255);
  };
  switch (GetCollisionClass()) {
    case kCollisionUnit:
      return side_colour(Side);
    case kCollisionStructure: {
      const unsigned int black = GetColor(0, 0, 0);
      CubModelPoint* const* c = quad->corners;
      // The black fill covers the lines of faces already drawn behind this one, which works
      // because faces arrive farthest first. Two triangles make up the quad.
      DrawTriangle(c[0]->screenX, c[0]->screenY, c[1]->screenX, c[1]->screenY, c[2]->screenX,
                   c[2]->screenY, black, 1);
      DrawTriangle(c[2]->screenX, c[2]->screenY, c[3]->screenX, c[3]->screenY, c[0]->screenX,
                   c[0]->screenY, black, 1);
      return GetColor(255, 255, 100);
    }
    case kCollisionNone:
      if (tree_colour && GetTypeId() == kTreeType) return GetColor(0, 255, 0);
      if (Attached) {
        const CubObjBase_CL* root = GetRootParent();
        return side_colour(root ? root->Side : Side);
      }
      return GetColor(150, 150, 150);
    case kCollisionProjectile:
      return GetColor(255, 0, 255);
    default:
      return GetColor(150, 150, 150);
  }
}

void CubObj3d_CL::DrawOutline(CubModelQuad* quad, bool tree_colour) {
  const unsigned int colour = System->Director.WireFrame == 1
                                  ? WireColour(quad, tree_colour)
                                  : System->DrawList.WireViewColor;
  CubModelPoint* const* c = quad->corners;
  for (int i = 0; i < 4; ++i) {
    const CubModelPoint* a = c[i];
    const CubModelPoint* b = c[(i + 1) % 4];
    DrawLine(a->screenX, a->screenY, b->screenX, b->screenY, colour, 1);
  }
}

void CubObj3d_CL::DrawTexturedQuad(CubModelQuad* quad, int graph, bool culled, bool transparent,
                                   bool tree_colour) {
  // Without culling, both the visibility tests and the fade are skipped, and the face is drawn
  // with whatever blend mode the caller has set.
  if (culled) {
    if (QuadHidden(quad)) return;
    int alpha = 0;
    if (FadeAlpha(DrawDistance, FadeBand, quad->depth, 254.0, 1.0, &alpha))
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  }
  if (System->DrawList.WireView) {
    DrawOutline(quad, tree_colour);
  } else {
    CubModelPoint* const* c = quad->corners;
    DrawModiGraph(c[0]->screenX, c[0]->screenY, c[1]->screenX, c[1]->screenY, c[2]->screenX,
                  c[2]->screenY, c[3]->screenX, c[3]->screenY, graph, transparent ? 1 : 0);
  }
  // The blend mode is global drawing state; left set, it would carry over to whatever is drawn
  // next.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

int CubObj3d_CL::TextureOf(const int* table, CubModelQuad* quad) const {
  // The index is not checked against the table's length, so a table needs an entry for each
  // textureIndex its model uses. Without a table the handle is -1.
  return table ? table[quad->textureIndex] : -1;
}

void CubObj3d_CL::DrawQuad(CubModelQuad* quad) {
  DrawTexturedQuad(quad, TextureOf(TextureTable, quad), true, true, true);
}

void CubObj3d_CL::DrawQuadWithTable(CubModelQuad* quad, const int* table) {
  DrawTexturedQuad(quad, TextureOf(table, quad), true, true, true);
}

void CubObj3d_CL::DrawQuadWithGraph(CubModelQuad* quad, int graph) {
  DrawTexturedQuad(quad, graph, true, true, true);
}

void CubObj3d_CL::DrawQuadUnculled(CubModelQuad* quad) {
  DrawTexturedQuad(quad, TextureOf(TextureTable, quad), false, true, true);
}

void CubObj3d_CL::DrawQuadOpaque(CubModelQuad* quad) {
  DrawTexturedQuad(quad, TextureOf(TextureTable, quad), true, false, false);
}

void CubObj3d_CL::DrawFlatQuad(CubModelQuad* quad, std::uint8_t b0, std::uint8_t b1,
                               std::uint8_t b2) {
  if (QuadHidden(quad)) return;
  if (System->DrawList.WireView) {
    DrawOutline(quad, true);
    return;
  }
  // Flat faces keep their colour inside the fade band.
  const unsigned int colour = GetColor(b0, b1, b2);
  CubModelPoint* const* c = quad->corners;
  // Splits the quad along the diagonal from corner 0 to corner 2, so the corners must run round
  // the face in order.
  DrawTriangle(c[0]->screenX, c[0]->screenY, c[1]->screenX, c[1]->screenY, c[2]->screenX,
               c[2]->screenY, colour, 1);
  DrawTriangle(c[0]->screenX, c[0]->screenY, c[2]->screenX, c[2]->screenY, c[3]->screenX,
               c[3]->screenY, colour, 1);
}

void CubObj3d_CL::DrawModelQuad(CubModelQuad* quad) {
  if (quad->textureIndex == 0) {
    // Unsigned, so one comparison rejects both ends: 0x10000003 gives entry 3, while a word below
    // the base, such as 0, wraps to 0xF0000000 and fails the test.
    const std::uint32_t entry = quad->colorWord - kFlatColourBase;
    if (entry >= static_cast<std::uint32_t>(CubSystemManager_CL::kColorCount)) return;
    const std::uint8_t* rgb = System->ColorTable[entry];
    DrawFlatQuad(quad, rgb[0], rgb[1], rgb[2]);
    return;
  }
  // The base's own DrawQuad: model classes make this their DrawQuad, and the
  // virtual call would come straight back here.
  if (System->ObjectManager.IsFlirOn()) {
    // Night vision: a green inverted pass, then the texture added on top.
    SetDrawBright(0, 255, 0);
    SetDrawBlendMode(DX_BLENDMODE_INVSRC, 255);
    CubObj3d_CL::DrawQuad(quad);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 150);
    CubObj3d_CL::DrawQuad(quad);
  } else {
    CubObj3d_CL::DrawQuad(quad);
  }
}

void CubObj3d_CL::DrawTwoSidedQuad(CubModelQuad* quad) {
  if (quad->textureIndex == 0) {
    DrawModelQuad(quad);
    return;
  }
  auto draw = [&] {
    if (quad->textureIndex & kTwoSidedFlag) {
      // Strips the flag to get the table index: 0x10000005 gives 5, with image 6 for the other
      // side, so the table must hold both.
      const std::int32_t k = quad->textureIndex & ~kTwoSidedFlag;
      CubPose p[3];
      for (int i = 0; i < 3; ++i) {
        p[i].screenX = quad->corners[i]->screenX;
        p[i].screenY = quad->corners[i]->screenY;
      }
      const bool back = CubCommonCalc_CL::TestOrientationOnScreen(p[0], p[1], p[2]) == -1;
      DrawQuadWithGraph(quad, TextureTable ? TextureTable[back ? k + 1 : k] : -1);
    } else {
      CubObj3d_CL::DrawQuad(quad);
    }
  };
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 255, 0);
    SetDrawBlendMode(DX_BLENDMODE_INVSRC, 255);
    draw();
    SetDrawBlendMode(DX_BLENDMODE_ADD, 150);
  }
  // With night vision on this is the second, added pass; otherwise it is the only one.
  draw();
}

void CubObj3d_CL::DrawFlatModelQuad(CubModelQuad* quad) {
  const std::uint32_t entry = quad->colorWord - kFlatColourBase;
  if (entry >= static_cast<std::uint32_t>(CubSystemManager_CL::kColorCount)) return;
  const std::uint8_t* rgb = System->ColorTable[entry];
  DrawFlatQuad(quad, rgb[0], rgb[1], rgb[2]);
}

void CubObj3d_CL::DrawFar() {
  DrawSprite(TextureTable ? TextureTable[0] : -1, 0, 1.0, 1);
}

void CubObj3d_CL::DrawSprite(int graph, std::int32_t angle, double scale, std::uint8_t anchor) {
  if (!IsPointVisible(Pose)) return;
  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  const double zoom = System->Camera.GetZoom();
  const std::int32_t pitch_degrees = view.pitch / 100;
  // A view pitched between 90 and 269 degrees is upside down, so the sprite is turned by half a
  // circle to match.
  const std::int32_t flip = pitch_degrees >= 90 && pitch_degrees <= 269 ? 180 : 0;
  // Angles come in hundredths of a degree, and dividing by -100 makes the subtraction add the
  // roll: angle 4500 with roll 3000 gives 45 + 30 = 75 degrees, before any flip.
  const std::int32_t turn = angle / 100 - view.roll / -100 + flip;

  std::int32_t dx = 0, dy = 0;
  // Anchor 1 stands the picture on the origin: its centre moves half its drawn height along the
  // sprite's own up direction. With no turn, dx is 0 and dy is minus that half.
  if (anchor == 1) {
    int w = 0, h = 0;
    GetGraphSize(graph, &w, &h);
    const float half = static_cast<float>(static_cast<std::int32_t>(
        zoom * CubCommonCalc_CL::ScreenScale(scale, Pose.distance) * h * 0.5));
    const float u = static_cast<float>(turn) * kCubRadian;
    dx = static_cast<std::int32_t>(std::sin(u) * -half);
    dy = static_cast<std::int32_t>(std::cos(u) * -half);
  }

  int alpha = 0;
  if (FadeAlpha(DrawDistance, FadeBand, Pose.distance, 200.0, 0.0, &alpha))
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);

  // Holds back the size of a sprite right at the eye. This changes Pose itself, so later readers
  // also see 100 until the origin is projected again.
  if (Pose.distance < 100) Pose.distance = 100;
  const double size = zoom * CubCommonCalc_CL::ScreenScale(scale, Pose.distance);

  if (System->Director.WireFrame != 0) {
    const int radius = static_cast<int>(size * 32);
    if (GetTypeId() == kTreeType) {
      const unsigned int green = GetColor(0, 255, 0);
      DrawLine(Pose.screenX, Pose.screenY, Pose.screenX - dx, Pose.screenY + dy, green, 1);
      DrawCircle(Pose.screenX - dx, Pose.screenY + dy, radius, green, 0);
    } else {
      DrawCircle(Pose.screenX + dx, Pose.screenY + dy, radius, GetColor(100, 100, 100), 0);
    }
  } else {
    DrawRotaGraph(Pose.screenX + dx, Pose.screenY + dy, size, SpriteRadians(turn), graph, 1, 0);
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
