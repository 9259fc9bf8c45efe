// Replay recording and playback, the replay files, the playback cameras and
// the replay browser of scene 12.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Control/cub_mission_result.h"
#include "Control/Replay/cub_replay_block.h"
#include "Control/Replay/cub_replay_summary.h"
#include "Object/cub_types.h"

class CubObjBase_CL;
class CubSystemManager_CL;
class CubVLSimInetControl_CL;
struct CubLocalReplayEntry;
struct CubServerReplayEntry;

class CubReplay_CL {
 public:
  static constexpr std::uint32_t kFileVersion = 105;
  static constexpr std::uint32_t kOldestVersion = 104;
  static constexpr std::size_t kHeaderBytes = 23;
  static constexpr std::size_t kBlockBytes = 6616;
  static constexpr std::size_t kTrailerBytes = 40;
  static constexpr std::size_t kMinListedName = 35;
  // The longest replay uploaded or downloaded: far beyond any mission's length.
  static constexpr std::uint64_t kMostSharedBytes = 64ull << 20;
  // The numbers of the missions and survival stages, the only ones recorded.
  static constexpr std::uint8_t kFirstMission = 1;
  static constexpr std::uint8_t kLastMission = 14;
  static constexpr int kDestroyLead = 29;  // frames an event is noted before it happens
  static constexpr std::uint32_t kStartCountdown = 7;
  static constexpr std::int32_t kOrbitStart = 5000;

  CubReplay_CL() = default;
  virtual ~CubReplay_CL();
  CubReplay_CL(const CubReplay_CL&) = delete;
  CubReplay_CL& operator=(const CubReplay_CL&) = delete;

