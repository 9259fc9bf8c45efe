// The factory's creation protocol, run on test entries of the type table.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Textures/cub_texture_recipes.h"
#include "Control/cub_type_table.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A function-local static, built on first use, so that models, sprites and hooks can write to one
// log without being handed a pointer. It outlives each test object, which is why SetUp empties it.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// What Init received.
struct InitSeen {
  CubSystemManager_CL* system = nullptr;
  CubPose pose;
  CubAngles angles;
  const int* table = nullptr;
};

// The collision class is a template parameter because the type table names a class, not an object:
// entries that need different collision classes must name different types. Init3d and SetScale
// record the call and then pass it on, so the base class still does its own work.
template <std::uint8_t kClass>
class TestModel : public CubObj3d_CL {
 public:
  TestModel() { Events().push_back("construct"); }
  std::uint8_t GetCollisionClass() override { return kClass; }
  // Nothing here writes ReportedId. The tests expect it to hold the entry's reports value after
  // creation, or the requested id where the entry names none.
  std::int32_t GetTypeId() override { return ReportedId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* table) override {
    Events().push_back("init3d");
    seen = {system, pose, angles, table};
    CubObj3d_CL::Init3d(system, pose, angles, table);
  }
  void SetScale(double scale) override {
    // Visibility is read before the base call, so the log tells whether the object was already
    // shown when the scale arrived.
    Events().push_back(IsVisible() ? "scale shown" : "scale hidden");
    CubObj3d_CL::SetScale(scale);
  }
  std::int32_t ReportedId = 0;
  InitSeen seen;
};
using Model = TestModel<kCollisionNone>;
using Unit = TestModel<kCollisionUnit>;

class Sprite : public CubObjBillbord_CL {
 public:
  std::int32_t GetTypeId() override { return ReportedId; }
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* table) override {
    Events().push_back("initBillboard");
    seen = {system, pose, angles, table};
    CubObjBillbord_CL::InitBillboard(system, pose, angles, table);
  }
  std::int32_t ReportedId = 0;
  InitSeen seen;
};

// Each slope adds a tenth of its value per unit: with slopeX 1, x = 100 gives 1000 + 10 = 1010.
// The integer division truncates towards zero, so x from -9 to 9 stays at the base.
class SlopedGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t z) const override {
    return base + slopeX * x / 10 + slopeZ * z / 10;
  }
  std::int32_t base = 1000, slopeX = 0, slopeZ = 0;
};

// Binary mode keeps the bytes as written, so the Japanese message compares unchanged. A log that
// does not exist gives an empty string, and the search in it then finds nothing.
std::string ReadLog() {
  std::ifstream in("error_v300.log", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ObjectFactoryTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Events().clear();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { created.push_back(r); });
  }
  void TearDown() override {
    // A throwing handler must not outlast its test. The missing-id preload test leaves its handler
    // set and relies on this line to clear it.
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }
  CubObjectFactory_CL& factory() { return root().ObjectFactory; }
  // The three coordinates and the three angles all differ, so a swapped pair would show. The
  // angles stand in the order pitch 1, heading 2, roll 3.
  CubObjBase_CL* Create(std::int32_t type, std::int32_t owner = 0) {
    return factory().CreateObject(type, At(100, 200, 300), CubAngles{1, 2, 3}, owner);
  }
  std::vector<std::int32_t> CreatedTypes() const {
    std::vector<std::int32_t> types;
    for (const auto& r : created) types.push_back(r.typeId);
    return types;
  }
  std::vector<CubCreationRecord> created;
};

// ---- the steps of one creation ----

void MoveAndSkip(CubCreation& c) {
  // The handle count is logged to show that the hook runs before the group's textures are loaded.
  // The moved x and the offset of 6 must then both turn up in what Init3d receives.
  Events().push_back("before, handles " + std::to_string(c.factory->HandleCount));
  c.pose.x += 500;
  c.textureOffset = 6;
}
void Settle(CubCreation& c) {
  std::ostringstream s;
  // A stream prints 2.5 as it is, where std::to_string would give 2.500000 and break the
  // comparison with the expected log.
  s << "settle, scale " << c.object->Scale;
  Events().push_back(s.str());
}
void AfterRegister(CubCreation& c) {
  const bool filed = c.object->System->ObjectManager.FindByTypeId(c.reports) == c.object;
  Events().push_back(filed ? "after, registered" : "after, not registered");
}

