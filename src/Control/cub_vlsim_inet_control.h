// Client of the online replay service: account, server key, update
// information, requests and their dialogs. The operations are virtual so
// that tests can stand in a service.
#pragma once

#include <cstdint>
#include <string>

#include "Control/cub_http_client.h"
#include "Control/cub_replay_summary.h"

class CubSystemManager_CL;
struct CubLocalReplayEntry;
struct CubServerReplayEntry;

class CubVLSimInetControl_CL {
 public:
  CubVLSimInetControl_CL() = default;
  virtual ~CubVLSimInetControl_CL() = default;
  CubVLSimInetControl_CL(const CubVLSimInetControl_CL&) = delete;
  CubVLSimInetControl_CL& operator=(const CubVLSimInetControl_CL&) = delete;

  // Update check and account.
  virtual void StartUp(CubSystemManager_CL* root);
  virtual void CheckLatestInfo();
  virtual void ShowLatestVersion();
  virtual void ShowInformation();
  virtual bool Authenticate();
  // Modal text input below the lines; the typed text, or empty when cancelled.
  virtual std::string PromptText(const char* const* lines, std::int32_t count);
  static std::string CleanTagText(const std::string& text);

  bool IsStartupPending() const { return StartupPending != 0; }
  bool HasLatestVersion() const { return LatestVersion != 0; }
  bool IsNewerVersionThan(std::int32_t version) const;

  // Replay requests.
  virtual bool GetMyReplays(CubLocalReplayEntry* first);
  virtual bool UploadReplay(const std::string& file_name, const CubReplaySummary& summary);
  virtual bool DeleteReplayByFile(const std::string& file_name);
  virtual bool DeleteReplayById(std::int32_t replay_id);
  // The first row of a new chain, which the caller owns, or null.
  virtual CubServerReplayEntry* GetReplayIndex(const std::string& sort_target,
                                               std::uint8_t ascending,
                                               const std::string& filter, std::int32_t offset,
                                               std::int32_t view_range, std::int32_t* total,
                                               std::int32_t* row_count,
                                               std::int32_t* page_number);
  virtual bool UpdateReplayTags(std::int32_t replay_id, const std::string& tags);
  virtual bool DownloadReplay(std::int32_t replay_id);
  virtual bool CompleteDownload(std::int32_t replay_id);

  // Dialogs.
  virtual void ShowOkDialog(const char* const* lines, std::int32_t count);

  CubSystemManager_CL* Root = nullptr;
  std::uint8_t StartupPending = 1;
  std::string UserName;
  std::int32_t UserId = -1;
  std::int32_t LatestVersion = 0;
  std::int32_t LastSeenVersion = 0;
  std::string Message;
  std::string LastSeenMessage;

  // ---- Update check and account ----
  // The account file: four lines (name, id, version, message), CR LF ends.
  bool ReadUserSignature();
  bool WriteUserSignature();
  std::string MakeUserToken(const std::string& key);
  virtual bool RegisterUser();
  virtual bool BackupConfig();
  // `./online.cfg`: the service's addresses, the token phrase, the CA file.
  void ReadOnlineSettings();
  // Cuts a code page 932 text at most `limit` bytes in, never inside a
  // double-byte character.
  static std::size_t CharBoundary(const std::string& text, std::size_t limit);

  CubHttpClient_CL Transport;
  std::string BaseUrl;
  std::string ServerKey;
  std::int32_t BackgroundGraph = -1;
  std::int32_t FrameGraph = -1;
  std::int32_t Font = -1;
  std::string InfoUrl;
  std::string OfficialPage;
  std::string TokenPhrase;
  std::string CaFile;
  bool SignedIn = false;
  // The last failure the service reported, for the state summary.
  std::uint32_t LastErrorKind = 0;
  std::string LastErrorText;

  // Panel and key waits the registration uses (bodies come with the dialogs).
  virtual void DrawPanel(const char* const* lines, std::int32_t count, const char* footer);
  virtual std::int32_t WaitOkKey();
  virtual std::int32_t WaitOkCancelKey();
  virtual std::int32_t WaitKeysReleased();
  // The registration's name box (the kit's text input; tests type here).
  virtual std::int32_t InputUserName(char* buffer, std::int32_t max_bytes);
};