  void Init(CubSystemManager_CL* root);
  void RecordOrPlayFrame(std::uint32_t& mask, std::int32_t& move_x, std::int32_t& move_y,
                         std::int32_t& turn_x, std::int32_t& turn_y, std::int32_t& turret_x,
                         std::int32_t& turret_y, std::uint8_t& move_style,
                         std::uint8_t& turret_style, std::uint8_t& move_source,
                         std::uint8_t& turn_source, std::uint8_t& turret_source);
  void StartRecording();
  void StartPlayback();
  void StopReplay();
  void RecordDestroyEvent(std::int32_t object_id, std::int32_t attacker_id);
  void ListLocalReplays();
  void SelectNext();
  void SelectPrevious();
  void InvalidateServerList() { ServerListStale = 1; }
  void Update();
  void DrawList();
  void DrawPlaybackOverlay();
  void OnKeysPressed(std::uint32_t word);
  void OnKeysHeld(std::uint32_t word);
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t dx, std::int32_t dy, std::uint8_t flags);

  // The user's own input while a replay plays back.
  void OnPlaybackKeysReleased(std::uint32_t word);
  void OnPlaybackKeysHeld(std::uint32_t word);
  void OnPlaybackAnalog(std::int32_t x, std::int32_t y, std::uint8_t flags);
  void UpdatePlaybackCamera();
  void GetPassAnchor(CubPose* at, std::int32_t* phase) const;
  void GetRouteAnchor(CubPose* at, std::int32_t* phase) const;

  // Blocks and files.
  void NewRecording();
  void FreeBlocks();
  bool WriteReplayFile(const CubMissionResult& result);
  bool AppendResultTrailer(const std::string& name, const CubMissionResult& result);
  bool LoadReplayFile(std::int32_t cache_id);
  bool ReadReplayHeader(const std::string& name, CubReplaySummary* summary);
  // The one check of a replay that is shared: the own-uploads page takes a
  // file for upload, and a download enters the cache, only when it is whole:
  // its version, a mission the game records, every counted block in the file
  // with at most 150 frames, and after them nothing or exactly the trailer.
  // Fills the summary from the header and the trailer; `fault_line` is the
  // line of a read that found the end of the file (0 when none did).
  enum class FileCheck { Whole, OtherVersion, Broken };
  static FileCheck CheckSharedFile(std::FILE* file, std::uint64_t size, CubReplaySummary* summary,
                                   int* fault_line);
  // The whole file as WriteReplayFile writes it; without a result, the old format.
  std::vector<std::uint8_t> SerializeReplay(const CubMissionResult* result) const;
  // "YYYYMMDD_hhmmss_Mmm_k_SSSSSSpts.dat" for the given local time and header.
  static std::string ReplayFileName(int year, int month, int day, int hour, int minute,
                                    int second, int mission, int machine_kind,
                                    std::int32_t score);

  // The local entry at an index of the list, or null past its end.
  CubLocalReplayEntry* LocalEntryAt(std::uint32_t index) const;
  bool HasCurrentEntry() const { return LocalEntryAt(LocalCursor) != nullptr; }
  std::int32_t GetListMode() const { return ListMode; }
  bool HasServerSelection() const { return SelectedEntry != nullptr && SelectedIndex != 0; }
  bool PlayServerReplay();
  bool OpenServerMenu();
  void ClearServerList();
  void FreeLocalList();
  void DrawLocalList();
  void DrawUploadList();
  void DrawServerPage();
  void DrawSubmenu();
  // The row texts of the local list (mode 0) and of the own uploads (mode 1).
  static std::string LocalRowText(const std::string& name);
  static std::string UploadRowText(const std::string& name, bool uploaded);
  // "1st page ( 1 - 100 records )" and the like.
  static std::string PageHeaderText(std::uint32_t page, std::uint32_t first, std::uint32_t last);
  // Whether a submenu item can be chosen now.
  bool SubmenuItemEnabled(int item) const;
  const char* ModeName() const;
  std::uint32_t PlayedFrames() const { return FramesSeen; }

  CubSystemManager_CL* Root = nullptr;

  // The block chain: Blocks[0] is the first block; CurrentBlock indexes the
  // block being recorded into or played from (Blocks.size() when none is left).
  std::vector<std::unique_ptr<CubReplayBlock>> Blocks;
  std::size_t CurrentBlock = 0;
  std::uint32_t PlaybackIndex = 0;
  std::uint32_t StartTime = 0;  // low 32 bits of the seconds since 1970: the mission's seed
  std::uint8_t HeaderMission = 0;
  std::uint8_t HeaderMachineKind = 0;
  std::uint8_t HeaderColour = 0;

  std::uint8_t PlaybackFlag = 0;
  std::uint8_t TakenOver = 0;
  // The replay playing came from the online service, not the replay folder.
  std::uint8_t ServerPlayback = 0;
  std::uint8_t RecordingFlag = 0;
  std::uint8_t CheckMismatch = 0;
  std::uint8_t RecordedPitchReverse = 0;
  std::uint8_t RememberedPitchReverse = 0;  // the user's own, kept while a playback runs
  std::uint32_t PreviousLiveInput = 0;
  std::uint32_t FramesSeen = 0;  // frames recorded or played since the start

  // Playback camera.
  std::uint8_t FreeCameraSpeedSetting = 30;
  std::int32_t FrameWheelValue = 0;
  std::int32_t OrbitDistance = kOrbitStart;
  std::int32_t OrbitPitch = 0, OrbitYaw = 0, OrbitRoll = 0;
  std::int32_t CameraVelocity[3] = {};
  std::int32_t CameraPoint[3] = {};
  std::int32_t FreeCameraSpeed = 300;
  std::uint8_t HelpPanel = 1;
  // The missile camera: a missile launched by the unit the camera follows
  // (CameraTarget, 0 = the player's machine) becomes the event shown.
  std::uint8_t MissileCamera = 1;
  std::uint8_t SwingCounter = 0;
  std::int32_t CameraTarget = 0;
  std::int32_t EventObject = 0;
  std::int32_t EventSecondObject = 0;
  std::uint8_t CameraMode = 0;
  std::uint8_t PreviousCameraMode = 255;
  std::uint8_t ParkedCameraMode = 0;
  std::uint8_t CameraClamped = 0;
  std::int32_t BannerCountdown = 0;

  // From the header of the replay being written or played: the mission's
  // points and the sortie count of its machine kind when it was recorded.
  std::uint32_t HeaderScore = 0;
  std::uint32_t HeaderCounter = 0;
  std::uint8_t NeedsTrailer = 0;  // the loaded replay is of the old format, without a trailer
  std::uint64_t ReadEnd = 0;      // where the reader of the loaded replay stopped: after its blocks
  std::string FileName;           // name of the loaded local replay, without directory
  std::string LastWritten;        // name of the last replay file written

  // Scene 12: the replay browser.
  std::uint32_t StartCountdown = 0;  // 7 when a playback is asked for; input waits meanwhile
  int LocalListGraph = -1;
  int UploadsGraph = -1;
  int ServerGraph = -1;
  int FastForwardGraph[2] = {-1, -1};
  std::uint8_t RepeatDelay = 0;
  std::uint8_t ListMode = 0;  // 0 local files, 1 own uploads, 2 server list
  std::uint8_t SubmenuOpen = 0;
  std::uint8_t SubmenuCursor = 0;
  std::uint8_t SubmenuTop = 0;
  CubLocalReplayEntry* LocalList = nullptr;
  std::int32_t MouseSumX = 0;
  std::int32_t MouseSumY = 0;
  int Font28 = -1;
  int Font20 = -1;
  int Font15 = -1;
  int Font12 = -1;
  std::string SortText;
  std::string FilterText;
  std::string TagText;
  std::uint8_t SortAscending = 0;
  std::uint8_t ServerListStale = 1;
  std::uint32_t PageOffset = 0;
  std::uint32_t PageCount = 0;
  std::uint32_t TotalCount = 0;
  std::uint32_t PageNumber = 0;
  std::uint32_t FirstVisibleIndex = 0;
  std::uint32_t SelectedIndex = 0;
  std::uint32_t SortMask = 0;
  std::uint32_t FilterMask = 0;
  CubServerReplayEntry* FirstVisibleEntry = nullptr;
  CubServerReplayEntry* SelectedEntry = nullptr;
  CubServerReplayEntry* FirstEntry = nullptr;
  CubServerReplayEntry* LastEntry = nullptr;
  std::uint32_t LocalTop = 0;
  std::uint32_t LocalCursor = 0;
  std::uint32_t LocalCount = 0;
  std::uint8_t DeleteConfirm = 0;
  std::uint8_t ContinuousPlayback = 0;
  std::uint8_t ModeChanged = 0;
  std::uint8_t UploadWanted = 0;
  std::int32_t FilterUserId = 0;  // the uploader "By this user" shows

 private:
  void GetAnchor(std::int32_t threshold, std::int32_t behind, CubPose* at,
                 std::int32_t* phase) const;
  void PlaceEventView(CubObjBase_CL* event, CubObjBase_CL* second);
  void UpdateFollowCamera(CubObjBase_CL* player);
  void UpdateNearTargetCamera(CubObjBase_CL* subject);
  void KeepCursorShown();
  void DeleteLocalEntry();
  void SubmenuSelectNext();
  void SubmenuSelectPrevious();
  void ServerSelectNext();
  void ServerSelectPrevious();
  void ScrollServerList();
  void LoadServerPage(std::uint32_t view_range);
  void LoadFirstPage();
  void LoadNextPage();
  void LoadPreviousPage();
  void RebuildQueryAndLoad();
  void CarryOutSubmenuItem();
  void SwitchFilter(std::uint32_t value);
  void DeleteServerEntry();
  void ModeChangeWork();
  void DrawFadeVeil();
  void LoadBrowserResources();
  CubVLSimInetControl_CL& Service() const;
  bool RefuseFile(int line);
  // A listed file that cannot be opened: gone, or there but unreadable.
  bool RefuseUnopened(bool missing, int line, bool relist);
  // Whether the game has a mission for a header's mission and machine kind.
  static bool Playable(std::uint8_t mission, std::uint8_t kind);
  void DrawPlayerBanner();
  bool Refuse(const char* const* lines, std::int32_t count);
  void ReleaseResources();
};
