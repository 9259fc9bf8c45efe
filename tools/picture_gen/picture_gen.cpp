// picture_gen: paints every picture the game loads into the game folder.
//
//   picture_gen OUT_DIR [--only TEXT] [--list]
//
// The files come from two lists: every file a texture recipe can choose
// (CubForEachTextureFile, with the size its recipe cuts), and the pictures of
// the scenes, HUDs and menus (ScenePictures). Painting is deterministic: each
// picture's randomness is seeded by its name.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Control/Textures/cub_texture_recipes.h"
#include "tools/picture_gen/codecs.h"
#include "tools/picture_gen/painters.h"
#include "tools/picture_gen/text.h"

namespace fs = std::filesystem;

namespace pg {

// Collects the jobs from both lists, gives each an output path, and has up to eight threads paint
// and write them. A job is offered to the painters in a fixed order; the first to return true has
// painted it, and the fallback takes what is left. Jobs, paths and the size order are complete
// before the threads start and are not changed afterwards, so the threads contend just for an
// atomic counter, a failure flag and a lock on the error output. The kit has to start before the
// painting and stop after all threads have joined.
std::string Job::Base() const {
  const size_t slash = key.rfind('/');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

std::string Job::Folder() const {
  const size_t slash = key.rfind('/');
  return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

// The strict size test keeps the index of the slash in range. With "res/texture",
// "res/texture/x.bmp" passes, while "res/texture2/x.bmp" and the bare folder name do not.
bool Job::In(const std::string& folder) const {
  return key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0 &&
         key[folder.size()] == '/';
}

// The last run of digits wins, because each new run resets the value: "a2_07.bmp" gives 7.
int Job::Number() const {
  const std::string base = Base();
  int value = -1;
  for (size_t i = 0; i < base.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(base[i]))) continue;
    value = 0;
    while (i < base.size() && std::isdigit(static_cast<unsigned char>(base[i])))
      value = value * 10 + (base[i++] - '0');
  }
  return value;
}

}  // namespace pg

namespace {

std::string Lower(std::string s) {
  // The cast matters because std::tolower is undefined for negative char values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "./Res/texture/x.bmp" -> "res/texture/x.bmp"; '\' becomes '/'.
std::string KeyOf(const std::string& file) {
  std::string s = file;
  // Slashes are unified first, so a leading ".\" is stripped by the loop below as well.
  std::replace(s.begin(), s.end(), '\\', '/');
  while (s.rfind("./", 0) == 0) s = s.substr(2);
  return Lower(s);
}

// One spelling per folder: the kit matches names without regard to case, and
// two spellings of one folder would split its files.
class Spellings {
 public:
  // Rebuilds the path folder by folder, using the spelling first seen for each folder and keeping
  // the file name as given. After "Res/Texture/a.bmp", "res/texture/B.bmp" becomes
  // "Res/Texture/B.bmp", so the result depends on the order of calls.
  std::string Path(const std::string& file) {
    std::string s = file;
    std::replace(s.begin(), s.end(), '\\', '/');
    while (s.rfind("./", 0) == 0) s = s.substr(2);
    std::string out, lower_prefix;
    size_t start = 0;
    while (true) {
      const size_t slash = s.find('/', start);
      std::string part = s.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (slash == std::string::npos) {
        out += part;
        break;
      }
      // The top folder is "Res", as the sounds have it.
      if (lower_prefix.empty() && Lower(part) == "res") part = "Res";
      lower_prefix += Lower(part) + "/";
      // try_emplace leaves an existing entry alone, which is what makes the first spelling stick.
      auto [it, added] = folders_.try_emplace(lower_prefix, part);
      out += it->second + "/";
      start = slash + 1;
    }
    return out;
  }

 private:
  // Maps a folder's full lower-case prefix, ending in '/', to the spelling of its last part;
  // like-named folders under different parents stay separate.
  std::map<std::string, std::string> folders_;
};

pg::Job::Role RoleOf(CubTextureRole role) {
  switch (role) {
    case CubTextureRole::Sheet:
      return pg::Job::Sheet;
    case CubTextureRole::Grid:
      return pg::Job::Grid;
    case CubTextureRole::Measured:
      return pg::Job::Measured;
    case CubTextureRole::Whole:
      break;
  }
  return pg::Job::Whole;
}

void Paint(const pg::Job& job, pg::Canvas& c) {
  using Painter = bool (*)(const pg::Job&, pg::Canvas&);
  // The order is part of the behaviour: a name claimed by an earlier painter never reaches a later
  // one.
  static constexpr Painter kPainters[] = {
      &pg::PaintGround, &pg::PaintCockpit, &pg::PaintMachine, &pg::PaintEffect,
      &pg::PaintSky,    &pg::PaintScenery, &pg::PaintInterface,
  };
  for (Painter p : kPainters) {
    // Clears the clip rectangle so that a painter that declines cannot pass its clip on to the
    // next.
    c.NoClip();
    if (p(job, c)) return;
  }
  pg::PaintFallback(job, c);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, only;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--only" && i + 1 < argc) only = Lower(argv[++i]);
    else if (a == "--list") list = true;
    else if (out_dir.empty()) out_dir = a;
    else {
      std::fprintf(stderr, "picture_gen: unexpected argument %s\n", a.c_str());
      return 2;
    }
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: picture_gen OUT_DIR [--only TEXT] [--list]\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();

  // Every picture once, by its name without regard to case.
  std::vector<pg::Job> jobs;
  std::set<std::string> seen;
  CubForEachTextureFile([&](const CubTextureFile& f) {
    pg::Job j;
    j.file = f.file;
    j.key = KeyOf(f.file);
    // Recipe files are entered before the scene pictures, so for a shared name the recipe's size
    // and parts are kept.
    if (!seen.insert(j.key).second) return;
    j.w = f.width;
    j.h = f.height;
    j.role = RoleOf(f.role);
    for (const CubTextureRect& r : f.parts) j.parts.push_back({r.x, r.y, r.width, r.height, r.part ? r.part : ""});
    j.hint = f.hint ? f.hint : "";
    j.groups = f.groups;
    jobs.push_back(std::move(j));
  });
  for (const pg::SceneEntry& e : pg::ScenePictures()) {
    pg::Job j;
    j.file = e.file;
    j.key = KeyOf(e.file);
    if (!seen.insert(j.key).second) continue;
    j.w = e.w;
    j.h = e.h;
    j.hint = e.what;
    jobs.push_back(std::move(j));
  }
  if (!only.empty())
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                              [&](const pg::Job& j) { return j.key.find(only) == std::string::npos; }),
               jobs.end());