constexpr CubTextureStep kEightScreens[] = {CubScreensStep(8, 2, 2)};
constexpr CubTextureRecipe kRecipes[] = {{900150, 900150, kEightScreens}};

// The requested id, the reported id and the texture group are three different numbers, so a mix-up
// between them shows. The second entry leaves the optional settings out and is used to check the
// defaults.
const CubTypeEntry kProtocol[] = {
    {.first = 900100,
     .make = CubClass<Model>(),
     .reports = 900101,
     .groupRule = CubGroupRule::Fixed,
     .group = 900150,
     .scale = 2.5,
     .beforeInit = &MoveAndSkip,
     .settle = &Settle,
     .afterRegister = &AfterRegister},
    {.first = 900110, .make = CubClass<Sprite>()},
};

TEST_F(ObjectFactoryTest, ACreationRunsTheProtocolInOrder) {
  CubScopedTypeEntries entries(kProtocol);
  CubScopedTextureRecipes recipes(kRecipes);
  auto* object = static_cast<Model*>(Create(900100, 77));

  EXPECT_EQ(Events(),
            (std::vector<std::string>{"construct", "before, handles 0", "init3d", "scale shown",
                                      "settle, scale 2.5", "after, registered"}));
  EXPECT_EQ(object->seen.system, &root());
  EXPECT_EQ(object->seen.pose.x, 600);  // moved before Init
  EXPECT_EQ(object->seen.angles.roll, 3);
  // The offset moves the pointer, not the group: the model sees the seventh handle of group 900150
  // as its first.
  EXPECT_EQ(object->seen.table, factory().GetTextures(900150) + 6);
  EXPECT_EQ(object->GetTypeId(), 900101);
  EXPECT_TRUE(object->IsVisible());
  EXPECT_EQ(object->ObjectId, -1);

  // The observer sees the request as it was made.
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].typeId, 900100);
  EXPECT_EQ(created[0].owner, 77);
  EXPECT_EQ(created[0].pose.x, 100);
  EXPECT_EQ(created[0].angles.heading, 2);
  EXPECT_EQ(created[0].object, object);
}

TEST_F(ObjectFactoryTest, ABillboardClassIsInitialisedAsABillboard) {
  CubScopedTypeEntries entries(kProtocol);
  auto* sprite = static_cast<Sprite*>(Create(900110));
  EXPECT_EQ(Events(), std::vector<std::string>{"initBillboard"});
  EXPECT_EQ(sprite->seen.table, nullptr);  // no recipe for its group
  EXPECT_EQ(sprite->GetTypeId(), 900110);  // reports its own id
  EXPECT_EQ(sprite->Scale, 1.0);           // no scale: the class default
  EXPECT_EQ(root().ObjectManager.FindByTypeId(900110), sprite);
}

// ---- texture groups ----

TEST_F(ObjectFactoryTest, TheTextureGroupFollowsTheEntrysRule) {
  // Owner takes the owner's number even when it is 0 and ignores the entry's own group, while
  // OwnerOrFixed falls back to group 24 for owner 0.
  struct Case {
    CubGroupRule rule;
    std::int32_t group, owner, expected;
  } cases[] = {
      {CubGroupRule::OwnId, 5, 51, 900200},    {CubGroupRule::Fixed, 9998, 51, 9998},
      {CubGroupRule::Owner, 24, 51, 51},       {CubGroupRule::Owner, 24, 0, 0},
      {CubGroupRule::OwnerOrFixed, 24, 0, 24}, {CubGroupRule::OwnerOrFixed, 24, 51, 51},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.rule) << " owner " << c.owner);
    // Emptying the cache for each row leaves the row's own group as its single entry, which is why
    // head and tail must be the same below.
    factory().FlushTextures(true);
    const CubTypeEntry entry[] = {
        {.first = 900200, .make = CubClass<Model>(), .groupRule = c.rule, .group = c.group}};
    CubScopedTypeEntries scoped(entry);
    Create(900200, c.owner);
    ASSERT_NE(factory().CacheTail, nullptr);
    EXPECT_EQ(factory().CacheHead, factory().CacheTail);
    EXPECT_EQ(factory().CacheTail->group, c.expected);
  }
}

// ---- numbering ----

