/*
 * Carries an object through its life: set-up, the frame cycle, scenario commands, damage and the
 * way from model points to the screen. Update runs the scenario first, then steps the joints,
 * rebuilds the model if ModelDirty is set and projects it. Most setters that change the model's
 * shape or attitude only raise ModelDirty and leave the work to that step. Positions wrap as
 * 32-bit words, and angles are hundredths of a degree. The AVX2 helpers must give the same results
 * as the one-point code, so a change to either belongs in both. Init has to run first, because it
 * stores System.
 */
#include "Object/cub_obj_base.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>


#include "Control/cub_common_calc.h"
#include "Control/cub_scenario_command.h"
#include "Control/Sound/cub_speak_message.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_destroy_once.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_wide.h"

namespace {

constexpr const char* kSource = "Object/cub_obj_base";
constexpr std::int32_t kTargetObject = 7;        // POB
constexpr std::int32_t kCodeEdif = 0x480000;     // the only word a false block runs
constexpr std::int32_t kSmokeScreenType = 40021;
constexpr std::int32_t kSmokeScreenSound = 61;
constexpr int kLineDeepChain = 2780;

std::int32_t Wrap(std::int64_t v) { return CubWrap(v); }

// An angle sum wrapped as the machine word wraps it, then into 0..35999.
std::int32_t AngleSum(std::int32_t a, std::int32_t b) {
  // For example 35000 + 2000 = 37000 becomes 1000. The sum is formed in 64 bits because overflow
  // of a signed 32-bit sum is undefined.
  return CubCommonCalc_CL::NormalizeAngle(Wrap(std::int64_t{a} + b));
}

#if defined(__x86_64__)
// Hypot2D of eight pairs, by the same steps.
__attribute__((target("avx2"))) inline __m256i Hypot8(__m256i a, __m256i b) {
  // |float(a)| is float(|a|), INT32_MIN included.
  const __m256 sign = _mm256_set1_ps(-0.0f);
  const __m256 fa = _mm256_andnot_ps(sign, _mm256_cvtepi32_ps(a));
  const __m256 fb = _mm256_andnot_ps(sign, _mm256_cvtepi32_ps(b));
  // Lanes with both sides up to 40000 take the plain root of the squares; the others divide by the
  // larger side first, which keeps the squares small. So 60000 and 80000 give a ratio of 0.75, a
  // root of 1.25 and a length of 100000.
  const __m256 limit = _mm256_set1_ps(40000.0f);
  const __m256 near = _mm256_and_ps(_mm256_cmp_ps(fa, limit, _CMP_LE_OQ),
                                    _mm256_cmp_ps(fb, limit, _CMP_LE_OQ));
  const __m256i short_form = _mm256_cvttps_epi32(
      _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(fa, fa), _mm256_mul_ps(fb, fb))));
  const __m256 a_big = _mm256_cmp_ps(fa, fb, _CMP_GE_OQ);
  const __m256 big = _mm256_blendv_ps(fb, fa, a_big);
  const __m256 small = _mm256_blendv_ps(fa, fb, a_big);
  // A lane with two zeros divides 0 by 0 here, but its result is dropped: the near mask picks the
  // short form for it.
  const __m256 r = _mm256_div_ps(small, big);
  const __m256 root = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(r, r), _mm256_set1_ps(1.0f)));
  const __m256i ratio_form = CubTruncate8(_mm256_mul_ps(root, big));
  return _mm256_blendv_epi8(ratio_form, short_form, _mm256_castps_si256(near));
}

// The curved earth's sink of four distances: min(d / 100, 4000) squared, as
// Project works it. d is never negative, and its quotient in double lies too
// far from the next whole number to round up to it.
__attribute__((target("avx2"))) inline __m128i Sink4(__m128i d) {
  __m256d h = _mm256_round_pd(_mm256_div_pd(_mm256_cvtepi32_pd(d), _mm256_set1_pd(100.0)),
                              _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  h = _mm256_min_pd(h, _mm256_set1_pd(4000.0));
  return _mm256_cvttpd_epi32(_mm256_div_pd(
      _mm256_mul_pd(_mm256_mul_pd(h, h), _mm256_set1_pd(10000.0)), _mm256_set1_pd(16000000.0)));
}

// Four screen coordinates from their view coordinates (times 300) and depths.
__attribute__((target("avx2"))) inline __m128i Screen4(__m128i p, __m128i depth, double zoom,
                                                       int centre) {
  // The floor matches Project's: depth plus 600, never below 300, so the division cannot meet zero
  // or a negative depth.
  const __m256d m = _mm256_max_pd(
      _mm256_add_pd(_mm256_cvtepi32_pd(depth), _mm256_set1_pd(600.0)), _mm256_set1_pd(300.0));
  const __m256d s = _mm256_mul_pd(
      _mm256_mul_pd(_mm256_div_pd(_mm256_cvtepi32_pd(p), m), _mm256_set1_pd(1.95)),
      _mm256_set1_pd(zoom));
  // The centre is added after truncation, as in Project; added before, it would change the
  // rounding of points left of or above the centre.
  return _mm_add_epi32(_mm256_cvttpd_epi32(s), _mm_set1_epi32(centre));
}

// TransformModel's placing of eight model points: scaled (saturated),
// mirrored and offset (wrapping), then turned by the part's own turn and its
// root's, each step as the one-point form takes it.
__attribute__((target("avx2"))) void PlaceEight(CubModelPoint* points, double scale,
                                                std::int32_t mirror, const CubPose& offset,
                                                const CubRollPitchHeading& turn,
                                                const CubRollPitchHeading* root_turn) {
  alignas(32) std::int32_t xyz[3][8];
  for (int k = 0; k < 8; ++k)
    xyz[0][k] = points[k].x, xyz[1][k] = points[k].y, xyz[2][k] = points[k].z;
  const __m256d s = _mm256_set1_pd(scale);
  const std::int32_t shift[3] = {offset.x, offset.y, offset.z};
  for (int axis = 0; axis < 3; ++axis) {
    const __m256i v = CubLoad8(xyz[axis]);
    // A 256-bit register holds only four doubles, so the upper and lower halves are scaled apart
    // and joined again.
    __m256i t = _mm256_set_m128i(
        CubTruncate4(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)), s)),
        CubTruncate4(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(v)), s)));
    // Mirroring comes before the offset, so the offset itself is not mirrored.
    if (axis == 0) t = _mm256_mullo_epi32(t, _mm256_set1_epi32(mirror));
    CubStore8(xyz[axis], _mm256_add_epi32(t, _mm256_set1_epi32(shift[axis])));
  }
  // The part's own turn comes before the root's. Turns do not commute, so swapping these two lines
  // would put attached parts in the wrong place.
  turn.TurnEight(xyz[0], xyz[1], xyz[2]);
  if (root_turn) root_turn->TurnEight(xyz[0], xyz[1], xyz[2]);
  for (int k = 0; k < 8; ++k)
    points[k].x = xyz[0][k], points[k].y = xyz[1][k], points[k].z = xyz[2][k];
}
#endif

