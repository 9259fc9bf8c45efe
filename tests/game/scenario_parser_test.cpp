// Scenario lines, script files and the object and motion script caches.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Control/cub_senario_executant.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Code = CubScenarioCode;

// Checks how scenario text becomes command nodes, and how the scene, object and motion loaders
// read, cache and refuse script files. Lines go straight into ParseLine, or files are written
// first and read back through Start and the two Load calls. A fatal error would end the process,
// so the fixture installs a handler that throws CubProcessEnded, and ExpectFatal then looks for
// the report in the log. The fixture's executant is already started on scene 0 when a test begins.
// Nodes returned by ParseLine and the Load calls belong to the test, which gives them back through
// FreeCommandList.
class ScenarioParserTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Installed before Start, so that a fatal error in there also unwinds to the test instead of
    // ending the whole run.
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    ex_.Start(&root(), 0);
  }
  void TearDown() override {
    // Cleared before the base tear-down, so the throwing handler does not stay installed for tests
    // of other fixtures.
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }

  static std::string ReadLog() {
    // Binary mode keeps the bytes as they were written for the exact search later. Without a log
    // file the result is an empty string, so the search simply fails.
    std::ifstream in("error_v300.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs `action`, which must end the process with the report at `line`.
  void ExpectFatal(const std::function<void()>& action, int line, const std::string& message,
                   const std::string& what) {
    // An old log must go first, or the report of an earlier case could satisfy the search below.
    std::remove("error_v300.log");
    EXPECT_THROW(action(), CubProcessEnded) << what;
    // The report starts with a source name and a number on one line, such as
    // "Control/cub_senario_executant 964", and the message follows on the next. The numbers in the
    // tables are literals, so they must change together with the ones the executant writes.
    const std::string head = "Control/cub_senario_executant " + std::to_string(line) + "\n";
    EXPECT_NE(ReadLog().find(head + message + "\n"), std::string::npos) << what << "\n" << ReadLog();
  }

  static std::string ScenePath(int number) {
    // Pads the number to five digits, so 7 gives "senario/Senario00007.sen".
    char name[64];
    std::snprintf(name, sizeof name, "senario/Senario%05d.sen", number);
    return name;
  }

  CubSenarioExecutant_CL ex_;
};

struct Parsed {
  std::int32_t target;
  std::int32_t code;
  // Unsigned, so a start frame written as -1 is expected as 0xFFFFFFFF.
  std::uint32_t start;
  std::uint32_t loop;
  std::vector<std::int32_t> params;  // leading slots; the rest must be 0
  const char* string;                // null: no string
};

TEST_F(ScenarioParserTest, CommandLinesParseIntoNodes) {
  // The rows show how loose the format is: words and numbers may run together, text after the last
  // parameter is ignored, and characters before the first number are skipped. In commands with a
  // loop count, the last number goes there and not into a slot: "GOTO 60 3" gives slot 0 = 60 and
  // loop 3. For the 64-bit case, 99999999999 less 23 times 4294967296 leaves 1215752191.
  const struct {
    const char* line;
    Parsed want;
  } cases[] = {
      {"120 SEN GOTO 60 3", {0, 0x060202, 120, 3, {60}, nullptr}},
      {"120SENGOTO60 3", {0, 0x060202, 120, 3, {60}, nullptr}},
      {"\t120\tSEN  GOTO\t60   3 then anything", {0, 0x060202, 120, 3, {60}, nullptr}},
      {"あ 7 SEN NEXT", {0, 0x070000, 7, 0, {}, nullptr}},
      {"--5 SEN NEXT", {0, 0x070000, 0, 0, {}, nullptr}},
      {"12-3 SEN NEXT", {0, 0x070000, 12, 0, {}, nullptr}},
      {"-1 SEN NEXT", {0, 0x070000, 0xFFFFFFFFu, 0, {}, nullptr}},
      {"+8 BGM STOP", {5, 0x100000, 8, 0, {}, nullptr}},
      // Eleven characters go through 64 bits and keep the low 32.
      {"0 SEN JUMP 99999999999", {0, 0x290001, 0, 0, {1215752191}, nullptr}},
      {"0 SEN JUMP -4294967297", {0, 0x290001, 0, 0, {-1}, nullptr}},
      {"0 SEN JUMP 2147483648", {0, 0x290001, 0, 0, {-2147483647 - 1}, nullptr}},
      {"3 CMR MOVE 1 -2 3 4 5 6 7", {2, 0x040207, 3, 7, {1, -2, 3, 4, 5, 6, 0}, nullptr}},
      {"4 SCR CAPT 30 \"go\"", {4, 0x0A0302, 4, 30, {0, 0}, "go"}},
      {"5 SCR SPEK 15 \"\"", {4, 0x240102, 5, 0, {15}, nullptr}},
      {"5 SCR SPEK 0 \"a b!~あ\"", {4, 0x240102, 5, 0, {}, "a b!~あ"}},
      {"6 OBJ TIMG 1 2 3 4 5 6 7 \"./Res/x.bmp\"",
       {3, 0x340108, 6, 0, {1, 2, 3, 4, 5, 6, 7, 0}, "./Res/x.bmp"}},
      {"9 POB DIFC 4", {7, 0x330001, 9, 0, {4}, nullptr}},
      {"9 SCR BGDC 1 2 3 4 5 6 7", {4, 0x330007, 9, 0, {1, 2, 3, 4, 5, 6, 7}, nullptr}},
      {"2 JNT MVAX 1 2 3 4 -5", {8, 0x230205, 2, 0xFFFFFFFBu, {1, 2, 3, 4, 0}, nullptr}},
  };
  for (const auto& c : cases) {
    CubScenarioCommand* n = ex_.ParseLine(c.line);
    ASSERT_NE(n, nullptr) << c.line;
    EXPECT_EQ(n->target, c.want.target) << c.line;
    EXPECT_EQ(n->code, c.want.code) << c.line;
    EXPECT_EQ(n->startFrame, c.want.start) << c.line;
    EXPECT_EQ(n->loopCount, c.want.loop) << c.line;
    // A fresh node has all its runs still ahead of it, so both counters start with the same value.
    EXPECT_EQ(n->loopsLeft, c.want.loop) << c.line;
    // ParseLine returns a single node; linking nodes into a list is left to the file loaders.
    EXPECT_EQ(n->next, nullptr);
    // Slots the row does not list are expected to be 0. For "GOTO 60 3" this also shows that the 3
    // was not left in slot 1 as well as in the loop count.
    for (int k = 0; k < 9; ++k) {
      std::int32_t want = k < static_cast<int>(c.want.params.size()) ? c.want.params[k] : 0;
      EXPECT_EQ(n->params[k], want) << c.line << " slot " << k;
    }
    if (c.want.string) {
      ASSERT_NE(n->string, nullptr) << c.line;
      EXPECT_STREQ(n->string, c.want.string) << c.line;
    } else {
      EXPECT_EQ(n->string, nullptr) << c.line;
    }
    CubSenarioExecutant_CL::FreeCommandList(n);
  }
}

// A null result means "skip this line" and is no error. The twelve-digit number is one character
// longer than the number field takes, so that line counts as having no number at all.
TEST_F(ScenarioParserTest, LinesWithoutALeadingNumberAreSkipped) {
  for (const char* line : {"", "   \t\r", "// 120 SEN NEXT", "日本語だけの行", "ア",
                           "SEN NEXT", "123456789012 SEN NEXT", "\x7F\x80"}) {
    EXPECT_EQ(ex_.ParseLine(line), nullptr) << line;
  }
}

TEST_F(ScenarioParserTest, MalformedCommandLinesAreFatal) {
  const std::string target = "シナリオのコマンド種別を取得できませんでした。";
  const std::string word = "シナリオのコマンドを取得できませんでした。";
  const std::string text = "シナリオのパラメータ文字列を取得できませんでした。";
  const std::string loop = "シナリオのループ回数を取得できませんでした。";
  const std::string number = "シナリオのパラメータ数値を取得できませんでした。";
  // A line led by "--" is no comment: the dashes pass as its number and the target lookup then
  // fails with 964. A string needs both quotes and may hold neither a tab nor half a character.
  // "GOTO 5" lacks its last number, which is reported as a missing loop count (1015), while JUMP,
  // which has no loop count, reports a missing parameter (1026).
  const struct {
    const char* line;
    int report;
    // Refers to the strings above, which therefore have to outlive the table.
    const std::string& message;
  } cases[] = {
      {"--コメント", 964, target},
      {"-- text", 964, target},
      {"10 sen NEXT", 964, target},
      {"10 XYZ NEXT", 964, target},
      {"10 SE", 964, target},
      {"10 SEN next", 980, word},
      {"10 SEN NEX", 980, word},
      {"10 SEN ABCD", 980, word},
      {"10 SCR SPEK 3 abc", 1001, text},
      {"10 SCR SPEK 3 \"abc", 1001, text},
      {"10 SCR SPEK 3 \"a\tb\"", 1001, text},
      {"10 SCR SPEK 3 \"\xB1\"", 1001, text},   // a single-byte katakana
      {"10 SCR SPEK 3 \"\x82\"\"", 1001, text},  // a lead byte without its trail
      {"10 SCR SPEK 3", 1001, text},
      {"10 SEN GOTO 5", 1015, loop},
      {"10 SEN GOTO 5 x", 1015, loop},
      {"10 SEN JUMP", 1026, number},
      {"10 SEN JUMP 123456789012", 1026, number},
      {"10 SEN AVWP 1 2 3", 1026, number},
  };
  for (const auto& c : cases) {
    ExpectFatal([&] { ex_.ParseLine(c.line); }, c.report, c.message, c.line);
  }
}

TEST_F(ScenarioParserTest, SceneFilesKeepTheirCommandLinesInFileOrder) {
  // "3 SEN NEXT" is 10 bytes, so 501 spaces bring the line to 511, the longest one accepted. The
  // CR LF after it does not count.
  const std::string filler(511 - 10, ' ');
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::uint32_t> frames;
  } cases[] = {
      {"LF", "// head\n1 SEN NEXT\n\n2 SEN NEXT\n", {1, 2}},
      {"CR LF", "// head\r\n1 SEN NEXT\r\n\r\n2 SEN NEXT\r\n", {1, 2}},
      {"no end at the end", "1 SEN NEXT\n2 SEN NEXT", {1, 2}},
      {"empty", "", {}},
      {"comments only", "// a\n\n// b\n", {}},
      {"a line of 511 bytes", "3 SEN NEXT" + filler + "\r\n4 SEN NEXT", {3, 4}},
      {"file order, not frame order", "9 SEN NEXT\n1 SEN NEXT\n", {9, 1}},
  };
  for (const auto& c : cases) {
    dir_->WriteFile(ScenePath(7), c.bytes);
    // Start reads the file again and replaces the running list, so the same script number can
    // serve every row.
    ex_.Start(&root(), 7);
    std::vector<std::uint32_t> frames;
    // The running list stays with the executant; it is only read here and must not be freed.
    for (const CubScenarioCommand* n = ex_.GetRunningList(); n; n = n->next)
      frames.push_back(n->startFrame);
    EXPECT_EQ(frames, c.frames) << c.name;
  }
  // The string stops at its quote: the CR of the line end stays out of it.
  dir_->WriteFile(ScenePath(7), "1 SCR SPEK 0 \"ok\"\r\n");
  ex_.Start(&root(), 7);
  ASSERT_NE(ex_.GetRunningList(), nullptr);
  EXPECT_STREQ(ex_.GetRunningList()->string, "ok");
}

