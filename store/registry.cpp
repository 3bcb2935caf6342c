/*
 * Reads and writes single registry values, opening the key anew for each call and closing it
 * through a scoped handle. Reads go through one checked routine that sorts the outcome into text,
 * missing or unreadable; the plain reader drops that outcome and returns just the text. Writers
 * create the key when it does not exist.
 */
#include "store/registry.h"

namespace velkor {

const char kSettingsKey[] = "SOFTWARE\\kqrvSoft\\velkorini";

namespace {
constexpr DWORD kReadBufferSize = 300;

// Closes the key on every return path. Call out() once per object: a second open through it would
// overwrite the first handle, which would then never be closed.
class RegKey {
 public:
  RegKey() = default;
  ~RegKey() { if (key_) RegCloseKey(key_); }
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }
 private:
  HKEY key_ = nullptr;
};
}  // namespace

RegRead ReadRegStringChecked(HKEY hive, const char* subKey, const char* valueName,
                             std::string* text) {
  text->clear();
  RegKey key;
  const LONG opened = RegOpenKeyExA(hive, subKey, 0, KEY_READ, key.out());
  if (opened == ERROR_FILE_NOT_FOUND) return RegRead::kMissing;
  if (opened != ERROR_SUCCESS) return RegRead::kUnreadable;
  char buffer[kReadBufferSize] = {};
  DWORD type = 0;
  DWORD size = kReadBufferSize;
  const LONG queried = RegQueryValueExA(key.get(), valueName, nullptr, &type,
                                        reinterpret_cast<BYTE*>(buffer), &size);
  if (queried == ERROR_FILE_NOT_FOUND) return RegRead::kMissing;
  if (queried != ERROR_SUCCESS) return RegRead::kUnreadable;  // longer than the buffer
  if (type != REG_SZ && type != REG_EXPAND_SZ) return RegRead::kUnreadable;
  // size now holds the bytes stored: 299 characters and a terminator give 300 and pass, while 299
  // bytes without one get theirs at index 299 below.
  if (size >= kReadBufferSize) {
    // A value stored without its terminator that fills the whole buffer does not fit.
    if (buffer[kReadBufferSize - 1] != '\0') return RegRead::kUnreadable;
  } else {
    buffer[size] = '\0';
  }
  text->assign(buffer);
  // The value may be a password; unlike memset, this clearing cannot be optimised away.
  SecureZeroMemory(buffer, sizeof buffer);
  return RegRead::kText;
}

std::string ReadRegString(HKEY hive, const char* subKey, const char* valueName) {
  std::string text;
  ReadRegStringChecked(hive, subKey, valueName, &text);
  return text;
}

bool WriteRegString(HKEY hive, const char* subKey, const char* valueName, const std::string& text) {
  RegKey key;
  if (RegCreateKeyExA(hive, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      key.out(), nullptr) != ERROR_SUCCESS)
    return false;
  // With the terminator counted, 299 characters are the most that ReadRegString can give back.
  return RegSetValueExA(key.get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

void WriteRegDword(HKEY hive, const char* subKey, const char* valueName, DWORD value) {
  RegKey key;
  if (RegCreateKeyExA(hive, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      key.out(), nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExA(key.get(), valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                 sizeof value);
}

}  // namespace velkor
