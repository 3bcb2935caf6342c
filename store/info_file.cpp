#include "store/info_file.h"

#include <windows.h>

#include <new>

#include "store/info_store.h"
#include "store/line_format.h"
#include "store/program_paths.h"
#include "store/scramble_core.h"
#include "store/scrambler.h"

namespace velkor {

namespace {

// Set by LoadInfoFile: saving at exit is allowed only after a load that left nothing
// on disk that a save would destroy.
bool g_saveAllowed = false;

constexpr int kMaxAsideNames = 100;

class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  bool Close() {
    bool closed = true;
    if (h_ != INVALID_HANDLE_VALUE) closed = CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE h_;
};

enum class ReadResult { kRead, kMissing, kUnreadable };

ReadResult ReadWholeFile(const std::string& path, std::string* bytes) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? ReadResult::kMissing
                                                                            : ReadResult::kUnreadable;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ReadResult::kUnreadable;
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return ReadResult::kUnreadable;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > bytes->max_size())
    return ReadResult::kUnreadable;
  try {
    bytes->assign(static_cast<size_t>(size.QuadPart), '\0');
  } catch (const std::bad_alloc&) {
    return ReadResult::kUnreadable;
  }
  size_t done = 0;
  while (done < bytes->size()) {
    DWORD n = 0;
    const size_t left = bytes->size() - done;
    if (!ReadFile(file.get(), &(*bytes)[done], static_cast<DWORD>(left > 0x1000000 ? 0x1000000 : left),
                  &n, nullptr))
      return ReadResult::kUnreadable;
    if (n == 0) break;
    done += n;
  }
  bytes->resize(done);
  return ReadResult::kRead;
}

// Writes bytes to "<path>.tmp", flushes and closes it, stamps it, and renames it over
// path in one step. On failure path is as it was and the temporary file is gone.
bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  {
    FileHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_ARCHIVE, nullptr));
    if (!file.ok()) return false;
    bool written = true;
    size_t done = 0;
    while (written && done < bytes.size()) {
      DWORD n = 0;
      const size_t left = bytes.size() - done;
      written = WriteFile(file.get(), bytes.data() + done,
                          static_cast<DWORD>(left > 0x1000000 ? 0x1000000 : left), &n, nullptr) &&
                n > 0;
      done += n;
    }
    written = written && FlushFileBuffers(file.get());
    if (!file.Close() || !written) {
      DeleteFileA(temp.c_str());
      return false;
    }
  }
  StampFileTime(temp);
  // A read-only, hidden or system data file might refuse to be replaced; scrambling
  // clears those bits anyway.
  constexpr DWORD kInTheWay = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kInTheWay)) {
    const DWORD rest = attributes & ~kInTheWay;
    SetFileAttributesA(path.c_str(), rest ? rest : FILE_ATTRIBUTE_NORMAL);
  }
  if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp.c_str());
    return false;
  }
  return true;
}

// Moves a file that cannot be restored out of the way, to "<path>.unreadable" or, when
// that name is taken, "<path>.unreadable-2", "-3", ...; an earlier one is never replaced.
bool MoveAside(const std::string& path) {
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    std::string aside = path + ".unreadable";
    if (n > 1) aside += "-" + std::to_string(n);
    if (MoveFileExA(path.c_str(), aside.c_str(), 0)) return true;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

}  // namespace

bool LoadInfoFileFrom(const std::string& path, CInfoStore& store) {
  std::string image;
  switch (ReadWholeFile(path, &image)) {
    case ReadResult::kMissing: return true;
    case ReadResult::kUnreadable: return false;  // it is there: a save would destroy it
    case ReadResult::kRead: break;
  }
  const std::string key = ScramblingKey();
  if (HasScrambleMagic(image)) {
    // Restored in memory: the plain form never goes back to disk.
    std::string plain;
    if (UnscrambleImage(image, key, &plain) == UnscrambleOutcome::kRestored) {
      ParseInfoText(plain, store);
      return true;
    }
    // Another key or a damaged header: not text to parse, and not to be overwritten.
    return MoveAside(path);
  }
  // A plain file: read it, then leave it scrambled, its bytes as they were.
  ParseInfoText(image, store);
  if (!ReplaceFileContent(path, ScrambleImage(image, key))) ScrambleFile(path);
  return true;
}

bool SaveInfoFileTo(const std::string& path, const CInfoStore& store) {
  return ReplaceFileContent(path, ScrambleImage(FormatInfoText(store), ScramblingKey()));
}

bool LoadInfoFile() {
  g_saveAllowed = LoadInfoFileFrom(ThePaths().infoFilePath, TheInfoStore());
  return g_saveAllowed;
}

void SaveInfoFile() {
  if (!g_saveAllowed) return;
  SaveInfoFileTo(ThePaths().infoFilePath, TheInfoStore());
}

}  // namespace velkor
