/*
 * Supplies the shared arithmetic for angles in hundredths of a degree, where a full turn is 36000.
 * Most functions are static and build on a few base steps: GetVectorAngle turns two offsets into
 * an angle, NormalizeAngle reduces it, and DirectionTo, GetGroundTilt and SolveIntercept combine
 * these. The plane tests work on x and z and leave y out. Only the random table, its index and
 * Owner are kept between calls, and Init must set them before Random gives varied results. Integer
 * sums wrap rather than overflow, so extreme coordinates still give a defined result.
 */
#include "Control/cub_common_calc.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "Control/Scene/cub_key_name_table.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_obj_base.h"
#include "kit/kit.h"

namespace {

// Degrees-to-radians factor of every game turn; single precision on purpose.


// 32-bit product that wraps as the machine word does instead of overflowing.
std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Sums and differences of script values wrap as the machine word does.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) { return CubWrap(std::int64_t{a} + b); }
std::int32_t WrapSub(std::int32_t a, std::int32_t b) { return CubWrap(std::int64_t{a} - b); }

// The sign of the turn p0 -> p1 -> p2 on two coordinates, 2 for a point on the segment p0-p1.
std::int32_t Orientation(double ax, double ay, double bx, double by, double cx, double cy) {
  const double d1x = bx - ax, d1y = by - ay;
  const double d2x = cx - ax, d2y = cy - ay;
  // l and r are the two halves of the cross product, compared rather than subtracted. With p0
  // (0,0) and p1 (10,0), the point (5,5) gives 0 < 50 and so 1.
  const double l = d2x * d1y;
  const double r = d1x * d2y;
  if (l < r) return 1;
  if (l > r) return -1;
  // From here the three points are collinear. A point behind p0 or farther away than p1 gives 0:
  // on the segment (0,0)-(10,0), both (-5,0) and (15,0) give 0, while (5,0) gives 2.
  if (d1x * d2x < 0.0 || d1y * d2y < 0.0) return 0;
  if (d2x * d2x + d2y * d2y > d1x * d1x + d1y * d1y) return 0;
  return 2;
}

}  // namespace

// Until this runs the table holds zeros, so Random returns 0 for any n of 0 or more. With a null
// owner, GetGroundTilt reports level ground and GetKeyName returns null.
void CubCommonCalc_CL::Init(CubSystemManager_CL* owner) {
  Owner = owner;
  RefillRandomTable();
}

void CubCommonCalc_CL::RefillRandomTable() {
  // The start index is drawn before the table values. Swapping the two would change which numbers
  // a given seed puts where.
  RandomIndex = GetRand(kRandomTableSize - 1);
  for (std::int32_t& v : RandomTable) v = GetRand(100000);
}

// Returns 0 to n inclusive by scaling the next table entry: with n = 9, an entry of 50000 gives
// 4.99995 and so 4. Each call moves the shared index, so an added or dropped call shifts the
// results of all later ones until the next refill. A negative n comes back unchanged.
std::int32_t CubCommonCalc_CL::Random(std::int32_t n) {
  const double v = RandomTable[RandomIndex];
  const std::int32_t r = static_cast<std::int32_t>(v / 100001.0 * (static_cast<double>(n) + 1.0));
  RandomIndex = (RandomIndex + 1) % kRandomTableSize;
  return n < r ? n : r;
}

std::int32_t CubCommonCalc_CL::NormalizeAngle(std::int32_t a) {
  const std::int64_t w = a;
  // -100 becomes 35900. An exact negative multiple of a turn, such as -36000, gives 36000, so the
  // range of results includes 36000 itself.
  if (w < 0) return static_cast<std::int32_t>(36000 - (-w) % 36000);
  if (w < 36000) return a;
  return static_cast<std::int32_t>(w % 36000);
}

// The result takes the sign of a, so -7 by 3 gives -1, and a zero divisor gives 0.
std::int32_t CubCommonCalc_CL::SignedRemainder(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  // 64-bit so that INT32_MIN % -1 stays defined; C++ keeps the sign of a.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) % b);
}

