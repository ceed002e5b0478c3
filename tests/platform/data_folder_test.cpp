/*
 * These tests check how DataFolderPath picks its base folder from XDG_DATA_HOME, then HOME, then
 * the account's password entry, and how MakeWritableFolder creates, keeps or refuses a folder. The
 * fixture records both variables before each test and afterwards restores or unsets them, so the
 * setenv calls made here do not leak into other tests.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/scratch_folder.h"

namespace platform {
namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      if (const char* value = std::getenv(name)) saved_[name] = value;
    }
  }
  void TearDown() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      if (saved_.count(name)) {
        ::setenv(name, saved_[name].c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  // Holds only the variables that were set at SetUp; a name that is absent here is unset again in
  // TearDown.
  std::map<std::string, std::string> saved_;
};

TEST_F(DataFolderTest, FollowsXdgDataHome) {
  ::setenv("XDG_DATA_HOME", "/some/where/", 1);
  // The trailing slash of the variable is not doubled when the folder name is appended.
  EXPECT_EQ(DataFolderPath(), "/some/where/Quorvane");

  ::setenv("HOME", "/home/anne", 1);
  // An empty value and a relative path are both passed over, as if the variable were unset, so
  // HOME decides.
  for (const char* unusable : {"", "relative/path"}) {
    ::setenv("XDG_DATA_HOME", unusable, 1);
    EXPECT_EQ(DataFolderPath(), "/home/anne/.local/share/Quorvane");
  }
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolderPath(), "/home/anne/.local/share/Quorvane");

  // Without HOME, the account's home folder.
  ::unsetenv("HOME");
  // The expected path comes from the entry of the real user id, so the test holds for whichever
  // account runs it.
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(DataFolderPath(), std::string(account->pw_dir) + "/.local/share/Quorvane");
}

TEST_F(DataFolderTest, CreatesTheFolderWithItsParentsAndKeepsAnExistingOne) {
  ScratchFolder scratch;
  std::string path = scratch / "a/b/Quorvane";
  // Neither a nor b exists in the scratch folder beforehand; 0 means every level was made.
  ASSERT_EQ(MakeWritableFolder(path), 0);
  EXPECT_TRUE(std::filesystem::is_directory(path));

  WriteTextFile(path + "/data", "kept");
  // A second call on the existing folder still returns 0 and leaves its contents in place.
  ASSERT_EQ(MakeWritableFolder(path), 0);
  EXPECT_EQ(ReadTextFile(path + "/data"), "kept");
}

TEST_F(DataFolderTest, RefusesWhatIsNotAFolder) {
  ScratchFolder scratch;
  WriteTextFile(scratch / "file", "");
  EXPECT_EQ(MakeWritableFolder(scratch / "file"), ENOTDIR);
  // A path that runs through a plain file gets ENOTDIR too, not a creation of its parents.
  EXPECT_EQ(MakeWritableFolder(scratch / "file/Quorvane"), ENOTDIR);
}

}  // namespace
}  // namespace platform
