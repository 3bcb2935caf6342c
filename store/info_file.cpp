#include "store/info_file.h"

#include <windows.h>

#include <new>

#include "store/cng_cipher.h"
#include "store/data_file_key.h"
#include "store/encrypted_format.h"
#include "store/info_store.h"
#include "store/line_format.h"
#include "store/program_paths.h"
#include "store/registry.h"
#include "store/scramble_core.h"
#include "store/scrambler.h"
#include "store/settings.h"
#include "store/win_file.h"

namespace velkor {

namespace {

// Set by LoadInfoFile: saving at exit is allowed only after a load that left nothing
// on disk that a save would destroy.
bool g_saveAllowed = false;

constexpr int kMaxAsideNames = 100;

std::string g_asidePath;  // where the last file set aside went

enum class ReadResult { kRead, kMissing, kTooLarge, kUnreadable };

ReadResult ReadWholeFile(const std::string& path, std::string* bytes) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? ReadResult::kMissing
                                                                            : ReadResult::kUnreadable;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ReadResult::kUnreadable;
  CFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return ReadResult::kUnreadable;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return ReadResult::kUnreadable;
  // A scrambled file carries its 1000-byte header on top of the plain text.
  if (static_cast<std::uint64_t>(size.QuadPart) > kMaxInfoFileBytes + kScrambleBlockSize)
    return ReadResult::kTooLarge;
  bytes->assign(static_cast<size_t>(size.QuadPart), '\0');  // may throw std::bad_alloc
  size_t got = 0;
  if (!ReadAll(file.get(), &(*bytes)[0], bytes->size(), &got)) return ReadResult::kUnreadable;
  bytes->resize(got);
  return ReadResult::kRead;
}

// Writes bytes to "<path>.tmp", flushes and closes it, stamps it, and renames it over
// path in one step. On failure path is as it was and the temporary file is gone.
bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  {
    CFileHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_ARCHIVE, nullptr));
    if (!file.IsOpen()) return false;
    const bool written = WriteAll(file.get(), bytes.data(), bytes.size()) &&
                         FlushFileBuffers(file.get());
    if (!file.Close() || !written) {
      DeleteFileA(temp.c_str());
      return false;
    }
  }
  StampFileTime(temp);
  // A read-only, hidden or system data file might refuse to be replaced; scrambling
  // clears those bits anyway.
  constexpr DWORD kInTheWay = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kInTheWay)) {
    const DWORD rest = attributes & ~kInTheWay;
    SetFileAttributesA(path.c_str(), rest ? rest : FILE_ATTRIBUTE_NORMAL);
  }
  if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp.c_str());
    return false;
  }
  return true;
}

// Moves a file that cannot be restored out of the way, to "<path>.unreadable" or, when
// that name is taken, "<path>.unreadable-2", "-3", ...; an earlier one is never replaced.
bool MoveAside(const std::string& path) {
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    std::string aside = path + ".unreadable";
    if (n > 1) aside += "-" + std::to_string(n);
    if (MoveFileExA(path.c_str(), aside.c_str(), 0)) {
      g_asidePath = aside;
      return true;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
  }
  return false;
}


// Overwrites a text that held the plain data file before it is freed.
void WipeBuffer(std::string* text) {
  if (!text->empty()) SecureZeroMemory(&(*text)[0], text->size());
  text->clear();
}

// The image a save writes: encrypted under key when one is given, else scrambled.
bool SaveImage(const std::string& plain, const CDataFileKey* key, std::string* image) {
  if (key == nullptr) {
    *image = ScrambleImage(plain, ScramblingKey());
    return true;
  }
  EncryptedHeader header;
  header.iterations = key->iterations();
  header.salt = key->salt();
  // A fresh nonce at every save: the key stays, the nonce never repeats.
  if (!RandomBytes(kFileNonceBytes, &header.nonce)) return false;
  CCngAesGcm cipher;
  return SealEncryptedImage(plain, header, key->key(), cipher, image);
}

bool WriteInfoText(const std::string& path, const std::string& plain, const CDataFileKey* key) {
  std::string image;
  return SaveImage(plain, key, &image) && ReplaceFileContent(path, image);
}

// Moves a file the program cannot read out of the way: the outcome is `aside`, or
// kUnreadable when it cannot be moved. Asked for a password, the file the program writes
// in its place is encrypted under a fresh key of it.
InfoLoad SetAside(const std::string& path, InfoLoad aside, const std::string* password,
                  CDataFileKey* key) {
  if (!MoveAside(path)) return InfoLoad::kUnreadable;
  if (password != nullptr && key != nullptr) key->DeriveFresh(*password);
  return aside;
}

// An encrypted image: opened with the key derived from password and the file's own salt
// and count. A file this password does not open is set aside, never written over.
InfoLoad ReadEncrypted(const std::string& path, const std::string& image, CInfoStore& store,
                       const std::string* password, CDataFileKey* key) {
  // Without the password the file can be neither read nor replaced.
  if (password == nullptr || key == nullptr) return InfoLoad::kNeedsPassword;
  EncryptedHeader header;
  if (ReadEncryptedHeader(image, &header) != EncryptedRead::kOpened)
    return SetAside(path, InfoLoad::kNotDecrypted, password, key);
  CDataFileKey candidate;
  if (!candidate.Derive(*password, header.salt, header.iterations)) return InfoLoad::kUnreadable;
  CCngAesGcm cipher;
  std::string plain;
  switch (OpenEncryptedImage(image, candidate.key(), cipher, &plain)) {
    case EncryptedRead::kOpened: break;
    case EncryptedRead::kRefused:
    case EncryptedRead::kDamaged: return SetAside(path, InfoLoad::kNotDecrypted, password, key);
    default: return InfoLoad::kUnreadable;  // the cipher failed: the file may be sound
  }
  ParseInfoText(plain, store);
  if (header.iterations < kFileKeyIterations) {
    // A file written with a cheaper derivation gets a key of today's cost at once.
    CDataFileKey fresh;
    if (fresh.DeriveFresh(*password) && WriteInfoText(path, plain, &fresh)) candidate.Take(fresh);
  }
  WipeBuffer(&plain);
  key->Take(candidate);
  return InfoLoad::kLoaded;
}

