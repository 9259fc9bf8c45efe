/*
 * Queues radio messages, steps the sound manager frame by frame and reads the kit's call log to
 * see which voices start, in what order and with which subtitle. A message waits in the list at
 * RadioHead until an update starts it, which puts voice sequences in the list at VoiceHead; later
 * updates play those voices one after another. Some tests skip the first list and call
 * StartRadioMessage or QueueVoiceSequence directly. Variants are drawn from a table of random
 * numbers, so the numbers have to be pinned before a message starts. The subtitle tests call plain
 * text functions and need no fixture.
 */
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Control/Sound/cub_radio_messages.h"
#include "Control/Sound/cub_sound_manager.h"
#include "kit/kit_test.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Random number that keeps every message's own id: p = 60.
constexpr std::int32_t kKeepId = 60000;

class RadioTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    root().Camera.Init(&root(), CubPose{}, CubAngles{});
    // The whole table is filled because each started message takes the next number. With an
    // unpinned one, message 0 could be spoken as 1 or 2.
    for (std::int32_t& r : sound().RandomNumbers) r = kKeepId;
  }

  // The head is the message that starts next, so the ids come back in speaking order.
  std::vector<std::int32_t> QueuedIds() {
    std::vector<std::int32_t> ids;
    for (const CubRadioNode* n = sound().RadioHead; n; n = n->next) ids.push_back(n->id);
    return ids;
  }

  // The input flag stands for who controls the machine: with input disabled, the player counts as
  // scripted and queued messages are dropped without a voice.
  SpyPlayer* AddPlayer(bool input_enabled) {
    auto* player = new SpyPlayer;
    player->ObjectId = 1;
    player->SetInputEnabled(input_enabled ? 1 : 0);
    root().ObjectManager.Register(player, CubRegisterKind::Player);
    return player;
  }

  // A nonzero sender must belong to a registered object or its message is dropped, so a test that
  // names a sender registers the id here first.
  CubObjBase_CL* AddObject(std::int32_t id, const CubPose& at) {
    auto* object = new CubObjBase_CL;
    object->ObjectId = id;
    object->Pose = at;
    root().ObjectManager.Register(object, CubRegisterKind::Append);
    return object;
  }

  // Runs frames, each long enough for any voice to end, and returns the voice
  // ids started, in order; `first_frame` gets the frame of the first one.
  std::vector<int> Speak(int frames, int* first_frame = nullptr) {
    // The log holds sound handles as text, so this table leads from a handle back to its voice id.
    std::map<std::string, int> voice_of;
    for (int id = 0; id < CubSoundManager_CL::kVoiceCount; ++id)
      voice_of[std::to_string(Voice(id))] = id;
    std::vector<int> spoken;
    // Starting at the present end of the log leaves out sounds played before this call.
    size_t seen = kit::test::CallLog().size();
    for (int frame = 1; frame <= frames; ++frame) {
      sound().UpdateFrame();
      const auto& log = kit::test::CallLog();
      for (; seen < log.size(); ++seen) {
        if (log[seen].name != "PlaySoundMem") continue;
        // The handle is the first word of the arguments. Other sounds, such as the radio noise,
        // are not in the table and are passed over.
        auto hit = voice_of.find(log[seen].args.substr(0, log[seen].args.find(' ')));
        if (hit == voice_of.end()) continue;
        // Written once, at the first voice; if nothing is spoken the caller's value stays as it
        // was.
        if (spoken.empty() && first_frame) *first_frame = frame;
        spoken.push_back(hit->second);
      }
      // Without this the current voice would go on playing and the next one in the sequence could
      // not start.
      LetSoundsEnd();
    }
    return spoken;
  }
};

struct QueueCase {
  const char* name;
  std::vector<std::pair<std::int32_t, std::int32_t>> queued;  // id, sender
  std::vector<std::int32_t> expected;
};

