// The bridge window in this process: reports sent to it as vlkhook.dll sends them, and the
// requests that reach a window standing in for the tray window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "app/app_globals.h"
#include "app/hook_bridge.h"
#include "hook_test_support.h"
#include "tests/win_support/process.h"

namespace velkor {
namespace {

using test::TrayStandIn;

constexpr UINT kSecondInstance = WM_USER + 3;  // 1027

// Two pages, the second inaccessible: a block placed at the end of the first faults when
// read past its size.
class GuardedBlock {
 public:
  GuardedBlock() {
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    page_ = si.dwPageSize;
    base_ = static_cast<char*>(VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old);
  }
  ~GuardedBlock() { VirtualFree(base_, 0, MEM_RELEASE); }
  // `size` bytes of `words`, ending right at the inaccessible page.
  void* Place(const DWORD (&words)[2], DWORD size) {
    char* at = base_ + page_ - size;
    std::memcpy(at, words, size);
    return at;
  }

 private:
  DWORD page_ = 0;
  char* base_ = nullptr;
};

// kWhole: `size` bytes ending at an inaccessible page; kLonger: the two words and two more;
// kAbsent: no block at all; kNullWithSize: a null block that claims `size` bytes.
enum class Block { kWhole, kLonger, kAbsent, kNullWithSize };

struct CopyDataCase {
  const char* what;
  ULONG_PTR kind;
  DWORD words[2];
  DWORD size;  // bytes of the block given to the bridge
  Block block;
  bool fillPending;
  LPARAM expected;  // 0: no request; else 0x402 (1000, expected)
};

const CopyDataCase kCopyDataCases[] = {
    {"double click, fill pending", 0x203, {0x0001, 0x00640032}, 8, Block::kWhole, true, 100},
    {"double click, longer block", 0x203, {0x0001, 0x00640032}, 16, Block::kLonger, true, 100},
    {"double click, nothing chosen", 0x203, {0x0001, 0x00640032}, 8, Block::kWhole, false, 0},
    {"hot key Ctrl+\\", 0x102, {28, 0x2B0001}, 8, Block::kWhole, false, 101},
    {"hot key while a fill is pending", 0x102, {28, 0x2B0001}, 8, Block::kWhole, true, 101},
    {"hot key held down (auto-repeat)", 0x102, {28, 0x402B0001}, 8, Block::kWhole, false, 0},
    {"another character", 0x102, {'a', 0x1E0001}, 8, Block::kWhole, true, 0},
    {"character 28 from another key", 0x102, {28, 0x2C0001}, 8, Block::kWhole, false, 0},
    {"key-up of the hot key", 0x101, {28, 0x2B0001}, 8, Block::kWhole, true, 0},
    {"single click", 0x201, {0x0001, 0x00640032}, 8, Block::kWhole, true, 0},
    {"double click, 7-byte block", 0x203, {0x0001, 0x00640032}, 7, Block::kWhole, true, 0},
    {"hot key, 4-byte block", 0x102, {28, 0x2B0001}, 4, Block::kWhole, false, 0},
    {"double click, no block", 0x203, {0, 0}, 0, Block::kAbsent, true, 0},
    {"hot key, null block claiming 8 bytes", 0x102, {28, 0x2B0001}, 8, Block::kNullWithSize, false, 0},
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge_ = test::EnsureBridge();
    ASSERT_NE(bridge_, nullptr);
  }
  void TearDown() override { g_fillPending = false; }