  Spellings spellings;
  std::vector<std::string> paths;
  // paths runs parallel to jobs and is filled after the filter; the same index must mean the same
  // picture in both from here on.
  for (const pg::Job& j : jobs) paths.push_back((fs::path(out_dir) / spellings.Path(j.file)).string());
  if (list) {
    for (size_t i = 0; i < jobs.size(); ++i) std::printf("%s %dx%d\n", paths[i].c_str(), jobs[i].w, jobs[i].h);
    return 0;
  }
  for (size_t i = 0; i < jobs.size(); ++i) {
    // One picture without a size ends the run before anything is painted.
    if (jobs[i].w <= 0 || jobs[i].h <= 0) {
      std::fprintf(stderr, "picture_gen: %s has no size\n", jobs[i].file.c_str());
      return 1;
    }
    std::error_code ec;
    fs::create_directories(fs::path(paths[i]).parent_path(), ec);
  }
  if (!pg::StartKit()) {
    std::fprintf(stderr, "picture_gen: the kit did not start\n");
    return 1;
  }

  // The largest pictures first, so the threads finish together.
  std::vector<size_t> order(jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices by area and leaves jobs in place, so they still line up with paths.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return static_cast<long>(jobs[a].w) * jobs[a].h > static_cast<long>(jobs[b].w) * jobs[b].h;
  });
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex report;
  auto worker = [&] {
    // The atomic increment hands each position to exactly one thread, and a thread ends when it
    // draws one past the end.
    for (size_t k; (k = next++) < order.size();) {
      const size_t i = order[k];
      pg::Canvas c(jobs[i].w, jobs[i].h);
      Paint(jobs[i], c);
      if (!pg::WritePicture(paths[i], c)) {
        std::lock_guard<std::mutex> lock(report);
        std::fprintf(stderr, "picture_gen: cannot write %s\n", paths[i].c_str());
        // The thread carries on with other pictures; the flag makes the whole run return 1 later.
        failed = true;
      }
    }
  };
  // hardware_concurrency may return 0, which the lower bound turns into one thread.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  pg::StopKit();
  if (failed) return 1;

  std::uintmax_t bytes = 0;
  for (const std::string& p : paths) {
    std::error_code ec;
    bytes += fs::file_size(p, ec);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("picture_gen: %zu pictures, %.1f MB, %.1f s\n", jobs.size(), bytes / 1e6, seconds);
  return 0;
}