// The camera's view, with the sines and cosines of its angles taken once.
// The arithmetic is that of CubObjBase_CL::RotateVector, operation for operation.
class ViewProjector {
 public:
  ViewProjector(const CubPose& camera, const CubAngles& angles, double zoom)
      : camera_(camera), zoom_(zoom) {
    // Negated, because the world is turned the opposite way to the camera.
    const float a = -CubToRadians(CubCommonCalc_CL::NormalizeAngle(angles.pitch));
    const float b = -CubToRadians(CubCommonCalc_CL::NormalizeAngle(angles.heading));
    const float c = -CubToRadians(CubCommonCalc_CL::NormalizeAngle(angles.roll));
    sa_ = std::sin(a), ca_ = std::cos(a);
    sb_ = std::sin(b), cb_ = std::cos(b);
    sc_ = std::sin(c), cc_ = std::cos(c);
  }

  static ViewProjector OfCamera(const CubSystemManager_CL& system) {
    CubPose eye;
    CubAngles angles;
    system.Camera.GetPose(&eye, &angles);
    return ViewProjector(eye, angles, system.Camera.GetZoom());
  }

  const CubPose& Eye() const { return camera_; }

  // Projects base + (ox, oy, oz) into the four screen fields.
  template <class Record>
  void Project(const CubPose& base, std::int32_t ox, std::int32_t oy, std::int32_t oz,
               Record* out) const {
    std::int32_t dx = Wrap(std::int64_t{base.x} + ox - camera_.x);
    std::int32_t dy = Wrap(std::int64_t{base.y} + oy - camera_.y);
    std::int32_t dz = Wrap(std::int64_t{base.z} + oz - camera_.z);
    // Taken before the sink below, so distance stays the straight line to the point. The nesting
    // order is the same in ProjectEight, and each step cuts to a whole number, so changing it in
    // one place would make the results differ.
    const std::int32_t d = Hypot2D(Hypot2D(dx, dy), dz);
    // Far points sink as on a curved earth.
    std::int32_t h = d / 100;
    if (h > 4000) h = 4000;
    // Positive y is down, so adding lowers the point. A distance of 100000 gives h = 1000 and a
    // sink of 625; the cap at 4000 limits the sink to 10000.
    dy = Wrap(std::int64_t{dy} +
              static_cast<std::int32_t>(static_cast<double>(h) * h * 10000.0 / 16000000.0));

    const float x = static_cast<float>(dx);
    const float y = static_cast<float>(dy);
    const float z = static_cast<float>(dz);
    // Turns by heading, then pitch, then roll. Each pair of lines uses the results of the pair
    // before it, so their order is fixed.
    const float x1 = x * cb_ + z * sb_;
    const float z1 = z * cb_ - x * sb_;
    const float y2 = y * ca_ - z1 * sa_;
    const float z2 = z1 * ca_ + y * sa_;
    const float x3 = x1 * cc_ - y2 * sc_;
    const float y3 = x1 * sc_ + y2 * cc_;
    const std::int32_t vx = CubTruncate(x3);
    const std::int32_t vy = CubTruncate(y3);
    const std::int32_t vz = CubTruncate(z2);

    // The offset and the floor of 300 keep points at or behind the eye from dividing by zero or
    // changing sides. With zoom 1, vx 1000 and vz 2400: px = 300000, m = 3000, and 100 * 1.95 =
    // 195 puts screenX at 515.
    double m = static_cast<double>(vz) + 600.0;
    if (m <= 300.0) m = 300.0;
    const std::int32_t px = Wrap(std::int64_t{vx} * 300);
    const std::int32_t py = Wrap(std::int64_t{vy} * 300);
    out->screenX = static_cast<std::int32_t>(px / m * 1.95 * zoom_) + 320;
    out->screenY = static_cast<std::int32_t>(py / m * 1.95 * zoom_) + 240;
    out->depth = vz;
    out->distance = d;
  }

#if defined(__x86_64__)
  // Project for eight points, a point a lane, each step the same operation in
  // the same order (so the same fields for every input, out-of-range ones
  // included).
  __attribute__((target("avx2"))) void ProjectEight(const CubPose& base,
                                                    CubModelPoint* points) const {
    // The coordinates are gathered into one array per axis, because the records keep them side by
    // side while the registers need eight of a kind.
    alignas(32) std::int32_t ox[8], oy[8], oz[8];
    for (int k = 0; k < 8; ++k) ox[k] = points[k].x, oy[k] = points[k].y, oz[k] = points[k].z;
    // base + offset - eye, wrapped: the offset added last, as 32-bit words add.
    const __m256i bx = _mm256_set1_epi32(Wrap(std::int64_t{base.x} - camera_.x));
    const __m256i by = _mm256_set1_epi32(Wrap(std::int64_t{base.y} - camera_.y));
    const __m256i bz = _mm256_set1_epi32(Wrap(std::int64_t{base.z} - camera_.z));
    const __m256i dx = _mm256_add_epi32(CubLoad8(ox), bx);
    __m256i dy = _mm256_add_epi32(CubLoad8(oy), by);
    const __m256i dz = _mm256_add_epi32(CubLoad8(oz), bz);
    const __m256i d = Hypot8(Hypot8(dx, dy), dz);
    dy = _mm256_add_epi32(dy, _mm256_set_m128i(Sink4(_mm256_extracti128_si256(d, 1)),
                                               Sink4(_mm256_castsi256_si128(d))));

    const __m256 x = _mm256_cvtepi32_ps(dx), y = _mm256_cvtepi32_ps(dy),
                 z = _mm256_cvtepi32_ps(dz);
    const __m256 sa = _mm256_set1_ps(sa_), ca = _mm256_set1_ps(ca_), sb = _mm256_set1_ps(sb_),
                 cb = _mm256_set1_ps(cb_), sc = _mm256_set1_ps(sc_), cc = _mm256_set1_ps(cc_);
    const __m256 x1 = _mm256_add_ps(_mm256_mul_ps(x, cb), _mm256_mul_ps(z, sb));
    const __m256 z1 = _mm256_sub_ps(_mm256_mul_ps(z, cb), _mm256_mul_ps(x, sb));
    const __m256 y2 = _mm256_sub_ps(_mm256_mul_ps(y, ca), _mm256_mul_ps(z1, sa));
    const __m256 z2 = _mm256_add_ps(_mm256_mul_ps(z1, ca), _mm256_mul_ps(y, sa));
    const __m256 x3 = _mm256_sub_ps(_mm256_mul_ps(x1, cc), _mm256_mul_ps(y2, sc));
    const __m256 y3 = _mm256_add_ps(_mm256_mul_ps(x1, sc), _mm256_mul_ps(y2, cc));
    const __m256i vx = CubTruncate8(x3), vy = CubTruncate8(y3), vz = CubTruncate8(z2);

    // Keeps the low 32 bits of each product, which is what Wrap does to the 64-bit product in
    // Project.
    const __m256i px = _mm256_mullo_epi32(vx, _mm256_set1_epi32(300));
    const __m256i py = _mm256_mullo_epi32(vy, _mm256_set1_epi32(300));
    alignas(32) std::int32_t sx[8], sy[8], depth[8], distance[8];
    const __m128i vz_lo = _mm256_castsi256_si128(vz), vz_hi = _mm256_extracti128_si256(vz, 1);
    CubStore8(sx, _mm256_set_m128i(Screen4(_mm256_extracti128_si256(px, 1), vz_hi, zoom_, 320),
                                Screen4(_mm256_castsi256_si128(px), vz_lo, zoom_, 320)));
    CubStore8(sy, _mm256_set_m128i(Screen4(_mm256_extracti128_si256(py, 1), vz_hi, zoom_, 240),
                                Screen4(_mm256_castsi256_si128(py), vz_lo, zoom_, 240)));
    CubStore8(depth, vz);
    CubStore8(distance, d);
    for (int k = 0; k < 8; ++k) {
      points[k].screenX = sx[k];
      points[k].screenY = sy[k];
      points[k].depth = depth[k];
      points[k].distance = distance[k];
    }
  }
#endif

