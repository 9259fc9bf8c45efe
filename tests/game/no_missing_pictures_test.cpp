// With the project's own content, the game finds every picture it asks for.
#include <gtest/gtest.h>

#include <algorithm>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Control/cub_type_table.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Whether the object manager keeps the object in one of its lists.
bool Listed(CubObjectManager_CL& m, const CubObjBase_CL* o) {
  auto in = [o](const CubObjectList& list) {
    for (const CubObjectListNode* n = list.first; n; n = n->next)
      if (n->object == o) return true;
    return false;
  };
  if (in(m.MainList) || in(m.GroundList) || in(m.SpareA) || in(m.SpareB)) return true;
  for (auto& row : m.GridA)
    for (const CubObjectList& cell : row)
      if (in(cell)) return true;
  for (auto& row : m.GridB)
    for (const CubObjectList& cell : row)
      if (in(cell)) return true;
  return false;
}

bool IsPicture(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* ext : {".bmp", ".png", ".jpg"})
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ext) == 0) return true;
  return false;
}

TEST(GameContent, EveryPictureOfTheScenesAndOfEveryTypeIdIsFound) {
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = 40;
  o.enter_state = CubSceneState::Tutorial;
  o.on_pass = [](int pass) {
    if (pass != 20) return;
    // Every known type id once, far from the scene so nothing collides. One
    // scene's handle table cannot hold every group, so the world is emptied
    // and the textures flushed between batches, as scene changes do.
    CubSystemManager_CL& root = *CurrentRoot();
    // The training ground's own machines hold handles too: start from none.
    root.ObjectManager.Reset(&root);
    root.ObjectFactory.FlushTextures(true);
    int made = 0;
    for (const CubTypeEntry& e : CubTypeTable::BuiltIn())
      for (std::int32_t id = e.first; id <= e.Last(); ++id) {
        if (!CubTypeTable::Find(id)) continue;
        CubPose at;
        at.x = 200000;
        at.z = 200000;
        CubObjBase_CL* object = root.ObjectFactory.CreateObject(id, at, CubAngles{}, 0);
        // Parts and roots that only an assembly registers belong to nobody
        // when made on their own: the test owns those the factory does not keep.
        if (object && !Listed(root.ObjectManager, object) &&
            !root.ObjectFactory.Keeps(object))
          delete object;
        if (++made % 40 == 0) {
          root.ObjectManager.Reset(&root);
          root.ObjectFactory.FlushTextures(true);
        }
      }
  };
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(r.passes, 40);
  std::vector<std::string> pictures;
  for (const std::string& f : r.missing_files)
    if (IsPicture(f)) pictures.push_back(f);
  EXPECT_TRUE(pictures.empty()) << pictures.size() << " missing, first " << pictures.front();
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