// Heading 1000 against a wall at 3000 adds 2 * (9000 + 3000 - 1000) = 22000, giving 23000. The
// bracket stays within 1 to 17999, so the doubling cannot overflow.
std::int32_t CubCommonCalc_CL::ReflectAngle(std::int32_t a, std::int32_t w) {
  const std::int32_t na = NormalizeAngle(a);
  const std::int32_t nw = NormalizeAngle(w);
  // The unwrapped a is what the bounce adds to, as the game always did.
  return NormalizeAngle(WrapAdd(a, 2 * (9000 + nw % 9000 - na % 9000)));
}

// Angle 0 lies along negative u and 9000 along negative v. The axes are answered first because the
// quotient needs a nonzero u; two zeros give 0.
std::int32_t CubCommonCalc_CL::GetVectorAngle(std::int32_t u, std::int32_t v) {
  if (v == 0) return u <= 0 ? 0 : 18000;
  if (u == 0) return v <= 0 ? 9000 : 27000;
  float q;
  // 64-bit magnitudes: INT32_MIN has none in 32 bits.
  if (std::llabs(std::int64_t{u}) > 30000 || std::llabs(std::int64_t{v}) > 30000) {
    q = (static_cast<float>(v) / 3000.0f) / (static_cast<float>(u) / 3000.0f);
  } else {
    q = static_cast<float>(v) / static_cast<float>(u);
  }
  float d = std::atan(q) / kCubRadian;
  // The arctangent covers only half a turn, so the signs choose the rest: (-1,-1) stays near 45
  // degrees, (1,1) becomes 225 and (-1,1) goes from -45 to 315.
  if (u > 0) {
    d += 180.0f;
  } else if (v > 0) {
    d += 360.0f;
  }
  return NormalizeAngle(static_cast<std::int32_t>(d * 100.0f));
}

void CubCommonCalc_CL::DirectionTo(const CubPose& from, const CubPose& to, CubAngles* out) {
  const std::int32_t du = WrapSub(from.z, to.z);
  const std::int32_t dv = WrapSub(from.x, to.x);
  out->heading = GetVectorAngle(du, dv);
  const std::int32_t p = GetVectorAngle(Hypot2D(du, dv), WrapSub(to.y, from.y));
  // The horizontal distance is passed as a positive u, which puts p in the far half turn; this
  // folds it back around zero. With to.y greater by 1000 at 1000 units away, p is about 22500 and
  // the pitch about 31500.
  out->pitch = (p > 9000 && p < 27000) ? NormalizeAngle(18000 - p) : p;
  out->roll = 0;
}

void CubCommonCalc_CL::GetGroundTilt(const CubPose& point, const CubAngles& angles,
                                     CubAngles* out) const {
  out->pitch = 0;
  out->heading = angles.heading;
  out->roll = 0;
  const CubGround_CL* ground = Owner ? Owner->ObjectManager.GetGround() : nullptr;
  if (!ground) return;  // nothing to stand on: level
  const std::int32_t dx = WrapSub(ground->HeightAt(WrapSub(point.x, 500), 0, point.z),
                                  ground->HeightAt(WrapAdd(point.x, 500), 0, point.z));
  const std::int32_t dz = WrapSub(ground->HeightAt(point.x, 0, WrapSub(point.z, 500)),
                                  ground->HeightAt(point.x, 0, WrapAdd(point.z, 500)));
  // The slope over 1000 units is the vector angle of (1000, d), less the half turn.
  CubPose slope;
  // Both slopes become signed angles around zero: a height difference of -1000 gives about 13500 -
  // 18000 = -4500.
  slope.x = GetVectorAngle(1000, dx) - 18000;
  slope.z = GetVectorAngle(1000, dz) - 18000;
  CubAngles turn{0, angles.heading, 0};
  // The two slope angles are treated as a vector on the world axes and turned by the heading,
  // which shares them out between pitch and roll. The results are not normalized and can be
  // negative.
  CubObjBase_CL::RotateVector(&slope, &turn);
  out->pitch = slope.z;
  out->roll = -slope.x;
}