 private:
  CubPose camera_;
  double zoom_;
  float sa_, ca_, sb_, cb_, sc_, cc_;
};

template <class Record>
bool InBaseWindow(const Record& r, std::int32_t draw_distance) {
  // Compared as unsigned, so a negative distance counts as huge and fails. The window is a 640 by
  // 480 screen with a margin of 300 on each side, which keeps faces that are only partly in view.
  return static_cast<std::uint32_t>(r.distance) <= static_cast<std::uint32_t>(draw_distance) &&
         r.screenX >= -300 && r.screenX <= 940 && r.screenY >= -300 && r.screenY <= 780 &&
         r.depth >= 50;
}

}  // namespace

// ---- construction and destruction ----

CubObjBase_CL::CubObjBase_CL() {
  // -1 marks a free slot; KeepPointCurrent looks for it.
  for (std::int32_t& i : LodPoints) i = -1;
}

void CubObjBase_CL::KeepPointCurrent(std::int32_t index) {
  // Slots fill from the front, so the first -1 ends the used part. An index already listed is not
  // added again, and when no slot is free the new one is dropped without notice.
  for (std::int32_t& entry : LodPoints) {
    if (entry == index) return;
    if (entry == -1) {
      entry = index;
      return;
    }
  }
}

namespace {
// The objects whose OnDestroyed has run, and whether a lethal hit did it;
// forgotten when they are deleted. Only asked about, never walked.
std::unordered_map<const CubObjBase_CL*, bool>& DestroyedObjects() {
  static std::unordered_map<const CubObjBase_CL*, bool> objects;
  return objects;
}
}  // namespace