// Each case gives the messages as they are queued and the ids left in the list. A repeat is
// refused, or a newer message removes older ones, as 34 does with 32. In the case of four classes,
// 17, 32, 19 and 66 come out as 66, 32, 19, 17.
TEST_F(RadioTest, QueueKeepsClassOrderAndPrunesRepeats) {
  const QueueCase cases[] = {
      {"contact twice from one sender", {{6, 3}, {6, 3}}, {6}},
      {"contact from two senders", {{6, 3}, {6, 4}}, {6, 6}},
      {"report from a sender with one waiting", {{0, 3}, {0, 3}}, {0}},
      {"one call for help", {{18, 0}, {20, 0}}, {18}},
      {"greater class goes first", {{18, 0}, {20, 0}, {14, 0}}, {14, 18}},
      {"two losses at most", {{26, 0}, {27, 0}, {28, 0}, {31, 0}}, {26, 27}},
      {"one change request", {{67, 0}, {67, 0}}, {67}},
      {"one wingman order", {{73, 0}, {79, 0}}, {73}},
      {"wingman down cancels its orders", {{73, 0}, {51, 0}}, {51}},
      {"supply news replaces the approach", {{32, 0}, {34, 0}}, {34}},
      {"supply leaving clears its story", {{32, 0}, {34, 0}, {36, 0}, {38, 0}}, {38}},
      {"classes 3, 2, 1, 0", {{17, 0}, {32, 0}, {19, 0}, {66, 0}}, {66, 32, 19, 17}},
      {"first in first out within a class", {{5, 0}, {17, 0}, {44, 0}}, {5, 17, 44}},
  };
  for (const QueueCase& c : cases) {
    // The cases share one sound manager, and a message left over would block or reorder those of
    // the next case.
    sound().ClearMessages();
    for (const auto& [id, sender] : c.queued) sound().QueueRadioMessage(id, sender, 0, 0);
    EXPECT_EQ(QueuedIds(), c.expected) << c.name;
  }
}

TEST_F(RadioTest, ContactReportSpeaksBearingAndDistanceWithItsSubtitle) {
  AddPlayer(true);
  CubObjBase_CL* enemy = AddObject(5, At(0, 0, 143750));  // due north of the player
  // The scale follows from the numbers: 143750 units for 1000 m is 143.75 units a metre.
  enemy->Pose.distance = 143750;                            // 1000 m from the camera
  sound().RandomIndex = 7;
  sound().RandomNumbers[7] = kKeepId;
  // Bearing and distance are passed as 0, yet the message says 1000, so the distance is worked out
  // from the sender's object when the message starts.
  sound().QueueRadioMessage(6, 5, 0, 0);

  int first = 0;
  const std::vector<int> spoken = Speak(40, &first);
  // click, 003a_1, 0, 0, 0, 003a_2, 1000, 003a_3
  EXPECT_EQ(spoken, (std::vector<int>{1, 25, 2, 2, 2, 26, 13, 27}));
  EXPECT_EQ(first, 8);  // started in frame 1, then six silent frames
  // One started message uses up exactly one random number, here the one at index 7.
  EXPECT_EQ(sound().RandomIndex, 8);
  EXPECT_EQ(sound().MessageSerial, 1u);

  const CubGameGui_CL& gui = root().Director.GameGui;
  // The subtitle is one string with line marks in it; the display splits it into these three
  // lines.
  EXPECT_EQ(gui.CaptionLines[0], "rorar１、ゴースト。");
  EXPECT_EQ(gui.CaptionLines[1], "攻撃目標を確認。方位000、距離1000。");
  EXPECT_EQ(gui.CaptionLines[2], "武器使用を許可する。");

  // The radio noise ran under the message and ended with it.
  EXPECT_EQ(Starts(Se(0)), 1);
  EXPECT_FALSE(Playing(Se(0)));
  EXPECT_EQ(sound().VoiceHead, nullptr);
}

