/*
 * Plays the cells of a sprite sheet in a loop, with Age as the only clock. SetAnimation checks the
 * layout and fills the owned Images array; until then Draw shows nothing. Update wraps Age at the
 * end of a cycle, and Draw turns Age into a cell index. The destructor frees the image handles and
 * then the array.
 */
#include "Object/Concreate/effects/cub_test_anim.h"

#include <cstdio>

#include "Object/Concreate/effects/effect_helpers.h"

namespace {

constexpr const char kSource[] = "Object/Concreate/effects/cub_test_anim";

}  // namespace

CubTestAnim_CL::~CubTestAnim_CL() {
  // Null when no animation was set or the sheet had zero images.
  if (!Images) return;
  for (std::int32_t i = 0; i < ImageCount; ++i) DeleteGraph(Images[i], 0);
  delete[] Images;
}

void CubTestAnim_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  DrawDistance = 112000;
  FadeBand = 0;
}

void CubTestAnim_CL::SetAnimation(const char* file_name, std::int32_t image_count,
                                  std::int32_t columns, std::int32_t rows,
                                  std::int32_t cell_width, std::int32_t cell_height,
                                  std::int32_t scale_percent, std::int32_t ticks_per_image,
                                  bool read_sheet) {
  // Draw divides by this value, so the limits below also keep a zero out of that division.
  TicksPerImage = ticks_per_image;
  Scale = static_cast<std::uint32_t>(scale_percent) / 100.0;
  // Below one frame a picture is one frame; longer than a second, a second.
  if (TicksPerImage < 1) TicksPerImage = 1;
  if (TicksPerImage > kMaxTicks) TicksPerImage = kMaxTicks;

  // The cells counted in 64 bits, so that no product wraps round to "enough".
  const std::uint64_t cells = static_cast<std::uint64_t>(static_cast<std::uint32_t>(columns)) *
                              static_cast<std::uint32_t>(rows);
  // Rows need no test of their own: zero rows make zero cells, which passes only for an image
  // count of 0.
  const bool fits = file_name && file_name[0] != '\0' && columns != 0 && cell_width != 0 &&
                    cell_height != 0 && image_count >= 0 && image_count <= kKitHandleCapacity &&
                    cells >= static_cast<std::uint64_t>(image_count);
  if (!fits) {
    char message[400];
    // The name is cut to 200 characters so that the numbers after it still fit the buffer; a null
    // name prints as empty.
    std::snprintf(message, sizeof message,
                  "Sprite sheet layout refused: file \"%.200s\", %d images, %d x %d cells of "
                  "%d x %d",
                  file_name ? file_name : "", image_count, columns, rows, cell_width,
                  cell_height);
    System->Fatal(message, kSource, __LINE__);
  }

  ImageCount = image_count;
  // Leaves Images null, which Draw and the destructor both check for.
  if (image_count == 0) return;
  Images = new int[static_cast<std::size_t>(image_count)];
  for (std::int32_t i = 0; i < image_count; ++i) Images[i] = -1;
  // A missing sheet or cells beyond the picture keep -1 and draw nothing.
  if (read_sheet)
    LoadDivGraph(file_name, image_count, columns, rows, cell_width, cell_height, Images, 0);
}

void CubTestAnim_CL::Update() {
  // For 4 images of 3 ticks the cycle is 12. With no images it is 0, so Age is set back on every
  // update.
  const std::int64_t cycle = static_cast<std::int64_t>(ImageCount) * TicksPerImage;
  if (static_cast<std::int64_t>(Age) >= cycle) Age = 0;
  CubObjBillbord_CL::Update();
}

void CubTestAnim_CL::Draw() {
  // Age 0 must leave here: Age is unsigned, and Age - 1 below would wrap to a huge number.
  if (!Images || ImageCount <= 0 || Age == 0) return;
  // With 3 ticks per image, ages 1 to 3 show cell 0 and ages 10 to 12 show cell 3.
  std::int32_t index = static_cast<std::int32_t>((Age - 1) / static_cast<std::uint32_t>(TicksPerImage));
  // Holds the last cell if Age is past the cycle when drawn, which keeps the index inside the
  // array.
  if (index >= ImageCount) index = ImageCount - 1;
  DrawSprite(Images[index], Angles.roll, Scale, Anchored == 1 ? 1 : 0);
}
