// Opening pages with a stand-in browser that records its command line. OpenInBrowser names
// "Iexplore.exe", which Wine's shell always finds as its own browser in the system folder
// (before the current folder and before App Paths), so these tests hand the stand-in's
// full path to OpenInBrowserUsing, the same road with the program named explicitly; the
// system's browser never starts.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "app/browser_integration.h"
#include "browser_test_support.h"
#include "store/registry.h"

namespace velkor {
namespace {

const char kTestExtension[] = ".vlkrecord";
const char kTestFileClass[] = "Velkor.TestRecord";

std::string RecorderPath() { return test::ExeFolder() + "\\browser_recorder.exe"; }
// The stand-in writes its record beside itself.
std::string RecordPath(const std::string& folder) { return folder + "\\browser-record.txt"; }

struct Record {
  std::string line;
  std::vector<std::string> crtArgs, shellArgs;
};

// Waits for the stand-in's record and reads it; false when it never came.
bool TakeRecord(const std::string& folder, Record* record) {
  if (!test::WaitForFile(RecordPath(folder), 10000)) return false;
  std::string text;
  if (!test::ReadWholeFile(RecordPath(folder), &text)) return false;
  DeleteFileA(RecordPath(folder).c_str());
  std::istringstream in(text);
  std::string row;
  std::vector<std::string>* args = nullptr;
  while (std::getline(in, row)) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    if (row.compare(0, 5, "line=") == 0) record->line = row.substr(5);
    else if (row.compare(0, 4, "crt=") == 0) args = &record->crtArgs;
    else if (row.compare(0, 6, "shell=") == 0) args = &record->shellArgs;
    else if (row.compare(0, 4, "arg=") == 0 && args) args->push_back(row.substr(4));
  }
  return true;
}

// Saves a key's default value and gives it back, or removes the key, at the end.
class SavedKey {
 public:
  SavedKey(HKEY hive, const char* key) : hive_(hive), key_(key) {
    existed_ = test::KeyExists(hive, key);
    value_ = ReadRegString(hive, key, nullptr);
  }
  ~SavedKey() {
    test::DeleteTree(hive_, key_);
    if (existed_) WriteRegString(hive_, key_.c_str(), nullptr, value_);
  }
 private:
  HKEY hive_;
  std::string key_, value_;
  bool existed_ = false;
};

class OpenInBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::FileExists(RecorderPath()));
    DeleteFileA(RecordPath(test::ExeFolder()).c_str());
  }
  void TearDown() override { DeleteFileA(RecordPath(test::ExeFolder()).c_str()); }
};

TEST_F(OpenInBrowserTest, TargetReachesTheBrowserAsOneArgument) {
  struct Case { const char* target; const char* received; };
  const Case cases[] = {
      {"https://example.com/search?q=a&b=c", "https://example.com/search?q=a&b=c"},
      {"C:\\Program Files\\velkor\\fastlog\\fastlog.htm", "C:\\Program Files\\velkor\\fastlog\\fastlog.htm"},
      {"http://x/\" -k \"http://y/", "http://x/%22 -k %22http://y/"},
      {"C:\\some dir\\", "C:\\some dir\\"},
      {"C:\\网页\\帮助.htm", "C:\\网页\\帮助.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    OpenInBrowserUsing(RecorderPath().c_str(), c.target);
    Record record;
    ASSERT_TRUE(TakeRecord(test::ExeFolder(), &record)) << "the stand-in browser did not start";
    EXPECT_EQ(record.crtArgs, std::vector<std::string>{c.received}) << record.line;
    EXPECT_EQ(record.shellArgs, std::vector<std::string>{c.received}) << record.line;
  }
}

TEST_F(OpenInBrowserTest, MissingBrowserHandsTheTargetToItsDefaultHandler) {
  const std::string classKey = std::string(kTestFileClass);
  SavedKey savedExtension(HKEY_CLASSES_ROOT, kTestExtension);
  SavedKey savedClass(HKEY_CLASSES_ROOT, kTestFileClass);
  WriteRegString(HKEY_CLASSES_ROOT, kTestExtension, nullptr, kTestFileClass);
  WriteRegString(HKEY_CLASSES_ROOT, (classKey + "\\shell\\open\\command").c_str(), nullptr,
                 "\"" + RecorderPath() + "\" \"%1\"");
  const std::string target = test::ExeFolder() + "\\page to open" + kTestExtension;
  ASSERT_TRUE(test::WriteWholeFile(target, "x"));

  OpenInBrowserUsing("velkor-no-such-browser.exe", target);
  Record record;
  ASSERT_TRUE(TakeRecord(test::ExeFolder(), &record)) << "the default handler did not start";
  EXPECT_EQ(record.crtArgs, std::vector<std::string>{target}) << record.line;
  DeleteFileA(target.c_str());
}

}  // namespace
}  // namespace velkor
