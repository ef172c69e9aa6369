// Lock files in a made-up lock folder around a real pseudo-terminal: whose lock
// refuses the open, which are stale and cleared, and our own for as long as the
// port is open.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "ExpectFailure.h"
#include "PosixSerialPort.h"
#include "RawPty.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A program of the test's running as another process; waited for when it goes.
class Child {
  public:
    explicit Child(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    ~Child() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        wait();
    }
    pid_t pid() const { return pid_; }
    void wait() {
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }

  private:
    pid_t pid_ = -1;
};

std::string pidText(pid_t pid) {
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}

std::optional<std::string> contents(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class UucpLock : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("uucp-lock-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "lock");
        // The port is opened through a link, as through a persistent name.
        fs::create_symlink(pty->path(), folder / "kitlink");
        port = makePosixSerialPort(folder / "lock");
    }
    void TearDown() override {
        port.reset();
        std::error_code ec;
        fs::permissions(folder / "lock", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }

    std::string link() const { return (folder / "kitlink").string(); }
    fs::path lockFile() const { return folder / "lock" / "LCK..kitlink"; }
    void writeLock(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    std::optional<RawPty> pty{std::in_place};
    fs::path folder;
    std::unique_ptr<SerialPort> port;
};

TEST_F(UucpLock, StaleLocksAreClearedAndOurOwnIsHeldWhileOpen) {
    Child gone({"true"});
    gone.wait();
    const std::string dead = pidText(gone.pid());
    const std::string ours = pidText(::getpid());
    struct Row {
        const char* name;
        std::optional<std::string> before;  // none: no lock file
    };
    const Row rows[] = {
        {"no lock", std::nullopt},
        {"a dead PID", dead},
        {"a dead PID without padding, as some programs write it",
         std::to_string(gone.pid()) + "\n"},
        {"not a PID", "garbage\n"},
        {"empty", ""},
        {"our own, left over", ours},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.before) writeLock(lockFile(), *row.before);
        ASSERT_NO_THROW(port->open(link()));
        EXPECT_EQ(contents(lockFile()), ours);
        port->close();
        EXPECT_FALSE(fs::exists(lockFile()));
    }
}

TEST_F(UucpLock, ALiveHolderRefusesTheOpenNamingItsProgram) {
    Child holder({"sleep", "30"});
    ASSERT_GT(holder.pid(), 0);
    // The child bears the program's name once it has started it.
    for (int i = 0; i < 200; ++i) {
        std::ifstream comm("/proc/" + std::to_string(holder.pid()) + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == "sleep") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string held = pidText(holder.pid());
    // Its lock under the link's name, or under the name of the device it leads to.
    for (const fs::path& file :
         {lockFile(), folder / "lock" / ("LCK.." + fs::path(pty->path()).filename().string())}) {
        SCOPED_TRACE(file.string());
        writeLock(file, held);
        const auto e = failureOf<ESerialError>([&] { port->open(link()); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), EBUSY);
        EXPECT_EQ(std::string(e->what()), "Communication error " + std::to_string(EBUSY) + ": " +
                                              systemErrorText(EBUSY) + ", locked by sleep (PID " +
                                              std::to_string(holder.pid()) + ")");
        EXPECT_FALSE(port->isOpen());
        EXPECT_EQ(contents(file), held);  // left as it was
        EXPECT_FALSE(fs::exists(lockFile()) && file != lockFile());
        fs::remove(file);
    }
}

TEST_F(UucpLock, AFolderThatTakesNoLockLeavesThePortWithoutOne) {
    fs::remove_all(folder / "lock");
    ASSERT_NO_THROW(port->open(link()));
    EXPECT_TRUE(port->isOpen());
    EXPECT_FALSE(fs::exists(folder / "lock"));
}

TEST_F(UucpLock, AStaleLockWeMayNotRemoveStaysAndThePortOpensAllTheSame) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may remove any lock; the ordinary user's run checks";
    writeLock(lockFile(), "garbage\n");
    fs::permissions(folder / "lock", fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_NO_THROW(port->open(link()));
    EXPECT_EQ(contents(lockFile()), "garbage\n");
    port->close();
    EXPECT_EQ(contents(lockFile()), "garbage\n");
}

TEST_F(UucpLock, OurLockGoesWithAVanishedDeviceAndWithAFailedOpen) {
    port->open(link());
    port->configure(38400, 8, SerialPort::Parity::None, 0, false, false);
    ASSERT_TRUE(fs::exists(lockFile()));
    pty.reset();
    EXPECT_THROW(port->sendByte(0xF0), ESerialError);
    EXPECT_TRUE(port->hasVanished());
    EXPECT_FALSE(fs::exists(lockFile()));
    // The link leads nowhere now: no lock is left behind by the failed open. It
    // is turned away from the closed terminal, whose number another test running
    // beside this one may already have been given.
    fs::remove(link());
    fs::create_symlink(folder / "no-such-device", link());
    EXPECT_THROW(port->open(link()), ESerialError);
    EXPECT_FALSE(fs::exists(lockFile()));
}

TEST_F(UucpLock, ASecondPortOfOursIsRefusedAndLeavesTheFirstOnesLock) {
    port->open(link());
    auto other = makePosixSerialPort(folder / "lock");
    EXPECT_THROW(other->open(link()), ESerialError);
    EXPECT_EQ(contents(lockFile()), pidText(::getpid()));
    other.reset();
    EXPECT_TRUE(fs::exists(lockFile()));
    port->close();
    EXPECT_FALSE(fs::exists(lockFile()));
}

// A live process of another user may be beyond our signals (kill answers
// EPERM), and holds its lock all the same. Run as root, the holder is started
// as nobody (root's signal reaches it); the suite's run as an ordinary user
// meets EPERM with the system's first process, which is root's.
TEST_F(UucpLock, ALiveProcessOfAnotherUserHoldsItsLock) {
    std::optional<Child> started;
    pid_t holder = 1;
    if (::geteuid() == 0) {
        started.emplace(std::vector<std::string>{"setpriv", "--reuid=nobody", "--regid=nogroup",
                                                 "--clear-groups", "sleep", "30"});
        if (started->pid() <= 0) GTEST_SKIP() << "setpriv cannot start a process as nobody";
        holder = started->pid();
        // setpriv has switched users by the time it starts the program.
        std::string name;
        for (int i = 0; i < 200 && name != "sleep"; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::ifstream comm("/proc/" + std::to_string(holder) + "/comm");
            std::getline(comm, name);
        }
        ASSERT_EQ(name, "sleep");
    } else if (::kill(holder, 0) == 0 || errno != EPERM) {
        GTEST_SKIP() << "not root, and the first process is not another user's";
    }
    const std::string held = pidText(holder);
    writeLock(lockFile(), held);
    const auto e = failureOf<ESerialError>([&] { port->open(link()); });
    ASSERT_TRUE(e) << "the lock of PID " << holder << " was taken as stale";
    EXPECT_EQ(e->code(), EBUSY);
    EXPECT_NE(std::string(e->what()).find("(PID " + std::to_string(holder) + ")"),
              std::string::npos)
        << e->what();
    EXPECT_FALSE(port->isOpen());
    EXPECT_EQ(contents(lockFile()), held);
}

}  // namespace
