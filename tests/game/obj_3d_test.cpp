/*
 * Exercises a 3D object's face sorting, culling, fading, wire frame, night vision and far sprite,
 * mostly by comparing logged draw calls with expected strings. A test usually builds a Model3d,
 * calls Ready to initialise it and put its origin on the screen, then writes projected corners
 * with PlaceFace, so neither Update nor the camera has to run first. DrawCalls returns whatever
 * the log has gathered, so tests that compare calls in a loop clear it before each case. The tests
 * of the frame go through Update instead, and one night vision test reads pixels back from the
 * drawn screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Object/cub_obj_3d.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Four faces, each on four points of its own, so that tests can set every
// corner's projection by hand.
class Model3d : public CubObj3d_CL {
 public:
  static constexpr int kQuads = 4;

  // Face q owns points 4q to 4q + 3, so face 2 has points 8 to 11 and moving one face never
  // disturbs another. The index q + 1 keeps every face textured, since 0 selects the flat form in
  // DrawModelQuad, and makes face 0 draw handle 901. ModelPoints and the corners point into this
  // object's own arrays, so a Model3d has to stay where it was built.
  Model3d() {
    ModelPoints = points.data();
    ModelPointCount = static_cast<std::uint32_t>(points.size());
    for (int q = 0; q < kQuads; ++q) {
      for (int c = 0; c < 4; ++c) quads[q].corners[c] = &points[q * 4 + c];
      quads[q].textureIndex = q + 1;
    }
  }
  // A square of 200 facing -z, as face 0.
  void BuildModel(std::uint8_t) override {
    // Lets a test prove that a transform was skipped: the model beyond its detail distance expects
    // 0 here, then 1 once it has a LOD list.
    ++builds;
    const std::int32_t xy[4][2] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    // Every face gets the same square, because the corner is taken from i % 4: point 6 becomes
    // xy[2], which is (100, 100). All coordinates are written afresh, since the transform works in
    // place on these points.
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
      points[i].x = xy[i % 4][0];
      points[i].y = xy[i % 4][1];
      points[i].z = 0;
    }
  }
  // Together with the type id below, this feeds the wire frame's choice of colour, so one model
  // can pose as a unit, a tree or a prop.
  std::uint8_t GetCollisionClass() override { return collision; }
  std::int32_t GetTypeId() override { return type_id; }

  // Puts every corner of face q on the screen at depth d.
  void PlaceFace(int q, std::int32_t d, std::int32_t sx = 300, bool visible = true) {
    // Corners run round the square from its top left: 1 and 2 add 10 to x, 2 and 3 add 10 to y.
    // With sx 300 that gives 300 200, 310 200, 310 210, 300 210, the order that Modi spells out.
    for (int c = 0; c < 4; ++c) {
      CubModelPoint& p = *quads[q].corners[c];
      p.screenX = sx + (c == 1 || c == 2 ? 10 : 0);
      p.screenY = 200 + (c >= 2 ? 10 : 0);
      // A hidden corner keeps its place on the screen and fails on depth alone: 10 is below the 50
      // that the base visibility window asks for.
      p.depth = visible ? d : 10;
      p.distance = 1000;
    }
    // The face's depth is separate from its corners' depths. The fade reads this one, while
    // SortQuadsByDepth takes the mean of the four corners, so a test can change either without the
    // other.
    quads[q].depth = d;
  }

  std::array<CubModelPoint, kQuads * 4> points{};
  std::array<CubModelQuad, kQuads> quads{};
  std::uint8_t collision = kCollisionNone;
  std::int32_t type_id = 0;
  int builds = 0;
};

// Handles count up from 900, so a logged handle tells which slot was read: 901 is index 1, and 900
// is what a model draws as its far sprite.
const int kTextures[] = {900, 901, 902, 903, 904};

// Keeps only the calls named in kNames, in the order they were made, each as its name, a space and
// its arguments. A drawing function missing from the list goes unnoticed by every comparison here,
// so new kinds of call must be added to it.
std::vector<std::string> DrawCalls() {
  static const std::string kNames[] = {"DrawModiGraph", "DrawTriangle",     "DrawLine",
                                       "DrawRotaGraph", "DrawCircle",       "SetDrawBlendMode",
                                       "SetDrawBright"};
  std::vector<std::string> out;
  for (const auto& e : kit::test::CallLog())
    for (const std::string& n : kNames)
      if (e.name == n) out.push_back(e.name + " " + e.args);
  return out;
}

// Packs the colour with GetColor, so that expected strings carry the same number the drawing code
// passes on.
std::string Colour(int r, int g, int b) { return std::to_string(GetColor(r, g, b)); }

// The DrawModiGraph of a face placed by PlaceFace at screen x 300.
std::string Modi(int handle, int trans = 1) {
  return "DrawModiGraph 300 200 310 200 310 210 300 210 " + std::to_string(handle) + " " +
         std::to_string(trans);
}

class Obj3dTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // With the camera at the origin and not turned, an object's depth is simply its z: the model
    // at z 5000 later reports depth 5000.
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
    kit::test::EnableCallLog(true);
  }
  // An object whose origin is on the screen, with faces added and shown.
  void Ready(Model3d* m, int faces = 1, const CubPose& at = At(0, 0, 1000)) {
    m->Init3d(&root(), at, CubAngles{}, kTextures);
    // Faces are added in index order, and that build order is what decides between faces of equal
    // depth.
    for (int q = 0; q < faces; ++q) m->AddQuad(&m->quads[q]);
    m->Show();
    // Done by hand in place of an Update, which would project the origin itself. The point (320,
    // 240) is the screen centre, and the sort refuses an origin outside the window.
    m->Pose.screenX = 320, m->Pose.screenY = 240, m->Pose.depth = 1000, m->Pose.distance = 1000;
  }
  // Follows the nextDrawn links and turns each pointer into an index by subtraction. That holds
  // only while every listed face lies in m.quads; the forty-face test keeps its faces in another
  // array and walks the list itself.
  std::vector<int> PainterOrder(const Model3d& m) {
    std::vector<int> order;
    for (const CubModelQuad* q = m.PainterList; q; q = q->nextDrawn)
      order.push_back(static_cast<int>(q - m.quads.data()));
    return order;
  }
};

// ---- sorting ----

TEST_F(Obj3dTest, SortsFarthestFirstByUnsignedMeanDepth) {
  // The mean is signed but compared as unsigned. Depths -400, -400, -400 and 1000 add up to -200,
  // a mean of -50, which read as unsigned exceeds 900 and comes first. Depths -1, -1, -1 and 0
  // give -3 / 4, which truncates to 0 and sorts behind 10; rounding down would give -1 and put
  // that face first.
  struct Case {
    const char* what;
    std::vector<std::array<std::int32_t, 4>> faces;  // corner depths
    std::vector<int> order;
  } cases[] = {
      {"by depth", {{100, 100, 100, 100}, {300, 300, 300, 300}, {200, 200, 200, 200}}, {1, 2, 0}},
      {"ties keep build order", {{500, 500, 500, 500}, {500, 500, 500, 500}, {500, 500, 500, 500}},
       {0, 1, 2}},
      {"negative mean first", {{200, 200, 200, 200}, {-400, -400, -400, 1000}, {900, 900, 900, 900}},
       {1, 2, 0}},
      {"mean truncates toward zero", {{-1, -1, -1, 0}, {10, 10, 10, 10}}, {1, 0}},
  };
  for (const Case& c : cases) {
    Model3d m;
    Ready(&m, static_cast<int>(c.faces.size()));
    for (std::size_t q = 0; q < c.faces.size(); ++q)
      for (int k = 0; k < 4; ++k) m.quads[q].corners[k]->depth = c.faces[q][k];
    m.SortQuadsByDepth();
    EXPECT_EQ(PainterOrder(m), c.order) << c.what;
  }
}

TEST_F(Obj3dTest, ManyFacesWithTiesSortAsTheyWouldOneByOne) {
  // Enough faces that a sort takes its long path: five depths, a negative one
  // among them, shared by forty faces; each depth's faces stay in build order.
  constexpr int kFaces = 40;
  const std::int32_t depths[5] = {300, -100, 0, 300, 200};
  std::array<CubModelPoint, kFaces> points{};
  std::array<CubModelQuad, kFaces> faces{};
  Model3d m;
  // No face of the model's own is added, so the list holds just the forty faces below.
  Ready(&m, 0);
  for (int q = 0; q < kFaces; ++q) {
    // The index (q * 7) % 5 runs 0, 2, 4, 1, 3, so build order starts 300, 0, 200, -100, 300 and
    // is far from sorted. Depth 300 is shared by sixteen faces, the other depths by eight each.
    points[q].depth = depths[(q * 7) % 5];
    // All four corners are the same point, so the mean is exactly that point's depth.
    for (CubModelPoint*& corner : faces[q].corners) corner = &points[q];
    m.AddQuad(&faces[q]);
  }
  std::vector<int> want, got;
  // Lists the depths as unsigned order has them, -100 first. Counting q upwards within each depth
  // gives the build order that ties must keep.
  for (std::int32_t d : {-100, 300, 200, 0})
    for (int q = 0; q < kFaces; ++q)
      if (depths[(q * 7) % 5] == d) want.push_back(q);
  m.SortQuadsByDepth();
  for (const CubModelQuad* q = m.PainterList; q; q = q->nextDrawn)
    got.push_back(static_cast<int>(q - faces.data()));
  EXPECT_EQ(got, want);
}

TEST_F(Obj3dTest, NothingIsSortedForAnOriginOffTheScreenOrBeyondTheDetail) {
  Model3d m;
  Ready(&m, 2);
  m.PlaceFace(0, 500);
  m.PlaceFace(1, 600);
  m.Pose.screenX = 941;  // its faces would be on the screen all the same
  m.SortQuadsByDepth();
  EXPECT_EQ(m.PainterList, nullptr);
  m.Draw();
  EXPECT_TRUE(DrawCalls().empty());

  // 940 is the last x inside the window, which reaches 300 past the 640 wide screen. The same two
  // faces now sort, the one at 600 ahead of the one at 500.
  m.Pose.screenX = 940;
  m.SortQuadsByDepth();
  EXPECT_EQ(PainterOrder(m), (std::vector<int>{1, 0}));
  // The origin's distance is 1000, one more than this limit. The list built a moment ago must be
  // emptied and not merely left as it was, or Draw would still paint it.
  m.DetailDistance = 999;
  m.SortQuadsByDepth();
  EXPECT_EQ(m.PainterList, nullptr);
}

// ---- quad drawing ----

TEST_F(Obj3dTest, FacesFadeInTheBandBeforeTheDrawDistance) {
  // The band is 6000 wide and ends at 61000, so 58000, halfway, gives 128. From the end on the
  // alpha stays at 1 and does not reach 0. A depth of -5 also gives 1, as an unsigned reading
  // makes it very far away.
  struct Case {
    std::int32_t depth;
    int alpha;  // 0: not blended
  } cases[] = {{55000, 0}, {55001, 254}, {58000, 128}, {61000, 1}, {90000, 1}, {-5, 1}};
  for (const Case& c : cases) {
    Model3d m;
    Ready(&m);
    m.PlaceFace(0, 1000);
    // Only the face's own depth changes. Its corners stay at 1000, so the corner test passes even
    // for 90000.
    m.quads[0].depth = c.depth;
    kit::test::ClearCallLog();
    m.DrawQuad(&m.quads[0]);
    std::vector<std::string> expected;
    if (c.alpha) expected.push_back("SetDrawBlendMode 1 " + std::to_string(c.alpha));
    expected.push_back(Modi(901));
    // The return to mode 0 is expected whether or not the face was blended, so each face leaves a
    // plain state to the next.
    expected.push_back("SetDrawBlendMode 0 255");
    EXPECT_EQ(DrawCalls(), expected) << c.depth;
  }
}

TEST_F(Obj3dTest, FacesAreCulledByCornersAndByTheVisibilityOfObjectAndRoot) {
  enum Root { kNoParent, kRootShown, kRootHidden };
  struct Case {
    const char* what;
    int visible_corners;
    bool object_visible;
    Root root;
    bool drawn;
  } cases[] = {
      {"all corners", 4, true, kNoParent, true},
      {"one corner suffices", 1, true, kNoParent, true},
      {"no corner", 0, true, kNoParent, false},
      {"object hidden", 4, false, kNoParent, false},
      {"root shown", 4, true, kRootShown, true},
      {"root hidden", 4, true, kRootHidden, false},
  };
  for (const Case& c : cases) {
    Model3d top, middle, m;
    Ready(&m);
    m.PlaceFace(0, 1000);
    // Starting at visible_corners, this leaves only corner 0 on the screen for 1, and no corner
    // for 0.
    for (int k = c.visible_corners; k < 4; ++k) m.quads[0].corners[k]->depth = -100;
    if (!c.object_visible) m.Hide();
    if (c.root != kNoParent) {
      middle.Show();  // only the top of the chain counts
      // A new object is invisible, so leaving out Show is enough to make a hidden root.
      if (c.root == kRootShown) top.Show();
      middle.SetParent(&top);
      m.SetParent(&middle);
      m.SetAttached(1);
    }
    kit::test::ClearCallLog();
    m.DrawQuad(&m.quads[0]);
    const std::vector<std::string> calls = DrawCalls();
    // Any call at all counts as drawn: a culled face must not even emit the blend reset.
    EXPECT_EQ(!calls.empty(), c.drawn) << c.what;

    // The unculled form skips these tests and the fade.
    m.quads[0].depth = 58000;
    kit::test::ClearCallLog();
    // At depth 58000 DrawQuad would blend with 128. Here no blend is set, and the face appears
    // even where the object or its root is hidden.
    m.DrawQuadUnculled(&m.quads[0]);
    EXPECT_EQ(DrawCalls(), (std::vector<std::string>{Modi(901), "SetDrawBlendMode 0 255"})) << c.what;
  }
}

TEST_F(Obj3dTest, QuadFamilyPicksHandleAndTransparency) {
  Model3d m;
  Ready(&m);
  m.PlaceFace(0, 1000);
  // Face 0 has texture index 1, so this table yields 777, and a wrong index would show up as
  // handle 0.
  const int other_table[] = {0, 777};
  struct Case {
    const char* what;
    // A plain function pointer, which only lambdas without captures convert to; that is why the
    // other table is handed in as an argument.
    void (*draw)(Model3d&, const int*);
    std::string call;
  } cases[] = {
      {"own table", [](Model3d& o, const int*) { o.DrawQuad(&o.quads[0]); }, Modi(901)},
      {"given table", [](Model3d& o, const int* t) { o.DrawQuadWithTable(&o.quads[0], t); },
       Modi(777)},
      {"given graph", [](Model3d& o, const int*) { o.DrawQuadWithGraph(&o.quads[0], 555); },
       Modi(555)},
      {"opaque", [](Model3d& o, const int*) { o.DrawQuadOpaque(&o.quads[0]); }, Modi(901, 0)},
  };
  for (const Case& c : cases) {
    kit::test::ClearCallLog();
    c.draw(m, other_table);
    EXPECT_EQ(DrawCalls(), (std::vector<std::string>{c.call, "SetDrawBlendMode 0 255"})) << c.what;
  }
}

// Walks the edges 0-1, 1-2, 2-3 and 3-0. Whole strings are compared, so the direction of each line
// matters as well as its place.
std::vector<std::string> Outline(const std::string& colour) {
  return {"DrawLine 300 200 310 200 " + colour + " 1", "DrawLine 310 200 310 210 " + colour + " 1",
          "DrawLine 310 210 300 210 " + colour + " 1", "DrawLine 300 210 300 200 " + colour + " 1"};
}

TEST_F(Obj3dTest, WireViewOutlinesFacesInTheDrawListColour) {
  Model3d m;
  Ready(&m);
  m.PlaceFace(0, 1000);
  m.collision = kCollisionUnit;
  // An enemy unit would be red in the full wire frame. With WireFrame at 0 the draw list's colour
  // must win over class and side.
  m.Side = 1;
  root().DrawList.WireView = 1;
  root().Director.WireFrame = 0;
  kit::test::ClearCallLog();
  m.DrawQuad(&m.quads[0]);
  std::vector<std::string> expected = Outline(std::to_string(root().DrawList.WireViewColor));
  expected.push_back("SetDrawBlendMode 0 255");
  EXPECT_EQ(DrawCalls(), expected);
}

TEST_F(Obj3dTest, WireFrameColoursFacesByClassAndSide) {
  struct Case {
    const char* what;
    std::uint8_t collision;
    // Joined parts get the side opposite to their root's, 0 under 1 and 1 under 0, so the colour
    // proves that the root's side is the one read. A prop without a root is grey whatever its own
    // side.
    std::uint8_t side;
    std::int32_t type_id;
    int root_side;  // -1: not a joined part
    // The opaque form gives trees no colour of their own: the same type 30999 that is green in
    // DrawQuad comes out as the grey of a prop.
    bool opaque;
    std::string colour;
    bool filled;
  } cases[] = {
      {"enemy unit", kCollisionUnit, 1, 0, -1, false, Colour(255, 100, 100), false},
      {"friendly unit", kCollisionUnit, 0, 0, -1, false, Colour(100, 100, 255), false},
      {"structure", kCollisionStructure, 0, 0, -1, false, Colour(255, 255, 100), true},
      {"tree", kCollisionNone, 0, 30999, -1, false, Colour(0, 255, 0), false},
      {"tree drawn opaque", kCollisionNone, 0, 30999, -1, true, Colour(150, 150, 150), false},
      {"part of an enemy", kCollisionNone, 0, 0, 1, false, Colour(255, 100, 100), false},
      {"part of a friend", kCollisionNone, 1, 0, 0, false, Colour(100, 100, 255), false},
      {"prop", kCollisionNone, 1, 0, -1, false, Colour(150, 150, 150), false},
      {"projectile", kCollisionProjectile, 0, 0, -1, false, Colour(255, 0, 255), false},
      {"target", kCollisionTarget, 1, 0, -1, false, Colour(150, 150, 150), false},
  };
  root().DrawList.WireView = 1;
  root().Director.WireFrame = 1;
  for (const Case& c : cases) {
    Model3d top, m;
    Ready(&m);
    m.PlaceFace(0, 1000);
    m.collision = c.collision;
    m.Side = c.side;
    m.type_id = c.type_id;
    if (c.root_side >= 0) {
      top.Show();
      top.Side = static_cast<std::uint8_t>(c.root_side);
      m.SetParent(&top);
      m.SetAttached(1);
    }
    kit::test::ClearCallLog();
    if (c.opaque)
      m.DrawQuadOpaque(&m.quads[0]);
    else
      m.DrawQuad(&m.quads[0]);
    std::vector<std::string> expected;
    // A structure is filled with two black triangles, corners 0-1-2 and then 2-3-0, before its
    // outline, so that the lines stay visible on top.
    if (c.filled) {
      const std::string black = Colour(0, 0, 0);
      expected.push_back("DrawTriangle 300 200 310 200 310 210 " + black + " 1");
      expected.push_back("DrawTriangle 310 210 300 210 300 200 " + black + " 1");
    }
    for (const std::string& line : Outline(c.colour)) expected.push_back(line);
    expected.push_back("SetDrawBlendMode 0 255");
    EXPECT_EQ(DrawCalls(), expected) << c.what;
  }
}

TEST_F(Obj3dTest, ModelQuadDrawsFlatFacesFromTheColourTable) {
  Model3d m;
  Ready(&m);
  m.PlaceFace(0, 58000);  // inside the fade band: flat faces do not fade
  // Index 0 sends the face down the flat path. The colour word less 0x10000000 is then the row of
  // ColorTable, here 24, whose three bytes give the red, green and blue of both triangles.
  m.quads[0].textureIndex = 0;
  m.quads[0].colorWord = 0x10000000 + 24;
  root().ColorTable[24][0] = 0x60;
  root().ColorTable[24][1] = 0xC0;
  root().ColorTable[24][2] = 0xD0;
  kit::test::ClearCallLog();
  m.DrawModelQuad(&m.quads[0]);
  const std::string colour = Colour(0x60, 0xC0, 0xD0);
  EXPECT_EQ(DrawCalls(), (std::vector<std::string>{
                             "DrawTriangle 300 200 310 200 310 210 " + colour + " 1",
                             "DrawTriangle 300 200 310 210 300 210 " + colour + " 1"}));
}

TEST_F(Obj3dTest, ModelQuadDrawsTexturesTwiceUnderNightVision) {
  Model3d m;
  Ready(&m);
  m.PlaceFace(0, 1000);
  kit::test::ClearCallLog();
  m.DrawModelQuad(&m.quads[0]);
  EXPECT_EQ(DrawCalls(), (std::vector<std::string>{Modi(901), "SetDrawBlendMode 0 255"}));

  // Night vision draws the face once in mode 10, then again in mode 2 at 150. SetDrawBright comes
  // once, ahead of both passes, so both are held to green.
  root().ObjectManager.SetFlir(1);
  kit::test::ClearCallLog();
  m.DrawModelQuad(&m.quads[0]);
  EXPECT_EQ(DrawCalls(), (std::vector<std::string>{
                             "SetDrawBright 0 255 0", "SetDrawBlendMode 10 255", Modi(901),
                             "SetDrawBlendMode 0 255", "SetDrawBlendMode 2 150", Modi(901),
                             "SetDrawBlendMode 0 255"}));
}

// A model drawn as the concrete model classes draw theirs.
class PaintedModel : public Model3d {
 public:
  // Lets the draw list paint this model through DrawModelQuad, so that a face with texture index 0
  // comes out flat beside a textured one.
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
};

// Night vision must give textured faces the green of flat faces and terrain.
TEST_F(Obj3dTest, NightVisionPaintsTexturedAndFlatFacesInOneGreen) {
  const int texture = MakeScreen(4, 4);
  SetDrawScreen(texture);
  // One colour all over, so it does not matter which part of the texture the sampled pixel shows.
  DrawBox(0, 0, 4, 4, GetColor(200, 100, 50), 1);
  // Later drawing must go to the back buffer again, or the faces would land in the texture itself.
  SetDrawScreen(DX_SCREEN_BACK);
  const int table[] = {texture, texture};
  root().ColorTable[24][0] = 0x60;
  root().ColorTable[24][1] = 0xC0;
  root().ColorTable[24][2] = 0xD0;

  const struct {
    std::uint8_t flir;
    // By day 200 x 254 / 255 is 199, or 0xC7. Under night vision the inverse green 155 plus 100 x
    // 150 / 255, cut to 58, makes 213, or 0xD5.
    std::uint32_t textured, flat;  // 0xRRGGBB
  } cases[] = {
      // The list's brightness 254 darkens by a step.
      {0, 0xC76331, 0x5FBFCF},
      // The inverse (55, 155, 205) in the green brightness, then the texture's
      // green (100) added at 150; the flat face in the green brightness.
      {1, 0x00D500, 0x00C000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flir));
    PaintedModel m;
    Ready(&m, 2);
    // Replaces the made-up handles from Ready with a real graph, since this test looks at pixels.
    m.TextureTable = table;
    // The faces cover x 300 to 310 and 320 to 330, so they do not overlap, and the pixels read at
    // 305 and 325 lie in their middles.
    m.PlaceFace(0, 1000, 300);
    m.PlaceFace(1, 1000, 320);
    m.quads[1].textureIndex = 0;
    m.quads[1].colorWord = 0x10000000 + 24;
    m.SortQuadsByDepth();
    root().ObjectManager.SetFlir(c.flir);
    // Each case's model ends with its pass through the loop, so the list is emptied before the
    // next model is added.
    root().DrawList.Reset();
    root().DrawList.AddObject(&root().Camera, &m);
    ClsDrawScreen();
    root().DrawList.DrawAll();
    const std::uint32_t textured = kit::test::BackBufferPixel(305, 205);
    const std::uint32_t flat = kit::test::BackBufferPixel(325, 205);
    EXPECT_EQ(textured, c.textured);
    EXPECT_EQ(flat, c.flat);
    if (c.flir) {
      // Both green only: no red or blue to tint them apart.
      for (std::uint32_t pixel : {textured, flat}) {
        EXPECT_EQ(pixel & 0xFF00FFu, 0u);
        EXPECT_GT(pixel & 0x00FF00u, 0x008000u);
      }
    }
  }
}

// ---- the frame ----

TEST_F(Obj3dTest, UpdateProjectsAndSortsANearModelAndDrawDrawsIt) {
  Model3d m;
  m.Init3d(&root(), At(0, 0, 5000), CubAngles{}, kTextures);
  m.AddQuad(&m.quads[0]);
  // Init3d raises the detail distance to the draw distance; an object set up by the base Init has
  // 0.
  EXPECT_EQ(m.DetailDistance, 61000);
  m.Show();
  m.Update();
  EXPECT_EQ(m.Age, 1u);
  EXPECT_EQ(m.Pose.depth, 5000);
  EXPECT_EQ(PainterOrder(m), (std::vector<int>{0}));
  // Corner (-100, -100) shows how the expected numbers arise. Its distance of about 5001 sinks it
  // by 50 x 50 / 1600, cut to 1, so y is -99. With the divisor 5000 + 600, both offsets,
  // multiplied by 300 / 5600 x 1.95, truncate to -10, which gives 310 and 230.
  kit::test::ClearCallLog();
  m.Draw();
  const std::vector<std::string> calls = DrawCalls();
  ASSERT_EQ(calls.size(), 2u);
  // The square straddles the screen centre.
  EXPECT_EQ(calls[0], "DrawModiGraph 310 230 330 230 330 250 310 250 901 1");
}

TEST_F(Obj3dTest, ModelBeyondTheDetailDistanceIsLeftAloneAndDrawnFar) {
  Model3d m;
  m.Init3d(&root(), At(0, 0, 5000), CubAngles{}, kTextures);
  m.AddQuad(&m.quads[0]);
  m.Show();
  // The model at 5000 is now past its detail, so Update neither builds nor sorts it and Draw falls
  // back on the sprite from slot 0 of the table.
  m.DetailDistance = 2000;
  m.Update();
  EXPECT_EQ(m.builds, 0);
  EXPECT_EQ(m.PainterList, nullptr);
  kit::test::ClearCallLog();
  m.Draw();
  const std::vector<std::string> calls = DrawCalls();
  ASSERT_FALSE(calls.empty());
  // An rfind limited to position 0 tests for a prefix, so the position and scale need not be
  // spelled out.
  EXPECT_EQ(calls[0].rfind("DrawRotaGraph ", 0), 0u) << calls[0];
  EXPECT_NE(calls[0].find(" 900 1 0"), std::string::npos) << calls[0];

  // With a LOD list it is transformed at any distance, as the far form.
  m.LodListFlag = 1;
  // The list starts out filled with -1, meaning no point, so one point has to be named for it to
  // hold anything.
  m.LodPoints[0] = 0;
  m.Update();
  EXPECT_EQ(m.builds, 1);
}

TEST_F(Obj3dTest, ThePlayerDoesNotSeeTheUnitItLooksOutOf) {
  auto* player = new CubPlayer_CL;
  player->Init(&root(), At(0, 0, 0), {});
  // The unit with this id is the one the player looks out of. An object is left out when its own
  // id or its root's id matches.
  player->RemoteViewId = 77;
  root().ObjectManager.Register(player, 1);

  struct Case {
    const char* what;
    std::int32_t own_id, root_id;  // root_id -1: no root
    bool locked;
    bool drawn;
  } cases[] = {
      {"viewed unit", 77, -1, false, false},
      {"other unit", 78, -1, false, true},
      {"part of the viewed unit", 5, 77, false, false},
      {"replay view", 77, -1, true, true},
  };
  for (const Case& c : cases) {
    Model3d top, m;
    Ready(&m);
    m.PlaceFace(0, 1000);
    m.SortQuadsByDepth();
    m.ObjectId = c.own_id;
    if (c.root_id >= 0) {
      top.Show();
      top.ObjectId = c.root_id;
      m.SetParent(&top);
      m.SetAttached(1);
    }
    // The camera is shared by all cases, so the flag is written both ways and no case inherits it
    // from the one before.
    root().Camera.LockFlag = c.locked ? 1 : 0;
    kit::test::ClearCallLog();
    m.Draw();
    EXPECT_EQ(!DrawCalls().empty(), c.drawn) << c.what;
  }
}

// ---- the far sprite ----

class Obj3dSpriteTest : public Obj3dTest {
 protected:
  void SetUp() override {
    Obj3dTest::SetUp();
    graph_ = MakeScreen(10, 20);
    ASSERT_NE(graph_, -1);
    Ready(&m_);
    // Depth 60 is just above the smallest visible depth, while distance 0 is below the 100 to
    // which DrawSprite raises it.
    m_.Pose.depth = 60;
    m_.Pose.distance = 0;
  }
  std::string Rota(int x, int y, const char* angle) {
    // The scale is 300 x 1.95 / (100 + 600), or 0.835714, that of an object at distance 100.
    return "DrawRotaGraph " + std::to_string(x) + " " + std::to_string(y) + " 0.835714 " + angle +
           " " + std::to_string(graph_) + " 1 0";
  }
  Model3d m_;
  int graph_ = -1;
};

TEST_F(Obj3dSpriteTest, AnchoredSpriteStandsOnItsOriginAndTurnsWithTheCamera) {
  struct Case {
    CubAngles camera;
    // The sprite's centre lies 9 pixels from the origin (320, 240), towards the sprite's top.
    // Unturned, that is y 231; a quarter roll moves it to x 311, and half a turn in pitch to y
    // 249.
    int x, y;
    const char* angle;
  } cases[] = {
      // half = trunc(0.975 x 20 / 2) = 9 at distance 0; drawn at the size of distance 100.
      {{0, 0, 0}, 320, 231, "0"},
      {{0, 0, 9000}, 311, 240, "1.5708"},
      {{18000, 0, 0}, 320, 249, "3.14159"},
  };
  for (const Case& c : cases) {
    root().Camera.SetPose(At(0, 0, 0), c.camera);
    // DrawSprite writes the raised distance back, so it is set to 0 again for each case. At 100
    // the half height would be 0.8357 x 20 / 2, cut to 8 and not 9.
    m_.Pose.distance = 0;
    kit::test::ClearCallLog();
    m_.DrawSprite(graph_, 0, 1.0, 1);
    EXPECT_EQ(DrawCalls(), (std::vector<std::string>{Rota(c.x, c.y, c.angle),
                                                     "SetDrawBlendMode 0 255"}))
        << c.camera.pitch << " " << c.camera.roll;
    EXPECT_EQ(m_.Pose.distance, 100);
  }
}

TEST_F(Obj3dSpriteTest, SpriteFadesFrom200ToNothing) {
  // The alpha is 200 x (61000 - distance) / 6000, truncated: 55001 gives 199 and 58000 gives 100.
  // Unlike a face, a sprite does reach 0 at the end of the band.
  struct Case {
    std::int32_t distance;
    int alpha;  // -1: not blended
  } cases[] = {{55000, -1}, {55001, 199}, {58000, 100}, {61000, 0}};
  for (const Case& c : cases) {
    m_.Pose.distance = c.distance;
    kit::test::ClearCallLog();
    m_.DrawSprite(graph_, 0, 1.0, 0);
    const std::vector<std::string> calls = DrawCalls();
    ASSERT_FALSE(calls.empty());
    if (c.alpha < 0)
      EXPECT_EQ(calls[0].rfind("DrawRotaGraph", 0), 0u) << c.distance;
    else
      EXPECT_EQ(calls[0], "SetDrawBlendMode 1 " + std::to_string(c.alpha)) << c.distance;
  }
  m_.Pose.distance = 61001;  // beyond the draw distance: off the window
  kit::test::ClearCallLog();
  m_.DrawSprite(graph_, 0, 1.0, 0);
  EXPECT_TRUE(DrawCalls().empty());
}

TEST_F(Obj3dSpriteTest, WireFrameDrawsTreesAsStemsAndOthersAsCircles) {
  root().Director.WireFrame = 1;
  root().Camera.SetPose(At(0, 0, 0), {0, 0, 9000});  // anchor offset dx = -9
  const std::string green = Colour(0, 255, 0);
  kit::test::ClearCallLog();
  m_.type_id = 30999;
  m_.DrawSprite(graph_, 0, 1.0, 1);
  EXPECT_EQ(DrawCalls(), (std::vector<std::string>{"DrawLine 320 240 329 240 " + green + " 1",
                                                   "DrawCircle 329 240 26 " + green + " 0",
                                                   "SetDrawBlendMode 0 255"}));
  m_.type_id = 0;
  // The first DrawSprite raised the distance to 100, so it is put back for the second to start
  // from the same place.
  m_.Pose.distance = 0;
  kit::test::ClearCallLog();
  m_.DrawSprite(graph_, 0, 1.0, 1);
  EXPECT_EQ(DrawCalls(), (std::vector<std::string>{
                             "DrawCircle 311 240 26 " + Colour(100, 100, 100) + " 0",
                             "SetDrawBlendMode 0 255"}));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