const CubTypeEntry kNumbering[] = {
    {.first = 900300, .make = CubClass<Unit>()},
    {.first = 900301, .make = CubClass<TestModel<kCollisionTarget>>()},
    {.first = 900302, .make = CubClass<TestModel<kCollisionProjectile>>()},
    {.first = 900303, .make = CubClass<Model>(), .reports = 32},
    {.first = 900304, .make = CubClass<Model>(), .reports = 9991},
    {.first = 900305, .make = CubClass<Model>(), .reports = 12000},
    {.first = 900306, .make = CubClass<TestModel<kCollisionStructure>>()},
    {.first = 900307, .make = CubClass<TestModel<kCollisionTerrain>>(), .reports = 9988},
    {.first = 900308, .make = CubClass<Model>(), .reports = 10004},
    {.first = 900309, .make = CubClass<TestModel<kCollisionUnit | kCollisionTarget>>()},
};

// The collision class is compared as a whole value, so unit and target flags together (900309)
// earn no number. Reports 32, 9991 and 10004 are numbered although their class is none, while
// 12000 and 9988 are not. Six of the eleven creations take a number, which leaves 7 as the next.
TEST_F(ObjectFactoryTest, OnlyUnitsTargetsProjectilesAndListedReportsAreNumbered) {
  CubScopedTypeEntries entries(kNumbering);
  struct Case {
    std::int32_t type, id;
  } cases[] = {
      {900305, -1}, {900305, -1},  // unnumbered objects leave the counter alone
      {900300, 1},  {900301, 2},  {900306, -1}, {900302, 3},  {900303, 4},
      {900304, 5},  {900307, -1}, {900308, 6},  {900309, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Create(c.type)->ObjectId, c.id) << c.type;
  EXPECT_EQ(factory().NextObjectId, 7);
}

// Flushing the textures restarts the numbering too, even with false as its argument, so two
// objects made on either side of a flush can carry the same id.
TEST_F(ObjectFactoryTest, IdsRestartAtOneAfterAFlushAndAReset) {
  CubScopedTypeEntries entries(kNumbering);
  EXPECT_EQ(Create(900300)->ObjectId, 1);
  EXPECT_EQ(Create(900300)->ObjectId, 2);
  factory().FlushTextures(false);
  EXPECT_EQ(Create(900300)->ObjectId, 1);
  EXPECT_EQ(Create(900300)->ObjectId, 2);
  factory().Reset(&root());
  EXPECT_EQ(Create(900300)->ObjectId, 1);
}

// A global because the hook sits in the table as a plain function pointer and cannot capture the
// test's state. 0 leaves the class default alone.
std::int32_t g_draw_distance = 0;
void SetDrawDistance(CubCreation& c) {
  if (g_draw_distance != 0) c.object->DrawDistance = g_draw_distance;
}
const CubTypeEntry kFarSight[] = {
    {.first = 900320, .make = CubClass<Unit>(), .settle = &SetDrawDistance},
    {.first = 900321,
     .make = CubClass<TestModel<kCollisionStructure>>(),
     .settle = &SetDrawDistance},
};

// Row one goes from 61000 to 200000 in both distances. A draw distance that settle has put at
// 200000 or more is kept, and the detail distance with it; had the widening come before settle,
// the detail distance would read 200000 there. Read as unsigned, -5 is 4294967291 and so beyond
// the limit. The structure takes no number and keeps its defaults.
TEST_F(ObjectFactoryTest, FarSightWidensNumberedObjectsOnly) {
  CubScopedTypeEntries entries(kFarSight);
  root().Director.HiddenFlags[11] = 1;
  struct Case {
    std::int32_t type, distance;  // 0: the class default of 61000
    std::int32_t drawn, detail;
    std::uint8_t always;
  } cases[] = {
      {900320, 0, 200000, 200000, 1},
      {900320, 200000, 200000, 61000, 1},
      {900320, 250000, 250000, 61000, 1},
      {900320, -5, -5, 61000, 1},  // compared unsigned: already far
      {900321, 0, 61000, 61000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.distance);
    g_draw_distance = c.distance;
    CubObjBase_CL* o = Create(c.type);
    EXPECT_EQ(o->DrawDistance, c.drawn);
    EXPECT_EQ(o->DetailDistance, c.detail);
    EXPECT_EQ(o->AlwaysVisible, c.always);
  }
  g_draw_distance = 0;
}

// ---- unknown ids ----

const CubTypeEntry kWithGap[] = {
    {.first = 900400, .last = 900402, .make = CubClass<Model>()},
    {.first = 900404, .last = 900405, .make = CubClass<Model>()},
};

TEST_F(ObjectFactoryTest, AnUnknownTypeIdIsReportedAndEndsTheProcess) {
  CubScopedTypeEntries entries(kWithGap);
  for (std::int32_t id : {900403, 900399, 900406, 7}) {
    SCOPED_TRACE(id);
    std::remove("error_v300.log");
    // Throwing unwinds out of Create at the point where the process would otherwise end, so the
    // loop can go on to the next id.
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    EXPECT_THROW(Create(id), CubProcessEnded);
    SetCubEndProcessHandler(nullptr);
    EXPECT_NE(ReadLog().find("Control/cub_object_factory 29617\n"
                             "不明なオブジェクトのインスタンスを生成しようとしました。\n" +
                             std::to_string(id) + "\n"),
              std::string::npos)
        << ReadLog();
  }
  // These two checks must stay ahead of the creations below, which add events and records of their
  // own.
  EXPECT_TRUE(Events().empty());  // nothing was made
  EXPECT_TRUE(created.empty());
  EXPECT_NE(Create(900402), nullptr);  // the ends of the ranges are known
  EXPECT_NE(Create(900404), nullptr);
}

// ---- nested creations ----

void AddCompanion(CubCreation& c) { c.factory->CreateObject(900501, c.pose, c.angles, 0); }

// The root's entry has registers set to false, so this function must register it, and does so as
// an enemy unit. The part gets the assembly's id 900510 as its owner, which its Owner rule turns
// into its texture group. The returned root is then numbered and reported once more, under 900510.
CubObjBase_CL* Assemble(CubCreation& c) {
  CubObjectFactory_CL& f = *c.factory;
  CubObjBase_CL* root = f.CreateObject(900511, c.pose, c.angles, 0);
  f.CreateObject(900512, c.pose, c.angles, c.typeId);
  root->System->ObjectManager.Register(root, CubRegisterKind::EnemyUnit);
  return root;
}

const CubTypeEntry kNested[] = {
    {.first = 900500, .make = CubClass<Unit>(), .afterRegister = &AddCompanion},
    {.first = 900501, .make = CubClass<Unit>()},
    {.first = 900510, .assemble = &Assemble},
    {.first = 900511, .make = CubClass<Unit>(), .registers = false},
    {.first = 900512, .make = CubClass<Model>(), .groupRule = CubGroupRule::Owner},
};

// The companion is made from afterRegister, which runs before the maker is numbered and reported.
// It therefore takes id 1 and leaves 2 to the maker.
TEST_F(ObjectFactoryTest, ACompanionIsCreatedAndNumberedBeforeItsMaker) {
  CubScopedTypeEntries entries(kNested);
  CubObjBase_CL* maker = Create(900500);
  EXPECT_EQ(CreatedTypes(), (std::vector<std::int32_t>{900501, 900500}));
  EXPECT_EQ(created[0].object->ObjectId, 1);
  EXPECT_EQ(maker->ObjectId, 2);
}

// The root gets number 1 when 900511 is made, the part belongs to a class that takes none, and 2
// replaces the 1 when the assembly is finished.
TEST_F(ObjectFactoryTest, AnAssemblyRegistersItsOwnRootAndNumbersIt) {
  CubScopedTypeEntries entries(kNested);
  CubObjBase_CL* machine = Create(900510);
  EXPECT_EQ(CreatedTypes(), (std::vector<std::int32_t>{900511, 900512, 900510}));
  EXPECT_EQ(created[0].object, machine);
  // The root was numbered once by its own case and again as the assembly.
  EXPECT_EQ(machine->ObjectId, 2);
  EXPECT_EQ(machine->Side, 1);
  EXPECT_EQ(root().ObjectManager.FindByTypeId(900511), machine);
  EXPECT_EQ(factory().CacheTail->group, 900510);  // the part took the machine's group
}

TEST_F(ObjectFactoryTest, AnUnregisteredObjectIsLeftToTheCaller) {
  CubScopedTypeEntries entries(kNested);
  CubObjBase_CL* loose = Create(900511);
  EXPECT_EQ(root().ObjectManager.FindByTypeId(900511), nullptr);
  EXPECT_EQ(loose->ObjectId, 1);
  // The manager was not given this object, so the test has to free it.
  delete loose;
}

// ---- ground effects ----

const CubTypeEntry kShockWave[] = {
    {.first = 31007, .make = CubClass<Model>()},
    {.first = 900600, .make = CubClass<Model>()},
};

// y grows downwards, so 1000 - 3001 lies 3001 above the ground and is too high, while 3000 still
// counts. A slope of 1 in 10 is 5.71 degrees, or 571 in hundredths; along z the tilt goes the
// other way and wraps to 36000 - 571 = 35429. The shock wave drops the requested heading, while
// type 900600 keeps its pose and angles.
TEST_F(ObjectFactoryTest, AShockWaveIsLaidOnTheGround) {
  CubScopedTypeEntries entries(kShockWave);
  struct Case {
    const char* name;
    bool ground;
    std::int32_t slopeX, slopeZ;
    std::int32_t type, y;
    bool made;
    CubAngles angles;  // expected
    std::int32_t madeY;
  } cases[] = {
      {"too high", true, 0, 0, 31007, 1000 - 3001, false, {}, 0},
      {"just low enough", true, 0, 0, 31007, 1000 - 3000, true, {0, 0, 0}, 1009},
      {"below the ground", true, 0, 0, 31007, 5000, true, {0, 0, 0}, 1009},
      {"slope along x", true, 1, 0, 31007, 1000, true, {0, 0, 571}, 1009},
      {"slope along z", true, 0, 1, 31007, 1000, true, {35429, 0, 0}, 1009},
      {"no ground", false, 0, 0, 31007, -9000, true, {0, 0, 0}, -8990},
      {"other types pass through", true, 0, 0, 900600, -9000, true, {1200, 3400, 5600}, -9000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Frees the previous row's ground and effect, since a ground left behind would be found first.
    // The records are cleared with them because their object pointers are stale from here on.
    root().ObjectManager.Reset(&root());
    created.clear();
    if (c.ground) {
      auto* ground = new SlopedGround;
      ground->slopeX = c.slopeX;
      ground->slopeZ = c.slopeZ;
      root().ObjectManager.Register(ground, CubRegisterKind::Ground);
    }
    CubObjBase_CL* o = factory().CreateOnGround(c.type, At(0, c.y, 0), CubAngles{1200, 3400, 5600});
    if (!c.made) {
      EXPECT_EQ(o, nullptr);
      EXPECT_TRUE(created.empty());
      continue;
    }
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].owner, 0);
    EXPECT_EQ(o->GetPose().y, c.madeY);
    EXPECT_EQ(o->GetAngles().pitch, c.angles.pitch);
    EXPECT_EQ(o->GetAngles().heading, c.angles.heading);
    EXPECT_EQ(o->GetAngles().roll, c.angles.roll);
  }
}

