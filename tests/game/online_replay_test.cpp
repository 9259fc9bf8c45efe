// The online client's replay replies (list rows, own uploads, keys, tags),
// the check of a download before it enters the cache, and the dialogs with
// their key waits driven through the kit's input.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Control/cub_frame_input.h"
#include "Control/Replay/cub_local_replay_entry.h"
#include "Control/cub_mission_result.h"
#include "Control/Replay/cub_replay.h"
#include "Control/Replay/cub_server_replay_entry.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// A client whose OK dialogs are recorded instead of waited for.
class RecordingClient : public CubVLSimInetControl_CL {
 public:
  // Copies the texts at once, because the caller's pointers need only live as long as the call. A
  // count of 0 records an empty dialog. Only this virtual is replaced, so the key waits stay real,
  // and the dialog tests reach the real dialog by calling the base version by its qualified name.
  void ShowOkDialog(const char* const* lines, std::int32_t count) override {
    shown.emplace_back(lines, lines + count);
  }
  std::vector<Lines> shown;
};

// ReadIndexReply hands its rows over to the caller as a linked chain, so each test that gets one
// must free it here. Next is read before the delete, since the entry is gone afterwards. A null
// chain is fine.
void FreeChain(CubServerReplayEntry* e) {
  while (e) {
    CubServerReplayEntry* next = e->Next;
    delete e;
    e = next;
  }
}

// Gives indexed access to the chain without taking it over: the pointers are borrowed and dangle
// once FreeChain has run on the first entry.
std::vector<CubServerReplayEntry*> Rows(CubServerReplayEntry* first) {
  std::vector<CubServerReplayEntry*> rows;
  for (CubServerReplayEntry* e = first; e; e = e->Next) rows.push_back(e);
  return rows;
}

// The third line is the client's own text here. For a refusal by the service, the same dialog
// carries the second line of the reply instead.
const Lines kFormatFailure = {"Connection failed.", "---- reason ----",
                              "Server response format is incorrect."};

// Recordings count 15 frames to the second. 916 frames are 61 seconds and 1 frame, so 01:01, and 1
// x 6.6 cut to 6 gives .06. 89985 = 5999 x 15 is the last count shown exactly; one more frame, or
// a negative count, gives the cap 99:59.99. Zero means no time and gives dashes.
TEST(OnlineReplies, PlayTimeTexts) {
  const struct {
    std::int32_t frames;
    const char* text;
  } cases[] = {{0, "--:--.--"},     {1, "00:00.06"},        {916, "01:01.06"},
               {89985, "99:59.00"}, {89986, "99:59.99"},    {-1, "99:59.99"},
               {INT_MIN, "99:59.99"}, {15 * 60 + 14, "01:00.92"}};
  for (const auto& c : cases)
    EXPECT_EQ(CubVLSimInetControl_CL::PlayTimeText(c.frames), c.text) << c.frames;
  // The hundredths of each part-second: k x 6.6 cut to an integer.
  const int hundredths[15] = {0, 6, 13, 19, 26, 33, 39, 46, 52, 59, 66, 72, 79, 85, 92};
  // 30 frames are two whole seconds, so k runs through every part-second of the third. The whole
  // products, 5 x 6.6 = 33 and 10 x 6.6 = 66, are the ones a change in the arithmetic could easily
  // turn into one less.
  for (int k = 0; k < 15; ++k) {
    char want[16];
    std::snprintf(want, sizeof want, "00:02.%02d", hundredths[k]);
    EXPECT_EQ(CubVLSimInetControl_CL::PlayTimeText(30 + k), want) << k;
  }
}

// DecimalValue skips leading blanks, takes a sign and stops at the first character that is no
// digit, which is why a CR at a line's end does no harm. Text without digits gives 0, and a number
// too large is held at the nearest limit instead of wrapping.
TEST(OnlineReplies, NumbersFieldsAndTheRecordingDate) {
  const struct {
    const char* text;
    std::int32_t value;
  } numbers[] = {{"  12x", 12}, {"-3", -3},  {"+4", 4}, {"abc", 0},
                 {"", 0},       {"\t7\r", 7}, {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN}};
  for (const auto& n : numbers)
    EXPECT_EQ(CubVLSimInetControl_CL::DecimalValue(n.text), n.value) << n.text;

  // SplitAtComma moves the text before the first comma into the field and leaves the text after it
  // as the rest. Without a comma the whole text is the field, so "a," and "a" end alike with an
  // empty rest.
  const struct {
    const char *rest, *field, *left;
  } splits[] = {{"a,b,c", "a", "b,c"}, {"a,", "a", ""}, {"a", "a", ""}, {"", "", ""},
                {",b", "", "b"}};
  for (const auto& s : splits) {
    // The field starts as "old" to show that it is overwritten even when the split yields an empty
    // one.
    std::string field = "old", rest = s.rest;
    EXPECT_EQ(CubVLSimInetControl_CL::SplitAtComma(&field, &rest), s.field) << s.rest;
    EXPECT_EQ(field, s.field);
    EXPECT_EQ(rest, s.left) << s.rest;
  }

  // Only the first 15 characters show in the result: eight digits of date, an underscore and six
  // digits of time. The mission and points in the name leave no trace in it.
  EXPECT_EQ(CubVLSimInetControl_CL::RecordedAt("20101224_180509_M03_0_000100pts.dat"),
            "2010-12-24 18:05:09");
}

