// The private missions scene (state 90): lists the mission files of
// ./emission and makes a new private-mission record on the fire key.
// It writes no file and reads no mission file's content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Control/Scene/cub_private_mission_record.h"
#include "gui/gui_container.h"

class CubSystemManager_CL;
class GuiContainerList_CL;

class CubMissionEditor_CL {
 public:
  static constexpr int kPages = 3;
  // Shorter file names are not listed.
  static constexpr std::size_t kMinListedName = 35;

  CubMissionEditor_CL() = default;
  virtual ~CubMissionEditor_CL();
  CubMissionEditor_CL(const CubMissionEditor_CL&) = delete;
  CubMissionEditor_CL& operator=(const CubMissionEditor_CL&) = delete;

  void Init(CubSystemManager_CL* root);
  void BuildPage(int n);
  void ListMissionFiles();
  void Update() { ++FrameCounter; }
  void Draw();
  void OnKeysPressed(std::uint32_t) {}
  void OnKeysHeld(std::uint32_t) {}
  void OnKeysReleased(std::uint32_t bits);
  void NewMission();
  void OpenSelectedMission();

  GuiContainer_CL* PageRoot(int n) const { return Pages[n].get(); }

  CubSystemManager_CL* Root = nullptr;
  std::int32_t FrameCounter = 0;
  std::uint8_t Page = 0;
  std::uint8_t Mode = 0;  // 0 idle, 1 a listed mission opened, 2 a new mission made
  int PageFont = -1;
  std::int32_t Selection = 0;  // 0 the new-mission entry, n the n-th listed file
  std::vector<std::string> ListedFiles;  // names as bytes, never formats or parts of paths
  std::unique_ptr<GuiContainer_CL> Pages[kPages];
  std::unique_ptr<CubPrivateMissionRecord> Record;
};
