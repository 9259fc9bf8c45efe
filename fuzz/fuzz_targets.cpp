// The loaders of outside input, fed raw bytes.
#include "fuzz/fuzz_targets.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Control/Replay/cub_local_replay_entry.h"
#include "Control/Replay/cub_replay.h"
#include "Control/Replay/cub_replay_summary.h"
#include "Control/cub_scenario_command.h"
#include "Control/Replay/cub_server_replay_entry.h"
#include "Control/cub_system_manager.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "Object/cub_joint_manager.h"
#include "kit/internal.h"

namespace {

namespace fs = std::filesystem;

void WriteInput(const char* path, const std::uint8_t* data, std::size_t size) {
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Removes what one input left: the input itself, the files set aside, the
// error log. The script folders stay; their files are rewritten each time.
void Tidy() {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(".", ec))
    if (e.is_regular_file(ec)) fs::remove(e.path(), ec);
  fs::remove_all("replay", ec);
}

// Runs the loader; a fatal report ends it as the game would end.
template <typename Load>
void Guarded(Load load) {
  try {
    load();
  } catch (const CubProcessEnded&) {
  }
  Tidy();
}

void SceneScript(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  WriteInput("senario/Senario00001.sen", data, size);
  Guarded([&root] {
    CubSenarioExecutant_CL& ex = root.Director.Executant;
    ex.Number = 0;  // a script that went to the sticky number stays out of the next input
    ex.Start(&root, 1);
  });
}

void ObjectScript(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  WriteInput("obj_senario/ObjSenario00001.sen", data, size);
  Guarded([&root] {
    CubSenarioExecutant_CL& ex = root.Director.Executant;
    ex.Number = 0;
    ex.Start(&root, 0);  // empties the caches
    CubSenarioExecutant_CL::FreeCommandList(ex.LoadObjectScenario(1));
    // The second request is served from the cache.
    CubSenarioExecutant_CL::FreeCommandList(ex.LoadObjectScenario(1));
  });
}

void MotionScript(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  WriteInput("joint_senario/JointSenario00001.sen", data, size);
  Guarded([&root] {
    CubSenarioExecutant_CL& ex = root.Director.Executant;
    ex.Number = 0;
    ex.Start(&root, 0);  // empties the caches
    CubSenarioExecutant_CL::FreeCommandList(ex.LoadJointScenario(1));
    // The copy from the cache runs as a machine's motion would, on a manager
    // without parts: the clock, the loops and the jumps.
    CubJointManager_CL joints;
    joints.SetSystemManager(&root);
    joints.SetMotionScript(ex.LoadJointScenario(1));
    for (int frame = 0; frame < 64; ++frame) joints.StepMotionScript();
  });
}

void ConfigFile(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  WriteInput("config.dat", data, size);
  Guarded([&root] { root.Director.Settings.Init(&root); });
}

void SaveFile(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  WriteInput("save.dat", data, size);
  Guarded([&root] {
    root.Director.MachineKind = 0;
    root.Director.SelectMission.ReadSaveFile();
  });
}

void EmblemFile(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  WriteInput("emblem.dat", data, size);
  Guarded([&root] { root.Director.SelectMission.ReadEmblemFile(); });
}

void ScoreFile(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  WriteInput("score.dat", data, size);
  Guarded([&root] {
    root.Director.MachineKind = 0;
    root.Director.Score.ReadScoreFile();
  });
  root.Director.Score.ClearList();
}

void UnlockFile(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  WriteInput("sp_save.dat", data, size);
  Guarded([&root] { root.Director.Special.LoadUnlocks(); });
}

void ReplayFile(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  // Long enough to be listed: the list and the loader read it by this name.
  static const char kName[] = "20110305_140709_M03_0_012345pts.dat";
  std::string path = "replay/";
  path += kName;  // gcc 12 warns falsely on std::string("...") + name here
  WriteInput(path.c_str(), data, size);
  Guarded([&root] {
    CubReplay_CL& replay = root.Replay;
    CubReplaySummary summary{};
    replay.ReadReplayHeader(kName, &summary);
    replay.ListLocalReplays();
    replay.LoadReplayFile(0);
  });
  root.Replay.FreeBlocks();
}

// The online client as the game runs it, with its dialogs and panel drawing
// and waiting for nothing; every line handed to them is read through, so a
// line the readers made badly shows as a sanitizer report.
class QuietClient : public CubVLSimInetControl_CL {
 public:
  void DrawPanel(const char* const* lines, std::int32_t count, const char* footer) override {
    Touch(lines, count);
    Shown += std::strlen(footer);
  }
  void ShowOkDialog(const char* const* lines, std::int32_t count) override { Touch(lines, count); }
  bool ShowOkCancelDialog(const char* const* lines, std::int32_t count) override {
    Touch(lines, count);
    return false;
  }
  std::size_t Shown = 0;

 private:
  void Touch(const char* const* lines, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) Shown += std::strlen(lines[i]);
  }
};

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The replies that carry only a verdict and the next server key: uploads,
// deletions, the download report and tags.
void KeyedReply(CubSystemManager_CL&, const std::uint8_t* data, std::size_t size) {
  const std::string reply = Text(data, size);
  QuietClient client;
  std::string reason;
  client.AcceptKeyedReply(reply, &reason);
  client.AcceptKeyedReply(reply, nullptr);
  client.ReadTagReply(reply);
  client.MakeUserToken(client.ServerKey);
}

