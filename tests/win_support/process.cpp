/*
 * Keeps one PROCESS_INFORMATION whose null process handle means that nothing is held: a wait then
 * succeeds at once, and terminating or closing does nothing. Starting again first closes the
 * earlier handles, which leaves that process running.
 */
#include "tests/win_support/process.h"

namespace velkor::test {

bool ChildProcess::Start(const std::string& commandLine, const std::string& folder,
                         STARTUPINFOA* startup, BOOL inheritHandles, DWORD flags,
                         const char* application) {
  Close();
  STARTUPINFOA si{};
  si.cb = sizeof si;
  // CreateProcessA takes the command line as a non-const pointer, so it gets a copy and not the
  // caller's string.
  std::string cmd = commandLine;
  if (CreateProcessA(application, &cmd[0], nullptr, nullptr, inheritHandles, flags, nullptr,
                     folder.empty() ? nullptr : folder.c_str(), startup ? startup : &si, &m_pi))
    return true;
  m_pi = PROCESS_INFORMATION{};
  return false;
}

bool ChildProcess::HasExited() const { return !m_pi.hProcess || Wait(0); }

bool ChildProcess::Wait(DWORD ms) const {
  return !m_pi.hProcess || WaitForSingleObject(m_pi.hProcess, ms) == WAIT_OBJECT_0;
}

DWORD ChildProcess::ExitCode() const {
  // Also the answer when no process is held.
  DWORD code = STILL_ACTIVE;
  if (m_pi.hProcess) GetExitCodeProcess(m_pi.hProcess, &code);
  return code;
}

void ChildProcess::Terminate(UINT code, DWORD waitMs) {
  if (!m_pi.hProcess) return;
  TerminateProcess(m_pi.hProcess, code);
  // The handles stay open, so the exit code can still be read afterwards.
  if (waitMs) WaitForSingleObject(m_pi.hProcess, waitMs);
}

void ChildProcess::Close() {
  if (!m_pi.hProcess) return;
  CloseHandle(m_pi.hThread);
  CloseHandle(m_pi.hProcess);
  m_pi = PROCESS_INFORMATION{};
}

}  // namespace velkor::test
