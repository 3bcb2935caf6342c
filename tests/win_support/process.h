#pragma once
// A process started by a test or benchmark. The object closes its handles at the end; it
// does not end the process unless told to (Terminate).
#include <windows.h>

#include <string>

namespace velkor::test {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Close(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // CreateProcessA of commandLine with folder as its current folder (empty: ours);
  // startup null: a default STARTUPINFOA. False when it did not start.
  bool Start(const std::string& commandLine, const std::string& folder = std::string(),
             STARTUPINFOA* startup = nullptr, BOOL inheritHandles = FALSE, DWORD flags = 0,
             const char* application = nullptr);
  bool Started() const { return m_pi.hProcess != nullptr; }
  HANDLE Handle() const { return m_pi.hProcess; }
  DWORD Pid() const { return m_pi.dwProcessId; }
  // True when it has ended, or never started.
  bool HasExited() const;
  // Waits without pumping messages; true when it ended within ms.
  bool Wait(DWORD ms) const;
  DWORD ExitCode() const;
  // Ends it with code and waits up to waitMs for the end.
  void Terminate(UINT code, DWORD waitMs = 5000);
  void Close();

 private:
  PROCESS_INFORMATION m_pi{};
};

}  // namespace velkor::test
