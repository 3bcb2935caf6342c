#pragma once
// Loading the record tables from the data file at start-up and writing them back at exit.
// Win32 adapter over the platform-free line format, scramble transform and encrypted
// format (store/encrypted_format.h, AES-256-GCM through CNG).
//
// While start-up protection is on and the program holds the data file's key (derived from
// the password typed at start-up or applied on the options page), saves write the
// encrypted format; otherwise the scrambled one. An encrypted file is opened with the key
// derived from the start-up password and the file's own salt and count; one that this key
// does not open (another password, a changed byte) is moved aside like every unreadable
// file. A scrambled or plain file read while a password was given is written encrypted at
// once.
//
// Load reads the whole file and unscrambles it in memory (the plain text never lands on
// disk); a plain file is read and then left scrambled. A file that cannot be the data
// file, one with the scrambling header that cannot be restored (another key, a damaged
// header or length) or one that is no plain data text (NUL bytes, bytes that are not code
// page 936 text, no record line), is moved aside as "<data file>.unreadable"
// (".unreadable-2", ... when that name is taken) and the tables stay empty. A file whose
// plain text is larger than kMaxInfoFileBytes, or one that cannot be opened or read, is
// left as it is and the load fails: the program must not run on (and save over it) then.
// Save writes the image to "<data file>.tmp", flushes it and renames it over the data file
// in one step, so a failed save keeps the previous file. The plain text of the file never
// touches the disk while it is encrypted or scrambled.
#include <cstdint>
#include <string>

namespace velkor {

class CDataFileKey;
class CInfoStore;

// The largest plain text of a data file the program loads (a scrambled file may be
// larger by its 1000-byte header, so that what the program saves it reads back): far
// beyond what the tables ever hold, and small enough that the file, its unscrambled copy
// and the tables fit the address space of a 32-bit process (measured under Wine: a text
// of this size loads, saves and loads again).
constexpr std::uint64_t kMaxInfoFileBytes = 128ull << 20;

enum class InfoLoad {
  kLoaded,     // read into the tables (a plain file is left scrambled)
  kMissing,    // no data file: the tables stay empty
  kSetAside,   // not a data file the program can read: moved aside, tables empty
  kTooLarge,   // larger than kMaxInfoFileBytes: left untouched, tables empty
  kUnreadable, // there but cannot be read or moved aside (or memory ran out): untouched
  kNotDecrypted,   // encrypted, and the password's key does not open it: moved aside
  kNeedsPassword,  // encrypted, and no password was given: untouched
};

// True for the outcomes after which the program may run and save at exit.
inline bool MayRunOn(InfoLoad load) {
  return load != InfoLoad::kTooLarge && load != InfoLoad::kUnreadable &&
         load != InfoLoad::kNeedsPassword;
}

// Fills TheInfoStore() from ThePaths().infoFilePath. password: the start-up password when
// the program asked for one (protection on, or an encrypted data file), else null; the
// key it gives is kept in TheDataFileKey(). Unless MayRunOn(result), the tables stay empty
// and SaveInfoFile writes nothing.
InfoLoad LoadInfoFile(const std::string* password = nullptr);

// Writes TheInfoStore() to ThePaths().infoFilePath with the fixed file times: encrypted
// while protection is on and TheDataFileKey() is set, scrambled otherwise. Does nothing
// (false) unless LoadInfoFile ran in this process and the program may run on.
bool SaveInfoFile();

// True when the file begins like the encrypted format (the program then asks for the
// password even while protection is off).
bool IsEncryptedInfoFile(const std::string& path);

// Where the last file moved aside went (empty before any).
const std::string& LastSetAsidePath();

enum class NewPassword {
  kStored,          // "admpsw" holds the new password; the data file lies under its key
  kFileNotWritten,  // the data file could not be written: nothing changed
  kNotStored,       // the password could not be hashed or written: nothing changed
};

// Applying a new start-up password: its stored form and a fresh key derived from it, the
// data file rewritten under that key at once (when LoadInfoFile ran), then the stored form
// written under "admpsw".
NewPassword StorePasswordAndRekey(const std::string& password);

// The same steps on any path and store (the program uses the ones above). password and
// key as for LoadInfoFile; key receives the key of the file (or, for a file read in
// another format, the fresh key it was written under at once).
InfoLoad ReadInfoFile(const std::string& path, CInfoStore& store,
                      const std::string* password = nullptr, CDataFileKey* key = nullptr);
// ReadInfoFile(...) and MayRunOn of its outcome.
bool LoadInfoFileFrom(const std::string& path, CInfoStore& store);
// Encrypted under key when it is given, else scrambled.
bool SaveInfoFileTo(const std::string& path, const CInfoStore& store,
                    const CDataFileKey* key = nullptr);

}  // namespace velkor
