#include "store/win_file.h"

namespace velkor {

namespace {
// The largest piece one ReadFile or WriteFile call is given.
constexpr size_t kIoPiece = 0x1000000;

DWORD PieceOf(size_t left) { return static_cast<DWORD>(left > kIoPiece ? kIoPiece : left); }

bool IsExistsError(DWORD error) {
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// Creates a new file of a name no one else holds, beside path, with these bytes; its name
// in *temp. CREATE_NEW never opens anything that stands at a name, a link included.
bool WriteNewBeside(const std::string& path, const std::string& bytes, std::string* temp) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = path + ".new" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(GetTickCount()) + "-" + std::to_string(++serial);
    CFileHandle file(CreateFileA(temp->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsOpen()) {
      if (IsExistsError(GetLastError())) continue;
      return false;
    }
    const bool written = WriteAll(file.get(), bytes.data(), bytes.size());
    if (file.Close() && written) return true;
    DeleteFileA(temp->c_str());
    return false;
  }
  return false;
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
  std::string temp;
  if (!WriteNewBeside(path, bytes, &temp)) return false;
  // A rename replaces the name itself: a link standing there goes, its target stays as it
  // was. (Under Wine a Unix link shows as the file it points to, and deleting it deletes
  // that file, so the name is never deleted or opened first.)
  bool moved = MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  if (!moved) {
    // A link to a folder cannot be renamed over; removing a reparse point removes the
    // link, not what it points to.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        ((attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryA(path.c_str())
                                                 : DeleteFileA(path.c_str())))
      moved = MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  }
  if (!moved) DeleteFileA(temp.c_str());
  return moved;
}

bool RemoveFileFreshly(const std::string& path) {
  // First a file of our own takes the name, so that the delete meets no link.
  return WriteFreshFile(path, std::string()) && DeleteFileA(path.c_str()) != FALSE;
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