void CubDestroyOnce(CubObjBase_CL* object, CubObjBase_CL* attacker, bool lethal_hit) {
  // Recorded before OnDestroyed runs, so a call made from inside it already finds the object
  // listed. try_emplace keeps the first cause and does not overwrite it.
  auto [it, first] = DestroyedObjects().try_emplace(object, lethal_hit);
  // The first call goes through. A later one does so only if both it and the first were lethal
  // hits: after a scripted destruction nothing more runs, and a scripted one after a lethal hit is
  // ignored as well.
  if (!first && !(lethal_hit && it->second)) return;
  object->OnDestroyed(attacker);
}

bool CubWasDestroyed(const CubObjBase_CL* object) { return DestroyedObjects().contains(object); }

CubObjBase_CL::~CubObjBase_CL() {
  // Without this, a new object given the same address would count as already destroyed.
  DestroyedObjects().erase(this);
  CubFreeCommandList(RetiredScenario);
  // A part deleted before its root must not stay in the root's tree.
  CubJointManager_CL::ForgetPart(this);
  if (JointManager) {
    // The tree of parts goes first, while the manager that knows it still exists.
    JointManager->DeleteTree();
    delete JointManager;
    JointManager = nullptr;
  }
  delete SpeechBubble;
  while (RouteList) {
    // The link is read before the node is deleted.
    CubWaypoint* next = RouteList->next;
    delete RouteList;
    RouteList = next;
  }
  CubFreeCommandList(ScenarioList);
}

void CubObjBase_CL::Init(CubSystemManager_CL* system, CubPose pose, CubAngles angles) {
  Scale = 1.0;
  System = system;
  Visible = 0;
  DerivedByte3 = 0;
  Age = 0;
  RemoveFlag = 0;
  InputEnabled = 0;
  Pose.screenX = Pose.screenY = Pose.depth = Pose.distance = kCubUnprojected;

  CubPose by;
  by.x = pose.x, by.y = pose.y, by.z = pose.z;
  // MoveBy adds to the present Pose, whereas SpawnPose and StartOfFramePose take the given point
  // itself.
  MoveBy(by);
  SpawnPose = by;
  SpawnPose.screenX = SpawnPose.screenY = SpawnPose.depth = SpawnPose.distance = kCubUnprojected;

  // Also raises ModelDirty, so the first full Update builds the model.
  SetAngles(angles);
  ClearScenario();
  Parent = nullptr;

  // Defaults that a class may change after this call. Fading starts at 61000 - 6000 = 55000.
  DrawDistance = 61000;
  FadeBand = 6000;
  DetailDistance = 0;
  LastSpottedFrame = 0;

  PreviousPose = Pose;
  // An object set up again may still own an old route, which is freed here.
  while (RouteList) {
    CubWaypoint* next = RouteList->next;
    delete RouteList;
    RouteList = next;
  }
  ThreatCount = 0;
  for (std::int32_t& b : ThreatBearings) b = 0;

  SkillLevel = System->Director.SkillLevel;

  FlagWord = 0;
  EcmFlag = 0;
  JammedCountdown = 0;
  AimedAt = 0;
  ScenarioParameter = 0;
  StartOfFramePose.x = pose.x, StartOfFramePose.y = pose.y, StartOfFramePose.z = pose.z;
  HideFrame = 0;
  // Visible is 0 at this point, so the object stays hidden until something sets KeptVisibility.
  KeptVisibility = Visible;
  StructureContactAge = 0;
  StackedFlag = 0;
}

// ---- frame cycle ----

void CubObjBase_CL::Update() {
  // HideForOneFrame stores the current Age in HideFrame, so the update at that Age leaves the
  // object hidden and the next one with a new Age restores it.
  if (Age != static_cast<std::uint32_t>(HideFrame)) Visible = KeptVisibility;
  // The lock runs down only if a threat was counted since the last update. ThreatCount is then
  // cleared, so threats have to be counted anew for each frame.
  if (ThreatCount != 0 && LockCountdown != 0) --LockCountdown;
  ThreatCount = 0;
  AimedAt = 0;
  if (InvulnerableCountdown != 0) --InvulnerableCountdown;
  if (FireCooldown != 0) --FireCooldown;

  // A GOTO holds the frame: no age step, no transform, no route step.
  if (!RunScenarioPass()) return;

  if (JointManager) {
    // Must come before the joint angles are read, or the model would tilt one step late.
    JointManager->StepMotionScript();
    // Path 0 lets a motion script tilt the whole model.
    SetJointAngles(JointManager->GetJointAngles(0));
    ModelDirty = 1;
  }
  ++Age;
  if (ModelDirty) {
    TransformModel(0);
    ModelDirty = 0;
  }
  ProjectModel();
  if (SpeechBubble) SpeechBubble->SetAnchor(Pose.screenX, Pose.screenY, Pose.distance);
  // Parts follow once this object's own model and origin are up to date for the frame.
  if (JointManager) JointManager->UpdateJoints();
  AdvanceWaypoints();
}

