// The note names the picker keeps between menus: listed again when the folder changed, and
// only then.
#include "picker/note_name_cache.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/win_support/files.h"
#include "tests/win_support/temp_folder.h"

namespace velkor {
namespace {

// Sets the folder's last-write time an hour back, as a folder last changed long ago.
void AgeFolder(const std::string& folder) {
  HANDLE h = CreateFileA(folder.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  t.QuadPart -= 3600ull * 10000000ull;
  const FILETIME back{t.LowPart, t.HighPart};
  EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &back));
  CloseHandle(h);
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(NoteNameCache, ListsAgainOnlyWhenTheFolderChanged) {
  test::TempFolder notes("velkor_note_cache");
  const std::string folder = notes.path() + "\\";
  test::WriteWholeFile(notes.File("a.txt"), "1");
  test::WriteWholeFile(notes.File("b.txt"), "2");
  AgeFolder(notes.path());
  CNoteNameCache cache;
  EXPECT_EQ(Sorted(cache.Names(folder, 50)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Sorted(cache.Names(folder, 50)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cache.Listings(), 1) << "an unchanged folder is not listed again";

  // Each change to the folder is seen by the next menu, however soon it follows.
  struct Step {
    const char* what;
    void (*change)(const test::TempFolder&);
    std::vector<std::string> names;
  };
  const Step steps[] = {
      {"added", [](const test::TempFolder& f) { test::WriteWholeFile(f.File("c.txt"), "3"); },
       {"a", "b", "c"}},
      {"removed", [](const test::TempFolder& f) { DeleteFileA(f.File("a.txt").c_str()); }, {"b", "c"}},
      {"renamed",
       [](const test::TempFolder& f) { MoveFileA(f.File("b.txt").c_str(), f.File("d.txt").c_str()); },
       {"c", "d"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(notes);
    EXPECT_EQ(Sorted(cache.Names(folder, 50)), step.names);
  }
  // Settled again: cached.
  AgeFolder(notes.path());
  cache.Names(folder, 50);
  const int listings = cache.Listings();
  EXPECT_EQ(Sorted(cache.Names(folder, 50)), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(cache.Listings(), listings);
  // Another folder or limit is listed anew.
  EXPECT_EQ(cache.Names(folder, 1).size(), 1u);
  EXPECT_GT(cache.Listings(), listings);
}

TEST(NoteNameCache, MissingFolderListsNothingAndIsNotKept) {
  CNoteNameCache cache;
  EXPECT_TRUE(cache.Names("C:\\no such folder 8151\\", 50).empty());
  EXPECT_TRUE(cache.Names("C:\\no such folder 8151\\", 50).empty());
  EXPECT_EQ(cache.Listings(), 2);
}

}  // namespace
}  // namespace velkor
