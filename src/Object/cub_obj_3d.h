// Base of every object drawn as a 3-D model of textured or flat quads.
#pragma once

#include <cstdint>

#include "Object/cub_obj_base.h"

class CubObj3d_CL : public CubObjBase_CL {
 public:
  void Update() override;  // 8: no scenario pass, joints or routes
  void Draw() override;    // 9

  virtual void DrawQuadWithTable(CubModelQuad* quad, const int* table);  // 42
  virtual void DrawQuadWithGraph(CubModelQuad* quad, int graph);         // 43
  virtual void DrawQuad(CubModelQuad* quad);                             // 44
  virtual void DrawQuadUnculled(CubModelQuad* quad);                     // 45
  virtual void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                      const int* texture_table);                         // 46
  virtual void DrawFar();                                                // 47
  virtual void ProjectModelPoints();                                     // 48

  // Whether the origin's place on the screen lets the faces be sorted at all.
  // The rings that surround the camera stand on it, so they override this.
  virtual bool OriginShown() { return IsPointVisible(Pose); }

  void AddQuad(CubModelQuad* quad);
  void SortQuadsByDepth();
  void DrawFlatQuad(CubModelQuad* quad, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);
  void DrawQuadOpaque(CubModelQuad* quad);
  void DrawSprite(int graph, std::int32_t angle, double scale, std::uint8_t anchor);
  // The DrawQuad of most model classes: flat faces from the colour table,
  // textured ones with the night-vision double pass.
  void DrawModelQuad(CubModelQuad* quad);
  // Faces whose texture word carries the two-sided flag show image k from
  // the side they wind clockwise on and image k + 1 from the other.
  void DrawTwoSidedQuad(CubModelQuad* quad);
  // Every face in its palette colour, textures or not (missiles, weapon arm).
  void DrawFlatModelQuad(CubModelQuad* quad);

  CubModelQuad* QuadList = nullptr;
  CubModelQuad* PainterList = nullptr;
  const int* TextureTable = nullptr;

 private:
  // True when no corner is on the screen or the object or its root is hidden.
  bool QuadHidden(CubModelQuad* quad);
  // Outline colour of the wire-frame view; fills structure faces black first.
  unsigned int WireColour(CubModelQuad* quad, bool tree_colour);
  void DrawOutline(CubModelQuad* quad, bool tree_colour);
  // The DrawQuad family: culled = visibility tests and fade.
  void DrawTexturedQuad(CubModelQuad* quad, int graph, bool culled, bool transparent,
                        bool tree_colour);
  int TextureOf(const int* table, CubModelQuad* quad) const;
};