bool CubObjBase_CL::RunScenarioPass() {
  // ClearScenario leaves ScenarioCurrent null, so a newly set list starts from its head.
  if (!ScenarioCurrent) ScenarioCurrent = ScenarioList;
  if (!ScenarioCurrent) return true;
  // While this is set, ClearScenario parks the running list in RetiredScenario instead of freeing
  // it, because the loop still holds a pointer into it. It is freed below, once the loop has
  // ended.
  InScenarioPass = 1;
  const bool result = RunScenarioCommands();
  InScenarioPass = 0;
  CubFreeCommandList(RetiredScenario);
  RetiredScenario = nullptr;
  return result;
}

bool CubObjBase_CL::RunScenarioCommands() {
  // ClearScenario raises the generation, so a difference after a command means that c may belong
  // to a list no longer in use.
  const std::uint32_t generation = ScenarioGeneration;

  CubScenarioCommand* c = ScenarioCurrent;
  // Rebuilt during the pass to point at the first command that is still live or yet to come, so
  // the next pass skips the finished ones before it.
  ScenarioCurrent = nullptr;
  const std::uint32_t age = Age;
  for (; c; c = c->next) {
    // The first command still in the future ends the pass, so the list has to be in order of
    // startFrame.
    if (age < c->startFrame) {
      if (!ScenarioCurrent) ScenarioCurrent = c;
      return true;
    }
    std::uint32_t last = c->startFrame;
    if (c->loopCount > 0) {
      if (c->loopsLeft == 0) continue;
      // A start at 10 with a loopCount of 3 runs on ages 10, 11 and 12. Without a loop count the
      // command runs on its start frame only, and is skipped if that age has passed.
      last = c->startFrame + c->loopCount - 1;
    }
    if (last == UINT32_MAX || age > last) continue;
    if (!ScenarioCurrent) ScenarioCurrent = c;

    bool go_on = true;
    if (ConditionalFlags[ConditionalDepth] == 1) {
      // Counted before the command runs, because the command may get rid of its own list.
      if (c->loopCount > 0) --c->loopsLeft;
      if (c->target != kTargetObject)
        System->FatalValue("オブジェクト用シナリオにて認識できないターゲット・コマンドが呼び出されました。",
                           kSource, 2412, GetTypeId());
      go_on = ExecuteScenarioCommand(c);
    } else {
      // Inside a false block a looping command gives up all its loops, so it does not start
      // halfway if the block turns true later. Only the command that ends the block still runs.
      if (c->loopCount > 0) c->loopsLeft = 0;
      if (c->target == kTargetObject && c->code == kCodeEdif) go_on = ExecuteScenarioCommand(c);
    }
    // The command cleared or replaced this list: nothing more of it runs.
    if (ScenarioGeneration != generation) {
      // When the frame is held, Update returns before its own projection, so the screen fields are
      // refreshed here for the current camera.
      if (!go_on) ProjectModel();
      return go_on;
    }
    if (!go_on) {
      ProjectModel();
      return false;
    }
  }
  // No command was kept for later, so the list is finished and is let go.
  if (!ScenarioCurrent) ClearScenario();
  return true;
}

// ---- messages, children, damage ----

void CubObjBase_CL::OnMessage(std::uint32_t message) {
  if (message != kSmokeScreenMessage) return;
  FlagWord &= ~0x80;

  struct Launcher {
    std::int32_t x, turn;
  } const launchers[] = {{-1700, 4500}, {1700, -4500}};
  for (const Launcher& l : launchers) {
    CubPose at;
    // Ahead is negative z, so the two clouds start 3000 in front and 1700 to either side, each
    // turned by 45 degrees.
    at.x = l.x, at.z = -3000;
    CubAngles by;
    by.heading = Angles.heading;
    CubCommonCalc_CL::RotateVector(&at, &by);
    CubPose where = Pose;
    where.x += at.x, where.y += at.y, where.z += at.z;
    CubAngles facing;
    facing.heading = Angles.heading + l.turn;
    System->ObjectFactory.CreateObject(kSmokeScreenType, where, facing, 0);
  }

  CubSoundRequest request;
  request.sound = kSmokeScreenSound;
  request.mode = 0;
  request.source = Pose;
  request.angles = Angles;
  request.coneOffset = 0;
  request.coneHalfAngle = 36000;
  request.audibleDistance = 50000;
  request.sender = ObjectId;
  request.force = 0;
  request.volume = 255;
  request.noDoppler = 0;
  request.frequency = -1;
  System->SoundManager.PlaySeAt(request);
}

void CubObjBase_CL::SpawnChild(std::int32_t type_id, std::int32_t scenario_number) {
  // Checked before the object is made, since a chain that is too deep ends the process inside this
  // call.
  const std::int32_t depth = NextScriptChainDepth(false, scenario_number);
  CubObjBase_CL* child = System->ObjectFactory.CreateObject(type_id, Pose, Angles, 0);
  if (!child) System->Fatal("メモリアロケーションに失敗しました。", kSource, 2774);
  // The child carries its depth with it, so a chain of spawns within one frame keeps counting.
  child->SetScriptChain(depth);
  child->SetScenario(System->Director.Executant.LoadObjectScenario(scenario_number), 0);
}

