// CNoteNameCache. See note_name_cache.h.
#include "picker/note_name_cache.h"

#include "store/note_folder.h"

namespace velkor {

namespace {

// Two seconds in FILETIME units: coarser than any file system's time stamps.
constexpr ULONGLONG kSettleTime = 2ull * 10000000ull;

ULONGLONG AsNumber(const FILETIME& t) {
  return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// The folder's last-write time; 0 when it cannot be read.
ULONGLONG FolderTime(const std::string& folder) {
  // Trailing separators come off for the attribute query, but the loop stops at three characters
  // so that a root such as "C:\" keeps its backslash.
  std::string path = folder;
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  return AsNumber(data.ftLastWriteTime);
}

ULONGLONG Now() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return AsNumber(now);
}

}  // namespace

const std::vector<std::string>& CNoteNameCache::Names(const std::string& folder, int limit) {
  // Read before the listing: a change made while the folder is being listed then shows as a
  // different time at the next call instead of being stored as already seen.
  const ULONGLONG folderTime = FolderTime(folder);
  // For a folder last changed at second 10, a listing taken at second 11 is repeated on the next
  // call; one taken at second 12 or later can be reused.
  const bool settled = m_listedAt >= m_folderTime + kSettleTime;
  if (m_valid && folderTime != 0 && folderTime == m_folderTime && settled &&
      folder == m_folder && limit == m_limit)
    return m_names;
  m_listedAt = Now();
  m_names = CNoteFolder(folder).ListNoteNames(limit);
  ++m_listings;
  m_folder = folder;
  m_limit = limit;
  m_folderTime = folderTime;
  // Without a readable folder time there is nothing to compare later, so the next call lists
  // again.
  m_valid = folderTime != 0;
  return m_names;
}

}  // namespace velkor
