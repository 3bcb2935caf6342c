#pragma once
// The bookmark store: list categories 0-5 in the profile file "urls.nvi" (section = the
// category name, "index" = the slot map, key "<slot>" = "name;address;note;"), and the
// favourites (category 6): one Internet Shortcut "<name>.url" per bookmark in the
// Favorites folder (section "InternetShortcut" key "URL", section "Note" key "note").
// Keeps nothing in memory. Every value read is cut to 199 bytes, never inside a
// double-byte character. Favourite names whose file name (name plus ".url") is not a
// valid single file name never reach the file system, and an existing favourite's file
// is never emptied or replaced.
#include <string>
#include <utility>
#include <vector>

#include "store/bookmark_value.h"
#include "store/slot_map.h"

namespace velkor {

struct BookmarkSlot {
  std::string name;
  int slot = kNoSlot;
};

class CBookmarkStore {
 public:
  // urlListPath: the full path of "urls.nvi"; favoritesFolder ends with a backslash.
  CBookmarkStore(std::string urlListPath, std::string favoritesFolder);

  const std::string& UrlListPath() const { return urlListPath_; }
  const std::string& FavoritesFolder() const { return favoritesFolder_; }
  // "<favoritesFolder><name>.url"
  std::string FavouritePath(const std::string& name) const;

  // List categories (0-5). Out-of-range categories list and read nothing and write nothing.
  std::vector<BookmarkSlot> ListCategory(int category) const;
  Bookmark ReadBookmark(int category, int slot) const;
  std::string BookmarkAddress(int category, int slot) const;
  // The first free slot, marked used in the slot map; kNoSlot when the category's map is
  // full (kMaxSlotMapLength characters, none free) or the map could not be written.
  int AllocateSlot(int category) const;
  // Key slot = "name;http://;"
  bool WriteNewBookmark(int category, int slot, const std::string& name) const;
  // Key slot = "name;address;note;"
  bool WriteBookmark(int category, int slot, const std::string& name, const std::string& address,
                     const std::string& note) const;
  // Deletes key slot and frees the slot in the map.
  bool DeleteBookmark(int category, int slot) const;

  // Favourites (category 6). Files (not folders) matching "*.url", less the extension;
  // ".url" itself, which leaves no name, is not listed.
  std::vector<std::string> ListFavourites() const;
  // name, address ("URL") and note ("note"); missing values read as empty.
  Bookmark ReadFavourite(const std::string& name) const;
  std::string FavouriteAddress(const std::string& name) const;
  // Creates "<name>.url" holding only URL=http://. When that name has a file already,
  // the name gets '1' appended until it is free (未命名, 未命名1, 未命名11, ...). Returns
  // the name created; empty when nothing was created (invalid name, no folder).
  std::string CreateFavourite(const std::string& name) const;
  // Renames the old name's file to the new name's (a change of letter case renames the
  // file itself) and writes URL and note into it; when the old file is missing, the new
  // name's file is written afresh. False, with nothing changed, when the new name is not
  // a valid file name or is another favourite's file.
  bool SaveFavourite(const std::string& oldName, const std::string& newName,
                     const std::string& address, const std::string& note) const;
  bool DeleteFavourite(const std::string& name) const;

 private:
  std::string ReadValue(const char* section, const char* key, const std::string& file) const;
  std::string urlListPath_;
  std::string favoritesFolder_;
};

}  // namespace velkor