std::int32_t CubObjBase_CL::NextScriptChainDepth(bool part, std::int32_t script) {
  // A part hangs below its maker and is updated inside its maker's update, so
  // its depth lasts; a child spawned in a later frame starts a chain anew.
  const bool goes_on = part || ScriptChainFrame == System->FrameCounter;
  // An object given depth 2 this frame hands its child depth 3; if it spawns one in a later frame,
  // that child gets 1.
  const std::int32_t depth = (goes_on ? ScriptChainDepth : 0) + 1;
  if (depth <= kScriptChainLimit) return depth;
  System->FatalLogValue("オブジェクト用シナリオによるオブジェクト生成の入れ子が深すぎます。", kSource,
                        kLineDeepChain, GetTypeId());
  char path[64];
  // Names the script for the log: number 42 becomes ObjSenario00042.sen.
  std::snprintf(path, sizeof path, "./obj_senario/ObjSenario%05d.sen", static_cast<int>(script));
  System->LogTrace(path);
  // This must not return, because the function has no value to give after it.
  CubEndProcess();
}

void CubObjBase_CL::SetScriptChain(std::int32_t depth) {
  ScriptChainDepth = depth;
  ScriptChainFrame = System->FrameCounter;
}

void CubObjBase_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  // An object already at zero takes no further damage, so one death does not send a second
  // destruction through here.
  if (InvulnerableCountdown != 0 || HitPoints == 0) return;
  if (Side == 1) {
    // Enemies shrug off the first frames of a scene, except the player's own shots
    // (from logic version 105 on).
    const CubObjBase_CL* player = System->ObjectManager.GetPlayer();
    const bool by_player = System->LogicVersion >= 105 && attacker && player &&
                           attacker->OwnerId == player->ObjectId;
    const bool settled = System->Director.SceneFrameCount >= 105;
    // Before frame 105 of a scene a side 1 object takes damage only if the player owns the
    // attacker or the object is the player.
    if (!by_player && !settled && this != player) return;
  }
  // Hit points are unsigned, so the comparison comes first: 30 damage on 20 points gives 0 instead
  // of wrapping to a huge value.
  HitPoints = amount > HitPoints ? 0 : HitPoints - amount;
  if (HitPoints == 0) CubDestroyOnce(this, attacker, true);
}

// ---- visibility ----

void CubObjBase_CL::HideForOneFrame() {
  // KeptVisibility is left alone, so a later Update can bring the old state back.
  Visible = 0;
  HideFrame = static_cast<std::int32_t>(Age);
}

void CubObjBase_CL::Remove() {
  // Nothing is deleted here: the object is only marked, and its parts are told through the joint
  // manager.
  RemoveFlag = 1;
  if (JointManager) JointManager->RemoveAllParts();
}

bool CubObjBase_CL::IsPointVisible(const CubPose& point) {
  // AlwaysVisible skips the whole test, including draw distance and depth.
  return AlwaysVisible || InBaseWindow(point, DrawDistance);
}

bool CubObjBase_CL::IsPointVisible(const CubModelPoint& point) {
  return AlwaysVisible || InBaseWindow(point, DrawDistance);
}

// ---- position, angles, model offset, scale ----

void CubObjBase_CL::SetPosition(const CubPose& vector) {
  // ModelDirty is not raised, because the model points are stored relative to Pose; a move needs
  // only a new projection.
  Pose.x = vector.x, Pose.y = vector.y, Pose.z = vector.z;
}

void CubObjBase_CL::MoveBy(const CubPose& vector) {
  Pose.x = Wrap(std::int64_t{Pose.x} + vector.x);
  Pose.y = Wrap(std::int64_t{Pose.y} + vector.y);
  Pose.z = Wrap(std::int64_t{Pose.z} + vector.z);
}

void CubObjBase_CL::SetModelOffset(const CubPose& vector) {
  ModelOffset.x = vector.x, ModelOffset.y = vector.y, ModelOffset.z = vector.z;
  ModelDirty = 1;
}

void CubObjBase_CL::AddModelOffset(const CubPose& vector) {
  ModelOffset.x = Wrap(std::int64_t{ModelOffset.x} + vector.x);
  ModelOffset.y = Wrap(std::int64_t{ModelOffset.y} + vector.y);
  ModelOffset.z = Wrap(std::int64_t{ModelOffset.z} + vector.z);
  ModelDirty = 1;
}

CubPose CubObjBase_CL::GetModelOffset() { return ModelOffset; }

void CubObjBase_CL::SetScale(double scale) {
  Scale = scale;
  ModelDirty = 1;
}

CubPose CubObjBase_CL::GetFrameDisplacement() const {
  CubPose d;
  // Start minus present, so the result points back along the move: from x 100 to x 150 it gives
  // -50.
  d.x = Wrap(std::int64_t{StartOfFramePose.x} - Pose.x);
  d.y = Wrap(std::int64_t{StartOfFramePose.y} - Pose.y);
  d.z = Wrap(std::int64_t{StartOfFramePose.z} - Pose.z);
  return d;
}

void CubObjBase_CL::SetAngles(const CubAngles& angles) {
  Angles.pitch = CubCommonCalc_CL::NormalizeAngle(angles.pitch);
  Angles.heading = CubCommonCalc_CL::NormalizeAngle(angles.heading);
  Angles.roll = CubCommonCalc_CL::NormalizeAngle(angles.roll);
  ModelDirty = 1;
}