// A page of rows as the service sends it, with CR LF line ends.
TEST(OnlineReplies, IndexRowsTakeEveryField) {
  // The reply is "OK", the new key, the total, the row count and then one line per row. A row's
  // fields count from 0: user id 1, replay id 2, machine kind 3, mission 5, score 7, frames 8,
  // kills 9, friends alive 10, damage 11, the two grades 12 and 13, downloads 14, and the name
  // from 15 to the line's end, commas included. The x and y in fields 4 and 6 reach none of the
  // checked members.
  RecordingClient c;
  c.ServerKey = "K1";
  const std::string reply =
      "OK\nK2\r\n250\r\n5\r\n"
      "250,12,9001,0,x,3,y,12345,916,7,2,35,0,6,41,Pilot\r\n"
      "251,13,9002,6,,1,,0,0,0,0,0,7,,0,a,b,,c\r\n"
      "252,14,9003,5,,1,,0,89986,0,0,0,-1,3,0,Z\r\n"
      "253,15,9004\r\n"
      "254,16,9005,1,,1,,0,1,0,0,0,0,0,0,not read: past the view range\r\n";
  std::int32_t total = -1, rows = -1, page = -1;
  // The limit of 4 stops the reading before the fifth row, yet the row count below is still the 5
  // that the service announced.
  CubServerReplayEntry* first = c.ReadIndexReply(reply, 4, &total, &rows, &page);
  const std::vector<CubServerReplayEntry*> r = Rows(first);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(c.shown.empty());
  EXPECT_EQ(c.ServerKey, "K2\r");  // the token drops the CR
  EXPECT_EQ(total, 250);
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(page, 3);  // 250 / 100 + 1

  const CubServerReplayEntry& a = *r[0];
  EXPECT_EQ(a.Row, 1);
  EXPECT_EQ(a.UserId, 12);
  EXPECT_EQ(a.ReplayId, 9001);
  EXPECT_STREQ(a.MachineName, "Type-12");
  EXPECT_EQ(a.MissionNo, 3);
  EXPECT_EQ(a.TotalScore, 12345);
  EXPECT_STREQ(a.PlayTimeText, "01:01.06");
  EXPECT_EQ(a.KillCount, 7);
  EXPECT_EQ(a.FriendAliveCount, 2);
  EXPECT_EQ(a.DamageRate, 35);
  EXPECT_STREQ(a.ScoreGrade, "S");
  EXPECT_STREQ(a.TimeGrade, "F");
  EXPECT_EQ(a.DownloadCounter, 41);
  EXPECT_STREQ(a.UserName, "Pilot");

  // Kind 6, rank 7, an empty rank and a name with commas.
  EXPECT_STREQ(r[1]->MachineName, "Unknown");
  EXPECT_STREQ(r[1]->ScoreGrade, "-");
  EXPECT_STREQ(r[1]->TimeGrade, "S");
  EXPECT_STREQ(r[1]->PlayTimeText, "--:--.--");
  EXPECT_STREQ(r[1]->UserName, "a,b,,c");
  EXPECT_STREQ(r[2]->MachineName, "ZO-1");
  EXPECT_STREQ(r[2]->PlayTimeText, "99:59.99");
  EXPECT_STREQ(r[2]->ScoreGrade, "-");
  EXPECT_STREQ(r[2]->TimeGrade, "C");
  EXPECT_STREQ(r[2]->UserName, "Z");
  // Fewer than 16 fields: numbers 0, ranks "S", no name.
  EXPECT_EQ(r[3]->ReplayId, 9004);
  // A missing field reads as 0, and 0 is itself a valid kind and grade. A short row therefore
  // shows "Type-12" and "S" rather than "Unknown" and "-", which stand for numbers outside the
  // tables.
  EXPECT_STREQ(r[3]->MachineName, "Type-12");
  EXPECT_EQ(r[3]->DownloadCounter, 0);
  EXPECT_STREQ(r[3]->ScoreGrade, "S");
  EXPECT_STREQ(r[3]->UserName, "");

  // Chained both ways.
  EXPECT_EQ(r[0]->Prev, nullptr);
  // Both links are checked along with Row, which counts from 1 in chain order.
  for (std::size_t i = 1; i < r.size(); ++i) {
    EXPECT_EQ(r[i]->Prev, r[i - 1]);
    EXPECT_EQ(r[i]->Row, static_cast<std::int32_t>(i + 1));
  }
  FreeChain(first);
}

