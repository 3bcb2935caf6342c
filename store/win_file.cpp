#include "store/win_file.h"

namespace velkor {

namespace {
// The largest piece one ReadFile or WriteFile call is given.
constexpr size_t kIoPiece = 0x1000000;

DWORD PieceOf(size_t left) { return static_cast<DWORD>(left > kIoPiece ? kIoPiece : left); }

bool IsExistsError(DWORD error) {
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// Removes whatever stands at path without following it: a link goes, not its target.
bool ClearName(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  // A link to a folder is removed as a folder; a real folder that is not empty stays.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryA(path.c_str()) != FALSE;
  return DeleteFileA(path.c_str()) != FALSE;
}
}  // namespace

void CFileHandle::Reset(HANDLE h) {
  Close();
  h_ = h;
}

bool CFileHandle::Close() {
  bool closed = true;
  if (IsOpen()) closed = CloseHandle(h_) != FALSE;
  h_ = INVALID_HANDLE_VALUE;
  return closed;
}

bool WriteAll(HANDLE file, const void* data, size_t size) {
  const char* in = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    DWORD n = 0;
    if (!WriteFile(file, in + done, PieceOf(size - done), &n, nullptr) || n == 0) return false;
    done += n;
  }
  return true;
}

bool ReadAll(HANDLE file, void* buffer, size_t size, size_t* got) {
  char* out = static_cast<char*>(buffer);
  *got = 0;
  while (*got < size) {
    DWORD n = 0;
    if (!ReadFile(file, out + *got, PieceOf(size - *got), &n, nullptr)) return false;
    if (n == 0) break;
    *got += n;
  }
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  CFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return false;
  const bool written = WriteAll(file.get(), bytes.data(), bytes.size());
  return file.Close() && written;
}

bool WriteFreshFile(const std::string& path, const std::string& bytes) {
  // Someone may plant a new link between clearing and creating: CREATE_NEW then fails
  // instead of following it, and the name is cleared again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!ClearName(path)) return false;
    CFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsOpen()) {
      if (IsExistsError(GetLastError())) continue;
      return false;
    }
    const bool written = WriteAll(file.get(), bytes.data(), bytes.size());
    if (file.Close() && written) return true;
    DeleteFileA(path.c_str());
    return false;
  }
  return false;
}

std::string WindowsFolder() {
  char buffer[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryA(buffer, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(buffer, length);
}

CWinFile::CWinFile(const std::string& path)
    : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

bool CWinFile::GetAccessTime(FILETIME* access) const {
  return IsOpen() && GetFileTime(handle_.get(), nullptr, access, nullptr);
}

void CWinFile::RestoreAccessTime(const FILETIME& access) {
  if (IsOpen()) SetFileTime(handle_.get(), nullptr, &access, nullptr);
}

bool CWinFile::Seek(uint64_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  return IsOpen() && SetFilePointerEx(handle_.get(), at, nullptr, FILE_BEGIN);
}

bool CWinFile::ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) {
  *got = 0;
  return Seek(offset) && ReadAll(handle_.get(), buffer, size, got);
}

bool CWinFile::WriteAt(uint64_t offset, const void* data, size_t size) {
  return Seek(offset) && WriteAll(handle_.get(), data, size);
}

bool CWinFile::GetSize(uint64_t* size) {
  LARGE_INTEGER s;
  if (!IsOpen() || !GetFileSizeEx(handle_.get(), &s)) return false;
  *size = static_cast<uint64_t>(s.QuadPart);
  return true;
}

bool CWinFile::SetSize(uint64_t size) { return Seek(size) && SetEndOfFile(handle_.get()); }

}  // namespace velkor
