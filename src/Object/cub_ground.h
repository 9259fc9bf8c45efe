// The ground under the world: the base of the terrain objects of the ground
// list. Every ground answers the height at a point and the "below the surface"
// test; the near terrain also paints the colour backdrop (a ground band below
// and a sky band above the projected horizon) before the cells are drawn.
//
// Model points are offsets from the ground's own position, as for every other
// object, so a ground stands right wherever it is created.
#pragma once

#include <cstdint>

#include "Object/cub_obj_base.h"

// The brightness of a backdrop that a bright flash darkens: 200 less the
// countdown's share (15 frames and more: all), 0 from 10 down.
std::uint8_t CubFlashBrightness(std::uint8_t countdown);

// The height inside a map cell of size cx x cz from its four corner samples
// (a, b along the top row, c, d below) at offsets fu, fv into the cell: each
// row blended and truncated, then the two rows, truncated toward zero.
std::int32_t CubBlendCellHeight(double a, double b, double c, double d, double fu, double cx,
                                double fv, double cz);

// The same from a sampler of map heights by column and row, the cell's first
// column and row c0, r0 given.
template <class Sample>
std::int32_t CubCellHeight(Sample sample, std::int64_t c0, std::int64_t r0, double fu, double cx,
                           double fv, double cz) {
  return CubBlendCellHeight(static_cast<double>(sample(c0, r0)),
                            static_cast<double>(sample(c0 + 1, r0)),
                            static_cast<double>(sample(c0, r0 + 1)),
                            static_cast<double>(sample(c0 + 1, r0 + 1)), fu, cx, fv, cz);
}

class CubGround_CL : public CubObjBase_CL {
 public:
  static constexpr int kFlatCells = 12;
  static constexpr int kFlatPoints = kFlatCells + 1;

  CubGround_CL();

  using CubObjBase_CL::IsPointVisible;
  void BuildModel(std::uint8_t far_flag) override;
  void Draw() override;
  bool IsPointVisible(const CubModelPoint& point) override;
  CubBoundingBox GetBoundingBox() override;

  virtual void InitGround(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                          const int* texture_table);                                // 42
  // True when the object's lowest point lies below the surface.
  virtual bool IsBelowSurface(CubObjBase_CL* object);                                 // 43
  // The ground's y at (x, z); the plain ground answers its own y.
  virtual std::int32_t HeightAt(std::int32_t x, std::int32_t y, std::int32_t z) const;  // 44

  // Colours are red | green << 8 | blue << 16 | fourth byte << 24. Strips are
  // taken by magnitude; a ground strip of 0 becomes 1. Switches the backdrop on.
  void SetColors(std::uint32_t color1, std::uint32_t color2, std::uint32_t color3,
                 std::uint32_t color4, std::int32_t ground_strip, std::int32_t sky_strip);
  void SetCellSize(std::int32_t x, std::int32_t z);
  // The 144 tile bytes of the flat grid, copied at the next model build.
  void SetFlatTiles(const std::uint8_t* table) {
    FlatTileSource = table;
    ModelDirty = 1;
  }

  // What the scenario's band commands read back to keep the other band.
  std::uint32_t BandColor(int index) const;  // 0..3: ground start, end, sky start, end
  std::int32_t GroundStrip() const { return GroundStripHeight; }
  std::int32_t SkyStrip() const { return SkyStripHeight; }
  bool IsBackdropOn() const { return BackdropOn != 0; }

  // ---- fields ----
  const int* TextureTable = nullptr;  // graph handles by tile byte
  CubModelPoint FlatPoints[kFlatPoints * kFlatPoints];
  std::uint8_t FlatTiles[kFlatCells * kFlatCells] = {};
  const std::uint8_t* FlatTileSource = nullptr;
  std::uint8_t BackdropOn = 0;
  std::int32_t CellSizeX = 1024;
  std::int32_t CellSizeZ = 1024;
  std::uint8_t Colors[4][4] = {};  // red, green, blue, fourth byte
  std::int32_t GroundStripHeight = 30;
  std::int32_t SkyStripHeight = 30;
  // The map's size in cells; the camera keeps remote views inside it.
  std::uint32_t MapWidth = 0;
  std::uint32_t MapHeight = 0;

 protected:
  // Cell sizes as divisors: never below 1, whatever SetCellSize was given.
  std::int32_t CellX() const { return CellSizeX > 0 ? CellSizeX : 1; }
  std::int32_t CellZ() const { return CellSizeZ > 0 ? CellSizeZ : 1; }

  // The backdrop with the horizon point `reach` ahead of the camera, bands
  // only; false when the wire view blacked out the screen instead. A backdrop
  // that dims with the flash countdown goes dark in a bright flash.
  bool PaintBackdrop(std::int32_t reach, bool dims_with_flash);
  // Fills the screen from the horizon point outwards in 30 colour steps of the
  // strip's height and then 50 wide strips of the last colour, parallel to the
  // roll. A negative strip grows upwards.
  static void DrawGradientBand(std::int32_t px, std::int32_t py, std::int32_t roll,
                               std::int32_t strip, const std::uint8_t* from,
                               const std::uint8_t* to);

  // ---- the cell drawing the terrains share ----
  struct CellCorners {
    const CubModelPoint* p00 = nullptr;
    const CubModelPoint* p10 = nullptr;
    const CubModelPoint* p11 = nullptr;
    const CubModelPoint* p01 = nullptr;
  };
  bool AnyCornerVisible(const CellCorners& c);
  // The mean distance of the four corners, at most the draw distance.
  std::uint32_t MeanCornerDistance(const CellCorners& c) const;
  // Brightness of a cell: h the slope share, q the flatness share; `slope` is
  // how much the slope darkens without night vision.
  void ShadeCell(double h, double q, double slope);
  // The picture to the corners, or the wire outline in the wire view.
  void DrawCellPicture(const CellCorners& c, int graph, bool transparent);
  // The picture alone; moved one pixel inwards while the camera looks back
  // over the map, so that neighbouring cells leave no seams.
  void DrawCellGraph(const CellCorners& c, int graph, bool transparent);
  // Blend mode and brightness back to what the draw list expects.
  void EndCell();

 protected:
  // The frame opening of the streaming grounds: nothing while frames are
  // skipped; else the age advances and a dirty model is transformed.
  bool BeginStreamFrame();
  // The window moved by whole cells: the ground moves with it (rows run
  // toward -z).
  void FollowWindow(std::int32_t columns, std::int32_t rows, std::int32_t cell_x,
                    std::int32_t cell_z);
};