// Cache id 0 names the local row under the cursor: a server row must never
// carry it, nor any id the cache could not name, nor one past 32 bits, which
// held to them would be another row's.
TEST(OnlineReplies, IndexRowsWithoutAReplayIdAreRefused) {
  RecordingClient c;
  std::int32_t total = -1, rows = -1, page = -1;
  // DecimalValue would hold the two oversized ids at 2147483647, the very id of the last row, so
  // the range has to be judged on the text's real value and not on the held one.
  CubServerReplayEntry* first = c.ReadIndexReply(
      "OK\nK\n8\n8\n"
      "100,1,0,0,,1,,0,0,0,0,0,0,0,0,zero\n"
      "101,1,-4,0,,1,,0,0,0,0,0,0,0,0,negative\n"
      "102,1,,0,,1,,0,0,0,0,0,0,0,0,none\n"
      "103,1,77,0,,1,,0,0,0,0,0,0,0,0,kept\n"
      "104,1,2147483648,0,,1,,0,0,0,0,0,0,0,0,past 32 bits\n"
      "105,1,99999999999999999999,0,,1,,0,0,0,0,0,0,0,0,far past\n"
      "106,1,2147483647,0,,1,,0,0,0,0,0,0,0,0,the largest\n",
      100, &total, &rows, &page);
  const std::vector<CubServerReplayEntry*> r = Rows(first);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]->ReplayId, 77);
  // Row counts the rows kept, not the lines read: "kept" is the fourth line of the page and still
  // gets 1. The first kept row must also start the chain, with no link back to a refused one.
  EXPECT_EQ(r[0]->Row, 1);
  EXPECT_STREQ(r[0]->UserName, "kept");
  EXPECT_EQ(r[0]->Prev, nullptr);
  EXPECT_EQ(r[1]->ReplayId, 2147483647);
  EXPECT_EQ(r[1]->Row, 2);
  EXPECT_STREQ(r[1]->UserName, "the largest");
  // The total of 8 would give 8 / 100 + 1 = 1. The 2 comes from the number that leads a row, here
  // 100 to 106, each of which gives 2 when divided by 100 with 1 added.
  EXPECT_EQ(page, 2);
  FreeChain(first);
}

// The limit counts bytes, but a character is never split. 62 letters plus two bytes would be 64,
// so the character goes and 62 bytes remain; 61 plus two is exactly 63, so it stays and only the x
// is lost.
TEST(OnlineReplies, IndexUserNamesAreCutWholeAt63Bytes) {
  // 62 letters and a double-byte character: the character does not fit.
  const std::string name = std::string(62, 'n') + "夜" + "tail";
  const struct {
    std::string name, kept;
  } cases[] = {{name, std::string(62, 'n')},
               {std::string(61, 'n') + "夜x", std::string(61, 'n') + "夜"},
               {std::string(70, 'm'), std::string(63, 'm')}};
  for (const auto& k : cases) {
    RecordingClient c;
    // The total, row count and page pointers may be null when the caller wants only the rows.
    CubServerReplayEntry* first =
        c.ReadIndexReply("OK\nK\n1\n1\n0,1,2,0,,1,,0,0,0,0,0,0,0,0," + k.name + "\n", 10, nullptr,
                         nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->UserName), k.kept);
    FreeChain(first);
  }
}

TEST(OnlineReplies, IndexHeaderRules) {
  const struct {
    const char* what;
    std::string reply;
    Lines dialog;  // empty: none
    std::string key;
    std::int32_t total, rows;
  } cases[] = {
      {"no rows", "OK\nK2\n0\n0\n", {}, "K2", 0, 0},
      {"no rows, nothing after", "OK\nK2\n0\n0", {}, "K2", 0, 0},
      {"no line 4", "OK\nK2\n5\n", kFormatFailure, "K2", 0, 0},
      {"no line 3", "OK\nK2", kFormatFailure, "K2", 0, 0},
      {"empty key", "OK\n\n5\n1\n", kFormatFailure, "K1", 0, 0},
      {"refused", "NG\nbusy\n", {"Connection failed.", "---- reason ----", "busy"}, "K1", 0, 0},
      {"refused, no reason", "NG", {"Connection failed.", "---- reason ----", ""}, "K1", 0, 0},
      {"OK with CR is not OK", "OK\r\nK2\r\n0\r\n0\r\n",
       {"Connection failed.", "---- reason ----", "K2\r"}, "K1", 0, 0},
  };
  for (const auto& k : cases) {
    RecordingClient c;
    c.ServerKey = "K1";
    std::int32_t total = -1, rows = -1, page = -1;
    EXPECT_EQ(c.ReadIndexReply(k.reply, 100, &total, &rows, &page), nullptr) << k.what;
    if (k.dialog.empty()) {
      EXPECT_TRUE(c.shown.empty()) << k.what;
    } else {
      ASSERT_EQ(c.shown.size(), 1u) << k.what;
      EXPECT_EQ(c.shown[0], k.dialog) << k.what;
    }
    EXPECT_EQ(c.ServerKey, k.key) << k.what;
    EXPECT_EQ(total, k.total) << k.what;
    EXPECT_EQ(rows, k.rows) << k.what;
    EXPECT_EQ(page, 0) << k.what;
  }
}