// The caller's angles are rewritten in reduced form as well as the vector.
void CubCommonCalc_CL::RotateVector(CubPose* vector, CubAngles* angles) {
  angles->pitch = NormalizeAngle(angles->pitch);
  angles->heading = NormalizeAngle(angles->heading);
  angles->roll = NormalizeAngle(angles->roll);
  TurnOf(*angles).Turn(vector);
}

CubRollPitchHeading CubCommonCalc_CL::TurnOf(const CubAngles& angles) {
  return CubRollPitchHeading(CubToRadians(NormalizeAngle(angles.pitch)),
                             CubToRadians(NormalizeAngle(angles.heading)),
                             CubToRadians(NormalizeAngle(angles.roll)));
}

// The input vector is left alone, but the caller's angles are reduced in place. A heading of 100
// turns by 100 degrees here, against 1 degree in RotateVector.
void CubCommonCalc_CL::RotateForIntercept(const CubPose& vector, CubPose* out,
                                          CubAngles* angles) {
  angles->pitch = NormalizeAngle(angles->pitch);
  angles->heading = NormalizeAngle(angles->heading);
  angles->roll = NormalizeAngle(angles->roll);
  // The angle value itself is taken as degrees here (no division by 100);
  // the intercept course of every recorded mission depends on it.
  TurnHeadingPitchRoll(vector, out, static_cast<float>(angles->pitch) * kCubRadian,
                       static_cast<float>(angles->heading) * kCubRadian,
                       static_cast<float>(angles->roll) * kCubRadian);
}

std::int32_t CubCommonCalc_CL::Distance3D(const CubPose& p, const CubPose& q) {
  // Subtracting in 64 bits keeps far-apart points from overflowing before the conversion to float.
  const float dx = static_cast<float>(static_cast<std::int64_t>(p.x) - q.x);
  const float dy = static_cast<float>(static_cast<std::int64_t>(p.y) - q.y);
  const float dz = static_cast<float>(static_cast<std::int64_t>(p.z) - q.z);
  return CubTruncate(std::hypot(std::hypot(dx, dy), dz));
}

// Uses the same 600, 300 and 1.95 as ProjectPoint, so a size at depth 0 is scaled by 0.975. The
// absolute value keeps the scale's sign for depths under -600, and exactly -600 divides by 0.01.
double CubCommonCalc_CL::ScreenScale(double size, double depth) {
  double divisor = std::fabs(depth + 600.0);
  if (divisor == 0.0) divisor = 0.01;
  return size * 300.0 / divisor * 1.95;
}

// Reads the world position from pose and adds the screen position, depth and distance to it,
// leaving x, y and z as they were. The result is the distance in pixels from the screen centre
// (320, 240).
std::int32_t CubCommonCalc_CL::ProjectPoint(CubPose* pose, const CubPose& base,
                                            const CubPose& offset, const CubAngles& angles) {
  // Look the way an object with these angles faces (its model faces -z).
  CubAngles view{WrapSub(0, angles.pitch), WrapAdd(angles.heading, 18000), 0};
  CubPose d;
  d.x = WrapSub(pose->x, WrapAdd(base.x, offset.x));
  d.y = WrapSub(pose->y, WrapAdd(base.y, offset.y));
  d.z = WrapSub(pose->z, WrapAdd(base.z, offset.z));
  const std::int32_t distance = Hypot2D(Hypot2D(d.x, d.y), d.z);
  // The shift grows with the square of the distance: 200000 units give h = 2000 and a shift of
  // 2500. The cap holds it at 10000 from 400000 units on.
  std::int32_t h = distance / 100;
  if (h > 4000) h = 4000;
  // Far points sink as on a curved earth.
  d.y = WrapAdd(d.y, static_cast<std::int32_t>(static_cast<double>(h) * h * 10000.0 / 16000000.0));
  CubObjBase_CL::RotateVector(&d, &view);
  double m = static_cast<double>(d.z) + 600.0;
  // The floor keeps the divisor positive, so points behind the viewer are projected too; callers
  // can tell them by the stored depth, which is not clamped. With d.x = 100 and d.z = 0, sx is 97
  // and screenX 417.
  if (m <= 300.0) m = 300.0;
  const std::int32_t sx = static_cast<std::int32_t>(WrapMul(d.x, 300) / m * 1.95);
  const std::int32_t sy = static_cast<std::int32_t>(WrapMul(d.y, 300) / m * 1.95);
  pose->screenX = sx + 320;
  pose->screenY = sy + 240;
  pose->depth = d.z;
  pose->distance = distance;
  return Hypot2D(sx, sy);
}

