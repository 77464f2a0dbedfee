// Where AtomicOutput puts the bytes, on the real file system: a symbolic
// link has the end of its chain replaced and stays a link, a dangling one
// is an error, a FIFO, a device and standard output are written into as
// they are. After the rename the folder is synced, seen through a file
// system that records what is done; a failed sync fails the commit.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <thread>

#include "platform/atomic_file.h"
#include "tests/memory_file_system.h"
#include "tests/test_util.h"

namespace wus::test {
namespace {

namespace fs = std::filesystem;

// Writes `bytes` to `path` through AtomicOutput on the real file system;
// returns "" or the error.
[[maybe_unused]] std::string WriteThrough(const std::string& path, std::string_view bytes) {
  AtomicOutput output(FileSystem::Default(), path);
  std::string error;
  if (!output.Open(&error)) return error;
  if (!output.file().Append(bytes, &error)) return error;
  if (!output.Commit(&error)) return error;
  return "";
}

// A file system that writes down, in order, what is created, renamed and
// synced, over memory; its sync fails when told to.
class RecordingFileSystem final : public FileSystem {
 public:
  std::unique_ptr<SequentialFile> OpenForRead(const std::string& path,
                                              std::string* error) override {
    return memory.OpenForRead(path, error);
  }
  std::unique_ptr<WritableFile> CreateNew(const std::string& path, std::string* error,
                                          bool* exists) override {
    steps.push_back("create " + path);
    return memory.CreateNew(path, error, exists);
  }
  bool Rename(const std::string& from, const std::string& to, std::string* error) override {
    steps.push_back("rename " + from + " " + to);
    return memory.Rename(from, to, error);
  }
  void Remove(const std::string& path) override {
    steps.push_back("remove " + path);
    memory.Remove(path);
  }
  bool ResolveOutput(const std::string& path, OutputTarget* target, std::string*) override {
    // As if `path` were a link to "elsewhere/real.txt".
    *target = {OutputTarget::Kind::kReplace, linked ? "elsewhere/real.txt" : path};
    return true;
  }
  bool SyncFolder(const std::string& folder, std::string* error) override {
    steps.push_back("sync " + folder);
    if (failSync) *error = "sync failed";
    return !failSync;
  }

  MemoryFileSystem memory;
  std::vector<std::string> steps;
  bool linked = false;
  bool failSync = false;
};

TEST(OutputTargetTest, TheFolderIsSyncedAfterTheRename) {
  const struct {
    const char* name;
    bool linked;
    bool failSync;
    std::vector<std::string> steps;
    bool committed;
  } cases[] = {
      {"a plain name",
       false,
       false,
       {"create out/.wusreport-x.tmp", "rename out/.wusreport-x.tmp out/r.txt", "sync out/"},
       true},
      {"a link: the folder of its target",
       true,
       false,
       {"create elsewhere/.wusreport-x.tmp", "rename elsewhere/.wusreport-x.tmp elsewhere/real.txt",
        "sync elsewhere/"},
       true},
      {"a failed sync fails the commit",
       false,
       true,
       {"create out/.wusreport-x.tmp", "rename out/.wusreport-x.tmp out/r.txt", "sync out/"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFileSystem files;
    files.linked = c.linked;
    files.failSync = c.failSync;
    AtomicWriteOptions options;
    options.suffix = [] { return std::string("x"); };
    AtomicOutput output(files, "out/r.txt", options);
    std::string error;
    ASSERT_TRUE(output.Open(&error)) << error;
    ASSERT_TRUE(output.file().Append("bytes", &error));
    EXPECT_EQ(output.Commit(&error), c.committed) << error;
    EXPECT_EQ(files.steps, c.steps);
  }
}

#ifndef _WIN32

TEST(OutputTargetTest, ALinkStaysALinkToTheNewFile) {
  TempDir dir;
  fs::create_directory(dir.path() / "sub");
  dir.Write("sub/report.txt", "old");
  fs::create_symlink("sub/report.txt", dir.path() / "link");
  fs::create_symlink("link", dir.path() / "link2");  // a chain, relative all the way
  for (const char* name : {"link", "link2"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WriteThrough((dir.path() / name).string(), name), "");
    EXPECT_TRUE(fs::is_symlink(dir.path() / name));
    EXPECT_EQ(ReadFileBytes(dir.path() / "sub/report.txt"), name);
    EXPECT_EQ(ListFiles(dir.path() / "sub"), std::vector<std::string>{"report.txt"});
  }
  EXPECT_EQ(fs::read_symlink(dir.path() / "link"), "sub/report.txt");
}

TEST(OutputTargetTest, ADanglingLinkOrALoopIsAnError) {
  TempDir dir;
  fs::create_symlink("missing/report.txt", dir.path() / "dangling");
  fs::create_symlink("loop", dir.path() / "loop");
  EXPECT_NE(WriteThrough((dir.path() / "dangling").string(), "x").find("does not exist"),
            std::string::npos);
  EXPECT_FALSE(WriteThrough((dir.path() / "loop").string(), "x").empty());
  EXPECT_EQ(ListFiles(dir.path()), (std::vector<std::string>{"dangling", "loop"}));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling"));
}

TEST(OutputTargetTest, AFifoIsWrittenIntoAsItIs) {
  TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = ReadFileBytes(fifo); });
  EXPECT_EQ(WriteThrough(fifo, "report bytes"), "");
  reader.join();
  EXPECT_EQ(received, "report bytes");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"fifo"});
}

// A copy of /dev/null where this may make one (as root): as root, a rename
// onto /dev/null itself would replace the system's node.
TEST(OutputTargetTest, ACharacterDeviceIsWrittenIntoAsItIs) {
  TempDir dir;
  std::string device = (dir.path() / "null").string();
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) device = "/dev/null";
  struct stat before;
  ASSERT_EQ(stat(device.c_str(), &before), 0);
  EXPECT_EQ(WriteThrough(device, "report bytes"), "");
  struct stat after;
  ASSERT_EQ(stat(device.c_str(), &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ListFiles(dir.path()).size(), device == "/dev/null" ? 0u : 1u);
}

// Standard output sent to a file for the test: "/dev/stdout" and the file's
// own name both write into it after what it holds, as it is.
TEST(OutputTargetTest, StandardOutputIsWrittenIntoAsItIs) {
  TempDir dir;
  const std::string out = dir.Write("stdout.txt", "");
  for (const std::string& name : {std::string("/dev/stdout"), out}) {
    SCOPED_TRACE(name);
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int file = open(out.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(file, 0);
    dup2(file, STDOUT_FILENO);
    close(file);
    struct stat before;
    fstat(STDOUT_FILENO, &before);
    const std::string error = WriteThrough(name, "report;");
    struct stat after;
    fstat(STDOUT_FILENO, &after);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_EQ(error, "");
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(ReadFileBytes(out), "report;report;");
  EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"stdout.txt"});
}

#endif  // _WIN32

}  // namespace
}  // namespace wus::test
