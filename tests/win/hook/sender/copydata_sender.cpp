// A second process for the tests: sends one WM_COPYDATA report, as vlkhook.dll does from
// another program, and says by its exit code whether the receiver answered.
//   copydata_sender <window handle, decimal> <dwData> <bytes> [timeout ms]
// The block holds <bytes> bytes; its first two 32-bit words (when it has them) are 1 and
// 0x00640032. Exit code: 0 answered (the answer is printed), 1 no answer in time, 2 bad
// arguments or no memory.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  HWND target = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(argv[1], nullptr, 10)));
  const ULONG_PTR kind = std::strtoul(argv[2], nullptr, 0);
  const size_t bytes = std::strtoul(argv[3], nullptr, 10);
  const UINT timeout = argc > 4 ? static_cast<UINT>(std::strtoul(argv[4], nullptr, 10)) : 5000;
  std::vector<char> block(bytes ? bytes : 1, 0);
  const DWORD words[2] = {1, 0x00640032};
  std::memcpy(block.data(), words, bytes < sizeof words ? bytes : sizeof words);
  COPYDATASTRUCT cds{};
  cds.dwData = kind;
  cds.cbData = static_cast<DWORD>(bytes);
  cds.lpData = bytes ? block.data() : nullptr;
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL,
                           timeout, &answer))
    return 1;
  std::printf("%lu\n", static_cast<unsigned long>(answer));
  return 0;
}
