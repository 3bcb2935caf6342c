// What start-up protection costs.
// - velkor.exe's start until its tray icon and bridge window are there, with protection on
//   (the password prompt answered from here as soon as it shows; the data file encrypted
//   under the password, as the program leaves it after its first protected start) against
//   protection off (no prompt; the same records in the scrambled file), runs alternating.
//   The stored password hash has the program's own count.
// - In this process: opening the encrypted image of the same ~100 KB text (AES-256-GCM
//   through CNG) against unscrambling its scrambled image, and deriving the file's key
//   (PBKDF2-HMAC-SHA256, the program's count).
// The extra start-up cost is then set against two derivations (the prompt's check of the
// password and the file's key) plus one decryption.
//   bench_protected_startup.exe [start-up runs] [derivations] [decryptions]   (default 7 5 41)
// The settings it changes ("configpsw", "admpsw") are put back at the end.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/win/ratio_line.h"
#include "bench/win/startup_support.h"
#include "res/resource_ids.h"
#include "store/cng_cipher.h"
#include "store/data_file_key.h"
#include "store/encrypted_format.h"
#include "store/info_file.h"
#include "store/info_store.h"
#include "store/line_format.h"
#include "store/registry.h"
#include "store/scramble_core.h"
#include "store/scrambler.h"
#include "store/settings.h"
#include "tests/win/store/saved_settings.h"
#include "tests/win_support/files.h"
#include "tests/win_support/temp_folder.h"
#include "tests/win_support/timing.h"
#include "tests/win_support/top_windows.h"
#include "tests/win_support/tray_icon.h"

namespace {

namespace test = velkor::test;
namespace bench = velkor::bench;
using velkor::CInfoStore;

const std::string kPassword = "启动口令-Bench7";

// A field of about `bytes` bytes of code page 936 text, different for every slot and field.
std::string FieldText(int table, int slot, int field, size_t bytes) {
  const std::string unit = "资料" + std::to_string(table) + "." + std::to_string(slot) + "." +
                           std::to_string(field) + " abcXYZ0189 ";
  std::string text;
  while (text.size() + unit.size() <= bytes) text += unit;
  return text;
}

// Every slot of the three tables taken; the short names the menus show, the rest long
// enough that the whole text comes to about 100 KB.
CInfoStore Records() {
  constexpr size_t kFieldBytes = 640;
  CInfoStore s;
  for (int i = 0; i < CInfoStore::kLoginSlots; ++i) {
    s.logins[i].name = "网站" + std::to_string(i + 1);
    for (int f = 1; f < velkor::LoginEntry::kFieldCount; ++f) s.logins[i].Field(f) = FieldText(1, i, f, kFieldBytes);
  }
  for (int i = 0; i < CInfoStore::kPersonalSlots; ++i) {
    s.personal[i].name = "个人" + std::to_string(i + 1);
    for (int f = 1; f < velkor::PersonalEntry::kFieldCount; ++f)
      s.personal[i].Field(f) = FieldText(2, i, f, kFieldBytes);
  }
  for (int i = 0; i < CInfoStore::kWalletSlots; ++i) {
    s.wallet[i].name = "卡" + std::to_string(i + 1);
    for (int f = 1; f < velkor::WalletEntry::kFieldCount; ++f) s.wallet[i].Field(f) = FieldText(3, i, f, kFieldBytes);
  }
  return s;
}

void SetProtection(bool on) {
  velkor::WriteRegString(HKEY_LOCAL_MACHINE, velkor::kSettingsKey, velkor::kConfigPswValue, on ? "yes" : "no");
}

// The password prompt of a starting velkor.exe, answered the moment it shows: the password
// goes into its entry and OK is pressed. Records when it showed and when it went.
struct PromptAnswer {
  HWND prompt = nullptr;
  double shownMs = -1, closedMs = -1;

  void Poll(DWORD pid, double ms) {
    if (!prompt) {
      for (HWND h : test::TopWindowsOf(pid, "#32770")) {
        HWND entry = GetDlgItem(h, IDC_PASSWORD_ENTRY);
        if (!entry || !IsWindowVisible(h)) continue;
        prompt = h;
        shownMs = ms;
        DWORD_PTR result = 0;
        SendMessageTimeoutA(entry, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kPassword.c_str()),
                            SMTO_ABORTIFHUNG, 2000, &result);
        // What the OK button sends when clicked; posted, so that the check's derivation
        // does not hold this loop.
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
        return;
      }
    } else if (closedMs < 0 && (!IsWindow(prompt) || !IsWindowVisible(prompt))) {
      closedMs = ms;
    }
  }
};