// An answer is accepted only if its first line is exactly "OK" and a key follows; the key's line
// end is optional. "OK" alone is refused with an empty reason. In "ok\nK9" the lower case makes it
// a refusal, so K9 becomes the reason and the key stays K1.
TEST(OnlineReplies, KeyedAnswersAndTagRefusals) {
  const struct {
    const char* reply;
    bool accepted;
    std::string key, reason;
  } cases[] = {{"OK\nK9\n", true, "K9", ""},     {"OK\nK9", true, "K9", ""},
               {"OK\n", false, "K1", ""},         {"OK", false, "K1", ""},
               {"NG\nname taken", false, "K1", "name taken"},
               {"", false, "K1", ""},             {"ok\nK9", false, "K1", "K9"}};
  for (const auto& k : cases) {
    RecordingClient c;
    c.ServerKey = "K1";
    // A refusal must overwrite the reason even when the service gave none, which "unset" would
    // betray. What it holds after an accepted answer is not fixed here.
    std::string reason = "unset";
    EXPECT_EQ(c.AcceptKeyedReply(k.reply, &reason), k.accepted) << k.reply;
    EXPECT_EQ(c.ServerKey, k.key) << k.reply;
    if (!k.accepted) {
      EXPECT_EQ(reason, k.reason) << k.reply;
    }

    // The tag update shows the refusal with the service's second line.
    RecordingClient t;
    t.ServerKey = "K1";
    EXPECT_EQ(t.ReadTagReply(k.reply), k.accepted);
    if (k.accepted) {
      EXPECT_TRUE(t.shown.empty());
    } else {
      ASSERT_EQ(t.shown.size(), 1u);
      EXPECT_EQ(t.shown[0], (Lines{"Failed to update.", "---- reason ----", k.reason}));
    }
  }
}

// After the key the reply lists file names up to the first empty line, so a.dat behind it does not
// count. Each name flags the first entry of that name not yet flagged: the first b.dat marks b,
// the second marks b2. A name with no local file is passed over, and a CR at a name's end is
// ignored.
TEST(OnlineReplies, OwnUploadsFlagEachLocalFileOnce) {
  CubLocalReplayEntry a{"a.dat"}, b{"b.dat"}, b2{"b.dat"};
  // The entries are locals linked by hand, so the reader may set their flags but must not free
  // them.
  a.next = &b;
  b.previous = &a;
  b.next = &b2;
  b2.previous = &b;
  RecordingClient c;
  EXPECT_TRUE(c.ReadMyReplaysReply("OK\nK2\nb.dat\r\nnone.dat\nb.dat\n\na.dat\n", &a));
  EXPECT_EQ(c.ServerKey, "K2");
  EXPECT_EQ(a.uploaded, 0);  // after the empty line
  EXPECT_EQ(b.uploaded, 1);
  EXPECT_EQ(b2.uploaded, 1);  // named twice: the second local entry of that name
  EXPECT_TRUE(c.shown.empty());

  // A refused reply flags nothing, even though a file name follows the reason.
  CubLocalReplayEntry d{"d.dat"};
  RecordingClient refused;
  EXPECT_FALSE(refused.ReadMyReplaysReply("NG\nbad token\nd.dat\n", &d));
  EXPECT_EQ(d.uploaded, 0);
  ASSERT_EQ(refused.shown.size(), 1u);
  EXPECT_EQ(refused.shown[0], (Lines{"Connection failed.", "---- reason ----", "bad token"}));
}

// The text is walked by characters, not bytes: a lead byte counts only together with a valid
// second byte. In "\x81\x27y" the quote cannot be a second byte, so the lead byte goes alone, the
// quote is then judged by itself and goes too, and y stays. Copying two bytes after any lead byte
// would let the quote through.
TEST(OnlineReplies, TagTextsKeepOnlyLettersDigitsAndDoubleByteCharacters) {
  const struct {
    std::string typed, kept;
  } cases[] = {{"night ops\r\n", "nightops"},
               {"a' OR 'x'='x", "aORxx"},
               {"%_\\\"; --", ""},
               {"夜間 戦闘", "夜間戦闘"},
               {"ｱｲ7", "7"},                          // half-width kana are single bytes
               {std::string("x") + '\x93', "x"},       // a lead byte without its second byte
               {std::string("\x81\x27y"), "y"}};       // a lead byte before a quote
  for (const auto& k : cases)
    EXPECT_EQ(CubVLSimInetControl_CL::CleanTagText(k.typed), k.kept) << k.typed;
}

// ---------------------------------------------------------------------------
// Downloads and the requests that need no service.

class OnlineClientTest : public GameFixture {
 protected:
  // The base SetUp comes first, since it provides the root and the directory used here.
  void SetUp() override {
    GameFixture::SetUp();
    client_.LoadPanelResources(&root());
    // Replays are recorded of a campaign mission.
    dir_->WriteFile("senario/Senario00003.sen", "");
    // The number must match the scenario file written just above, Senario00003.sen.
    root().Director.MissionNumber = 3;
  }
  // A missing file reads as empty, so comparing with empty bytes cannot tell the two apart. Where
  // that matters the tests ask fs::exists or CacheFiles.
  static Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces what the file held. The directory must exist already, as a failed open is not
  // reported; tests that write to the cache create it first.
  static void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // A replay as the game writes it: `frames` recorded frames and the result.
  Bytes Recording(int frames, bool with_result) {
    // Records through the root's own Replay, so LoadReplayFile later works on the same object.
    // Each frame gets different key bits, i + 1, so that frames can be told apart. A null result
    // serializes a recording that has none.
    CubReplay_CL& replay = root().Replay;
    replay.StartRecording();
    for (int i = 0; i < frames; ++i) {
      std::uint32_t bits = static_cast<std::uint32_t>(i + 1);
      std::int32_t mx = 0, my = 0, tx = 0, ty = 0, rx = 0, ry = 0;
      std::uint8_t ms = 0, ts = 0, s1 = 0, s2 = 0, s3 = 0;
      replay.RecordOrPlayFrame(bits, mx, my, tx, ty, rx, ry, ms, ts,
                               s1, s2, s3);
    }
    CubMissionResult result;
    return replay.SerializeReplay(with_result ? &result : nullptr);
  }
  // The error_code form makes a cache directory that does not exist count as an empty one instead
  // of throwing. The names come in no fixed order, which is harmless while the tests expect at
  // most one.
  std::vector<std::string> CacheFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("replay/cache", ec))
      names.push_back(e.path().filename().string());
    return names;
  }

  RecordingClient client_;
};

