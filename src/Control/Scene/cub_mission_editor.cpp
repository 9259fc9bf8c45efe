/*
 * Runs the private missions scene: it builds the page, collects the mission file names and turns a
 * release of the fire key into a mission record. Init makes the font first, since the page texts
 * are given its handle, and then builds the current page. ListMissionFiles fills the names that
 * Selection counts into from 1, with 0 kept for the new-mission entry. The key handler acts on
 * Selection and leaves its choice in Mode.
 */
#include "Control/Scene/cub_mission_editor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "Control/cub_input_bits.h"
#include "gui/gui_container_list.h"
#include "gui/gui_text.h"
#include "kit/kit.h"

namespace {

bool EndsInDat(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 would give where char is signed.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".dat";
}

}  // namespace

CubMissionEditor_CL::~CubMissionEditor_CL() {
  if (PageFont != -1) DeleteFontToHandle(PageFont);
}

void CubMissionEditor_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  FrameCounter = 0;
  Page = 0;
  ListedFiles.clear();
  Record.reset();
  if (PageFont != -1) DeleteFontToHandle(PageFont);
  PageFont = CreateFontToHandle(nullptr, 28, 3, DX_FONTTYPE_NORMAL, -1, -1, 0, -1);
  // BuildPage returns at once for a page that exists, so the old pages must go first or they would
  // keep the deleted font's handle.
  for (auto& page : Pages) page.reset();
  BuildPage(Page);
}

void CubMissionEditor_CL::BuildPage(int n) {
  if (n < 0 || n >= kPages || Pages[n]) return;
  auto page = std::make_unique<GuiContainer_CL>();
  page->Clear();
  page->Width = 640;
  page->Height = 480;
  page->X = 0;
  page->Y = 0;
  // The raw pointer is taken before the move, which leaves the local unique_ptr empty.
  GuiContainer_CL* root = page.get();
  Pages[n] = std::move(page);
  // Pages 1 and 2 stay empty containers of screen size.
  if (n != 0) return;

  auto* title = new GuiText_CL();
  title->Clear();
  title->SetFont(PageFont);
  title->SetText("PRIVATE MISSIONS");
  title->Color = GetColor(255, 255, 255);
  title->Width = 630;
  title->Height = 28;
  title->X = 5;
  title->Y = 5;
  root->AddChild(title);

  auto* list = new GuiContainerList_CL();
  list->Clear();
  list->Width = 630;
  list->X = 5;
  list->Y = title->Y + title->Height + 10;
  // With the title at 5 and 28 high, the list starts at 43 and is 432 high, so it ends at 475,
  // five pixels above the bottom of the page.
  list->Height = 465 - title->Y - title->Height;
  root->AddChild(list);

  auto* entry = new GuiContainer_CL();
  entry->Clear();
  // The entry takes its text's height, or its clipping would hide the text.
  entry->Height = 28;
  list->AddWidgetItem(nullptr, entry);

  auto* text = new GuiText_CL();
  text->Clear();
  text->SetFont(PageFont);
  text->SetText("CREATE NEW MISSION");
  text->Color = GetColor(255, 170, 0);
  text->Width = list->Width;
  text->Height = 28;
  text->X = 0;
  text->Y = 0;
  entry->AddChild(text);

  list->Layout();
}

// Private missions are outside input: only regular files directly in the
// folder are listed, by name alone; nothing is opened and no link is followed.
void CubMissionEditor_CL::ListMissionFiles() {
  ListedFiles.clear();
  Selection = 0;
  const std::optional<std::string> dir = kit::ResolveWritePath("./emission");
  if (!dir) return;
  std::error_code ec;
  std::filesystem::directory_iterator it(*dir, ec);
  if (ec) return;
  for (const std::filesystem::directory_entry& entry : it) {
    std::error_code type_ec;
    // The regular-file test follows a link to its target, so the link test is what drops a link to
    // a regular file.
    if (!entry.is_regular_file(type_ec) || entry.is_symlink(type_ec)) continue;
    std::string name = entry.path().filename().string();
    if (!EndsInDat(name) || name.size() < kMinListedName) continue;
    ListedFiles.push_back(std::move(name));
  }
  // The folder's own order differs between file systems.
  std::sort(ListedFiles.begin(), ListedFiles.end());
}

void CubMissionEditor_CL::Draw() {
  if (Page < kPages && Pages[Page]) Pages[Page]->Draw();
}

void CubMissionEditor_CL::OnKeysReleased(std::uint32_t bits) {
  // Once Mode has left 0 further releases are ignored, so one choice makes one record.
  if (Page != 0 || Mode != 0 || !(bits & CubInputBits::FireWeapon)) return;
  if (Selection == 0) {
    Mode = 2;
    NewMission();
  } else {
    Mode = 1;
    OpenSelectedMission();
  }
}

void CubMissionEditor_CL::NewMission() {
  // A former record is freed here, and the fields not set below start at zero.
  Record = std::make_unique<CubPrivateMissionRecord>();
  Record->Value1 = 1;
  for (std::uint8_t& b : Record->Bytes) b = 1;
  Record->Byte5 = 3;
  Record->Byte6 = 0;
  Record->Value2 = 4530;
}

void CubMissionEditor_CL::OpenSelectedMission() {
  if (Page != 0) return;
  // Past the end of the list there is nothing to open: no record, no ending.
  if (Selection < 1 || static_cast<std::size_t>(Selection) > ListedFiles.size()) return;
  Record = std::make_unique<CubPrivateMissionRecord>();
}
