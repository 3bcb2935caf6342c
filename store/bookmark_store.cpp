/*
 * Keeps bookmarks through the Windows profile calls and goes back to the files on each request, so
 * the two paths are the object's only state. A new list bookmark takes two steps: AllocateSlot
 * marks a number in the category's index, then a write fills the key of that number. ListCategory
 * follows the index and not the keys, so both must agree for a bookmark to show. Favourites have
 * no index: the file name is the bookmark's name, and it is checked before a path built from it is
 * used.
 */
#include "store/bookmark_store.h"

#include <windows.h>

#include "store/file_name.h"
#include "store/file_rename.h"
#include "store/profile_text.h"
#include "store/win_file.h"

namespace velkor {

namespace {

constexpr char kIndexKey[] = "index";
constexpr char kShortcutSection[] = "InternetShortcut";
constexpr char kUrlKey[] = "URL";
constexpr char kNoteSection[] = "Note";
constexpr char kNoteKey[] = "note";
constexpr char kNewAddress[] = "http://";

bool IsListCategory(int category) { return category >= 0 && category < kListCategoryCount; }
bool IsSlot(int slot) { return slot >= 0; }

// Indexes the table unchecked; callers test the category with IsListCategory first.
const char* SectionOf(int category) { return kBookmarkCategories[category]; }

bool WriteValue(const char* section, const char* key, const std::string& value,
                const std::string& file) {
  return WritePrivateProfileStringA(section, key, OneLineProfileValue(value).c_str(),
                                    file.c_str()) != FALSE;
}

constexpr char kFavouriteExtension[] = ".url";

// A folder of that name counts as existing too, so SaveFavourite will not write to a path that a
// folder holds.
bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The file name as a whole follows the rules: "Loading..." is the name of "Loading....url".
bool IsFavouriteName(const std::string& name) {
  return !name.empty() && IsValidFileName(name + kFavouriteExtension);
}

}  // namespace

CBookmarkStore::CBookmarkStore(std::string urlListPath, std::string favoritesFolder)
    : urlListPath_(std::move(urlListPath)), favoritesFolder_(std::move(favoritesFolder)) {}

std::string CBookmarkStore::FavouritePath(const std::string& name) const {
  return favoritesFolder_ + name + kFavouriteExtension;
}

std::string CBookmarkStore::ReadValue(const char* section, const char* key,
                                      const std::string& file) const {
  // Read wide and cut here: a read cut by the call itself may end inside a double-byte
  // character and carry a stale byte of the buffer.
  char buffer[kProfileReadBuffer] = {};
  // A missing file, section or key gives the empty default, so callers cannot tell it from a value
  // stored empty.
  DWORD length = GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file.c_str());
  // The length leaves out the terminating null and is at most sizeof buffer - 1 when the text was
  // cut; the clamp keeps the string inside the buffer in any case.
  if (length >= sizeof buffer) length = sizeof buffer - 1;
  return CutProfileValue(std::string(buffer, length));
}

// Reads the index once, then one value for each used slot. A slot that is marked but has no key
// yet, as after AllocateSlot alone, is listed with an empty name.
std::vector<BookmarkSlot> CBookmarkStore::ListCategory(int category) const {
  std::vector<BookmarkSlot> list;
  if (!IsListCategory(category)) return list;
  for (int slot : UsedSlots(ReadValue(SectionOf(category), kIndexKey, urlListPath_)))
    list.push_back({BookmarkNameOf(ReadValue(SectionOf(category), std::to_string(slot).c_str(),
                                             urlListPath_)),
                    slot});
  return list;
}

// A slot without a key gives the same empty bookmark as an out-of-range category.
Bookmark CBookmarkStore::ReadBookmark(int category, int slot) const {
  if (!IsListCategory(category) || !IsSlot(slot)) return {};
  return SplitBookmarkValue(ReadValue(SectionOf(category), std::to_string(slot).c_str(), urlListPath_));
}

std::string CBookmarkStore::BookmarkAddress(int category, int slot) const {
  if (!IsListCategory(category) || !IsSlot(slot)) return {};
  return BookmarkAddressOf(
      ReadValue(SectionOf(category), std::to_string(slot).c_str(), urlListPath_));
}

int CBookmarkStore::AllocateSlot(int category) const {
  if (!IsListCategory(category)) return kNoSlot;
  std::string map = ReadValue(SectionOf(category), kIndexKey, urlListPath_);
  // TakeSlot marks the slot in this local copy only. The slot is taken once the index is written
  // back; if that write fails, the number is not handed out.
  int slot = TakeSlot(&map);
  if (slot == kNoSlot) return kNoSlot;
  if (!WriteValue(SectionOf(category), kIndexKey, map, urlListPath_)) return kNoSlot;
  return slot;
}

bool CBookmarkStore::WriteNewBookmark(int category, int slot, const std::string& name) const {
  if (!IsListCategory(category) || !IsSlot(slot)) return false;
  return WriteValue(SectionOf(category), std::to_string(slot).c_str(), FormatNewBookmarkValue(name),
                    urlListPath_);
}

