// The port listing on a made-up tty table: which entries are serial ports, and
// in what order they come.
#include <gtest/gtest.h>

#include <fstream>

#include "TtyPortListing.h"

namespace {

namespace fs = std::filesystem;

class TtyTable : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tty-table-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "devices");
    }
    void TearDown() override { fs::remove_all(root); }

    // An entry as the kernel shows it: a "device" link when hardware stands behind
    // it, and for legacy UART slots a "type" attribute.
    void entry(const std::string& name, bool device, const char* type = nullptr) {
        const fs::path dir = root / "class" / name;
        fs::create_directories(dir);
        if (device) fs::create_directory_symlink(root / "devices", dir / "device");
        if (type) std::ofstream(dir / "type") << type << "\n";
    }

    std::vector<std::string> listed(std::vector<std::string> names = {}) {
        appendTtySerialPorts(root / "class", "/dev", names);
        return names;
    }

    fs::path root;
};

TEST_F(TtyTable, ListsRealSerialPortsOnlyInNaturalOrder) {
    entry("tty0", false);  // a virtual console
    entry("ptmx", false);
    entry("console", false);
    entry("ttyS0", true, "4");  // a 16550A that exists
    entry("ttyS1", true, "0");  // a legacy slot with nothing behind it
    entry("ttyS10", true, "4");
    entry("ttyS2", true, "4");
    entry("ttyUSB0", true);
    entry("ttyACM1", true);
    entry("ttyACM0", true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyS0",
                                                  "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0"}));
}

TEST_F(TtyTable, AppendsAfterWhatTheListHeldAndNeverFails) {
    entry("ttyUSB0", true);
    EXPECT_EQ(listed({"first"}), (std::vector<std::string>{"first", "/dev/ttyUSB0"}));
    fs::remove_all(root / "class");
    EXPECT_EQ(listed({"first"}), std::vector<std::string>{"first"});  // no table at all
}

}  // namespace