// ---- preloading ----

const CubTypeEntry kPreloaded[] = {
    {.first = 31000, .make = CubClass<Model>()},
    {.first = 40000, .make = CubClass<TestModel<kCollisionProjectile>>()},
};

TEST_F(ObjectFactoryTest, PreloadingLeavesHiddenObjectsFarAway) {
  CubScopedTypeEntries entries(kPreloaded);
  factory().PreloadEffects();
  // The test entries take the place of the built-in 31000 and 40000.
  ASSERT_GE(created.size(), 2u);
  EXPECT_EQ(created[0].typeId, 31000);
  for (const auto& r : created) {
    EXPECT_FALSE(r.object->IsVisible()) << r.typeId;
    if (r.typeId == 33000) {
      // A burning fragment starts up to 450 out from where it is asked for.
      EXPECT_LE(CubObjBase_CL::Distance3D(r.object->GetPose(), At(-1000000, -1000000, -1000000)),
                450);
      continue;
    }
    EXPECT_EQ(r.object->GetPose().x, -1000000) << r.typeId;
    // The blast is made 500 ahead of where it is asked for.
    EXPECT_EQ(r.object->GetPose().z, r.typeId == 32012 ? -1000500 : -1000000) << r.typeId;
  }
}

TEST_F(ObjectFactoryTest, PreloadingAnIdTheTableLacksEndsInTheFactorysReport) {
  // The smoke dispenser, numbered and midway down the list, taken out of the table.
  const CubTypeEntry hidden[] = {{.first = 32006}};
  CubScopedTypeEntries entries(hidden);
  std::remove("error_v300.log");
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  EXPECT_THROW(factory().PreloadEffects(), CubProcessEnded);
  EXPECT_NE(ReadLog().find("Control/cub_object_factory 29617\n"
                           "不明なオブジェクトのインスタンスを生成しようとしました。\n32006\n"),
            std::string::npos)
      << ReadLog();
  // Made up to the missing id in list order, nothing after it.
  EXPECT_EQ(CreatedTypes(),
            (std::vector<std::int32_t>{31000, 31001, 31002, 31003, 31004, 31005, 31006,
                                       31007, 31008, 31009, 31010, 31014, 31015, 32000,
                                       32001, 32002, 32014, 32003, 32004, 32005}));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