struct ProtectedStart {
  double total = -1, shown = -1, closed = -1;
};

ProtectedStart TimeProtectedStart(const bench::TrayProgram& program) {
  SetProtection(true);
  PromptAnswer answer;
  ProtectedStart start;
  start.total = bench::TimeToTrayIcon(program, [&answer](DWORD pid, double ms) { answer.Poll(pid, ms); });
  start.shown = answer.shownMs;
  start.closed = answer.closedMs;
  if (start.shown < 0 || start.closed < 0) start.total = -1;  // up without the prompt answered
  return start;
}

double TimeUnprotectedStart(const bench::TrayProgram& program) {
  SetProtection(false);
  return bench::TimeToTrayIcon(program);
}

// The records the data file in folder holds: encrypted (opened with the password) or
// scrambled, as asked; false when it is in the other form or does not load.
bool DataFileHolds(const std::string& folder, bool encrypted, const CInfoStore& expected) {
  const std::string path = folder + "\\vlkInfo.dat";
  if (velkor::IsEncryptedInfoFile(path) != encrypted) return false;
  CInfoStore read;
  velkor::CDataFileKey key;
  const velkor::InfoLoad load =
      encrypted ? velkor::ReadInfoFile(path, read, &kPassword, &key) : velkor::ReadInfoFile(path, read);
  return load == velkor::InfoLoad::kLoaded && read == expected;
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct InProcess {
  double derive = 0, decrypt = 0, unscramble = 0;
};

// In this process: the cipher, the scrambling and the derivation on this text, medians in ms.
bool MeasureInProcess(const std::string& plain, int derivations, int decryptions, InProcess* out) {
  velkor::CDataFileKey key;
  std::vector<double> derive;
  std::string salt;
  if (!velkor::RandomBytes(velkor::kFileSaltBytes, &salt)) return false;
  for (int i = 0; i < derivations; ++i) {
    const double t0 = test::NowMs();
    if (!key.Derive(kPassword, salt, velkor::kFileKeyIterations)) return false;
    derive.push_back(test::NowMs() - t0);
  }

  velkor::EncryptedHeader header;
  header.iterations = key.iterations();
  header.salt = key.salt();
  velkor::CCngAesGcm cipher;
  std::string encrypted;
  if (!velkor::RandomBytes(velkor::kFileNonceBytes, &header.nonce) ||
      !velkor::SealEncryptedImage(plain, header, key.key(), cipher, &encrypted))
    return false;
  const std::string scramblingKey = velkor::ScramblingKey();
  const std::string scrambled = velkor::ScrambleImage(plain, scramblingKey);

  std::vector<double> decrypt, unscramble;
  for (int i = -1; i < decryptions; ++i) {  // run -1 warms both up
    std::string a, b;
    const double t0 = test::NowMs();
    const velkor::EncryptedRead opened = velkor::OpenEncryptedImage(encrypted, key.key(), cipher, &a);
    const double t1 = test::NowMs();
    const velkor::UnscrambleOutcome restored = velkor::UnscrambleImage(scrambled, scramblingKey, &b);
    const double t2 = test::NowMs();
    if (opened != velkor::EncryptedRead::kOpened || restored != velkor::UnscrambleOutcome::kRestored ||
        a != plain || b != plain)
      return false;
    if (i < 0) continue;
    decrypt.push_back(t1 - t0);
    unscramble.push_back(t2 - t1);
  }
  out->derive = test::Median(derive);
  out->decrypt = test::Median(decrypt);
  out->unscramble = test::Median(unscramble);
  std::printf("in this process, %zu-byte data file text\n", plain.size());
  std::printf("  file key derivation (%u iterations)   median %9.2f ms   best %9.2f ms   (%zu runs)\n",
              velkor::kFileKeyIterations, out->derive, Min(derive), derive.size());
  std::printf("  decryption (AES-256-GCM, CNG)          median %9.3f ms   best %9.3f ms   (%zu runs)\n",
              out->decrypt, Min(decrypt), decrypt.size());
  std::printf("  unscrambling                           median %9.3f ms   best %9.3f ms\n", out->unscramble,
              Min(unscramble));
  const double added = out->decrypt - out->unscramble;
  std::printf("  decryption adds %.3f ms over unscrambling (goal: under 5 ms): %s\n", added,
              added < 5 ? "met" : "NOT met");
  std::printf("  derivation is %.0f times the decryption: %s\n", out->decrypt > 0 ? out->derive / out->decrypt : 0.0,
              out->derive > out->decrypt ? "derivation dominates" : "derivation does NOT dominate");
  bench::PrintRatio("decrypting 100 KB data file image vs unscrambling it (median)", out->decrypt, out->unscramble, "ms");
  bench::PrintRatio("file key derivation vs decrypting 100 KB (median)", out->derive, out->decrypt, "ms");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  const int derivations = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
  const int decryptions = argc > 3 ? std::max(1, atoi(argv[3])) : 41;

  const CInfoStore records = Records();
  const std::string plain = velkor::FormatInfoText(records);
  InProcess in;
  if (!MeasureInProcess(plain, derivations, decryptions, &in)) {
    std::printf("the cipher, the scrambling or the derivation failed\n");
    return 1;
  }

  velkor::SavedSettings saved;  // puts "configpsw" and "admpsw" back at the end
  if (!velkor::StorePassword(kPassword)) {
    std::printf("the password could not be stored\n");
    return 1;
  }
  test::ProgramCopy onCopy("velkor-bench-protected"), offCopy("velkor-bench-unprotected");
  for (const test::ProgramCopy* copy : {&onCopy, &offCopy}) {
    if (!velkor::SaveInfoFileTo(copy->File("vlkInfo.dat"), records)) {
      std::printf("cannot write the data file in %s\n", copy->path().c_str());
      return 1;
    }
  }
  const bench::TrayProgram on{onCopy.File("velkor.exe"), onCopy.path(), "Velkor", true};
  const bench::TrayProgram off{offCopy.File("velkor.exe"), offCopy.path(), "Velkor", true};

  test::TrayIconKeeper keeper;  // as in the start-up benchmark: Wine's tray stays shown

  // The first protected start finds the scrambled file and leaves it encrypted under the
  // password; it and one start without protection also warm both up.
  if (TimeProtectedStart(on).total < 0 || TimeUnprotectedStart(off) < 0) {
    std::printf("velkor.exe did not come up for the first starts\n");
    return 1;
  }
  if (!DataFileHolds(onCopy.path(), true, records) || !DataFileHolds(offCopy.path(), false, records)) {
    std::printf("after the first starts the data files are not encrypted and scrambled with the records\n");
    return 1;
  }

  std::vector<double> ours, ref, shown, check, rest;
  for (int i = 0; i < runs; ++i) {
    const double r = TimeUnprotectedStart(off);
    const ProtectedStart o = TimeProtectedStart(on);
    if (r < 0 || o.total < 0) {
      std::printf("run %d: velkor.exe did not come up (protected %.1f, unprotected %.1f)\n", i, o.total, r);
      continue;
    }
    ref.push_back(r);
    ours.push_back(o.total);
    shown.push_back(o.shown);
    check.push_back(o.closed - o.shown);
    rest.push_back(o.total - o.closed);
  }
  // Every start saved at its end: the files must still hold the same records, each in its form.
  if (!DataFileHolds(onCopy.path(), true, records) || !DataFileHolds(offCopy.path(), false, records)) {
    std::printf("after the runs the data files no longer hold the records in their forms\n");
    return 1;
  }
  if (ours.empty()) return 1;

  const double mo = test::Median(ours), mr = test::Median(ref);
  const double extra = mo - mr, expected = 2 * in.derive + in.decrypt;
  std::printf("start-up until icon and bridge window, %zu runs each, %zu-byte data file text\n", ours.size(),
              plain.size());
  std::printf("  protection on             median %8.1f ms   best %8.1f ms\n", mo, Min(ours));
  std::printf("    start to prompt shown   median %8.1f ms\n", test::Median(shown));
  std::printf("    OK to prompt closed     median %8.1f ms   (the password check: one derivation)\n",
              test::Median(check));
  std::printf("    prompt closed to icon   median %8.1f ms   (the file key, decryption, the rest)\n",
              test::Median(rest));
  std::printf("  protection off            median %8.1f ms   best %8.1f ms\n", mr, Min(ref));
  std::printf("  protection on costs %.1f ms more (medians); two derivations and a decryption in "
              "this process: %.1f ms\n", extra, expected);
  std::printf("  left beyond them (the prompt's own window and round trip): %.1f ms\n", extra - expected);
  bench::PrintRatio("start-up until icon, protection on (prompt answered at once) vs off (median)", mo, mr, "ms");
  bench::PrintRatio("extra start-up cost of protection vs two key derivations + decryption", extra, expected, "ms");
  return 0;
}
