// The toolbar button's class and extension registration.
#include <gtest/gtest.h>

#include "app/browser_integration.h"
#include "browser_test_support.h"
#include "store/registry.h"

namespace velkor {
namespace {

// Backslashes here separate registry key levels. kServerKey is a child of kClassKey, so deleting
// the class tree takes the server key with it.
const std::string kClassKey = "CLSID\\{4778AFE0-2289-11D0-8AEC-00A0C90C9246}";
const std::string kServerKey = kClassKey + "\\InprocServer32";
const std::string kExtensionKey =
    "SOFTWARE\\Microsoft\\Internet Explorer\\Extensions\\{4778AFE0-2289-11D0-8AEC-00A0C90C9246}";

// The tests pass nullptr as the value name to get at the key's default value.
std::string ClassValue(const std::string& key, const char* value) {
  return ReadRegString(HKEY_CLASSES_ROOT, key.c_str(), value);
}
std::string ExtensionValue(const char* value) {
  return ReadRegString(HKEY_LOCAL_MACHINE, kExtensionKey.c_str(), value);
}

class ToolbarButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }
  // Runs before and after a test, because a leftover registration would turn a first run into a
  // later one. It removes whole machine-wide trees, including any registration that was there
  // before the tests.
  static void Forget() {
    test::DeleteTree(HKEY_CLASSES_ROOT, kClassKey);
    test::DeleteTree(HKEY_LOCAL_MACHINE, kExtensionKey);
  }
  // Holds the two values that both a first and a later run must leave behind. The library path is
  // expected beside the running test program.
  static void ExpectClassDefaults() {
    EXPECT_EQ(ClassValue(kClassKey, nullptr), "vlkIePlus");
    EXPECT_EQ(ClassValue(kServerKey, nullptr), test::ExeFolder() + "\\vlkIePlus.dll");
  }
  static void ExpectFullExtension(const char* defaultVisible) {
    EXPECT_EQ(ClassValue(kServerKey, "ThreadingModel"), "Apartment");
    EXPECT_EQ(ExtensionValue("ButtonText"), "Velkor");
    EXPECT_EQ(ExtensionValue("ClsidExtension"), "{4778AFE0-2289-11D0-8AEC-00A0C90C9246}");
    EXPECT_EQ(ExtensionValue("CLSID"), "{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}");
    EXPECT_EQ(ExtensionValue("Default Visible"), defaultVisible);
    // The expected text begins with the comma: no file path stands before the icon number.
    EXPECT_EQ(ExtensionValue("HotIcon"), ",2");
    EXPECT_EQ(ExtensionValue("Icon"), ",2");
  }
};

TEST_F(ToolbarButtonTest, FirstRunWritesEverything) {
  RegisterToolbarButton();
  ExpectClassDefaults();
  ExpectFullExtension("Yes");
}

TEST_F(ToolbarButtonTest, LaterRunRewritesOnlyTheClassDefaults) {
  RegisterToolbarButton();
  // The user hid the button; the program folder moved.
  WriteRegString(HKEY_LOCAL_MACHINE, kExtensionKey.c_str(), "Default Visible", "No");
  // "kept" is a marker: a second run that wrote the extension values again would put "Velkor"
  // back.
  WriteRegString(HKEY_LOCAL_MACHINE, kExtensionKey.c_str(), "ButtonText", "kept");
  WriteRegString(HKEY_CLASSES_ROOT, kClassKey.c_str(), nullptr, "stale");
  WriteRegString(HKEY_CLASSES_ROOT, kServerKey.c_str(), nullptr, "C:\\old\\vlkIePlus.dll");
  RegisterToolbarButton();
  ExpectClassDefaults();
  EXPECT_EQ(ClassValue(kServerKey, "ThreadingModel"), "Apartment");
  EXPECT_EQ(ExtensionValue("Default Visible"), "No");
  EXPECT_EQ(ExtensionValue("ButtonText"), "kept");
}

TEST_F(ToolbarButtonTest, ShortThreadingModelCountsAsNotRegistered) {
  // Only the shortened value exists beforehand, so its mere presence must not count as registered.
  // The "No" below has to turn into "Yes", which shows that the full registration ran.
  WriteRegString(HKEY_CLASSES_ROOT, kServerKey.c_str(), "ThreadingModel", "Apt");
  WriteRegString(HKEY_LOCAL_MACHINE, kExtensionKey.c_str(), "Default Visible", "No");
  RegisterToolbarButton();
  ExpectClassDefaults();
  ExpectFullExtension("Yes");
}

}  // namespace
}  // namespace velkor
