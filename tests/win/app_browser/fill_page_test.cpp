// The fill page's script under Wine's cscript. The page is the one AddLoginMenuEntry
// writes for a login; its VBScript runs behind a scripted stand-in for the browser's
// external.menuArguments: the event's position and a document whose elementFromPoint
// gives stand-in form elements with type, value and form.elements.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/browser_integration.h"
#include "browser_test_support.h"
#include "store/info_store.h"

namespace velkor {
namespace {

// A form: a hidden field, an element without a type (like a fieldset), the user-name
// field, the password field, a second text field and a submit button; a div outside the
// form. Each element sits at its own x; clientY must be 7 to hit anything.
const char kStandInPage[] =
    "Class StandInField\r\n"
    "   Public type\r\n"
    "   Public value\r\n"
    "   Public form\r\n"
    "   Public left\r\n"
    "End Class\r\n"
    "Class StandInUntyped\r\n"
    "   Public value\r\n"
    "   Public form\r\n"
    "   Public left\r\n"
    "End Class\r\n"
    "Class StandInElements\r\n"
    "   Private list\r\n"
    "   Public length\r\n"
    "   Public Sub Init(items)\r\n"
    "      list = items\r\n"
    "      length = UBound(items) + 1\r\n"
    "   End Sub\r\n"
    "   Public Function item(i)\r\n"
    "      Set item = list(i)\r\n"
    "   End Function\r\n"
    "End Class\r\n"
    "Class StandInForm\r\n"
    "   Public elements\r\n"
    "End Class\r\n"
    "Class StandInDocument\r\n"
    "   Public all\r\n"
    "   Public Function elementFromPoint(x, y)\r\n"
    "      Set elementFromPoint = Nothing\r\n"
    "      For Each e In all\r\n"
    "         If e.left = x And y = 7 Then Set elementFromPoint = e\r\n"
    "      Next\r\n"
    "   End Function\r\n"
    "End Class\r\n"
    "Class StandInEvent\r\n"
    "   Public clientX\r\n"
    "   Public clientY\r\n"
    "End Class\r\n"
    "Class StandInMenuArguments\r\n"
    "   Public event\r\n"
    "   Public document\r\n"
    "End Class\r\n"
    "Class StandInExternal\r\n"
    "   Public menuArguments\r\n"
    "End Class\r\n"
    "Function MakeField(kind, left, form, value)\r\n"
    "   Dim f\r\n"
    "   Set f = New StandInField\r\n"
    "   f.type = kind\r\n"
    "   f.left = left\r\n"
    "   f.value = value\r\n"
    "   Set f.form = form\r\n"
    "   Set MakeField = f\r\n"
    "End Function\r\n"
    "Function MakeUntyped(left, form)\r\n"
    "   Dim f\r\n"
    "   Set f = New StandInUntyped\r\n"
    "   f.left = left\r\n"
    "   f.value = \"\"\r\n"
    "   Set f.form = form\r\n"
    "   Set MakeUntyped = f\r\n"
    "End Function\r\n"
    "Set theForm = New StandInForm\r\n"
    "Set hiddenField = MakeField(\"hidden\", 10, theForm, \"h\")\r\n"
    "Set untyped = MakeUntyped(20, theForm)\r\n"
    "Set userField = MakeField(\"text\", 30, theForm, \"\")\r\n"
    "Set passwordField = MakeField(\"password\", 40, theForm, \"\")\r\n"
    "Set otherText = MakeField(\"text\", 50, theForm, \"\")\r\n"
    "Set submitButton = MakeField(\"submit\", 60, theForm, \"go\")\r\n"
    "Set div = MakeUntyped(70, Nothing)\r\n"
    "Set theForm.elements = New StandInElements\r\n"
    "theForm.elements.Init Array(hiddenField, untyped, userField, passwordField, otherText, submitButton)\r\n"
    "Set theDocument = New StandInDocument\r\n"
    "theDocument.all = Array(hiddenField, untyped, userField, passwordField, otherText, submitButton, div)\r\n"
    "Set theEvent = New StandInEvent\r\n"
    "theEvent.clientX = CLICK_X\r\n"
    "theEvent.clientY = 7\r\n"
    "Set external = New StandInExternal\r\n"
    "Set external.menuArguments = New StandInMenuArguments\r\n"
    "Set external.menuArguments.event = theEvent\r\n"
    "Set external.menuArguments.document = theDocument\r\n";

const char kReport[] =
    "WScript.Echo \"hidden=[\" & hiddenField.value & \"]\"\r\n"
    "WScript.Echo \"untyped=[\" & untyped.value & \"]\"\r\n"
    "WScript.Echo \"user=[\" & userField.value & \"]\"\r\n"
    "WScript.Echo \"password=[\" & passwordField.value & \"]\"\r\n"
    "WScript.Echo \"other=[\" & otherText.value & \"]\"\r\n"
    "WScript.Echo \"submit=[\" & submitButton.value & \"]\"\r\n"
    "WScript.Echo \"div=[\" & div.value & \"]\"\r\n"
    "WScript.Echo \"done\"\r\n";

// The script block of a page: the text between <script ...> and </script>.
std::string ScriptOf(const std::string& page) {
  // Both searches take the first match and mind upper and lower case. A login value that stood in
  // the page as a raw </script> would therefore end the block early, much as it would in a
  // browser. Without a closing > the second search starts at npos and fails too, so one test below
  // covers both results.
  size_t open = page.find("<script");
  if (open == std::string::npos) return {};
  open = page.find('>', open);
  size_t close = page.find("</script>", open);
  if (open == std::string::npos || close == std::string::npos) return {};
  return page.substr(open + 1, close - open - 1);
}

// Puts the click position into the one CLICK_X mark, whose length is the 7 here: x = 30 gives the
// line theEvent.clientX = 30, which hits the user-name field. The mark must stay in kStandInPage,
// since replace throws when find returns npos.
std::string WithClick(int x) {
  std::string text = kStandInPage;
  text.replace(text.find("CLICK_X"), 7, std::to_string(x));
  return text;
}

// Writes the login's page through AddLoginMenuEntry, runs its script with the stand-in
// clicked at x, and returns the element values it reported.
std::map<std::string, std::string> RunFill(const char* user, const char* password, int x) {
  std::map<std::string, std::string> values;
  // A reference into the store, not a copy: the assignments below are what AddLoginMenuEntry(0)
  // sees, and login.name has to be used before the store is cleared.
  LoginEntry& login = TheInfoStore().logins[0];
  login.name = "velkor fill test";
  login.user = user;
  login.password = password;
  AddLoginMenuEntry(0);
  const std::string pagePath = test::WindowsTempFolder() + "\\velkor fill test.htm";
  std::string page;
  bool read = test::ReadWholeFile(pagePath, &page);
  // Key and page go before the first check, so a failed expectation doesn't leave a test login
  // behind in the registry or the temp folder.
  RemoveLoginMenuEntry(login.name);
  TheInfoStore().Clear();
  // EXPECT and not ASSERT, here and below, because gtest's fatal checks can't be used in a
  // function that returns a value. The code after a failure thus still runs, with an empty page.
  EXPECT_TRUE(read);
  const std::string script = ScriptOf(page);
  EXPECT_NE(script.find("call OnContextMenu()"), std::string::npos);

  const std::string folder = test::WindowsTempFolder();
  const std::string scriptPath = folder + "\\velkor-fill-page-test.vbs";
  const std::string outputPath = folder + "\\velkor-fill-page-test.txt";
  EXPECT_TRUE(test::WriteWholeFile(scriptPath, WithClick(x) + script + "\r\n" + kReport));
  // Starts as a failure, so a script host that doesn't start fails the exit code check as well.
  DWORD exitCode = 1;
  EXPECT_TRUE(test::RunAndCapture("cscript.exe //nologo \"" + scriptPath + "\"", outputPath, &exitCode));
  EXPECT_EQ(exitCode, 0u);
  std::string output;
  test::ReadWholeFile(outputPath, &output);
  DeleteFileA(scriptPath.c_str());
  DeleteFileA(outputPath.c_str());

  std::istringstream in(output);
  std::string row;
  while (std::getline(in, row)) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    const size_t equals = row.find("=[");
    // For user=[alice] equals is 4 and the row has 12 characters, so the value starts at 6 and is
    // 12 - 4 - 3 = 5 long. The first =[ is the one that counts and only the last ] is dropped, so
    // a value may hold both. Rows of another form, such as error text, are passed over.
    if (equals != std::string::npos && row.back() == ']')
      values[row.substr(0, equals)] = row.substr(equals + 2, row.size() - equals - 3);
    else if (row == "done")
      values["done"] = "";
  }
  // The output goes into the message because RunAndCapture sends standard error to the same file,
  // so a script error shows up here.
  EXPECT_EQ(values.count("done"), 1u) << "the script did not run to its end:\n" << output;
  return values;
}

using Values = std::map<std::string, std::string>;

Values Untouched() {
  return {{"hidden", "h"}, {"untyped", ""}, {"user", ""}, {"password", ""},
          {"other", ""},   {"submit", "go"}, {"div", ""},  {"done", ""}};
}

// Only two values differ from the start, so a fill that also wrote to the second text field, the
// hidden field or the button would fail the comparison.
Values Filled(const std::string& user, const std::string& password) {
  Values values = Untouched();
  values["user"] = user;
  values["password"] = password;
  return values;
}

// The x values are the left positions set in kStandInPage. The hidden field and the button belong
// to the same form as the two fields and still must not trigger a fill. The untyped element has no
// type property at all, so reading it raises a VBScript error that the page has to survive; the
// div has Nothing as its form, and at 999 elementFromPoint returns Nothing.
TEST(FillPageTest, RightClickOnEitherFieldFillsBothAndElsewhereNothing) {
  struct Case { const char* where; int x; bool fills; };
  const Case cases[] = {
      {"user-name field", 30, true}, {"password field", 40, true},
      {"submit button", 60, false},  {"hidden field", 10, false},
      {"element without a type", 20, false}, {"div outside the form", 70, false},
      {"no element", 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Values got = RunFill("alice", "s3cret", c.x);
    EXPECT_EQ(got, c.fills ? Filled("alice", "s3cret") : Untouched());
  }
}

// Values that could break out of the page or be changed on the way: quotes, which end a VBScript
// string, the page's own DATA mark, a format sign, double-byte text, and closing script tags in
// both spellings, which could end the script block. The click is on the password field, at 40.
TEST(FillPageTest, ValuesArriveExactly) {
  struct Case { const char* user; const char* password; };
  const Case cases[] = {
      {"bob", "pa\"ss"},
      {"\"quoted\"", "\"\"\""},
      {"DATA", "%s' & <b>"},
      {"张三", "口令\"一二"},
      {"</script><b>", "x</SCRIPT>\"</"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    EXPECT_EQ(RunFill(c.user, c.password, 40), Filled(c.user, c.password));
  }
}

}  // namespace
}  // namespace velkor