// 160 frames fill one block of 150 and put 10 in a second. The broken copies rely on this layout:
// the version at byte 3, the block count at byte 22, the first block from byte 23 with its frame
// count at 23 + 3, and 6616 bytes to a block. The terminator thus stands at 23 + 2 x 6616 = 13255.
// A change to the format must move these offsets.
TEST_F(OnlineClientTest, OnlyAWholeReplayEntersTheCache) {
  const Bytes good = Recording(160, true);  // two blocks
  const Bytes old = Recording(10, false);

  // Takes the bytes by value, so every broken copy differs from the good recording in one byte
  // only.
  auto with = [](Bytes b, std::size_t at, std::uint8_t v) {
    b[at] = v;
    return b;
  };
  Bytes cut = good;
  cut.pop_back();
  Bytes longer = good;
  longer.push_back(0);
  const struct {
    const char* what;
    Bytes bytes;
  } broken[] = {
      {"an error text with status 200", Bytes{'N', 'G', '\n'}},
      {"empty", Bytes{}},
      {"cut short", cut},
      {"a byte too many", longer},
      {"version 106", with(good, 3, 106)},
      {"block count off", with(good, 22, 3)},
      {"151 frames in a block", with(good, 23 + 3, 151)},
      {"no terminator before the result", with(good, 23 + 2 * 6616, 0)},
  };
  fs::create_directories("replay/cache");
  WriteAll("replay/cache/5.dat", Bytes{1, 2, 3});
  for (const auto& b : broken) {
    client_.shown.clear();
    WriteAll("replay_download.tmp", b.bytes);
    // The temporary file is used up whatever the outcome. A refusal shows one dialog, adds nothing
    // to the cache and leaves the replay already there alone.
    EXPECT_FALSE(client_.StoreDownload("./replay_download.tmp", 7)) << b.what;
    ASSERT_EQ(client_.shown.size(), 1u) << b.what;
    EXPECT_EQ(client_.shown[0], (Lines{"リプレイデータが壊れています。",
                                       "----------------------------------------------------",
                                       "This replay file is broken."}))
        << b.what;
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{"5.dat"}) << b.what;
    EXPECT_FALSE(fs::exists("replay_download.tmp")) << b.what;
  }
  EXPECT_EQ(ReadAll("replay/cache/5.dat"), (Bytes{1, 2, 3}));

  // A whole one goes in byte for byte, and the replay reader takes it.
  client_.shown.clear();
  WriteAll("replay_download.tmp", good);
  EXPECT_TRUE(client_.StoreDownload("./replay_download.tmp", 7));
  EXPECT_TRUE(client_.shown.empty());
  EXPECT_EQ(ReadAll("replay/cache/7.dat"), good);
  EXPECT_FALSE(fs::exists("replay_download.tmp"));
  EXPECT_FALSE(fs::exists("replay/cache/7.dat.tmp"));
  EXPECT_TRUE(root().Replay.LoadReplayFile(7));
}

// A download that the disk cannot take leaves no cache file behind: a part
// of one would be taken for the replay and never play. It is logged, and the
// next attempt stores it.
TEST_F(OnlineClientTest, ADownloadTheDiskCannotTakeLeavesNoCacheFile) {
  const Bytes good = Recording(160, true);
  fs::create_directories("replay/cache");
  // The failing attempt comes first, so the second also shows that its leftovers do not hinder a
  // retry. Half the size lets the write start and then fail; the full size is just enough.
  for (const bool fits : {false, true}) {
    SCOPED_TRACE(fits ? "fits" : "over the file-size limit");
    WriteAll("replay_download.tmp", good);
    bool stored = false;
    {
      // The limit lasts only for this block. The download itself is written before it, because it
      // must be whole for the cache write to be the step that fails.
      FileSizeLimit disk_full(fits ? good.size() : good.size() / 2);
      stored = client_.StoreDownload("./replay_download.tmp", 7);
    }
    EXPECT_EQ(stored, fits);
    EXPECT_EQ(CacheFiles(), fits ? std::vector<std::string>{"7.dat"} : std::vector<std::string>{});
  }
  EXPECT_EQ(ReadAll("replay/cache/7.dat"), good);
  std::ifstream log("error_v300.log");
  const std::string text{std::istreambuf_iterator<char>(log), {}};
  EXPECT_NE(text.find("could not write ./replay/cache/7.dat (File too large)"), std::string::npos)
      << text;
}