// The own-uploads reply marks the browser's local list.
void MyReplaysReply(CubSystemManager_CL&, const std::uint8_t* data, std::size_t size) {
  CubLocalReplayEntry entries[3];
  entries[0].name = "20110305_140709_M03_0_012345pts.dat";
  entries[1].name = "20110305_140709_M03_0_012345pts.dat";  // the same name twice
  entries[2].name = "20101224_180509_M01_2_000900pts.dat";
  for (int i = 0; i < 3; ++i) {
    entries[i].previous = i > 0 ? &entries[i - 1] : nullptr;
    entries[i].next = i < 2 ? &entries[i + 1] : nullptr;
  }
  QuietClient client;
  client.ReadMyReplaysReply(Text(data, size), &entries[0]);
}

// A page of the service's list, read as the browser asks for it, and the
// chain walked as the browser draws it.
void IndexReply(CubSystemManager_CL&, const std::uint8_t* data, std::size_t size) {
  const std::string reply = Text(data, size);
  QuietClient client;
  for (const std::int32_t view_range : {100, 7}) {
    std::int32_t total = 0, rows = 0, page = 0;
    CubServerReplayEntry* first = client.ReadIndexReply(reply, view_range, &total, &rows, &page);
    std::int32_t count = 0;
    const CubServerReplayEntry* previous = nullptr;
    for (CubServerReplayEntry* e = first; e;) {
      if (e->Prev != previous || e->Row != ++count || count > view_range) std::abort();
      client.Shown += std::strlen(e->UserName) + std::strlen(e->PlayTimeText) +
                      std::strlen(e->MachineName) + std::strlen(e->ScoreGrade) +
                      std::strlen(e->TimeGrade);
      previous = e;
      CubServerReplayEntry* next = e->Next;
      delete e;
      e = next;
    }
  }
}

// The update information, and the dialogs it leads to.
void UpdateNews(CubSystemManager_CL&, const std::uint8_t* data, std::size_t size) {
  QuietClient client;
  client.ReadLatestInfo(Text(data, size));
  client.ShowLatestVersion();
  client.ShowInformation();
}

// A downloaded file: only a whole replay enters the cache, and what entered
// is then played as the browser plays it.
void ReplayDownload(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size) {
  WriteInput("replay_download.tmp", data, size);
  Guarded([&root] {
    QuietClient client;
    if (client.StoreDownload("./replay_download.tmp", 7)) root.Replay.LoadReplayFile(7);
  });
  root.Replay.FreeBlocks();
}

// The account file. An account read is written back as the start-up writes
// it, and must read back the same: it is the player's only credential.
void AccountFile(CubSystemManager_CL&, const std::uint8_t* data, std::size_t size) {
  WriteInput("user_signature.dat", data, size);
  Guarded([] {
    QuietClient client;
    if (!client.ReadUserSignature()) return;
    if (!client.WriteUserSignature()) std::abort();
    QuietClient again;
    if (!again.ReadUserSignature() || again.UserName != client.UserName ||
        again.UserId != client.UserId)
      std::abort();
  });
}

// online.cfg: the addresses, the token phrase and the CA file.
void OnlineSettings(CubSystemManager_CL&, const std::uint8_t* data, std::size_t size) {
  WriteInput("online.cfg", data, size);
  Guarded([] {
    QuietClient client;
    client.ReadOnlineSettings();
    client.Transport.SetCaFile(client.CaFile);
    client.MakeUserToken("key1");
  });
}

void Picture(CubSystemManager_CL&, const std::uint8_t* data, std::size_t size) {
  kit::detail::DecodeImageMemory(data, size);
}

void Sound(CubSystemManager_CL&, const std::uint8_t* data, std::size_t size) {
  kit::detail::DecodeSoundFrames(data, size);
}

// The pictures and sounds share a decoder entry, chosen by the first bytes as
// the kit chooses; each format keeps its own corpus so the fuzzer starts from
// well-formed files of that format.
constexpr FuzzTarget kTargets[] = {
    {"scene_script", SceneScript}, {"object_script", ObjectScript},
    {"motion_script", MotionScript}, {"config_file", ConfigFile},
    {"save_file", SaveFile},       {"emblem_file", EmblemFile},
    {"score_file", ScoreFile},     {"unlock_file", UnlockFile},
    {"replay_file", ReplayFile},   {"bmp_picture", Picture},
    {"png_picture", Picture},      {"jpeg_picture", Picture},
    {"wav_sound", Sound},          {"ogg_sound", Sound},
    {"keyed_reply", KeyedReply},   {"my_replays_reply", MyReplaysReply},
    {"index_reply", IndexReply},   {"update_news", UpdateNews},
    {"replay_download", ReplayDownload}, {"account_file", AccountFile},
    {"online_settings", OnlineSettings},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets() { return kTargets; }

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  const auto it = std::find_if(std::begin(kTargets), std::end(kTargets),
                               [name](const FuzzTarget& t) { return name == t.name; });
  return it == std::end(kTargets) ? nullptr : &*it;
}

void PrepareFuzzRoot(CubSystemManager_CL& root) {
  // The director starts scene 0, and the object and motion loaders come
  // back to it: an empty scene.
  fs::create_directories("senario");
  std::ofstream("senario/Senario00000.sen", std::ios::app);
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  root.Reset();
  // The replay readers show their refusals in the online panel: answered at
  // once here, as a wait for a key would hang every broken input.
  root.InetControl = std::make_unique<QuietClient>();
  root.Director.Score.Init(&root);
  root.Director.Special.Init(&root);
  Tidy();
}