// The index is neither read nor changed here, so the slot should come from AllocateSlot or
// ListCategory; a value under an unmarked slot would be stored but not listed.
bool CBookmarkStore::WriteBookmark(int category, int slot, const std::string& name,
                                   const std::string& address, const std::string& note) const {
  if (!IsListCategory(category) || !IsSlot(slot)) return false;
  return WriteValue(SectionOf(category), std::to_string(slot).c_str(),
                    FormatBookmarkValue({name, address, note}), urlListPath_);
}

bool CBookmarkStore::DeleteBookmark(int category, int slot) const {
  if (!IsListCategory(category) || !IsSlot(slot)) return false;
  // A null value makes the profile call delete the key itself, not store an empty text.
  bool ok = WritePrivateProfileStringA(SectionOf(category), std::to_string(slot).c_str(), nullptr,
                                       urlListPath_.c_str()) != FALSE;
  std::string map = ReadValue(SectionOf(category), kIndexKey, urlListPath_);
  // Runs even when the key could not be deleted. The write stands before "&& ok" so that it is not
  // skipped after an earlier failure, which still shows in the result.
  if (FreeSlot(&map, slot)) ok = WriteValue(SectionOf(category), kIndexKey, map, urlListPath_) && ok;
  return ok;
}

std::vector<std::string> CBookmarkStore::ListFavourites() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  // No match and a folder that cannot be searched both give an empty list. Names come in the order
  // the file system returns them, unsorted.
  HANDLE search = FindFirstFileA((favoritesFolder_ + "*" + kFavouriteExtension).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;  // sub-folders are not bookmarks
    std::string file = found.cFileName;
    if (file.size() > 4) names.push_back(file.substr(0, file.size() - 4));  // ".url" has no name
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

Bookmark CBookmarkStore::ReadFavourite(const std::string& name) const {
  Bookmark bookmark;
  bookmark.name = name;
  // An invalid name comes back in the bookmark with address and note empty, and no file is
  // touched.
  if (!IsFavouriteName(name)) return bookmark;
  const std::string path = FavouritePath(name);
  bookmark.address = ReadValue(kShortcutSection, kUrlKey, path);
  bookmark.note = ReadValue(kNoteSection, kNoteKey, path);
  return bookmark;
}

std::string CBookmarkStore::FavouriteAddress(const std::string& name) const {
  if (!IsFavouriteName(name)) return {};
  return ReadValue(kShortcutSection, kUrlKey, FavouritePath(name));
}

std::string CBookmarkStore::CreateFavourite(const std::string& name) const {
  if (!IsFavouriteName(name)) return {};
  std::string candidate = name;
  // The continue below also runs the loop's step, so each taken name grows by one '1': 200 tries,
  // the last with 199 of them added. An error other than an existing file, such as a missing
  // folder, ends the search at once.
  for (int attempt = 0; attempt < 200; ++attempt, candidate += '1') {
    const std::string path = FavouritePath(candidate);
    // CREATE_NEW fails on an existing file instead of emptying it.
    CFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
      DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return {};
    }
    // The handle was opened without sharing, and the profile call opens the file by its path, so
    // it must be closed before the address is written.
    file.Close();
    if (!WriteValue(kShortcutSection, kUrlKey, kNewAddress, path)) {
      // Removes the empty file just created, so that a failed creation leaves no favourite behind
      // to be listed.
      DeleteFileA(path.c_str());
      return {};
    }
    return candidate;
  }
  return {};
}

bool CBookmarkStore::SaveFavourite(const std::string& oldName, const std::string& newName,
                                   const std::string& address, const std::string& note) const {
  if (!IsFavouriteName(oldName) || !IsFavouriteName(newName)) return false;
  const std::string oldPath = FavouritePath(oldName), newPath = FavouritePath(newName);
  if (FileExists(oldPath)) {
    // With an unchanged name there is nothing to move. The new path is not tested for existence
    // here, because when only the letter case differs it is the old file itself;
    // RenameFileNoReplace has to tell the cases apart.
    if (oldName != newName && !RenameFileNoReplace(oldPath, newPath)) return false;
  } else if (FileExists(newPath)) {
    // The old file is gone (deleted or renamed outside): the typing is written to the new
    // name's file, unless that is another favourite's file.
    return false;
  }
  // The profile call creates a file that is not there, which serves the case where the old one was
  // gone. The note is written even if the address fails, and either failure gives false.
  bool ok = WriteValue(kShortcutSection, kUrlKey, address, newPath);
  return WriteValue(kNoteSection, kNoteKey, note, newPath) && ok;
}

bool CBookmarkStore::DeleteFavourite(const std::string& name) const {
  if (!IsFavouriteName(name)) return false;
  // Deleting a favourite whose file is already gone also returns false.
  return DeleteFileA(FavouritePath(name).c_str()) != FALSE;
}

}  // namespace velkor