TEST_F(ScenarioParserTest, ALineOverTheBufferIsRefusedNotSplit) {
  // Split at 511 bytes, the tail would read as a command of its own.
  const std::string line = "// " + std::string(508, 'x') + "5 SEN NEXT\n";
  dir_->WriteFile(ScenePath(7), "1 SEN NEXT\n" + line);
  // The long line is a comment, yet it is still fatal: its length is checked before its content
  // matters.
  ExpectFatal([&] { ex_.Start(&root(), 7); }, 1040, "シナリオの行が長すぎて取得できませんでした。",
              "over-long line");
  // One byte over, even with a CR LF end.
  dir_->WriteFile(ScenePath(8), "1 SEN NEXT" + std::string(502, ' ') + "\r\n");
  ExpectFatal([&] { ex_.Start(&root(), 8); }, 1040, "シナリオの行が長すぎて取得できませんでした。",
              "512 bytes");
}

TEST_F(ScenarioParserTest, BadScriptNumbersAndMissingFilesAreFatal) {
  using Load = std::function<void(CubSenarioExecutant_CL&, std::int32_t)>;
  // Wraps the three loaders in one signature so that a single table can drive them all.
  const Load scene = [this](CubSenarioExecutant_CL& e, std::int32_t n) { e.Start(&root(), n); };
  const Load object = [](CubSenarioExecutant_CL& e, std::int32_t n) {
    CubSenarioExecutant_CL::FreeCommandList(e.LoadObjectScenario(n));
  };
  const Load motion = [](CubSenarioExecutant_CL& e, std::int32_t n) {
    CubSenarioExecutant_CL::FreeCommandList(e.LoadJointScenario(n));
  };
  // 100000 has one digit more than the file names hold and is refused by the number check. 42
  // passes that check and fails only when its file is opened, hence the different report numbers.
  const struct {
    const char* name;
    const Load& load;
    std::int32_t number;
    int report;
    std::string message;
    std::string trace;  // the line after the report, if any
  } cases[] = {
      {"scene 100000", scene, 100000, 1080, "指定のシナリオ番号が不正です。", ""},
      {"scene -1", scene, -1, 1080, "指定のシナリオ番号が不正です。", ""},
      {"scene missing", scene, 42, 1101, "シナリオファイルが読み込めませんでした。", ""},
      {"object 100000", object, 100000, 1162, "指定のオブジェクト用シナリオ番号が不正です。", ""},
      {"object -1", object, -1, 1162, "指定のオブジェクト用シナリオ番号が不正です。", ""},
      {"object missing", object, 42, 1204, "シナリオファイルのオープンに失敗しました。",
       ">./obj_senario/ObjSenario00042.sen\n"},
      {"motion 100000", motion, 100000, 3693, "指定のモーション用シナリオ番号が不正です。", ""},
      {"motion missing", motion, 42, 3735, "モーション制御ファイルが見つかりません", ""},
  };
  for (const auto& c : cases) {
    // A fresh executant for each row, so that nothing left by a load that was broken off reaches
    // the next one.
    CubSenarioExecutant_CL e;
    e.Start(&root(), 0);
    ExpectFatal([&] { c.load(e, c.number); }, c.report, c.message, c.name);
    if (!c.trace.empty()) {
      EXPECT_NE(ReadLog().find(c.trace), std::string::npos) << c.name;
    }
  }
  // A missing script is noted for the test harness.
  const auto& missing = kit::test::MissingFiles();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "./joint_senario/JointSenario00042.sen"),
            missing.end());
}