// A digit d is voice d + 2, so 359 is spoken as 5, 7, 11. The distance goes to the nearest 500, at
// least 500 and at most 3500: 749 gives 500 and 750 gives 1000. The voice of a band is 11 + band /
// 500, so 3000 is voice 17.
TEST_F(RadioTest, BearingAndDistanceBandAreSpokenAsDigitsAndBand) {
  struct {
    std::int32_t bearing, distance;
    std::vector<std::uint8_t> middle;  // voices 2..6
    std::int32_t band;
  } const cases[] = {
      {0, 0, {2, 2, 2, 26, 12}, 500},
      {7, 749, {2, 2, 9, 26, 12}, 500},
      {359, 750, {5, 7, 11, 26, 13}, 1000},
      {90, 3249, {2, 11, 2, 26, 17}, 3000},
      {180, 3250, {3, 10, 2, 26, 18}, 3500},
      {45, -1, {2, 6, 7, 26, 18}, 3500},  // compared unsigned
  };
  for (const auto& c : cases) {
    sound().ClearMessages();
    sound().StartRadioMessage(6, 0, c.bearing, c.distance, 0);
    ASSERT_NE(sound().VoiceHead, nullptr);
    const CubVoiceSequence& r = *sound().VoiceHead;
    // Voices 0 and 1 are the click and the opening phrase. The five checked here are three digits,
    // the joining phrase and the band.
    EXPECT_EQ(std::vector<std::uint8_t>(r.voices + 2, r.voices + 7), c.middle) << c.bearing;
    EXPECT_EQ(r.distance, c.band) << c.distance;
    // The bearing is kept as given, while the distance is stored already rounded to its band.
    EXPECT_EQ(r.bearing, c.bearing);
  }
}

struct VariantCase {
  std::int32_t id;
  std::int32_t random;
  std::int32_t spoken;
};

// The number over 1000 works as a percentage. Message 0 has three variants in thirds: 32 gives 1,
// 33 and 66 give 0, 67 gives 2. Message 6 has two, split at 50. Messages 5 and 93 keep their id
// even at 0.
TEST_F(RadioTest, RandomNumberChoosesTheRecordedVariant) {
  const VariantCase cases[] = {
      {0, 0, 1},      {0, 32000, 1},  {0, 33000, 0},   {0, 66000, 0}, {0, 67000, 2},
      {0, 100000, 2}, {51, 0, 52},    {6, 49000, 7},   {6, 50000, 6}, {81, 0, 82},
      {5, 0, 5},      {93, 0, 93},    {14, 99999, 16},
  };
  for (const VariantCase& c : cases) {
    sound().ClearMessages();
    // The last entry of the table is used, so the same call also shows the index going from 255
    // back to 0.
    sound().RandomIndex = 255;
    sound().RandomNumbers[255] = c.random;
    sound().StartRadioMessage(c.id, 0, 0, 0, 0);
    ASSERT_NE(sound().VoiceHead, nullptr);
    EXPECT_EQ(sound().VoiceHead->messageId, c.spoken) << c.id << " with " << c.random;
    EXPECT_EQ(sound().RandomIndex, 0);  // wrapped
  }
}

TEST_F(RadioTest, MessageIsDroppedWhenItsSenderIsGoneOrThePlayerIsScripted) {
  struct {
    const char* name;
    bool player_enabled;
    std::int32_t id, sender;
    // Shows how far the message came. With its sender gone it had already taken a serial when it
    // was dropped; under scripted control it did not get that far.
    std::uint32_t serial;
  } const cases[] = {
      {"sender gone, follow-up too", true, 0, 77, 1},
      {"player under scripted control", false, 5, 0, 0},
  };
  for (const auto& c : cases) {
    // Objects and sound manager are both set up anew, so neither the player nor the serial count
    // of one case reaches the next.
    root().ObjectManager.Reset(&root());
    sound().Init(&root());
    kit::test::ClearCallLog();
    AddPlayer(c.player_enabled);
    sound().QueueRadioMessage(c.id, c.sender, 0, 0);
    EXPECT_TRUE(Speak(20).empty()) << c.name;
    EXPECT_EQ(sound().RadioHead, nullptr) << c.name;
    EXPECT_EQ(sound().VoiceHead, nullptr) << c.name;
    EXPECT_EQ(sound().MessageSerial, c.serial) << c.name;
  }
}

