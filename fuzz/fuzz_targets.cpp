// The loaders of outside input, fed raw bytes.
#include "fuzz/fuzz_targets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "Control/cub_replay.h"
#include "Control/cub_replay_summary.h"
#include "Control/cub_scenario_command.h"
#include "Control/cub_system_manager.h"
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
  const std::string path = std::string("replay/") + kName;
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
  root.Director.Score.Init(&root);
  root.Director.Special.Init(&root);
  Tidy();
}
