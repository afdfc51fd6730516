// The desktop host's file services on the real file system, in a temporary
// directory of each test's own.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/host.h"
#include "host/desktop/file_services.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

mode_t Mode(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return static_cast<mode_t>(-1);
  return status.st_mode & 07777;
}

// The attribute's bytes; "(none)" when the file has none.
std::string DosAttribute(const std::string& path) {
  char value[64];
  const ssize_t length = getxattr(path.c_str(), kDosAttributeName, value, sizeof value);
  if (length < 0) return errno == ENODATA ? "(none)" : "(error)";
  return std::string(value, static_cast<std::size_t>(length));
}

class FileServices : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                          "/varnelo-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ + "/file";
    std::ofstream(file_) << "old";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  bool KeepsUserAttributes() const {
    const std::string probe = dir_ + "/probe";
    std::ofstream(probe).put('x');
    const bool kept = setxattr(probe.c_str(), "user.varnelo-probe", "1", 1, 0) == 0;
    fs::remove(probe);
    return kept;
  }

  std::string dir_;
  std::string file_;
};

TEST_F(FileServices, PathsTurnBackslashesIntoSlashesAfterLeavingGbk) {
  const struct {
    std::string application;
    std::string fileSystem;
  } cases[] = {
      {"/opt/varnelo\\SkinH_EL.dll", "/opt/varnelo/SkinH_EL.dll"},
      {"a\\b\\\\c", "a/b//c"},
      // 皮肤 in GBK arrives as its UTF-8.
      {"\xC6\xA4\xB7\xF4\\x", "\xE7\x9A\xAE\xE8\x82\xA4/x"},
      // 乗 is 0x81 0x5C in GBK: its second byte is not a separator.
      {"\x81\x5C\\x", "\xE4\xB9\x97/x"},
  };
  for (const auto& [application, fileSystem] : cases) {
    EXPECT_EQ(FileSystemPath(application), fileSystem) << application;
  }
}

TEST_F(FileServices, ExistsForFilesAndDirectoriesHiddenOrNot) {
  fs::create_directory(dir_ + "/folder");
  std::ofstream(dir_ + "/hidden") << "x";
  ASSERT_TRUE(SetFileAttributesAt(dir_ + "/hidden", FileAttribute::Hidden));
  fs::create_symlink(dir_ + "/nowhere", dir_ + "/dangling");
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {file_, true},
      {dir_ + "\\file", true},
      {dir_ + "/hidden", true},
      {dir_ + "/folder", true},
      {dir_ + "/dangling", true},  // the name is taken: writing there is no install
      {dir_ + "/missing", false},
      {dir_ + "/file/below", false},
      {"", false},
  };
  for (const auto& [path, exists] : cases) EXPECT_EQ(FileExistsAt(path), exists) << path;
}

TEST_F(FileServices, WriteCreatesEmptiesAndRewritesWholeFiles) {
  const std::string created = dir_ + "/new";
  const std::string data("\0\1\xFF tail", 8);
  ASSERT_TRUE(WriteFileAt(created, data));
  EXPECT_EQ(Contents(created), data);

  // An existing longer file keeps nothing of what it held.
  std::ofstream(file_) << "a much longer old content";
  ASSERT_TRUE(WriteFileAt(dir_ + "\\file", "short"));
  EXPECT_EQ(Contents(file_), "short");
  ASSERT_TRUE(WriteFileAt(file_, ""));
  EXPECT_TRUE(fs::exists(file_));
  EXPECT_EQ(fs::file_size(file_), 0u);

  // Larger than one write may take at once.
  const std::string large(3 * 1024 * 1024 + 7, 'z');
  ASSERT_TRUE(WriteFileAt(file_, large));
  EXPECT_EQ(fs::file_size(file_), large.size());
}

TEST_F(FileServices, WriteFailsWhereNoFileCanBe) {
  fs::create_directory(dir_ + "/folder");
  const std::string cases[] = {dir_ + "/folder", dir_ + "/file/below", dir_ + "/missing/x", ""};
  for (const std::string& path : cases) EXPECT_FALSE(WriteFileAt(path, "data")) << path;
  EXPECT_TRUE(fs::is_directory(dir_ + "/folder"));
  EXPECT_EQ(Contents(file_), "old");
}

// How a check run without root's power over permissions came out.
enum class Outcome { Held, Failed, Unreachable };

// Runs `check` as is, or as root in a child that has given root up for
// nobody's user, to whom the directory is handed.
Outcome WithoutRoot(const std::string& dir, const std::function<bool()>& check) {
  if (geteuid() != 0) return check() ? Outcome::Held : Outcome::Failed;
  constexpr uid_t kNobody = 65534;
  if (chown(dir.c_str(), kNobody, kNobody) != 0) return Outcome::Failed;
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    if (access(dir.c_str(), W_OK | X_OK) != 0) _exit(3);  // a parent closed to others
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Outcome::Failed;
  if (WEXITSTATUS(status) == 3) return Outcome::Unreachable;
  return WEXITSTATUS(status) == 0 ? Outcome::Held : Outcome::Failed;
}

