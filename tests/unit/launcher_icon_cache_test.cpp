#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "icon_cache.h"

using larkspan::FileStamp;
using larkspan::IconCache;
using larkspan::IconFiles;
using larkspan::IconRequest;
using larkspan::IconsToRelease;

namespace {

// A file system whose clock moves only when a test writes, and an extraction that counts.
struct FakeFiles {
  std::map<std::string, FileStamp> files;
  std::map<std::string, std::string> found;  // bare names and where the search finds them
  std::set<std::pair<std::string, int>> noIcon;
  uint64_t clock = 0;
  uintptr_t lastIcon = 0;
  int extractions = 0;
  std::set<uintptr_t> live;
  std::size_t mostLive = 0;  // icons held at once, at any moment
  std::vector<std::string> faults;

  IconFiles Platform() {
    IconFiles p;
    p.resolve = [this](const std::string& path) {
      auto it = found.find(path);
      return it != found.end() ? it->second : path;
    };
    p.stamp = [this](const std::string& file) {
      auto it = files.find(file);
      return it != files.end() ? it->second : FileStamp{};
    };
    p.extract = [this](const std::string& file, uint8_t index, int32_t size) -> uintptr_t {
      ++extractions;
      if (!files.count(file)) faults.push_back("extracted from a missing file " + file);
      if (noIcon.count({file, index})) return 0;
      // The icon tells its size, so a wrong size handed through shows.
      uintptr_t icon = ++lastIcon * 1000 + static_cast<uintptr_t>(size);
      live.insert(icon);
      mostLive = std::max(mostLive, live.size());
      return icon;
    };
    p.release = [this](uintptr_t icon) {
      if (!live.erase(icon)) faults.push_back("released twice or never extracted");
    };
    return p;
  }
};

struct Case {
  const char* name;
  std::vector<std::string> steps;
};

// Steps: "open"; "write F" (new last-write time); "resize F N" (size changes, time does not);
// "delete F"; "find NAME F" (the search finds NAME as F, "-" for nowhere); "empty F I" (F holds
// no icon I); "get PATH I SIZE new|kept|none|failed" (Get), "look ..." the same with Kept;
// "keep PATH:I:SIZE... -> COUNT"; "needskeep yes|no"; "iconlesschanged yes|no".
// new: extracted now; kept: the icon of the last get of that key, not extracted again;
// none: no icon and nothing extracted; failed: extracted and no icon.
const Case kCases[] = {
    {"the first get extracts, a repeated one keeps, also across openings",
     {"write C:\\a.ico", "open", "get C:\\a.ico 0 16 new", "get C:\\a.ico 0 16 kept", "open",
      "get C:\\a.ico 0 16 kept", "open", "open", "get C:\\a.ico 0 16 kept"}},
    {"a new last-write time or a new size extracts again at the next opening",
     {"write C:\\a.ico", "open", "get C:\\a.ico 0 16 new", "write C:\\a.ico",
      "get C:\\a.ico 0 16 kept", "open", "get C:\\a.ico 0 16 new", "resize C:\\a.ico 7", "open",
      "get C:\\a.ico 0 16 new", "open", "get C:\\a.ico 0 16 kept"}},
    {"a deleted file gives no icon, a file that appears gives one",
     {"open", "get C:\\a.ico 0 16 none", "write C:\\a.ico", "open", "get C:\\a.ico 0 16 new",
      "delete C:\\a.ico", "open", "get C:\\a.ico 0 16 none", "open", "get C:\\a.ico 0 16 none",
      "write C:\\a.ico", "open", "get C:\\a.ico 0 16 new"}},
    {"a file without that icon is not asked again until it changes",
     {"write C:\\doc.txt", "empty C:\\doc.txt 0", "open", "get C:\\doc.txt 0 16 failed", "open",
      "get C:\\doc.txt 0 16 failed-kept", "write C:\\doc.txt", "open", "get C:\\doc.txt 0 16 failed"}},
    {"index and pixel size are keys of their own",
     {"write C:\\a.dll", "open", "get C:\\a.dll 0 16 new", "get C:\\a.dll 1 16 new",
      "get C:\\a.dll 0 24 new", "get C:\\a.dll 0 32 new", "open", "get C:\\a.dll 0 24 kept",
      "get C:\\a.dll 1 16 kept", "get C:\\a.dll 0 16 kept"}},
    {"two names of one file share its icon; a bare name follows the search",
     {"write C:\\w\\tool.exe", "write D:\\tool.exe", "find tool.exe C:\\w\\tool.exe", "open",
      "get C:\\w\\tool.exe 0 16 new", "get tool.exe 0 16 kept", "find tool.exe D:\\tool.exe",
      "get tool.exe 0 16 kept", "open", "get tool.exe 0 16 new", "find tool.exe -", "open",
      "get tool.exe 0 16 none"}},
    {"keep drops what the menu no longer asks for and leaves what it does",
     {"write C:\\a.ico", "write C:\\b.ico", "write C:\\c.dll", "open", "get C:\\a.ico 0 16 new",
      "get C:\\b.ico 0 16 new", "get C:\\c.dll 3 16 new", "get C:\\c.dll 3 32 new",
      "keep C:\\a.ico:0:16 C:\\c.dll:3:32 C:\\never.ico:0:16 -> 2", "open",
      "get C:\\a.ico 0 16 kept", "get C:\\c.dll 3 32 kept", "get C:\\c.dll 3 16 new",
      "get C:\\b.ico 0 16 new",
      "keep -> 0"}},
    {"keep follows a bare name to the file it was last found as",
     {"write C:\\w\\tool.exe", "write D:\\tool.exe", "find tool.exe C:\\w\\tool.exe", "open",
      "get tool.exe 0 16 new", "find tool.exe D:\\tool.exe", "open", "get tool.exe 0 16 new",
      "keep tool.exe:0:16 -> 1", "open", "get tool.exe 0 16 kept"}},
    {"a changed file replaces its icon without growing the cache",
     {"write C:\\a.ico", "open", "get C:\\a.ico 0 16 new", "write C:\\a.ico", "open",
      "get C:\\a.ico 0 16 new", "write C:\\a.ico", "open", "get C:\\a.ico 0 16 new",
      "keep C:\\a.ico:0:16 -> 1"}},
    {"a look at a kept icon leaves its file alone, a get looks at the file",
     {"write C:\\a.ico", "open", "look C:\\a.ico 0 16 new", "get C:\\a.ico 0 16 kept",
      "write C:\\a.ico", "open", "look C:\\a.ico 0 16 kept", "get C:\\a.ico 0 16 new",
      "look C:\\a.ico 0 16 kept", "delete C:\\a.ico", "open", "look C:\\a.ico 0 16 kept",
      "get C:\\a.ico 0 16 none", "look C:\\a.ico 0 24 none", "look C:\\a.ico 0 16 none"}},
    {"a path found as another file asks for a keep, and the keep settles it",
     {"write C:\\w\\tool.exe", "write D:\\tool.exe", "find tool.exe C:\\w\\tool.exe", "open",
      "get tool.exe 0 16 new", "open", "get tool.exe 0 16 kept", "needskeep no",
      "find tool.exe D:\\tool.exe", "open", "look tool.exe 0 16 new", "needskeep yes",
      "keep tool.exe:0:16 -> 1", "needskeep no"}},
    {"a file that gave no icon and changed since is told apart",
     {"write C:\\doc.txt", "empty C:\\doc.txt 0", "write C:\\a.ico", "open",
      "get C:\\doc.txt 0 16 failed", "get C:\\gone.ico 0 16 none", "get C:\\a.ico 0 16 new",
      "open", "iconlesschanged no", "write C:\\a.ico", "open", "iconlesschanged no",
      "write C:\\doc.txt", "open", "iconlesschanged yes", "get C:\\doc.txt 0 16 failed", "open",
      "iconlesschanged no", "write C:\\gone.ico", "iconlesschanged no", "open", "iconlesschanged yes",
      "get C:\\gone.ico 0 16 new", "iconlesschanged no"}},
};

class IconCacheRule : public ::testing::TestWithParam<Case> {};

TEST_P(IconCacheRule, FollowsTheFileClock) {
  FakeFiles fs;
  {
    IconCache cache(fs.Platform());
    std::map<std::string, uintptr_t> last;  // by "path index size"
    std::set<uintptr_t> handedOut;
    for (const std::string& step : GetParam().steps) {
      SCOPED_TRACE(step);
      std::istringstream in(step);
      std::string op, a, b, c, d;
      in >> op >> a >> b >> c >> d;
      if (op == "open") {
        cache.BeginOpening();
      } else if (op == "write") {
        FileStamp& s = fs.files[a];
        s.exists = true;
        s.lastWrite = ++fs.clock;
        if (s.size == 0) s.size = 100;
      } else if (op == "resize") {
        fs.files[a].size = std::stoull(b);
      } else if (op == "delete") {
        fs.files.erase(a);
      } else if (op == "find") {
        fs.found[a] = b == "-" ? "" : b;
      } else if (op == "empty") {
        fs.noIcon.insert({a, std::stoi(b)});
      } else if (op == "get" || op == "look") {
        const int before = fs.extractions;
        const uint8_t index = static_cast<uint8_t>(std::stoi(b));
        const uintptr_t icon = op == "get" ? cache.Get(a, index, std::stoi(c))
                                           : cache.Kept(a, index, std::stoi(c));
        const bool extracted = fs.extractions != before;
        const std::string key = a + " " + b + " " + c;
        if (d == "new") {
          EXPECT_TRUE(extracted);
          EXPECT_NE(icon, 0u);
          EXPECT_NE(icon, last[key]);
          EXPECT_EQ(icon % 1000, static_cast<uintptr_t>(std::stoi(c)));
        } else if (d == "kept") {
          EXPECT_FALSE(extracted);
          EXPECT_NE(icon, 0u);
          // Another name of the same file gets the icon handed out for that file.
          if (last.count(key)) {
            EXPECT_EQ(icon, last[key]);
          }
          EXPECT_TRUE(handedOut.count(icon));
        } else if (d == "none") {
          EXPECT_FALSE(extracted);
          EXPECT_EQ(icon, 0u);
        } else if (d == "failed" || d == "failed-kept") {
          EXPECT_EQ(extracted, d == "failed");
          EXPECT_EQ(icon, 0u);
        } else {
          FAIL() << "unknown outcome";
        }
        last[key] = icon;
        handedOut.insert(icon);
        // What the cache hands out is alive until it is dropped.
        if (icon) {
          EXPECT_TRUE(fs.live.count(icon));
        }
      } else if (op == "keep") {
        std::vector<IconRequest> used;
        std::string word;
        std::istringstream words(step.substr(5));
        while (words >> word && word != "->") {
          const size_t s2 = word.rfind(':'), s1 = word.rfind(':', s2 - 1);
          used.push_back({word.substr(0, s1),
                          static_cast<uint8_t>(std::stoi(word.substr(s1 + 1, s2 - s1 - 1))),
                          std::stoi(word.substr(s2 + 1))});
        }
        words >> word;
        cache.Keep(used);
        EXPECT_EQ(cache.Count(), std::stoul(word));
        EXPECT_LE(fs.live.size(), cache.Count());
      } else if (op == "iconlesschanged") {
        EXPECT_EQ(cache.IconlessFileChanged(), a == "yes");
      } else if (op == "needskeep") {
        EXPECT_EQ(cache.NeedsKeep(), a == "yes");
      } else {
        FAIL() << "unknown step";
      }
    }
    // However it was used, the cache holds no more icons than keys it was asked for.
    EXPECT_LE(fs.live.size(), cache.Count());
  }
  EXPECT_TRUE(fs.live.empty()) << fs.live.size() << " icons never released";
  for (const std::string& f : fs.faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Steps, IconCacheRule, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "case" + std::to_string(info.index);
                         });

// Many openings over many edits: the cache never holds more than the current menu's icons.
TEST(IconCache, StaysAtTheMenuSizeOverManyEditsAndOpenings) {
  FakeFiles fs;
  IconCache cache(fs.Platform());
  for (int round = 0; round < 200; ++round) {
    std::vector<IconRequest> menu;
    for (int i = 0; i < 20; ++i) {
      // The menu keeps ten items and swaps the other ten for new ones at every round.
      const std::string file = "C:\\icons\\" + std::to_string(i < 10 ? i : round * 10 + i) + ".ico";
      if (!fs.files.count(file) || i == round % 10) {
        fs.files[file] = FileStamp{true, ++fs.clock, 100};
      }
      menu.push_back({file, 0, 16});
    }
    cache.BeginOpening();
    for (const IconRequest& r : menu) ASSERT_NE(cache.Get(r.path, r.index, r.size), 0u);
    cache.Keep(menu);
    ASSERT_EQ(cache.Count(), 20u);
    ASSERT_EQ(fs.live.size(), 20u);
  }
  // Ten new files and one touched file per round, after the first round's twenty.
  EXPECT_EQ(fs.extractions, 20 + 199 * 11);
}

TEST(IconCache, IconsToReleaseAreTheLeastRecentlyUsed) {
  const struct {
    const char* name;
    std::vector<uint64_t> lastUse;
    std::size_t budget;
    std::vector<std::size_t> want;  // positions, oldest first
  } cases[] = {
      {"within the budget: none", {5, 1, 3}, 3, {}},
      {"nothing held", {}, 0, {}},
      {"one over a budget of 8: down to 7", {9, 1, 8, 2, 7, 3, 6, 4, 5}, 8, {1, 3}},
      {"one over a budget of 3: down to 3", {4, 2, 3, 1}, 3, {3}},
      {"a budget of 1 keeps the newest", {3, 9, 1}, 1, {2, 0}},
      {"a budget of 0 still keeps the newest", {2, 1}, 0, {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, IconsToRelease(c.lastUse, c.budget)) << c.name;
}

// A menu far larger than the budget, opened level by level: the icons held stay within it,
// the least recently used go first, an icon in use all along stays, and one that went is
// extracted again when it is drawn again.
TEST(IconCache, HoldsNoMoreThanItsBudgetOverALargeMenu) {
  FakeFiles fs;
  std::vector<IconRequest> menu;
  for (int i = 0; i < 5000; ++i) {
    const std::string file = "C:\\icons\\" + std::to_string(i) + ".ico";
    fs.files[file] = FileStamp{true, ++fs.clock, 100};
    menu.push_back({file, 0, 16});
  }
  {
    IconCache cache(fs.Platform(), 100);
    std::size_t most = 0;
    uintptr_t pinned = 0;
    for (std::size_t level = 0; level < menu.size(); level += 10) {
      cache.BeginOpening();
      const uintptr_t top = cache.Get(menu[0].path, 0, 16);  // drawn at every opening
      if (!pinned) pinned = top;
      ASSERT_EQ(top, pinned) << "the icon in use was released at level " << level;
      for (std::size_t i = level; i < level + 10; ++i)
        ASSERT_NE(cache.Kept(menu[i].path, 0, 16), 0u);
      cache.Keep(menu);
      most = std::max(most, fs.live.size());
      ASSERT_EQ(cache.Count(), fs.live.size());
    }
    EXPECT_LE(most, 100u);
    EXPECT_LE(fs.mostLive, 100u);  // not even for a moment
    EXPECT_GE(fs.live.size(), 100u - 100u / 8);
    EXPECT_EQ(fs.extractions, 5000);
    // The last level is kept; the first levels went and come back by a new extraction.
    EXPECT_NE(cache.Kept(menu[4999].path, 0, 16), 0u);
    EXPECT_EQ(fs.extractions, 5000);
    EXPECT_NE(cache.Get(menu[1].path, 0, 16), 0u);
    EXPECT_EQ(fs.extractions, 5001);
    EXPECT_LE(fs.live.size(), 100u);
    EXPECT_LE(fs.mostLive, 100u);
  }
  {
    // A budget of one holds one icon at a time.
    IconCache one(fs.Platform(), 1);
    fs.mostLive = fs.live.size();
    EXPECT_NE(one.Get(menu[0].path, 0, 16), 0u);
    EXPECT_NE(one.Get(menu[1].path, 0, 16), 0u);
    EXPECT_EQ(one.Count(), 1u);
    EXPECT_EQ(fs.mostLive, 1u);
  }
  EXPECT_TRUE(fs.live.empty());
  EXPECT_TRUE(fs.faults.empty()) << fs.faults.front();
}

}  // namespace