// Message 8 brings 9 as its follow-up, which goes ahead of 17 although 17 was already waiting.
TEST_F(RadioTest, FollowUpIsTheNextMessageToStart) {
  sound().QueueRadioMessage(8, 0, 0, 0);
  sound().QueueRadioMessage(17, 0, 0, 0);
  std::vector<std::int32_t> started;
  // A value no early serial has, so the first message is also seen as new.
  std::uint32_t last_serial = ~0u;
  for (int frame = 0; frame < 120 && started.size() < 3; ++frame) {
    sound().UpdateFrame();
    LetSoundsEnd();
    const CubVoiceSequence* head = sound().VoiceHead;
    // The sequences of one message share its serial, so a change at the head means a new message,
    // not just its next part.
    if (head && head->serial != last_serial) {
      started.push_back(head->messageId);
      last_serial = head->serial;
    }
  }
  EXPECT_EQ(started, (std::vector<std::int32_t>{8, 9, 17}));
}

// Ten updates count the hold down while the message stays in its list, and the eleventh starts it.
// The hold delays the message and does not lose it.
TEST_F(RadioTest, RadioHoldDelaysNewMessages) {
  sound().RadioHold = 10;
  sound().QueueRadioMessage(5, 0, 0, 0);
  for (int i = 0; i < 10; ++i) sound().UpdateFrame();
  EXPECT_EQ(sound().VoiceHead, nullptr);
  EXPECT_NE(sound().RadioHead, nullptr);
  sound().UpdateFrame();
  ASSERT_NE(sound().VoiceHead, nullptr);
  EXPECT_EQ(sound().VoiceHead->messageId, 5);
}

// Records 1 and 2 share serial 1, so 2 stays right behind the head despite its priority of 0. The
// rest follow by falling priority, and 3 comes before 6 because it was queued first at the same
// priority.
TEST_F(RadioTest, VoiceQueueKeepsTheSpokenMessageTogetherThenOrdersByPriority) {
  const std::uint8_t voices[] = {1, 40, kCubVoiceEnd, 99, 99};
  struct {
    std::int32_t tag;
    std::uint8_t priority;
    std::uint32_t serial;
  } const records[] = {{1, 0, 1}, {2, 0, 1}, {3, 3, 2}, {4, 1, 3}, {5, 2, 4}, {6, 3, 5}};
  for (const auto& r : records)
    sound().QueueVoiceSequence(voices, r.tag, 0, 0, r.priority, r.serial);

  std::vector<std::int32_t> order;
  for (const CubVoiceSequence* v = sound().VoiceHead; v; v = v->next) order.push_back(v->messageId);
  EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 3, 6, 5, 4}));

  const CubVoiceSequence& head = *sound().VoiceHead;
  EXPECT_EQ(head.volume, 180);
  // This is record 3, of priority 3; the head, of priority 0, is quieter at 180.
  EXPECT_EQ(head.next->next->volume, 255);
  EXPECT_EQ(head.voices[2], kCubVoiceEnd);
  EXPECT_EQ(head.voices[3], 0);  // nothing copied past the end code
}

TEST_F(RadioTest, ClearMessagesLetsTheVoiceFinishButSilencesTheRadioNoise) {
  sound().QueueRadioMessage(5, 0, 0, 0);
  sound().QueueRadioMessage(17, 0, 0, 0);
  // Eight updates reach the frame in which the opening click, voice 1, starts: one to start the
  // message, six silent ones, then the voice.
  for (int i = 0; i < 8; ++i) sound().UpdateFrame();
  ASSERT_TRUE(Playing(Voice(1)));
  ASSERT_TRUE(Playing(Se(0)));

  sound().ClearMessages();
  EXPECT_TRUE(Playing(Voice(1)));
  EXPECT_FALSE(Playing(Se(0)));
  EXPECT_EQ(sound().VoiceHead, nullptr);
  EXPECT_EQ(sound().RadioHead, nullptr);
  EXPECT_EQ(sound().VoicePosition, 0);
  // The silent gap is wound back to its six frames, so the next message gets a full one.
  EXPECT_EQ(sound().GapCountdown, 6);
}

