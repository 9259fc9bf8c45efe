#include "Control/cub_effect_presets.h"

#include <memory>

#include "Control/cub_common_calc.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_common_panel.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kShadowType = 30019;
constexpr std::int32_t kLampType = 33102;
constexpr std::int32_t kGridMapType = 37100;
constexpr std::int32_t kFlashGroup = 31015;
constexpr std::int32_t kBigBlast = 32012;
constexpr std::int32_t kBurstPreset = 33004;

// The effects that look the same every time, and the distances some of them
// are drawn to (0: as the class sets it). 33004 is sized by a draw of its own.
struct Preset {
  std::int32_t id;
  CubEffectParams params;
  std::int32_t drawDistance = 0;
  std::int32_t detailDistance = 0;
};

// life, frames, blend, alpha start and end, scale start and end, FLIR boost
constexpr Preset kPresets[] = {
    {31015, {4, 1, 2, 80, 20, 25.0, 15.0, 1}},
    {32012, {6, 6, 0, 255, 255, 40.0, 40.0, 0}, 56000},  // the blast; its flash below
    {32013, {15, 15, 0, 255, 255, 40.0, 40.0, 0}, 56000},
    {32014, {15, 1, 2, 250, 150, 2.0, 1.0, 1}},
    {38000, {18, 18, 1, 200, 50, 1.0, 1.0, 0}},
    {38001, {30, 1, 1, 200, 70, 1.0, 1.0, 0}},
    {38002, {15, 15, 1, 250, 70, 1.0, 1.0, 0}},
    {38003, {30, 1, 1, 200, 30, 1.0, 1.0, 0}},
    {38004, {3, 1, 2, 255, 100, 600.0, 100.0, 1}, 5600000, 5600000},
};

// The flash in front of a blast.
constexpr CubEffectParams kBlastFlash = {2, 1, 2, 80, 20, 22.0, 15.0, 1};

// A big burst lights up the sky and ground for at least this many frames.
constexpr std::uint8_t kBurstFlashFrames = 31;

// A blast stands this far ahead of the point it was asked for.
constexpr std::int32_t kBlastLead = 500;

const Preset* FindPreset(std::int32_t id) {
  for (const Preset& p : kPresets)
    if (p.id == id) return &p;
  return nullptr;
}

double ShadowScaleOf(std::int32_t type_id) {
  switch (type_id) {
    case 10:
    case 34:
      return 1.05;
    case 9994:
      return 5.0;
    default:  // 6, 50390
      return 1.0;
  }
}

// The flash of a blast is an effect of the class 31015 builds, made and
// registered here without a CreateObject of its own.
void CreateFlash(const CubCreation& blast) {
  CubObjectFactory_CL& factory = *blast.factory;
  const CubTypeEntry* entry = CubTypeTable::Find(kFlashGroup);
  if (!entry || !entry->make.construct) return;
  CubCreation c;
  c.factory = &factory;
  c.entry = entry;
  c.typeId = kFlashGroup;
  c.pose = blast.pose;
  c.angles = blast.angles;
  c.reports = entry->reports.value_or(kFlashGroup);
  std::unique_ptr<CubObjBase_CL> flash(entry->make.construct(c));
  entry->make.init(flash.get(), factory.Root, c.pose, c.angles, factory.GetTextures(kFlashGroup));
  flash->Show();
  flash->ObjectId = -1;
  CubObjBase_CL* object = flash.release();
  factory.Root->ObjectManager.Register(object, CubRegisterKind::Append);
  CubEffectPresets::SetEffectParams(object, kBlastFlash);
}

}  // namespace

namespace CubEffectPresets {

template <class Effect>
void WriteParams(Effect* e, const CubEffectParams& params) {
  e->Life = params.life;
  e->ImageCount = params.imageCount;
  e->BlendMode = params.blendMode;
  e->AlphaStart = params.alphaStart;
  e->AlphaEnd = params.alphaEnd;
  e->ScaleStart = params.scaleStart;
  e->ScaleEnd = params.scaleEnd;
  e->NightBoost = params.nightBoost;
}

void SetEffectParams(CubObjBase_CL* object, const CubEffectParams& params) {
  if (auto* sprite = dynamic_cast<CubCommonEffect_CL*>(object)) WriteParams(sprite, params);
  if (auto* panel = dynamic_cast<CubCommonPanel_CL*>(object)) WriteParams(panel, params);
}

void ApplyPreset(CubCreation& c) {
  if (c.typeId == kBurstPreset) {
    // One draw sizes and times the burst.
    const std::int32_t r = c.factory->Root->CommonCalc.Random(4);
    const CubEffectParams burst = {5 + r, 1, 2, 100, 40, 100.0 * (3 + r), 100.0, 1};
    SetEffectParams(c.object, burst);
    cub_effects::RaiseIllumination(c.factory->Root, kBurstFlashFrames);
    return;
  }
  const Preset* preset = FindPreset(c.typeId);
  if (!preset) return;
  SetEffectParams(c.object, preset->params);
  if (preset->drawDistance != 0) c.object->DrawDistance = preset->drawDistance;
  if (preset->detailDistance != 0) c.object->DetailDistance = preset->detailDistance;
}

void PlaceBlast(CubCreation& c) {
  c.angles.roll += c.factory->Root->CommonCalc.Random(36000);
  CubPose lead;
  lead.z = -kBlastLead;
  CubAngles turn = c.angles;
  CubCommonCalc_CL::RotateVector(&lead, &turn);
  c.pose.x += lead.x;
  c.pose.y += lead.y;
  c.pose.z += lead.z;
  CreateFlash(c);
  if (c.typeId == kBigBlast) {
    // Three blast looks of six images each, the middle one most often.
    const int g = GetRand(90);
    c.textureOffset = g < 30 ? 6 : (g >= 70 ? 12 : 0);
  } else {
    c.angles.roll = 0;  // the flash keeps the turn
  }
}

CubObjBase_CL* CreateShadow(CubObjectFactory_CL& factory, const CubPose& pose,
                            const CubAngles& angles, double scale) {
  CubObjBase_CL* shadow = factory.CreateObject(kShadowType, pose, angles, 0);
  shadow->SetScale(scale);
  // The owner is numbered right after its shadow, with this very id.
  shadow->OwnerId = factory.NextObjectId;
  return shadow;
}

void AddShadow(CubCreation& c) {
  CreateShadow(*c.factory, c.pose, c.angles, ShadowScaleOf(c.typeId));
}

void AddLandingLamp(CubCreation& c) {
  c.factory->CreateObject(kLampType, c.pose, c.angles, 0);
  c.pose.y -= 200;
}

void AddBriefingGrid(CubCreation& c) {
  c.factory->CreateObject(kGridMapType, c.pose, c.angles, 0);
}

void TrackBulletMark(CubCreation& c) { c.factory->Root->ObjectManager.TrackCappedObject(c.object); }

}  // namespace CubEffectPresets