void CubObjBase_CL::AddAngles(const CubAngles& delta) {
  Angles.pitch = AngleSum(Angles.pitch, delta.pitch);
  Angles.heading = AngleSum(Angles.heading, delta.heading);
  Angles.roll = AngleSum(Angles.roll, delta.roll);
  ModelDirty = 1;
}

CubAngles CubObjBase_CL::GetWorldAngles() const {
  CubAngles w;
  w.pitch = AngleSum(Angles.pitch, JointAngles.pitch);
  w.heading = AngleSum(Angles.heading, JointAngles.heading);
  w.roll = AngleSum(Angles.roll, JointAngles.roll);
  return w;
}

void CubObjBase_CL::SetJointAngles(const CubAngles& angles) {
  JointAngles = angles;
  ModelDirty = 1;
}

CubPose CubObjBase_CL::GetPointWorld(std::int32_t index) const {
  CubPose p;
  // A bad index or a missing model gives a default pose rather than an error.
  if (!ModelPoints || index < 0 || static_cast<std::uint32_t>(index) >= ModelPointCount) return p;
  const CubModelPoint& m = ModelPoints[index];
  // After TransformModel the points are already turned and offset, so only the position is added.
  // The result's distance field is not filled in.
  p.x = Wrap(std::int64_t{m.x} + Pose.x);
  p.y = Wrap(std::int64_t{m.y} + Pose.y);
  p.z = Wrap(std::int64_t{m.z} + Pose.z);
  p.screenX = m.screenX;
  p.screenY = m.screenY;
  p.depth = m.depth;
  return p;
}

CubPose CubObjBase_CL::GetOffsetPointWorld() const {
  CubPose offset;
  offset.x = ModelOffset.x, offset.y = ModelOffset.y, offset.z = ModelOffset.z;
  return PointInOwnFrame(offset);
}

CubPose CubObjBase_CL::PointInOwnFrame(CubPose offset) const {
  // A copy, because RotateVector takes its angles by pointer and this method is const. Only Angles
  // counts here, not the joint angles.
  CubAngles turn = Angles;
  CubCommonCalc_CL::RotateVector(&offset, &turn);
  CubPose p = Pose;
  p.x = Wrap(std::int64_t{p.x} + offset.x);
  p.y = Wrap(std::int64_t{p.y} + offset.y);
  p.z = Wrap(std::int64_t{p.z} + offset.z);
  return p;
}

void CubObjBase_CL::SetMirrorX(std::uint8_t flag) {
  MirrorFactor = flag == 1 ? -1 : 1;
  ModelDirty = 1;
}

CubObjBase_CL* CubObjBase_CL::GetRootParent() const {
  // Returns null for an object without a parent, not the object itself, so callers have to test
  // for it.
  CubObjBase_CL* root = Parent;
  while (root && root->Parent) root = root->Parent;
  return root;
}

void CubObjBase_CL::AttachJointManager(CubJointManager_CL* manager) {
  // The destructor deletes this manager, so it must come from new and belong to one object only.
  JointManager = manager;
  if (manager) manager->SetSystemManager(System);
}

// ---- scenario list ----

void CubObjBase_CL::ClearScenario() {
  ++ScenarioGeneration;
  // Only the first list cleared in a pass is the one it reads; lists set
  // and cleared again by the same command were never read.
  if (InScenarioPass && !RetiredScenario)
    RetiredScenario = ScenarioList;
  else
    CubFreeCommandList(ScenarioList);
  ScenarioList = nullptr;
  ScenarioCurrent = nullptr;
  // All levels are reset, then level 0 is set to 1, so commands outside any block run.
  for (std::uint8_t& f : ConditionalFlags) f = 0;
  ConditionalDepth = 0;
  ConditionalFlags[0] = 1;
}

void CubObjBase_CL::SetScenario(CubScenarioCommand* list, std::int32_t parameter) {
  ClearScenario();
  ScenarioList = list;
  // Start frames count from Age, so a new list has to begin at zero. The object now owns the list
  // and frees it.
  Age = 0;
  ScenarioParameter = parameter;
}

// ---- aim, HUD ----

std::int32_t CubObjBase_CL::GetHudCategory() {
  // Tested on PreviousPose, whose position is sampled only now and then, so the category follows a
  // moving object with a short delay.
  if (HudCategory == 1) return PreviousPose.distance < 56001 ? 1 : 0;
  if (HudCategory == 2) return 2;
  return 0;
}

// ---- geometry helpers ----

void CubObjBase_CL::RotateVector(CubPose* vector, CubAngles* angles) {
  // Normalised in place, so the caller's angles change too.
  angles->pitch = CubCommonCalc_CL::NormalizeAngle(angles->pitch);
  angles->heading = CubCommonCalc_CL::NormalizeAngle(angles->heading);
  angles->roll = CubCommonCalc_CL::NormalizeAngle(angles->roll);
  // Heading, pitch, roll by the negated angles: the reverse of the model-to-world turn.
  TurnHeadingPitchRoll(*vector, vector, -CubToRadians(angles->pitch),
                       -CubToRadians(angles->heading), -CubToRadians(angles->roll));
}

CubPose CubObjBase_CL::PointAhead(std::int32_t distance) const {
  CubPose v;
  v.z = -distance;
  return PointInOwnFrame(v);
}

std::int32_t CubObjBase_CL::Distance3D(const CubPose& a, const CubPose& b) {
  // Differences in 64 bits: two far-apart points stay far apart, at most the largest int.
  return Hypot2DWide(Hypot2DWide(std::int64_t{a.x} - b.x, std::int64_t{a.y} - b.y),
                     std::int64_t{a.z} - b.z);
}

