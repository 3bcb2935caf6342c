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
