#pragma once
// CNoteNameCache: the custom-note names of the note folder as the picker's personal menu
// lists them, kept between menus. The folder is listed again only when its last-write time
// (which changes when a note is added, removed or renamed) differs from the one the
// listing was taken at; a listing taken within a moment of the folder's last change is not
// trusted, since a change right after it could leave the same time.
#include <windows.h>

#include <string>
#include <vector>

namespace velkor {

class CNoteNameCache {
 public:
  // The names of the notes in folder (with its trailing backslash), in the folder's order,
  // at most limit of them (CNoteFolder::ListNoteNames).
  const std::vector<std::string>& Names(const std::string& folder, int limit);
  // How many times the folder was listed.
  int Listings() const { return m_listings; }
  void Forget() { m_valid = false; }

 private:
  std::string m_folder;
  int m_limit = 0;
  bool m_valid = false;
  ULONGLONG m_folderTime = 0;  // last-write time of the folder the listing saw
  ULONGLONG m_listedAt = 0;    // system time of the listing
  std::vector<std::string> m_names;
  int m_listings = 0;
};

}  // namespace velkor