TEST_F(OnlineClientTest, DownloadsComeFromTheCacheOrNotAtAll) {
  // A cached replay is used as it is: no request is made.
  fs::create_directories("replay/cache");
  // A single byte is no valid replay, and the call still succeeds: the check is made when a
  // download is stored, not when a cached file is found.
  WriteAll("replay/cache/9.dat", Bytes{9});
  EXPECT_TRUE(client_.DownloadReplay(9));
  // This fixture starts no service, so a request would have failed and left an error. Kind 0
  // stands for no request made.
  EXPECT_EQ(client_.Transport.ErrorKind(), 0u);
  EXPECT_TRUE(client_.shown.empty());

  // Without a service the request fails: its reason shows, the cache stays.
  EXPECT_FALSE(client_.DownloadReplay(10));
  ASSERT_EQ(client_.shown.size(), 1u);
  EXPECT_EQ(client_.shown[0][0], "Connection failed.");
  EXPECT_EQ(client_.shown[0][1], "---- reason ----");
  EXPECT_EQ(client_.shown[0][2], client_.Transport.ErrorText());
  EXPECT_NE(client_.Transport.ErrorText(), "");
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{"9.dat"});
  EXPECT_FALSE(fs::exists("replay_download.tmp"));
}

TEST_F(OnlineClientTest, OldReplaysAreRefusedBeforeAnyRequest) {
  CubReplaySummary summary;
  // The flag in the summary alone decides. No file of that name is written by the test, so the
  // refusal must come before the file is needed.
  summary.oldFormat = 1;
  EXPECT_FALSE(client_.UploadReplay("20101224_180509_M03_0_000100pts.dat", summary));
  EXPECT_EQ(client_.Transport.ErrorKind(), 0u);
  ASSERT_EQ(client_.shown.size(), 1u);
  ASSERT_EQ(client_.shown[0].size(), 8u);
  EXPECT_EQ(client_.shown[0][0], "リプレイデータのファイル形式が古いため、アップロード");
  EXPECT_EQ(client_.shown[0][7], "automatically.");
}

TEST_F(OnlineClientTest, TagUpdatesReportAFailedTransfer) {
  EXPECT_FALSE(client_.UpdateReplayTags(3, "night"));
  ASSERT_EQ(client_.shown.size(), 1u);
  EXPECT_EQ(client_.shown[0][0], "Failed to update.");
  EXPECT_EQ(client_.shown[0][2], client_.Transport.ErrorText());
  // The panel of a request is down once it returns.
  EXPECT_EQ(client_.ModalKind, "");
}

// ---------------------------------------------------------------------------
// Dialogs and key waits, through the kit's input: each poll services the
// window's events, so the pump hook plays the keys.

class OnlineDialogTest : public GameFixture {
 protected:
  struct Keys {
    std::vector<int> down;  // every dialog key not listed is up
  };
  // The raw pointer is taken before the move, after which the root owns the client. It stays
  // usable only while the root keeps this client.
  void SetUp() override {
    GameFixture::SetUp();
    // The root's own client, so that the state summary reads it.
    auto client = std::make_unique<RecordingClient>();
    client_ = client.get();
    root().InetControl = std::move(client);
    client_->LoadPanelResources(&root());
  }
  // The hook holds this fixture's pointer, so it is removed before the base takes the rest down.
  void TearDown() override {
    kit::test::SetPumpHook(nullptr);
    GameFixture::TearDown();
  }
  // Plays one key state per poll; past the script the window closes.
  void Play(const std::vector<Keys>& script) {
    polls_ = 0;
    // The script is captured by copy, since callers pass a temporary that is gone before the first
    // poll.
    kit::test::SetPumpHook([this, script](int) {
      const int i = polls_++;
      // The closing poll is counted in polls_ but returns early, so the keys stay as the last step
      // left them and on_poll_ is not called.
      if (i >= static_cast<int>(script.size())) {
        kit::test::RequestClose();
        return;
      }
      // All four are released before the step's own keys go down. A script that uses another key
      // has to add it here, or it would stay down through the later steps.
      for (int code : {KEY_INPUT_RETURN, KEY_INPUT_BACK, KEY_INPUT_ESCAPE, KEY_INPUT_A})
        kit::test::SetKey(code, false);
      kit::test::SetMouseButton(MOUSE_INPUT_LEFT, false);
      for (int code : script[i].down) {
        // The mouse button has a code in the key buffer but is not a key of the kit, so it takes
        // the other setter.
        if (code == CubKeyBuffer::kMouseLeft) {
          kit::test::SetMouseButton(MOUSE_INPUT_LEFT, true);
        } else {
          kit::test::SetKey(code, true);
        }
      }
      // Runs after the step's keys are set, with the index of the poll from 0. It stays in place
      // over several Play calls in one test.
      if (on_poll_) on_poll_(i);
    });
  }
  RecordingClient* client_ = nullptr;
  int polls_ = 0;
  std::function<void(int)> on_poll_;
};

