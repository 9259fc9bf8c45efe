// A picture that plays the cells of a sprite sheet in a loop, put into the
// world by the scene scripts (TIMG, BIMG).
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubTestAnim_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 99999;
  static constexpr std::int32_t kMaxTicks = 15;

  CubTestAnim_CL() = default;
  ~CubTestAnim_CL() override;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // Cuts the sheet into its cells, once, right after creation. A layout no
  // sheet can have (no name, no columns, empty cells, too few cells, an image
  // count below 0 or beyond the kit's handles) ends the game with a report.
  // Without `read_sheet` the layout is checked but no file is opened: every
  // cell stays empty, as for a sheet that is missing.
  void SetAnimation(const char* file_name, std::int32_t image_count, std::int32_t columns,
                    std::int32_t rows, std::int32_t cell_width, std::int32_t cell_height,
                    std::int32_t scale_percent, std::int32_t ticks_per_image,
                    bool read_sheet = true);

  std::int32_t TicksPerImage = 1;
  // The sprite's size; the object's model scale stays apart from it.
  double Scale = 1.0;
  int* Images = nullptr;  // owned: ImageCount handles
  std::int32_t ImageCount = 0;
  std::uint8_t Anchored = 0;
};