void CubObjBase_CL::DirectionTo(const CubPose& from, const CubPose& to, CubAngles* out) {
  CubCommonCalc_CL::DirectionTo(from, to, out);
}

// ---- transform and projection ----

void CubObjBase_CL::TransformModel(std::uint8_t far_flag) {
  // Refills the points in model space. Without it the turn and offset would be applied again to
  // points that already have them.
  BuildModel(far_flag);
  if (!ModelPoints) return;

  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  const std::int32_t d = Distance3D(eye, Pose);
  // Beyond the draw distance only the listed points are placed, and the rest stay as BuildModel
  // left them. The first frames place all points, and type 0 does so at any distance.
  const bool lod_only = DrawDistance < d && Age > 1 && GetTypeId() != 0;

  const CubObjBase_CL* root = Attached ? GetRootParent() : nullptr;
  // The sines of the turns are taken once for all the points.
  const CubRollPitchHeading turn = CubCommonCalc_CL::TurnOf(GetWorldAngles());
  const CubRollPitchHeading root_turn =
      CubCommonCalc_CL::TurnOf(root ? root->GetWorldAngles() : CubAngles{});
  auto transform = [&](CubModelPoint& p) {
    CubPose v;
    // Scaled and cut to a whole number, then mirrored, then offset: x 101 at scale 0.5, mirrored
    // with offset 10, gives 50, -50 and -40.
    v.x = Wrap(std::int64_t{CubTruncate(p.x * Scale)} * MirrorFactor + ModelOffset.x);
    v.y = Wrap(std::int64_t{CubTruncate(p.y * Scale)} + ModelOffset.y);
    v.z = Wrap(std::int64_t{CubTruncate(p.z * Scale)} + ModelOffset.z);
    turn.Turn(&v);
    if (root) root_turn.Turn(&v);
    p.x = v.x, p.y = v.y, p.z = v.z;
  };
  if (lod_only) {
    ForEachLodPoint(transform);
    return;
  }
  std::uint32_t i = 0;
#if defined(__x86_64__)
  if (CubHasAvx2()) {
    // Takes full groups of eight, and the plain loop below finishes the rest: of 20 points, 16 go
    // here and 4 there.
    for (; i + 8 <= ModelPointCount; i += 8)
      PlaceEight(ModelPoints + i, Scale, MirrorFactor, ModelOffset, turn,
                 root ? &root_turn : nullptr);
  }
#endif
  for (; i < ModelPointCount; ++i) transform(ModelPoints[i]);
}

void CubObjBase_CL::ProjectToScreen(CubPose* record) {
  const ViewProjector view = ViewProjector::OfCamera(*System);
  // The record is both input and output: x, y and z are an offset from Pose and are passed by
  // value, so writing the screen fields cannot disturb them.
  view.Project(Pose, record->x, record->y, record->z, record);
}

void CubObjBase_CL::ProjectPoints(const CubPose& camera, const CubAngles& camera_angles,
                                  double zoom, CubModelPoint* points, std::uint32_t count) {
  const ViewProjector view(camera, camera_angles, zoom);
  std::uint32_t i = 0;
#if defined(__x86_64__)
  if (CubHasAvx2())
    for (; i + 8 <= count; i += 8) view.ProjectEight(Pose, points + i);
#endif
  for (; i < count; ++i) view.Project(Pose, points[i].x, points[i].y, points[i].z, &points[i]);
}

void CubObjBase_CL::ProjectOrigin() {
  CubPose origin;
  ProjectToScreen(&origin);
  // Only the four screen fields are copied, since the x, y and z of origin are a zero offset and
  // not a position.
  Pose.screenX = origin.screenX;
  Pose.screenY = origin.screenY;
  Pose.depth = origin.depth;
  Pose.distance = origin.distance;
}

void CubObjBase_CL::ProjectLodPoints(const CubPose& camera, const CubAngles& camera_angles,
                                     double zoom) {
  ForEachLodPoint([&](CubModelPoint& p) { ProjectPoints(camera, camera_angles, zoom, &p, 1); });
}

void CubObjBase_CL::ProjectPreviousPose() {
  // The position is sampled on each fifteenth frame, so it may lag by up to 14 frames.
  if (System->FrameCounter % 15 == 0) PreviousPose = Pose;
  // Its screen values always belong to the current camera.
  const ViewProjector view = ViewProjector::OfCamera(*System);
  // Wrapped offsets: Project adds the position back and wraps again.
  view.Project(Pose, Wrap(std::int64_t{PreviousPose.x} - Pose.x),
               Wrap(std::int64_t{PreviousPose.y} - Pose.y),
               Wrap(std::int64_t{PreviousPose.z} - Pose.z), &PreviousPose);
}

void CubObjBase_CL::ProjectModel() {
  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  const double zoom = System->Camera.GetZoom();
  // Worked out anew, because Pose.distance still holds the value of the last projection until
  // ProjectOrigin runs below.
  const std::int32_t d = Distance3D(eye, Pose);
  if (ModelPoints) {
    // In 64 bits: the rings around the camera draw out to the largest int.
    if (std::int64_t{d} < std::int64_t{DrawDistance} + 2000)
      ProjectPoints(eye, view, zoom, ModelPoints, ModelPointCount);
    else
      ProjectLodPoints(eye, view, zoom);
  }
  ProjectOrigin();
  ProjectPreviousPose();
}
