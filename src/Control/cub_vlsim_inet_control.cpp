/*
 * Gives the replay operations answers that involve no service: each request reports failure or an
 * empty result at once. They are virtual, so a derived class can do the real exchange behind the
 * same calls. Only the version comparison works on stored state.
 */
#include "Control/cub_vlsim_inet_control.h"

#include "Control/cub_local_replay_entry.h"
#include "Control/cub_server_replay_entry.h"

std::string CubVLSimInetControl_CL::PromptText(const char* const*, std::int32_t) { return {}; }

// A LatestVersion of 0 means none is known, so nothing is newer. The comparison is unsigned:
// version -1 becomes 4294967295, which no latest version exceeds.
bool CubVLSimInetControl_CL::IsNewerVersionThan(std::int32_t version) const {
  return LatestVersion != 0 &&
         static_cast<std::uint32_t>(version) < static_cast<std::uint32_t>(LatestVersion);
}

bool CubVLSimInetControl_CL::GetMyReplays(CubLocalReplayEntry*) { return false; }

bool CubVLSimInetControl_CL::UploadReplay(const std::string&, const CubReplaySummary&) {
  return false;
}

bool CubVLSimInetControl_CL::DeleteReplayByFile(const std::string&) { return false; }

bool CubVLSimInetControl_CL::DeleteReplayById(std::int32_t) { return false; }

CubServerReplayEntry* CubVLSimInetControl_CL::GetReplayIndex(const std::string&, std::uint8_t,
                                                              const std::string&, std::int32_t,
                                                              std::int32_t, std::int32_t* total,
                                                              std::int32_t* row_count,
                                                              std::int32_t* page_number) {
  // Counts the caller asked for are zeroed to match the null chain.
  if (total) *total = 0;
  if (row_count) *row_count = 0;
  if (page_number) *page_number = 0;
  return nullptr;
}

bool CubVLSimInetControl_CL::UpdateReplayTags(std::int32_t, const std::string&) { return false; }

bool CubVLSimInetControl_CL::DownloadReplay(std::int32_t) { return false; }

bool CubVLSimInetControl_CL::CompleteDownload(std::int32_t) { return false; }

void CubVLSimInetControl_CL::ShowOkDialog(const char* const*, std::int32_t) {}
