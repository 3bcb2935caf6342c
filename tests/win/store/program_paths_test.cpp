#include "store/program_paths.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

namespace velkor {
namespace {

TEST(ProgramPaths, ComeFromTheProgramFolderAndTheShellFavorites) {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  const std::string exePath = exe;
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder + exePath.substr(folder.size()), exePath);
  EXPECT_EQ(exePath.find('\\', folder.size() + 1), std::string::npos);

  SetupPaths();
  const ProgramPaths& p = ThePaths();
  EXPECT_EQ(p.infoFilePath, folder + "\\vlkInfo.dat");
  EXPECT_EQ(p.urlListPath, folder + "\\urls.nvi");
  EXPECT_EQ(p.customInfoFolder, folder + "\\自定义信息\\");

  char favorites[MAX_PATH] = {};
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  // The shell names the profile's Favorites here (Windows and Wine alike); the Windows
  // folder's stand-in is for systems without one (see the path layout tests).
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_FAVORITES, nullptr, SHGFP_TYPE_CURRENT, favorites)));
  EXPECT_EQ(p.favoritesFolder, std::string(favorites) + "\\");
  EXPECT_NE(p.favoritesFolder, std::string(windows) + "\\Favorites\\");
  ThePaths() = ProgramPaths();
}

}  // namespace
}  // namespace velkor
