/*
 * Gives the three kinds of record one common way in, Field(i), and builds comparison on top of it.
 * The non-const form hands out a reference for editing in place, and an index outside the record
 * leads to a text shared by all three kinds. Equality walks the tables slot by slot through the
 * const form. TheInfoStore hands out one object, created on first use.
 */
#include "store/info_store.h"

namespace velkor {

namespace {
// Field(i) with i out of range lands here instead of on a real field.
std::string& Scratch() {
  static std::string scratch;
  // Cleared on each call, so a text written through an earlier bad index is gone. The reference is
  // to the same string each time, so two of them alias.
  scratch.clear();
  return scratch;
}
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}
}  // namespace

const char* const kNameLabel = "标识名";
const char* const kLoginLabels[2] = {"用户名", "密码"};
const char* const kPersonalLabels[10] = {"姓名",     "生日",     "身份证号", "工作单位",
                                         "联系地址", "邮编",     "联系电话", "主页地址",
                                         "电子邮箱", "其他信息"};
const char* const kWalletLabels[2] = {"信用卡号码", "密码"};

std::string& LoginEntry::Field(int i) {
  switch (i) {
    case 0: return name;
    case 1: return user;
    case 2: return password;
    default: return Scratch();
  }
}
const std::string& LoginEntry::Field(int i) const {
  switch (i) {
    case 0: return name;
    case 1: return user;
    case 2: return password;
    default: return EmptyText();
  }
}
void LoginEntry::Clear() { *this = LoginEntry(); }

std::string& PersonalEntry::Field(int i) {
  if (i == 0) return name;
  // Index 0 is the separate name, so the array runs one behind: Field(3) is fields[2], labelled by
  // kPersonalLabels[2], and Field(11) already falls through to the scratch text.
  if (i >= 1 && i < kFieldCount) return fields[i - 1];
  return Scratch();
}
const std::string& PersonalEntry::Field(int i) const {
  if (i == 0) return name;
  if (i >= 1 && i < kFieldCount) return fields[i - 1];
  return EmptyText();
}
void PersonalEntry::Clear() { *this = PersonalEntry(); }

std::string& WalletEntry::Field(int i) {
  switch (i) {
    case 0: return name;
    case 1: return cardNumber;
    case 2: return password;
    default: return Scratch();
  }
}
const std::string& WalletEntry::Field(int i) const {
  switch (i) {
    case 0: return name;
    case 1: return cardNumber;
    case 2: return password;
    default: return EmptyText();
  }
}
void WalletEntry::Clear() { *this = WalletEntry(); }

void CInfoStore::Clear() {
  for (auto& e : logins) e.Clear();
  for (auto& e : personal) e.Clear();
  for (auto& e : wallet) e.Clear();
}

namespace {
template <typename Entry>
bool SameFields(const Entry& a, const Entry& b) {
  for (int i = 0; i < Entry::kFieldCount; ++i)
    if (a.Field(i) != b.Field(i)) return false;
  return true;
}
template <typename Entry, int N>
bool SameTable(const Entry (&a)[N], const Entry (&b)[N]) {
  // Slots with an empty name are compared in full too, so a leftover user or password in one makes
  // two stores differ.
  for (int i = 0; i < N; ++i)
    if (!SameFields(a[i], b[i])) return false;
  return true;
}
}  // namespace

bool operator==(const LoginEntry& a, const LoginEntry& b) { return SameFields(a, b); }
bool operator==(const PersonalEntry& a, const PersonalEntry& b) { return SameFields(a, b); }
bool operator==(const WalletEntry& a, const WalletEntry& b) { return SameFields(a, b); }
bool operator==(const CInfoStore& a, const CInfoStore& b) {
  return SameTable(a.logins, b.logins) && SameTable(a.personal, b.personal) &&
         SameTable(a.wallet, b.wallet);
}

CInfoStore& TheInfoStore() {
  static CInfoStore store;
  return store;
}

}  // namespace velkor