std::int32_t CubCommonCalc_CL::TestOrientationOnScreen(const CubPose& p0, const CubPose& p1,
                                                       const CubPose& p2) {
  return Orientation(p0.screenX, p0.screenY, p1.screenX, p1.screenY, p2.screenX, p2.screenY);
}

std::int32_t CubCommonCalc_CL::TestOrientation(const CubPose& p0, const CubPose& p1,
                                               const CubPose& p2) {
  return Orientation(p0.x, p0.z, p1.x, p1.z, p2.x, p2.z);
}

std::uint8_t CubCommonCalc_CL::IntersectSegments(const CubPose& a1, const CubPose& a2,
                                                 const CubPose& b1, const CubPose& b2,
                                                 CubPose* out) {
  // Cleared before the ends are read, so out must not be one of the four points. It stays zero
  // when there is no crossing.
  out->x = 0;
  out->y = 0;
  out->z = 0;
  auto disjoint = [](std::int32_t p1, std::int32_t p2, std::int32_t q1, std::int32_t q2) {
    const std::int32_t plo = p1 < p2 ? p1 : p2, phi = p1 < p2 ? p2 : p1;
    const std::int32_t qlo = q1 < q2 ? q1 : q2, qhi = q1 < q2 ? q2 : q1;
    return phi < qlo || qhi < plo;
  };
  if (disjoint(a1.x, a2.x, b1.x, b2.x) || disjoint(a1.z, a2.z, b1.z, b2.z)) return 0;
  // A positive product rules out a crossing, as when both ends of one segment lie strictly on one
  // side of the other's line.
  if (TestOrientation(a1, a2, b1) * TestOrientation(a1, a2, b2) > 0) return 0;
  if (TestOrientation(b1, b2, a1) * TestOrientation(b1, b2, a2) > 0) return 0;

  double x, z;
  // A segment of constant x has no finite slope, so its x is used directly and z comes from the
  // other line.
  if (a1.x == a2.x) {
    x = a1.x;
    if (b1.x == b2.x) {
      z = a1.z;
    } else {
      const double s = (static_cast<double>(b2.z) - b1.z) / (static_cast<double>(b2.x) - b1.x);
      z = s * x + (b1.z - s * b1.x);
    }
  } else {
    // Differences in double: exact, where far-apart ends would overflow an int.
    const double w = (static_cast<double>(a2.z) - a1.z) / (static_cast<double>(a2.x) - a1.x);
    const double k = a1.z - w * a1.x;
    if (b1.x == b2.x) {
      x = b1.x;
      z = w * x + k;
    } else {
      const double s = (static_cast<double>(b2.z) - b1.z) / (static_cast<double>(b2.x) - b1.x);
      // Equal slopes have no single crossing and would divide by zero, so the first end of a is
      // returned.
      if (w == s) {
        x = a1.x;
        z = a1.z;
      } else {
        // Segments (0,0)-(10,10) and (0,10)-(10,0) have w = 1, k = 0 and s = -1, so x = 10 / 2 = 5
        // and z = 5.
        x = (b1.z - b1.x * s - k) / (w - s);
        z = k + w * x;
      }
    }
  }
  out->x = CubTruncate(x);
  out->z = CubTruncate(z);
  return 1;
}

