// Client of the online replay service: account, server key, update
// information, requests and their dialogs. The operations are virtual so
// that tests can stand in a service.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Control/Online/cub_http_client.h"
#include "Control/Replay/cub_replay_summary.h"

class CubSystemManager_CL;
struct CubKeyBuffer;
struct CubLocalReplayEntry;
struct CubServerReplayEntry;

class CubVLSimInetControl_CL {
 public:
  CubVLSimInetControl_CL() = default;
  virtual ~CubVLSimInetControl_CL();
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

  // ---- Replay requests and their replies; dialogs and the panel ----
  // The steps after the transport, each taking the reply as it came.
  // `ServerKey` := line 2 when line 1 is "OK" and line 2 is not empty; else
  // false with the reason (line 2 when line 1 was not "OK").
  bool AcceptKeyedReply(const std::string& reply, std::string* reason);
  bool ReadTagReply(const std::string& reply);
  bool ReadMyReplaysReply(const std::string& reply, CubLocalReplayEntry* first);
  CubServerReplayEntry* ReadIndexReply(const std::string& reply, std::int32_t view_range,
                                       std::int32_t* total, std::int32_t* row_count,
                                       std::int32_t* page_number);
  // Moves a received download into the cache when it is a whole replay; else
  // the broken-file dialog. The received file is removed either way.
  bool StoreDownload(const std::string& received_path, std::int32_t replay_id);
  static std::vector<std::string> ReplyLines(const std::string& reply);
  static std::string SplitAtComma(std::string* field, std::string* rest);
  static std::int32_t DecimalValue(const std::string& text);
  // The same number before it is held to 32 bits: larger ones read as
  // 2147483648 and smaller as -2147483648, so a caller can refuse them.
  static std::int64_t WideDecimalValue(const std::string& text);
  static std::string PlayTimeText(std::int32_t frames);
  static std::string RecordedAt(const std::string& file_name);

  // The panel and the modal dialogs on it.
  void LoadPanelResources(CubSystemManager_CL* root);
  virtual void DrawPanel(const char* const* lines, std::int32_t count, const char* footer);
  virtual void ShowOkDialog(const char* const* lines, std::int32_t count);
  virtual bool ShowOkCancelDialog(const char* const* lines, std::int32_t count);
  // Each poll services the window's events; a closed window answers Cancel.
  virtual std::int32_t WaitOkKey();
  virtual std::int32_t WaitOkCancelKey();
  virtual std::int32_t WaitKeysReleased();
  void ReadKeyBuffer(CubKeyBuffer* keys);

  // The user token of a server key; the phrase comes from the settings.
  std::string MakeUserToken(const std::string& key);

  CubHttpClient_CL Transport;
  std::string BaseUrl;
  std::string ServerKey;
  std::string TokenPhrase;
  std::int32_t BackgroundGraph = -1;
  std::int32_t FrameGraph = -1;
  std::int32_t Font = -1;
  // What the screen shows while the game waits: "panel", "ok", "okcancel",
  // "text", or empty when nothing modal is up.
  std::string ModalKind;
  std::vector<std::string> ModalLines;
  // ---- end of the replay requests, dialogs and panel ----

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
  virtual bool RegisterUser();
  virtual bool BackupConfig();
  // `./online.cfg`: the service's addresses, the token phrase, the CA file.
  void ReadOnlineSettings();
  // The update information as fetched: "url:", "ver:" and "mes:" lines.
  void ReadLatestInfo(const std::string& text);
  // Cuts a code page 932 text at most `limit` bytes in, never inside a
  // double-byte character.
  static std::size_t CharBoundary(const std::string& text, std::size_t limit);

  std::string InfoUrl;
  std::string OfficialPage;
  std::string CaFile;
  bool SignedIn = false;
  // The last failure the service reported, for the state summary.
  std::uint32_t LastErrorKind = 0;
  std::string LastErrorText;

  // The registration's name box (the kit's text input; tests type here).
  virtual std::int32_t InputUserName(char* buffer, std::int32_t max_bytes);
};