InfoLoad ReadInto(const std::string& path, CInfoStore& store, const std::string* password,
                  CDataFileKey* key) {
  std::string image;
  switch (ReadWholeFile(path, &image)) {
    case ReadResult::kMissing:
      // The first save writes it, encrypted when a password was given.
      if (password != nullptr && key != nullptr) key->DeriveFresh(*password);
      return InfoLoad::kMissing;
    case ReadResult::kTooLarge: return InfoLoad::kTooLarge;
    case ReadResult::kUnreadable: return InfoLoad::kUnreadable;  // a save would destroy it
    case ReadResult::kRead: break;
  }
  if (HasEncryptedMagic(image)) return ReadEncrypted(path, image, store, password, key);
  std::string restored;
  const bool scrambled = HasScrambleMagic(image);
  if (scrambled) {
    // Restored in memory: the plain form never goes back to disk.
    if (UnscrambleImage(image, ScramblingKey(), &restored) != UnscrambleOutcome::kRestored)
      return SetAside(path, InfoLoad::kSetAside, password, key);  // another key or damaged
  } else {
    // Scrambled, a plain text above the bound would not load at the next start.
    if (image.size() > kMaxInfoFileBytes) return InfoLoad::kTooLarge;
    // Some other file at the data file's place: kept, never replaced by a save.
    if (!CouldBeInfoText(image)) return SetAside(path, InfoLoad::kSetAside, password, key);
  }
  const std::string& text = scrambled ? restored : image;
  ParseInfoText(text, store);
  // Asked for a password (protection is on): written encrypted at once, under a key of its
  // own salt (should that write fail, the next save tries again with the key). Otherwise a
  // plain file is left scrambled, its bytes as they were.
  const bool encrypted =
      password != nullptr && key != nullptr && key->DeriveFresh(*password) && WriteInfoText(path, text, key);
  if (!encrypted && !scrambled && !WriteInfoText(path, text, nullptr)) ScrambleFile(path);
  WipeBuffer(&restored);
  WipeBuffer(&image);
  return InfoLoad::kLoaded;
}

}  // namespace

InfoLoad ReadInfoFile(const std::string& path, CInfoStore& store, const std::string* password,
                      CDataFileKey* key) {
  InfoLoad load = InfoLoad::kUnreadable;
  try {
    load = ReadInto(path, store, password, key);
  } catch (const std::bad_alloc&) {
    load = InfoLoad::kUnreadable;
  }
  if (!MayRunOn(load)) store.Clear();
  return load;
}

bool LoadInfoFileFrom(const std::string& path, CInfoStore& store) {
  return MayRunOn(ReadInfoFile(path, store));
}

bool SaveInfoFileTo(const std::string& path, const CInfoStore& store, const CDataFileKey* key) {
  try {
    std::string plain = FormatInfoText(store);
    const bool saved = WriteInfoText(path, plain, key);
    WipeBuffer(&plain);
    return saved;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool IsEncryptedInfoFile(const std::string& path) {
  CFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return false;
  std::string magic(sizeof kEncryptedMagic, '\0');
  size_t got = 0;
  return ReadAll(file.get(), &magic[0], magic.size(), &got) && got == magic.size() &&
         HasEncryptedMagic(magic);
}

const std::string& LastSetAsidePath() { return g_asidePath; }

InfoLoad LoadInfoFile(const std::string* password) {
  const InfoLoad load =
      ReadInfoFile(ThePaths().infoFilePath, TheInfoStore(), password, &TheDataFileKey());
  g_saveAllowed = MayRunOn(load);
  return load;
}

namespace {

// The key a save at this moment uses: the held one while protection is on.
const CDataFileKey* SaveKey() {
  const CDataFileKey& key = TheDataFileKey();
  return key.IsSet() && IsProtectionOn() ? &key : nullptr;
}

}  // namespace

bool SaveInfoFile() {
  if (!g_saveAllowed) return false;
  return SaveInfoFileTo(ThePaths().infoFilePath, TheInfoStore(), SaveKey());
}

NewPassword StorePasswordAndRekey(const std::string& password) {
  // Both derivations come first: between the file's rename and the stored hash only a
  // registry write remains, so a kill in between can hardly part the file from its password.
  std::string stored = HashPassword(password);
  CDataFileKey fresh;
  if (stored.empty() || !fresh.DeriveFresh(password)) return NewPassword::kNotStored;
  // A failed write leaves file, key and password as they were.
  if (g_saveAllowed && !SaveInfoFileTo(ThePaths().infoFilePath, TheInfoStore(), &fresh))
    return NewPassword::kFileNotWritten;
  if (!WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue, stored)) {
    // The old password stays: so must the file's key.
    if (g_saveAllowed) SaveInfoFile();
    return NewPassword::kNotStored;
  }
  TheDataFileKey().Take(fresh);
  return NewPassword::kStored;
}

}  // namespace velkor