#define EXPECT_HOLDS_WITHOUT_ROOT(dir, check)                                          \
  do {                                                                               \
    const Outcome outcome = WithoutRoot(dir, check);                                 \
    if (outcome == Outcome::Unreachable) GTEST_SKIP() << dir << " is closed to others"; \
    EXPECT_EQ(outcome, Outcome::Held);                                               \
  } while (false)

TEST_F(FileServices, WriteHonoursPermissions) {
  fs::remove(file_);
  const std::string dir = dir_;
  EXPECT_HOLDS_WITHOUT_ROOT(dir, [dir] {
    // Opened for writing only: a file its writer may not read takes the bytes.
    const std::string writeOnly = dir + "/write-only";
    if (!WriteFileAt(writeOnly, "first") || chmod(writeOnly.c_str(), 0200) != 0) return false;
    if (!WriteFileAt(writeOnly, "second")) return false;
    // A directory without write permission takes no new file.
    if (chmod(dir.c_str(), 0500) != 0) return false;
    const bool refused = !WriteFileAt(dir + "/new", "data") && !FileExistsAt(dir + "/new");
    return chmod(dir.c_str(), 0700) == 0 && refused && chmod(writeOnly.c_str(), 0600) == 0 &&
           Contents(writeOnly) == "second";
  });
}

TEST_F(FileServices, ReadOnlyClearsEveryWriteBitAndClearingGivesTheOwnersBack) {
  const mode_t savedMask = umask(002);
  ASSERT_EQ(chmod(file_.c_str(), 0666), 0);
  EXPECT_TRUE(SetFileAttributesAt(file_, FileAttribute::ReadOnly));
  EXPECT_EQ(Mode(file_), 0444u);
  EXPECT_TRUE(SetFileAttributesAt(file_, 0));
  EXPECT_EQ(Mode(file_), 0664u);  // as the umask gives a new file
  // Not read-only and already writable: left as it is, not widened.
  ASSERT_EQ(chmod(file_.c_str(), 0660), 0);
  EXPECT_TRUE(SetFileAttributesAt(file_, FileAttribute::Hidden));
  EXPECT_EQ(Mode(file_), 0660u);
  // A umask that denies even the owner still leaves the file writable by them.
  umask(0777);
  ASSERT_EQ(chmod(file_.c_str(), 0444), 0);
  EXPECT_TRUE(SetFileAttributesAt(file_, 0));
  EXPECT_EQ(Mode(file_), 0644u);
  umask(savedMask);

  EXPECT_FALSE(SetFileAttributesAt(dir_ + "/missing", FileAttribute::Hidden));
}

TEST_F(FileServices, HiddenSystemAndArchiveGoToDosAttribute) {
  if (!KeepsUserAttributes()) GTEST_SKIP() << dir_ << " keeps no user extended attributes";
  const struct {
    std::int32_t attributes;
    const char* stored;
  } cases[] = {
      {FileAttribute::Hidden, "0x2"},
      {FileAttribute::Hidden | FileAttribute::System | FileAttribute::Archive, "0x26"},
      {FileAttribute::ReadOnly | FileAttribute::Hidden | 8 | 16 | 0x80, "0x2"},  // others take no effect
      {FileAttribute::Archive, "0x20"},
      {FileAttribute::ReadOnly, "(none)"},
      {0, "(none)"},
  };
  for (const auto& [attributes, stored] : cases) {
    EXPECT_TRUE(SetFileAttributesAt(dir_ + "\\file", attributes)) << attributes;
    EXPECT_EQ(DosAttribute(file_), stored) << attributes;
    EXPECT_EQ((Mode(file_) & 0222) == 0, (attributes & FileAttribute::ReadOnly) != 0) << attributes;
  }
}

TEST_F(FileServices, OwnerChangesAttributesOfAReadOnlyFile) {
  if (!KeepsUserAttributes()) GTEST_SKIP() << dir_ << " keeps no user extended attributes";
  const std::string dir = dir_;
  EXPECT_HOLDS_WITHOUT_ROOT(dir, [dir] {
    // User attributes need write access: set before it goes, after it returns.
    const std::string file = dir + "/owned";
    return WriteFileAt(file, "x") &&
           SetFileAttributesAt(file, FileAttribute::ReadOnly | FileAttribute::Hidden) &&
           DosAttribute(file) == "0x2" && (Mode(file) & 0222) == 0 &&
           SetFileAttributesAt(file, FileAttribute::System) && DosAttribute(file) == "0x4" &&
           (Mode(file) & 0200) != 0 &&
           SetFileAttributesAt(file, FileAttribute::ReadOnly | FileAttribute::Archive) &&
           DosAttribute(file) == "0x20" && SetFileAttributesAt(file, FileAttribute::ReadOnly) &&
           DosAttribute(file) == "(none)";
  });
}

}  // namespace