struct SubtitleCase {
  std::int32_t id, bearing, distance;
  const char* text;
};

// The bearing is padded to three digits, 7 becoming 007. The line mark is a backslash and an n as
// two characters, not a newline. The ids -1 and 94 have no line and give an empty string.
TEST(RadioSubtitle, FormatsTheLineOfTheMessage) {
  const SubtitleCase cases[] = {
      {0, 0, 0, "ゴースト、rorar１。\\nレーダコンタクト。識別を求む。"},
      {6, 7, 1500, "rorar１、ゴースト。\\n攻撃目標を確認。方位007、距離1500。\\n武器使用を許可する。"},
      {25, 359, 3500, "rorar1、友軍が交戦中。\\n方位359、距離3500。援護せよ。"},
      {53, 0, 0, "2、クソ駄目だ！"},
      {94, 0, 0, ""},
      {-1, 0, 0, ""},
  };
  for (const SubtitleCase& c : cases) {
    char text[CubSoundManager_CL::kSubtitleBytes];
    CubSoundManager_CL::GetRadioSubtitle(c.id, c.bearing, c.distance, text);
    EXPECT_STREQ(text, c.text) << c.id;
  }
}

TEST(RadioSubtitle, EveryLineIsWholeCodePage932Text) {
  for (std::int32_t id = 0; id < kCubRadioMessageCount; ++id) {
    char text[CubSoundManager_CL::kSubtitleBytes];
    CubSoundManager_CL::GetRadioSubtitle(id, 123, 2000, text);
    EXPECT_GT(std::strlen(text), 0u) << id;
    // A double-byte character takes two bytes and two columns, so the counts agree when the text
    // is made of whole characters.
    EXPECT_EQ(CountTextColumns(text), std::strlen(text)) << id;
  }
}

struct CapCase {
  const char* text;
  std::size_t size;
  const char* expected;
};

// The size includes the terminating zero: three bytes hold "ab" of "abc", and one byte holds only
// the terminator.
TEST(RadioSubtitle, CapNeverSplitsADoubleByteCharacter) {
  const CapCase cases[] = {
      {"abc", 3, "ab"},
      {"あい", 4, "あ"},  // the second character would lose its trail byte
      {"あい", 5, "あい"},
      {"aあ", 3, "a"},
      {"aあb", 4, "aあ"},
      {"ソn", 3, "ソ"},  // a trail byte of 0x5C is no backslash
      {"\x82", 8, ""},    // a lead byte without its trail
      {"", 4, ""},
      {"x", 1, ""},
  };
  for (const CapCase& c : cases) {
    char out[16];
    // The buffer is filled with a visible character, so the comparison holds only if the function
    // writes the terminator itself.
    std::memset(out, '#', sizeof out);
    const std::size_t n = CubCopyTextCapped(out, c.size, c.text);
    EXPECT_STREQ(out, c.expected) << c.size;
    EXPECT_EQ(n, std::strlen(c.expected));
  }

  // A line longer than a subtitle buffer ends on a whole character.
  std::string line = "x";
  // The leading single byte puts every double-byte character at an odd offset. The result of 253
  // is 1 + 126 x 2, and one more character would make 255.
  for (int i = 0; i < 200; ++i) line += "あ";
  char out[CubSoundManager_CL::kSubtitleBytes];
  EXPECT_EQ(CubCopyTextCapped(out, sizeof out, line.c_str()), 253u);
  EXPECT_EQ(CountTextColumns(out), 253u);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
