#include "store/win_file.h"

namespace velkor {

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                        &written, nullptr) &&
                              written == bytes.size());
  ok = CloseHandle(file) && ok;
  return ok;
}

std::string WindowsFolder() {
  char buffer[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryA(buffer, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(buffer, length);
}

CWinFile::CWinFile(const std::string& path) {
  handle_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

CWinFile::~CWinFile() { Close(); }

void CWinFile::Close() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

bool CWinFile::GetAccessTime(FILETIME* access) const {
  return IsOpen() && GetFileTime(handle_, nullptr, access, nullptr);
}

void CWinFile::RestoreAccessTime(const FILETIME& access) {
  if (IsOpen()) SetFileTime(handle_, nullptr, &access, nullptr);
}

bool CWinFile::Seek(uint64_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  return IsOpen() && SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN);
}

bool CWinFile::ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) {
  *got = 0;
  if (!Seek(offset)) return false;
  char* out = static_cast<char*>(buffer);
  while (*got < size) {
    DWORD chunk = static_cast<DWORD>(size - *got > 0x10000000 ? 0x10000000 : size - *got);
    DWORD n = 0;
    if (!ReadFile(handle_, out + *got, chunk, &n, nullptr)) return false;
    if (n == 0) break;
    *got += n;
  }
  return true;
}

bool CWinFile::WriteAt(uint64_t offset, const void* data, size_t size) {
  if (!Seek(offset)) return false;
  const char* in = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    DWORD chunk = static_cast<DWORD>(size - done > 0x10000000 ? 0x10000000 : size - done);
    DWORD n = 0;
    if (!WriteFile(handle_, in + done, chunk, &n, nullptr) || n == 0) return false;
    done += n;
  }
  return true;
}

bool CWinFile::GetSize(uint64_t* size) {
  LARGE_INTEGER s;
  if (!IsOpen() || !GetFileSizeEx(handle_, &s)) return false;
  *size = static_cast<uint64_t>(s.QuadPart);
  return true;
}

bool CWinFile::SetSize(uint64_t size) { return Seek(size) && SetEndOfFile(handle_); }

}  // namespace velkor