std::uint8_t CubCommonCalc_CL::IntersectRays(const CubPose& p, CubAngles* angles_p,
                                             const CubPose& q, CubAngles* angles_q,
                                             CubPose* out) {
  // A million units along each forward direction stands in for the ray.
  CubPose reach_p;
  reach_p.z = -1000000;
  // Both angle arguments come back reduced. Pitch shortens the reach on the x-z plane, where the
  // crossing is sought, and out->y remains 0.
  RotateVector(&reach_p, angles_p);
  CubPose reach_q;
  reach_q.z = -1000000;
  RotateVector(&reach_q, angles_q);
  CubPose p2 = p, q2 = q;
  p2.x = WrapAdd(p2.x, reach_p.x);
  p2.y = WrapAdd(p2.y, reach_p.y);
  p2.z = WrapAdd(p2.z, reach_p.z);
  q2.x = WrapAdd(q2.x, reach_q.x);
  q2.y = WrapAdd(q2.y, reach_q.y);
  q2.z = WrapAdd(q2.z, reach_q.z);
  return IntersectSegments(p, p2, q, q2, out);
}

// Estimates where a point leaving start at point_speed can be met by something leaving mover at
// mover_speed, and returns the direction there. out is cleared first, so it must not be the same
// object as angles, and it stays zero for a speed of 0 or less.
void CubCommonCalc_CL::SolveIntercept(const CubPose& start, CubAngles* angles,
                                      std::int32_t point_speed, const CubPose& mover,
                                      CubAngles* out, std::int32_t mover_speed) {
  out->pitch = 0;
  out->heading = 0;
  out->roll = 0;
  if (mover_speed <= 0) return;
  auto point_at = [&](std::int32_t frames) {
    CubPose along;
    along.z = WrapSub(0, WrapMul(frames, point_speed));
    CubPose turned;
    RotateForIntercept(along, &turned, angles);
    CubPose q = start;
    q.x = WrapAdd(q.x, turned.x);
    q.y = WrapAdd(q.y, turned.y);
    q.z = WrapAdd(q.z, turned.z);
    return q;
  };
  std::int32_t t = CubObjBase_CL::Distance3D(mover, start) / mover_speed;
  CubPose target = point_at(t);
  // A few halving steps settle the meeting time; more would not change a frame.
  for (int i = 0; i < 5; ++i) {
    const std::int32_t t2 = CubObjBase_CL::Distance3D(mover, target) / mover_speed;
    if (t2 == t) break;
    // Going halfway damps the estimate: t = 10 with t2 = 14 tries 12 next. A difference of one
    // frame halves to 0 and leaves t as it is.
    t += (t2 - t) / 2;
    target = point_at(t);
  }
  DirectionTo(mover, target, out);
}

const char* CubCommonCalc_CL::GetKeyName(std::int32_t row) const {
  // The row is checked before it indexes the owner's key table, and a null Owner also gives null.
  if (row < 0 || row >= CubSystemManager_CL::kKeyRows || !Owner) return nullptr;
  return CubKeyName(Owner->KeyTable[row]);
}

void CubCommonCalc_CL::DrawOutlinedText(std::int32_t x, std::int32_t y, std::uint8_t text_blend,
                                        unsigned int text_colour, std::uint8_t outline_blend,
                                        unsigned int outline_colour, int font, const char* format,
                                        ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  // Text beyond 255 characters is cut off to fit the buffer.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  auto set_blend = [](std::uint8_t blend) {
    if (blend < 255) {
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, blend);
    } else {
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    }
  };
  // The four shifted copies go first so that the text covers their middle. The text's blend mode
  // is still set on return, so later drawing inherits it unless it sets its own.
  set_blend(outline_blend);
  DrawStringToHandle(x + 1, y, text, outline_colour, font, 0, 0);
  DrawStringToHandle(x - 1, y, text, outline_colour, font, 0, 0);
  DrawStringToHandle(x, y + 1, text, outline_colour, font, 0, 0);
  DrawStringToHandle(x, y - 1, text, outline_colour, font, 0, 0);
  set_blend(text_blend);
  DrawStringToHandle(x, y, text, text_colour, font, 0, 0);
}
