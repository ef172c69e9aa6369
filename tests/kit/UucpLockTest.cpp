// Lock files in a made-up lock folder around a real pseudo-terminal: whose lock
// refuses the open, which are stale and cleared, and our own for as long as the
// port is open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include "ExpectFailure.h"
#include "LockFile.h"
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
        {"a PID wrapping to 1 in 32 bits", "4294967297\n"},
        {"a PID wrapping to 0 in 32 bits", "4294967296\n"},
        {"one beyond the system's largest PID", std::to_string(largestPid() + 1) + "\n"},
        {"more digits than any integer holds", std::string(40, '9') + "\n"},
        // Only the first line's first bytes are read; init's PID far beyond them is not.
        {"16 MB of blanks before a live PID", std::string(16 << 20, ' ') + "1\n"},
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

// Opens the port on a thread of its own, so that an open that blocks fails the
// test instead of hanging it: a FIFO's reader is let go by opening its other end.
std::optional<std::string> openWithin(SerialPort& port, const std::string& device,
                                      const fs::path& lock, std::chrono::milliseconds bound) {
    auto done = std::async(std::launch::async, [&]() -> std::optional<std::string> {
        try {
            port.open(device);
            return std::nullopt;
        } catch (const ESerialError& e) {
            return e.what();
        }
    });
    if (done.wait_for(bound) != std::future_status::ready) {
        ADD_FAILURE() << "the open took longer than " << bound.count() << " ms";
        const int writer = ::open(lock.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    return done.get();
}

constexpr auto kPromptly = std::chrono::milliseconds(1000);

TEST_F(UucpLock, NoFileInTheLockFolderHoldsTheOpen) {
    Child gone({"true"});
    gone.wait();
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool refused;  // else stale: cleared, and the port takes its own lock
    };
    const auto sparse = [](const std::string& first) {
        return [first](const fs::path& file) {
            std::ofstream(file) << first;
            fs::resize_file(file, std::uintmax_t{1} << 30);
        };
    };
    const Row rows[] = {
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, false},
        {"a link to a FIFO", [&](const fs::path& f) { fs::create_symlink(fifo, f); }, false},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         false},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, false},
        {"a socket",
         [](const fs::path& f) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             f.string().copy(address.sun_path, sizeof address.sun_path - 1);
             ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
             ::close(s);
         },
         false},
        {"1 GB whose first line is a dead PID", sparse(pidText(gone.pid())), false},
        {"1 GB whose first line is init's PID", sparse(pidText(1)), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.make(lockFile());
        ASSERT_TRUE(fs::exists(fs::symlink_status(lockFile())));
        const auto refusal = openWithin(*port, link(), lockFile(), kPromptly);
        if (row.refused) {
            ASSERT_TRUE(refusal);
            EXPECT_NE(refusal->find("locked by"), std::string::npos) << *refusal;
            EXPECT_FALSE(port->isOpen());
            fs::remove(lockFile());
            continue;
        }
        EXPECT_FALSE(refusal) << *refusal;
        EXPECT_EQ(contents(lockFile()), pidText(::getpid()));
        port->close();
        EXPECT_FALSE(fs::exists(fs::symlink_status(lockFile())));
    }
    EXPECT_TRUE(fs::exists(fifo));  // a link's target is left alone
}

// A lock that may not be read is held, by whoever owns it; so is something that
// is no file where it is not ours to remove.
TEST_F(UucpLock, ALockWeMayNotReadOrRemoveRefusesNamingItsOwner) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads and removes any lock; the ordinary user's run checks";
    const std::string user = userName(::geteuid());
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string said;
    };
    const Row rows[] = {
        {"mode 000, naming init",
         [](const fs::path& f) {
             std::ofstream(f) << pidText(1);
             fs::permissions(f, fs::perms::none);
         },
         "locked by user " + user + " (" + lockFile().string() + " cannot be read)"},
        {"a FIFO in a folder we may not write",
         [this](const fs::path& f) {
             ::mkfifo(f.c_str(), 0644);
             fs::permissions(folder / "lock", fs::perms::owner_read | fs::perms::owner_exec);
         },
         "locked by user " + user + " (" + lockFile().string() + " is a FIFO, not a lock file)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.make(lockFile());
        const auto refusal = openWithin(*port, link(), lockFile(), kPromptly);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(*refusal, "Communication error " + std::to_string(EBUSY) + ": " +
                                systemErrorText(EBUSY) + ", " + row.said);
        EXPECT_FALSE(port->isOpen());
        EXPECT_TRUE(fs::exists(fs::symlink_status(lockFile())));  // left as it was
        fs::permissions(folder / "lock", fs::perms::owner_all);
        fs::remove(lockFile());
    }
}

}  // namespace