  LRESULT SendReport(const CopyDataCase& c, GuardedBlock& memory) {
    COPYDATASTRUCT cds{};
    cds.dwData = c.kind;
    cds.cbData = c.size;
    DWORD longer[4] = {c.words[0], c.words[1], 0x11111111, 0x22222222};
    switch (c.block) {
      case Block::kWhole: cds.lpData = memory.Place(c.words, c.size); break;
      case Block::kLonger: cds.lpData = longer; break;
      case Block::kAbsent: cds.lpData = nullptr; break;
      case Block::kNullWithSize: cds.lpData = nullptr; break;
    }
    return SendMessageA(bridge_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  }

  HWND bridge_ = nullptr;
};

TEST_F(BridgeTest, EachReportBecomesItsRequestOrNothing) {
  TrayStandIn tray;
  GuardedBlock memory;
  for (const CopyDataCase& c : kCopyDataCases) {
    SCOPED_TRACE(c.what);
    tray.requests().clear();
    g_fillPending = c.fillPending;
    EXPECT_EQ(SendReport(c, memory), 1);
    if (c.expected == 0) {
      EXPECT_TRUE(tray.requests().empty());
    } else {
      ASSERT_EQ(tray.requests().size(), 1u);
      EXPECT_EQ(tray.requests()[0], TrayStandIn::Request(1000, c.expected));
    }
  }
}

TEST_F(BridgeTest, ReportsWithoutATrayWindowAreDropped) {
  TrayStandIn tray;
  tray.Withdraw();
  GuardedBlock memory;
  for (const CopyDataCase& c : kCopyDataCases) {
    SCOPED_TRACE(c.what);
    g_fillPending = c.fillPending;
    EXPECT_EQ(SendReport(c, memory), 1);
  }
  EXPECT_EQ(SendMessageA(bridge_, kSecondInstance, 0, 0), 0);
  EXPECT_TRUE(tray.requests().empty());
}

TEST_F(BridgeTest, SecondInstanceAsksToOpenThePicker) {
  TrayStandIn tray;
  EXPECT_EQ(SendMessageA(bridge_, kSecondInstance, 0, 0), 0);
  ASSERT_EQ(tray.requests().size(), 1u);
  EXPECT_EQ(tray.requests()[0], TrayStandIn::Request(1111, 1111));

  // A second start posts it, as the new process does.
  tray.requests().clear();
  ASSERT_TRUE(PostMessageA(bridge_, kSecondInstance, 0, 0));
  EXPECT_TRUE(test::PumpUntil([&] { return !tray.requests().empty(); }, 5000));
  ASSERT_EQ(tray.requests().size(), 1u);
  EXPECT_EQ(tray.requests()[0], TrayStandIn::Request(1111, 1111));
}

// Runs the sender process against the bridge while this thread takes the requests the
// bridge sends on. The sender's exit code: 0 answered, 1 no answer in time.
DWORD SendFromAnotherProcess(HWND bridge, ULONG_PTR kind, size_t bytes) {
  test::ChildProcess sender;
  const std::string command = "\"" + test::ExeFolder() + "\\copydata_sender.exe\" " +
                              std::to_string(reinterpret_cast<UINT_PTR>(bridge)) + " " +
                              std::to_string(kind) + " " + std::to_string(bytes) + " 5000";
  if (!sender.Start(command)) return 99;
  test::PumpUntil([&] { return sender.HasExited(); }, 30000);
  if (!sender.HasExited()) {
    sender.Terminate(98);
    return 98;
  }
  return sender.ExitCode();
}

// Reports of every size from another program, the large ones too (under Wine a block of
// 2 MB or more fails the receiver's GetMessage): after each the bridge still answers a
// report, and a second start of the program is still refused (it finds the window, and its
// message 1027 still reaches the tray window).
TEST_F(BridgeTest, ReportsOfAnySizeFromAnotherProcessLeaveTheBridgeServing) {
  TrayStandIn tray;
  g_fillPending = true;
  const size_t sizes[] = {0, 7, 8, 1u << 20, 2u << 20, 16u << 20};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    SendFromAnotherProcess(bridge_, 0x203, size);
    tray.requests().clear();
    EXPECT_EQ(SendFromAnotherProcess(bridge_, 0x203, 8), 0u) << "the bridge answers";
    EXPECT_TRUE(test::PumpUntil([&] { return tray.Got(1000, 100); }, 3000));

    ASSERT_EQ(FindWindowA(kBridgeClassName, kBridgeWindowName), bridge_);
    tray.requests().clear();
    ASSERT_TRUE(PostMessageA(bridge_, kSecondInstance, 0, 0));
    EXPECT_TRUE(test::PumpUntil([&] { return tray.Got(1111, 1111); }, 3000));
  }
}

// A real second start of the program, after the largest report: it finds the bridge window,
// hands over (the first instance is asked to open its picker) and ends at once.
TEST_F(BridgeTest, SecondStartIsRefusedAfterALargeReport) {
  TrayStandIn tray;
  SendFromAnotherProcess(bridge_, 0x203, 16u << 20);
  test::ChildProcess second;
  ASSERT_TRUE(second.Start("\"" + test::BuiltProgramFolder() + "\\velkor.exe\"",
                           test::BuiltProgramFolder()));
  test::PumpUntil([&] { return second.HasExited(); }, 20000);
  if (!second.HasExited()) second.Terminate(1);
  EXPECT_TRUE(second.HasExited()) << "a second instance kept running";
  EXPECT_TRUE(test::PumpUntil([&] { return tray.Got(1111, 1111); }, 3000));
}

TEST_F(BridgeTest, WindowIsTheHiddenMarkOfARunningInstance) {
  EXPECT_EQ(FindWindowA("MyHookClass", "MyHookWindow"), bridge_);
  EXPECT_FALSE(IsWindowVisible(bridge_));
  EXPECT_EQ(GetWindowLongA(bridge_, GWL_STYLE) & WS_OVERLAPPEDWINDOW, static_cast<LONG>(WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(GetClassLongA(bridge_, GCL_CBWNDEXTRA), 8u);
  EXPECT_EQ(GetWindowLongA(bridge_, 0), -1);
  EXPECT_EQ(GetWindowLongA(bridge_, 4), 0);
  EXPECT_NE(GetWindowThreadProcessId(bridge_, nullptr), GetCurrentThreadId());
  // The class is registered once per process.
  EXPECT_FALSE(StartHookBridge(GetModuleHandleA(nullptr)));
}

}  // namespace
}  // namespace velkor