constexpr int kRet = KEY_INPUT_RETURN;
constexpr int kBack = KEY_INPUT_BACK;

// The answer comes when all dialog keys are up, and follows the state seen in the last poll before
// that. Holding Return while tapping Backspace ends with Return alone, so it is OK; if both are
// down in that last poll, Cancel wins. Keys held when the wait begins must first be let go, so the
// first case needs all six polls.
TEST_F(OnlineDialogTest, OkCancelAnswersByTheKeysSeenLast) {
  const struct {
    const char* what;
    std::vector<Keys> script;
    std::int32_t answer;
    int polls;  // polls taken until the answer
  } cases[] = {
      {"Return held at the start counts only when pressed again",
       {{{kRet}}, {{kRet}}, {{}}, {{}}, {{kRet}}, {{}}}, 1, 6},
      {"hold Return, tap Backspace, release Return",
       {{{}}, {{kRet}}, {{kRet, kBack}}, {{kRet}}, {{}}}, 1, 5},
      {"Return and Backspace released together", {{{}}, {{kRet, kBack}}, {{}}}, 0, 3},
      {"a second key while the first is held", {{{}}, {{kRet}}, {{kRet, KEY_INPUT_ESCAPE}}, {{kRet}}, {{}}}, 1, 5},
      {"Escape", {{{}}, {{KEY_INPUT_ESCAPE}}, {{}}}, 0, 3},
      {"other keys do nothing; then the window closes", {{{}}, {{KEY_INPUT_A}}, {{}}}, 0, 4},
  };
  for (const auto& c : cases) {
    Play(c.script);
    EXPECT_EQ(client_->WaitOkCancelKey(), c.answer) << c.what;
    EXPECT_EQ(polls_, c.polls) << c.what;
  }
}

TEST_F(OnlineDialogTest, KeyTableRowsAnswerAndARowOfIndexZeroNever) {
  root().KeyTable[34] = CubKeyBuffer::kMouseLeft;  // FireWeapon: OK
  root().KeyTable[42] = KEY_INPUT_A;              // JumpBoost: Cancel
  root().KeyTable[33] = 0;
  Play({{{}}, {{CubKeyBuffer::kMouseLeft}}, {{}}});
  EXPECT_EQ(client_->WaitOkKey(), CubKeyBuffer::kMouseLeft);
  Play({{{}}, {{KEY_INPUT_A}}, {{}}});
  EXPECT_EQ(client_->WaitOkCancelKey(), 0);

  // Rows that hold index 0 close nothing: only the fixed keys do.
  root().KeyTable[34] = root().KeyTable[42] = 0;
  // The A key in poll 2 and the mouse button in poll 4 now do nothing. Only Return, down in poll 6
  // and up in poll 7, gives the answer, hence the count of 7.
  Play({{{}}, {{KEY_INPUT_A}}, {{}}, {{CubKeyBuffer::kMouseLeft}}, {{}}, {{kRet}}, {{}}});
  EXPECT_EQ(client_->WaitOkCancelKey(), 1);
  EXPECT_EQ(polls_, 7);
}

// The result tells whether there was anything to wait for: 0 if all keys are up at the first poll,
// more than 0 if the wait had to go on.
TEST_F(OnlineDialogTest, KeysReleasedWaitsOnlyForHeldKeys) {
  Play({{{}}});
  EXPECT_EQ(client_->WaitKeysReleased(), 0);
  EXPECT_EQ(polls_, 1);
  Play({{{kRet}}, {{kRet}}, {{}}});
  EXPECT_GT(client_->WaitKeysReleased(), 0);
  EXPECT_EQ(polls_, 3);
}

// Each poll after the first yields a few milliseconds through the kit's
// timer (the virtual clock here), so a waiting dialog leaves the core idle.
TEST_F(OnlineDialogTest, WaitsPauseBrieflyBetweenPolls) {
  std::vector<int> at;
  // The clock is virtual, so the time between two polls is what the wait itself let pass, and the
  // bounds below do not depend on the machine's speed.
  on_poll_ = [&](int) { at.push_back(GetNowCount()); };
  const struct {
    const char* what;
    std::function<std::int32_t()> wait;
    std::vector<Keys> script;
  } cases[] = {
      {"OK", [&] { return client_->WaitOkKey(); }, {{{}}, {{kRet}}, {{kRet}}, {{}}}},
      {"OK/Cancel", [&] { return client_->WaitOkCancelKey(); }, {{{}}, {{kBack}}, {{}}}},
      {"keys released", [&] { return client_->WaitKeysReleased(); }, {{{kRet}}, {{kRet}}, {{}}}},
  };
  for (const auto& c : cases) {
    at.clear();
    Play(c.script);
    c.wait();
    // One time per step also proves that the wait ended within its script, without the extra poll
    // that closes the window.
    ASSERT_EQ(at.size(), c.script.size()) << c.what;
    for (std::size_t i = 1; i < at.size(); ++i) {
      EXPECT_GE(at[i] - at[i - 1], 1) << c.what << " poll " << i;
      EXPECT_LE(at[i] - at[i - 1], 10) << c.what << " poll " << i;
    }
  }
  // A wait that ends at its first poll does not pause at all.
  Play({{{}}});
  const int before = GetNowCount();
  EXPECT_EQ(client_->WaitKeysReleased(), 0);
  EXPECT_EQ(GetNowCount(), before);
}

