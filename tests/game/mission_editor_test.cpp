// The private missions page: which files of ./emission it lists, the page it
// builds, and the one record the fire key makes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Control/Scene/cub_mission_editor.h"
#include "Control/cub_input_bits.h"
#include "gui/gui_container_list.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;

// Drives the private missions page through its real editor object, over files placed in a folder
// of the fixture's directory. A test first prepares the folder, then calls Enter, which
// initialises the editor and reads the listing, and then sends key releases or draws. The editor
// belongs to the shared root, so its mode and page carry over when a test enters twice. Results
// are read from the editor's fields and, for drawing, from the recorded call log.
class MissionEditorTest : public GameFixture {
 protected:
  CubMissionEditor_CL& editor() { return root().Director.MissionEditor; }
  void Enter() {
    editor().Init(&root());
    editor().ListMissionFiles();
  }
  std::string Folder() { return dir() + "/emission"; }
  // The folder must exist first: the stream creates no directories and its failure would go
  // unnoticed here.
  void Touch(const std::string& name) { std::ofstream(Folder() + "/" + name) << "x"; }
  // The length counts the four-character extension, so 35 gives 31 letters plus ".dat". Below 4
  // the unsigned subtraction would wrap.
  static std::string NameOf(std::size_t length, const char* ext = ".dat") {
    return std::string(length - 4, 'm') + ext;
  }
};

TEST_F(MissionEditorTest, OnlyRegularFilesWithLongNamesEndingInDatAreListed) {
  fs::create_directories(Folder());
  Touch(NameOf(34));
  // Replacing the first letter keeps the length and makes the name distinct. At 35 characters it
  // is listed, while the 34 above is not.
  Touch(NameOf(35, ".dat").replace(0, 1, "b"));
  Touch(NameOf(40, ".DAT").replace(0, 1, "c"));
  Touch(NameOf(40, ".txt"));
  // This name and the next two are 36 long and end in .dat, so only their file type can keep them
  // out.
  fs::create_directories(Folder() + "/" + NameOf(36).replace(0, 1, "d"));                 // a folder
  ASSERT_EQ(mkfifo((Folder() + "/" + NameOf(36).replace(0, 1, "e")).c_str(), 0600), 0);  // would block a reader
  fs::create_symlink("/etc/hostname", Folder() + "/" + NameOf(36).replace(0, 1, "f"));   // leads outside
  Enter();
  const std::vector<std::string> want = {NameOf(35).replace(0, 1, "b"), NameOf(40, ".DAT").replace(0, 1, "c")};
  EXPECT_EQ(editor().ListedFiles, want);
  EXPECT_EQ(editor().Selection, 0);
}

TEST_F(MissionEditorTest, AMissingFolderGivesAnEmptyList) {
  // Taken before Enter, so entries already recorded do not affect the comparison.
  const std::size_t missing = kit::test::MissingFiles().size();
  Enter();
  EXPECT_TRUE(editor().ListedFiles.empty());
  EXPECT_EQ(kit::test::MissingFiles().size(), missing);  // an absent folder is no missing file
}

TEST_F(MissionEditorTest, TheFirstFireReleaseMakesOneNewMissionForTheRun) {
  Enter();
  editor().OnKeysReleased(CubInputBits::Decide);
  EXPECT_EQ(editor().Mode, 0);
  EXPECT_EQ(editor().Record, nullptr);
  // With no files listed, selection 0 is the create entry, which sets mode 2.
  editor().OnKeysReleased(CubInputBits::FireWeapon);
  EXPECT_EQ(editor().Mode, 2);
  ASSERT_NE(editor().Record, nullptr);
  const CubPrivateMissionRecord& r = *editor().Record;
  EXPECT_EQ(r.Value1, 1);
  for (std::uint8_t b : r.Bytes) EXPECT_EQ(b, 1);
  EXPECT_EQ(r.Byte5, 3);
  EXPECT_EQ(r.Byte6, 0);
  EXPECT_EQ(r.Value2, 4530);
  for (char c : r.Name) EXPECT_EQ(c, 0);
  // Kept only to compare addresses: a second release must not replace the record.
  const CubPrivateMissionRecord* first = editor().Record.get();
  editor().OnKeysReleased(CubInputBits::FireWeapon);
  EXPECT_EQ(editor().Record.get(), first);
  // Leaving and coming back frees the record; the mode stays, so no key answers.
  Enter();
  EXPECT_EQ(editor().Mode, 2);
  EXPECT_EQ(editor().Record, nullptr);
  editor().OnKeysReleased(CubInputBits::FireWeapon);
  EXPECT_EQ(editor().Record, nullptr);
}

TEST_F(MissionEditorTest, OpeningASelectionPastTheListMakesNoRecord) {
  Enter();
  editor().Selection = 3;  // nothing listed
  editor().OnKeysReleased(CubInputBits::FireWeapon);
  // The mode still changes, to 1 rather than the create entry's 2.
  EXPECT_EQ(editor().Mode, 1);
  EXPECT_EQ(editor().Record, nullptr);
}

TEST_F(MissionEditorTest, ReEnteringKeepsOnePageAndItsEntryShows) {
  Enter();
  Enter();
  GuiContainer_CL* page = editor().PageRoot(0);
  ASSERT_NE(page, nullptr);
  // A second Init that added another page would show up here.
  EXPECT_EQ(editor().PageRoot(1), nullptr);
  ASSERT_EQ(page->ChildCount(), 2u);  // the title and the list
  auto* list = dynamic_cast<GuiContainerList_CL*>(page->Child(1));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Y, 43);
  EXPECT_EQ(list->Height, 432);
  EXPECT_EQ(list->WidgetCount(), 1u);
  kit::test::EnableCallLog(true);
  kit::test::ClearCallLog();
  editor().Draw();
  std::vector<std::string> texts;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "DrawStringToHandle") texts.push_back(e.args);
  // Switched off before the next ASSERT, which leaves the test at once on failure.
  kit::test::EnableCallLog(false);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("PRIVATE MISSIONS " + std::to_string(GetColor(255, 255, 255))), std::string::npos);
  EXPECT_NE(texts[1].find("CREATE NEW MISSION " + std::to_string(GetColor(255, 170, 0))), std::string::npos);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