TEST_F(ScenarioParserTest, ObjectAndMotionRequestsGetPrivateCopiesOfOneParse) {
  const struct {
    const char* folder;
    std::function<CubScenarioCommand*(std::int32_t)> load;
    std::function<int()> count;
  } kinds[] = {
      {"obj_senario/ObjSenario", [&](std::int32_t n) { return ex_.LoadObjectScenario(n); },
       [&] { return ex_.GetObjectCacheCount(); }},
      {"joint_senario/JointSenario", [&](std::int32_t n) { return ex_.LoadJointScenario(n); },
       [&] { return ex_.GetJointCacheCount(); }},
  };
  // NextScenario below moves on from scene 0 to script 1, and a missing scene file would be fatal.
  dir_->WriteFile(ScenePath(1), "");
  for (const auto& k : kinds) {
    const std::string file = std::string(k.folder) + "00005.sen";
    // Two commands and a string, so that the copy has to cover the string and the link to the next
    // node as well.
    dir_->WriteFile(file, "0 POB SPEK 3 \"hi\"\n4 POB DEAD\n");
    CubScenarioCommand* a = k.load(5);
    dir_->WriteFile(file, "1 POB FINL\n");  // the cache answers, not the file
    CubScenarioCommand* b = k.load(5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each caller frees its own list. If two requests shared nodes or strings, the second
    // FreeCommandList would free them again.
    EXPECT_NE(a, b);
    EXPECT_NE(a->string, b->string);
    EXPECT_STREQ(b->string, "hi");
    ASSERT_NE(b->next, nullptr);
    EXPECT_EQ(b->next->code, Code::Dead);
    EXPECT_EQ(k.count(), 1) << k.folder;
    CubSenarioExecutant_CL::FreeCommandList(a);
    CubSenarioExecutant_CL::FreeCommandList(b);

    // NEXT keeps the cache, a scene start empties it and the file is read anew.
    ex_.NextScenario();  // scene script 1
    EXPECT_EQ(k.count(), 1) << k.folder;
    // Also sets the scene number back to 0, so that NextScenario leads to script 1 again for the
    // second kind.
    ex_.Start(&root(), 0);
    EXPECT_EQ(k.count(), 0) << k.folder;
    CubScenarioCommand* c = k.load(5);
    ASSERT_NE(c, nullptr);
    // FINL is only in the rewritten file, so this proves that the file was read and not an old
    // cache entry.
    EXPECT_EQ(c->code, Code::Finl);
    CubSenarioExecutant_CL::FreeCommandList(c);
  }
}

TEST_F(ScenarioParserTest, TheRequestPastAFullCacheIsParsedEveryTime) {
  // Writes 301 scripts, numbers 0 to 300, one more than the cache holds. Each uses its own number
  // as start frame, so a node tells which file it came from.
  for (int n = 0; n <= 300; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "obj_senario/ObjSenario%05d.sen", n);
    dir_->WriteFile(name, std::to_string(n) + " POB DEAD\n");
  }
  for (int n = 0; n < 300; ++n) CubSenarioExecutant_CL::FreeCommandList(ex_.LoadObjectScenario(n));
  EXPECT_EQ(ex_.GetObjectCacheCount(), 300);

  CubScenarioCommand* first = ex_.LoadObjectScenario(300);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->startFrame, 300u);
  // The extra script is still delivered, but it neither joins the cache nor pushes another one out
  // of the count.
  EXPECT_EQ(ex_.GetObjectCacheCount(), 300);
  dir_->WriteFile("obj_senario/ObjSenario00300.sen", "77 POB DEAD\n");
  CubScenarioCommand* again = ex_.LoadObjectScenario(300);
  ASSERT_NE(again, nullptr);
  // 77 comes from the rewritten file; a cached parse would still say 300.
  EXPECT_EQ(again->startFrame, 77u);
  CubSenarioExecutant_CL::FreeCommandList(first);
  CubSenarioExecutant_CL::FreeCommandList(again);
}

TEST_F(ScenarioParserTest, ScriptFileNamesReachOnlyTheDataFolders) {
  dir_->WriteFile("Res/images/a.bmp", "x");
  dir_->WriteFile("music/m.ogg", "x");
  dir_->WriteFile("config.dat", "x");
  // config.dat exists, so its rows fail because of where it lies and not because it is missing.
  // Backslashes and different letter case still find a file, but a folder itself does not count as
  // one.
  const struct {
    const char* name;
    bool found;
  } cases[] = {
      {"./Res/images/a.bmp", true},
      {"./res\\images\\A.BMP", true},
      {"music/m.ogg", true},
      {"./music/none.ogg", false},
      {"./config.dat", false},
      {"./Res/../config.dat", false},
      {"../config.dat", false},
      {"/etc/passwd", false},
      {"\\config.dat", false},
      {"C:/config.dat", false},
      {"./Res", false},
      {"./Res/images", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CubSenarioExecutant_CL::ResolveDataFile(c.name).has_value(), c.found) << c.name;
  }
  EXPECT_FALSE(CubSenarioExecutant_CL::ResolveDataFile(nullptr).has_value());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
