#include "store/path_layout.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(PathLayout, CutsBeforeTheLastRealBackslash) {
  struct Case { std::string path, folder; };
  const Case cases[] = {
      {"C:\\Program Files\\Velkor\\velkor.exe", "C:\\Program Files\\Velkor"},
      {"C:\\velkor.exe", "C:"},
      {"velkor.exe", ""},
      {"C:\\软件\\乗\\velkor.exe", "C:\\软件\\乗"},  // 乗 ends in byte 0x5C
      {"C:\\dir\\乗", "C:\\dir"},
  };
  for (const Case& c : cases) EXPECT_EQ(CutBeforeLastBackslash(c.path), c.folder) << c.path;
  EXPECT_TRUE(EndsWithBackslash("C:\\a\\"));
  EXPECT_FALSE(EndsWithBackslash("C:\\乗"));
  EXPECT_FALSE(EndsWithBackslash(""));
}

TEST(PathLayout, ComposesTheFourPathsAndPrefersTheShellFavorites) {
  const ProgramPaths p = ComposeProgramPaths("C:\\V", "C:\\users\\me\\Favorites", "C:\\windows");
  EXPECT_EQ(p.infoFilePath, "C:\\V\\vlkInfo.dat");
  EXPECT_EQ(p.urlListPath, "C:\\V\\urls.nvi");
  EXPECT_EQ(p.customInfoFolder, "C:\\V\\自定义信息\\");
  EXPECT_EQ(p.favoritesFolder, "C:\\users\\me\\Favorites\\");
  EXPECT_EQ(ComposeProgramPaths("C:\\V", "D:\\Fav\\", "C:\\windows").favoritesFolder, "D:\\Fav\\");
  EXPECT_EQ(ComposeProgramPaths("C:\\V", "", "C:\\windows").favoritesFolder, "C:\\windows\\Favorites\\");
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

// A program folder of the given length in bytes: "C:\" and then folder names.
std::string FolderOfLength(size_t length) {
  std::string folder = "C:";
  while (folder.size() < length) folder += "\\" + std::string(40, 'd');
  folder.resize(length);
  if (folder.back() == '\\') folder.back() = 'd';
  return folder;
}

TEST(PathLayout, AProgramFolderTooLongForThePathBuffersIsNotDetermined) {
  const struct Case {
    size_t folderLength;
    bool determined;  // the folder comes back from the module path
    bool fits;        // the program's paths fit their buffers
  } cases[] = {
      {200, true, true},
      {247, true, true},    // the data file path takes 259 bytes
      {248, true, false},   // the module path fits, the data file path does not
      {259, false, false},
      {260, false, false},
      {300, false, false},
  };
  for (const Case& c : cases) {
    const std::string folder = FolderOfLength(c.folderLength);
    ASSERT_EQ(folder.size(), c.folderLength);
    const std::string module = folder + "\\velkor.exe";
    const std::string got = ProgramFolderOfModule(module);
    EXPECT_EQ(got, c.determined ? folder : std::string()) << c.folderLength;
    const ProgramPaths paths = ComposeProgramPaths(got, "", "C:\\windows");
    EXPECT_EQ(ProgramPathsFit(paths, got), c.fits) << c.folderLength;
  }
  EXPECT_EQ(ProgramFolderOfModule(""), "");
  EXPECT_EQ(ProgramFolderOfModule("velkor.exe"), "");
}

}  // namespace
}  // namespace velkor
