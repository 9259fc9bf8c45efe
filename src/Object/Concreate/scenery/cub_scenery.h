// What the scenery classes share: the structures' update, their wider
// visibility window, the palette and culled face drawing, standing on the
// ground and the model copy.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "Object/cub_obj_3d.h"
#include "Object/cub_part_model.h"

namespace CubScenery {

// The base update (scenario commands, a changed model transformed once, the
// projection, joined parts) and the face sort; no per-frame rebuild.
void StructureUpdate(CubObj3d_CL* object);

// A window wider than the base test's, so that a large building stays drawn
// while its origin is off the screen to the side; a structure the camera
// stands at keeps walls whose corners fall below the screen. `y_min`/`y_max`
// are the screen rows accepted (the courtyard house takes a taller window).
bool StructureIsPointVisible(CubObjBase_CL* object, const CubModelPoint& point,
                             std::int32_t y_min = -300, std::int32_t y_max = 780);
bool StructureIsPointVisible(CubObjBase_CL* object, const CubPose& point,
                             std::int32_t y_min = -300, std::int32_t y_max = 780);

// Textured faces as textured, faces with a palette word in the colour
// table's flat colour. An entry beyond the table draws nothing.
void PaletteDrawQuad(CubObj3d_CL* object, CubModelQuad* quad);
// Only the faces that turn towards the camera; under night vision tinted by
// `flir` when given (the brightness stays for the object's further faces).
struct CubTint {
  std::uint8_t r, g, b;
};
inline constexpr CubTint kHouseFlirTint{0, 50, 0};
void CulledDrawQuad(CubObj3d_CL* object, CubModelQuad* quad, const CubTint* flir = &kHouseFlirTint);
// The culled drawing whose drawn faces take the palette path.
void CulledPaletteDrawQuad(CubObj3d_CL* object, CubModelQuad* quad, const CubTint* flir = &kHouseFlirTint);

// The quarter a heading falls in, the bands centred on 0, 90, 180 and 270
// degrees: 0 up to 4500 or above 31500, 1 up to 13500, 2 up to 22500, 3 up
// to 31500 (an edge belongs to the band below).
std::int32_t HeadingBand(std::int32_t heading);

// Props that stand on the terrain: the own y is the ground's height there,
// less 1, when the map has a ground.
void PlaceOnGround(CubObjBase_CL* object);

// A fixed model copied into the object's own records. Faces with a palette
// entry of 0 or more are flat in that colour-table entry; -1 means textured.
class CubSceneryLook {
 public:
  static constexpr std::int32_t kTextured = -1;

  explicit CubSceneryLook(const CubPartModel& model);
  // Writes the points (all of them: scenery ignores the level-of-detail flag).
  void Build(CubObjBase_CL* object);
  // Writes only the level-of-detail points, each to its own index.
  void BuildLod(CubObjBase_CL* object);
  // Fills the faces and appends them in table order.
  void AddQuads(CubObj3d_CL* object);
  std::span<CubModelQuad> Quads() { return {QuadRecords.get(), Model.faces.size()}; }

 private:
  const CubPartModel& Model;
  std::unique_ptr<CubModelPoint[]> Points;
  std::unique_ptr<CubModelQuad[]> QuadRecords;
};

}  // namespace CubScenery
