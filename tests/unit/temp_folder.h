// A folder of its own in the system's temporary folder for each test that works on files,
// removed with everything in it afterwards. Paths are UTF-8 strings, as the cores take them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <system_error>

inline std::filesystem::path FsPath(const std::string& utf8) { return std::filesystem::u8path(utf8); }

inline std::string Utf8Path(const std::filesystem::path& p) { return p.u8string(); }

// Makes a folder; false when something is already there or it cannot be made.
inline bool MakeFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::create_directory(FsPath(path), ec);
}

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    ASSERT_FALSE(ec) << "no temporary folder: " << ec.message();
    std::random_device random;
    for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
      const std::string dir = Utf8Path(base / ("larkspan_test_" + std::to_string(random())));
      if (MakeFolder(dir)) dir_ = dir;
    }
    ASSERT_FALSE(dir_.empty()) << "cannot make a folder in " << Utf8Path(base);
  }
  void TearDown() override {
    if (dir_.empty()) return;
    std::error_code ec;
    // A folder a test made read-only is made writable again, or what is in it would stay.
    for (const auto& e : std::filesystem::recursive_directory_iterator(FsPath(dir_), ec))
      if (e.is_directory(ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(FsPath(dir_), ec);
    EXPECT_FALSE(ec) << "cannot remove " << dir_ << ": " << ec.message();
    dir_.clear();
  }

  std::string Path(const std::string& name) const {
    return dir_ + static_cast<char>(std::filesystem::path::preferred_separator) + name;
  }
  // The names in the folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(FsPath(dir_), ec))
      names.insert(Utf8Path(e.path().filename()));
    return names;
  }

  std::string dir_;
};