TEST_F(OnlineDialogTest, DialogsShowTheirKeysAndAreModalWhileTheyWait) {
  root().KeyTable[34] = CubKeyBuffer::kMouseLeft;
  root().KeyTable[42] = KEY_INPUT_A;
  kit::test::EnableCallLog(true, kit::test::kDrawCalls);
  std::vector<std::string> seen;
  // Reads the state from inside the wait, the only time a modal is up. It goes through the root,
  // which is why the client has to be the root's own.
  on_poll_ = [&](int) { seen.push_back(harness::ExtraStateFields()["online"](root())); };
  const char* lines[3] = {"Delete it?", "----", "Sure?"};

  Play({{{}}, {{CubKeyBuffer::kMouseLeft}}, {{}}});
  // The qualified call passes by the recording override, so the real dialog is drawn and waits.
  client_->CubVLSimInetControl_CL::ShowOkDialog(lines, 3);
  Play({{{}}, {{kRet}}, {{}}});
  EXPECT_TRUE(client_->CubVLSimInetControl_CL::ShowOkCancelDialog(lines, 3));

  std::vector<std::string> footers;
  for (const kit::test::CallEntry& e : kit::test::CallLog())
    if (e.name == "DrawString" && e.args.rfind("80 342 ", 0) == 0) footers.push_back(e.args);
  // Two footers over six polls: each dialog draws its footer once, not at every poll.
  ASSERT_EQ(footers.size(), 2u);
  EXPECT_NE(footers[0].find("OK : [MouseL]"), std::string::npos) << footers[0];
  EXPECT_NE(footers[1].find("OK : [MouseL]  Cancel : [A key]"), std::string::npos) << footers[1];

  ASSERT_EQ(seen.size(), 6u);
  // The modal part of the online state, the rest being the account's.
  auto modal = [](const std::string& state) {
    const std::size_t at = state.find("\"modal\": ");
    return at == std::string::npos ? std::string() : state.substr(at);
  };
  EXPECT_EQ(modal(seen[0]),
            "\"modal\": {\"kind\": \"ok\", \"lines\": [\"Delete it?\", \"----\", \"Sure?\"]}}");
  // The first three states belong to the OK dialog, so index 3 is the first poll of the OK/Cancel
  // one. Finding the text at position 0 makes this a check of the beginning only.
  EXPECT_EQ(modal(seen[3]).rfind("\"modal\": {\"kind\": \"okcancel\", \"lines\": [", 0), 0u) << seen[3];
  EXPECT_EQ(client_->ModalKind, "");
  EXPECT_EQ(modal(harness::ExtraStateFields()["online"](root())), "\"modal\": null}");
}

TEST_F(OnlineDialogTest, ClosingTheWindowAnswersCancelAndStaysClosed) {
  // The third poll closes the window without releasing Return. By the last key seen this would be
  // OK, but closing overrides it and answers Cancel.
  Play({{{}}, {{kRet}}});  // the window closes while Return is down
  EXPECT_FALSE(client_->CubVLSimInetControl_CL::ShowOkCancelDialog(nullptr, 0));
  // The main loop sees the closed window at its next pump and ends the game.
  EXPECT_NE(ProcessMessage(), 0);
  // Later waits and prompts end at once.
  EXPECT_EQ(client_->WaitOkKey(), KEY_INPUT_ESCAPE);
  const char* lines[1] = {"tag?"};
  EXPECT_EQ(client_->CubVLSimInetControl_CL::PromptText(lines, 1), "");
}

TEST_F(OnlineDialogTest, PromptTextGivesTheTypedTextOrNothing) {
  const char* lines[2] = {"タグ", "Input tag name for filtering."};
  polls_ = 0;
  kit::test::SetPumpHook([this](int) {
    // Typed text and key events are queued here rather than set as key states by Play: the text
    // arrives at poll 2, Return goes down at poll 3 and up at poll 4. Closing after poll 20 keeps
    // a prompt that never ends from hanging the test.
    if (++polls_ == 2) kit::test::TypeText("night");
    if (polls_ == 3) kit::test::QueueKeyEvent(KEY_INPUT_RETURN, true);
    if (polls_ == 4) kit::test::QueueKeyEvent(KEY_INPUT_RETURN, false);
    if (polls_ > 20) kit::test::RequestClose();
  });
  EXPECT_EQ(client_->CubVLSimInetControl_CL::PromptText(lines, 2), "night");
  polls_ = 0;
  kit::test::SetPumpHook([this](int) {
    if (++polls_ == 2) kit::test::TypeText("night");
    // Escape drops the text typed one poll earlier. The result is the same empty string as for a
    // closed window, so callers cannot tell the two apart.
    if (polls_ == 3) kit::test::QueueKeyEvent(KEY_INPUT_ESCAPE, true);
    if (polls_ > 20) kit::test::RequestClose();
  });
  EXPECT_EQ(client_->CubVLSimInetControl_CL::PromptText(lines, 2), "");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
