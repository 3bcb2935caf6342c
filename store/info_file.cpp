#include "store/info_file.h"

#include <windows.h>

#include <new>

#include "store/info_store.h"
#include "store/line_format.h"
#include "store/program_paths.h"
#include "store/scramble_core.h"
#include "store/scrambler.h"
#include "store/win_file.h"

namespace velkor {

namespace {

// Set by LoadInfoFile: saving at exit is allowed only after a load that left nothing
// on disk that a save would destroy.
bool g_saveAllowed = false;

constexpr int kMaxAsideNames = 100;

enum class ReadResult { kRead, kMissing, kTooLarge, kUnreadable };

ReadResult ReadWholeFile(const std::string& path, std::string* bytes) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? ReadResult::kMissing
                                                                            : ReadResult::kUnreadable;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ReadResult::kUnreadable;
  CFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return ReadResult::kUnreadable;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return ReadResult::kUnreadable;
  // A scrambled file carries its 1000-byte header on top of the plain text.
  if (static_cast<std::uint64_t>(size.QuadPart) > kMaxInfoFileBytes + kScrambleBlockSize)
    return ReadResult::kTooLarge;
  bytes->assign(static_cast<size_t>(size.QuadPart), '\0');  // may throw std::bad_alloc
  size_t got = 0;
  if (!ReadAll(file.get(), &(*bytes)[0], bytes->size(), &got)) return ReadResult::kUnreadable;
  bytes->resize(got);
  return ReadResult::kRead;
}

// Writes bytes to "<path>.tmp", flushes and closes it, stamps it, and renames it over
// path in one step. On failure path is as it was and the temporary file is gone.
bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  {
    CFileHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_ARCHIVE, nullptr));
    if (!file.IsOpen()) return false;
    const bool written = WriteAll(file.get(), bytes.data(), bytes.size()) &&
                         FlushFileBuffers(file.get());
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

InfoLoad SetAside(const std::string& path) {
  return MoveAside(path) ? InfoLoad::kSetAside : InfoLoad::kUnreadable;
}

InfoLoad ReadInto(const std::string& path, CInfoStore& store) {
  std::string image;
  switch (ReadWholeFile(path, &image)) {
    case ReadResult::kMissing: return InfoLoad::kMissing;
    case ReadResult::kTooLarge: return InfoLoad::kTooLarge;
    case ReadResult::kUnreadable: return InfoLoad::kUnreadable;  // a save would destroy it
    case ReadResult::kRead: break;
  }
  const std::string key = ScramblingKey();
  if (HasScrambleMagic(image)) {
    // Restored in memory: the plain form never goes back to disk.
    std::string plain;
    if (UnscrambleImage(image, key, &plain) != UnscrambleOutcome::kRestored)
      return SetAside(path);  // another key or a damaged header: not to be overwritten
    ParseInfoText(plain, store);
    return InfoLoad::kLoaded;
  }
  // Scrambled, a plain text above the bound would not load at the next start.
  if (image.size() > kMaxInfoFileBytes) return InfoLoad::kTooLarge;
  // Some other file at the data file's place: kept, never replaced by a save.
  if (!CouldBeInfoText(image)) return SetAside(path);
  // A plain file: read it, then leave it scrambled, its bytes as they were.
  ParseInfoText(image, store);
  if (!ReplaceFileContent(path, ScrambleImage(image, key))) ScrambleFile(path);
  return InfoLoad::kLoaded;
}

}  // namespace

InfoLoad ReadInfoFile(const std::string& path, CInfoStore& store) {
  InfoLoad load = InfoLoad::kUnreadable;
  try {
    load = ReadInto(path, store);
  } catch (const std::bad_alloc&) {
    load = InfoLoad::kUnreadable;
  }
  if (!MayRunOn(load)) store.Clear();
  return load;
}

bool LoadInfoFileFrom(const std::string& path, CInfoStore& store) {
  return MayRunOn(ReadInfoFile(path, store));
}

bool SaveInfoFileTo(const std::string& path, const CInfoStore& store) {
  return ReplaceFileContent(path, ScrambleImage(FormatInfoText(store), ScramblingKey()));
}

InfoLoad LoadInfoFile() {
  const InfoLoad load = ReadInfoFile(ThePaths().infoFilePath, TheInfoStore());
  g_saveAllowed = MayRunOn(load);
  return load;
}

void SaveInfoFile() {
  if (!g_saveAllowed) return;
  SaveInfoFileTo(ThePaths().infoFilePath, TheInfoStore());
}

}  // namespace velkor
