#pragma once
// The three record tables the program keeps for the whole run: web log-ins, personal
// particulars and wallet (payment card) entries. Plain process-wide data, edited in place.
// Every field is ANSI text of code page 936; field 0 of every record is its identifier
// name, and a slot is empty when that name is empty. Platform-free.
#include <string>

namespace velkor {

struct LoginEntry {
  static constexpr int kFieldCount = 3;
  std::string name, user, password;

  // 0 = name, 1 = user, 2 = password. An index outside 0..kFieldCount-1 reaches a
  // scratch text that belongs to no field (reads empty, writes are lost).
  std::string& Field(int i);
  const std::string& Field(int i) const;
  bool IsEmpty() const { return name.empty(); }
  void Clear();
};

struct PersonalEntry {
  static constexpr int kFieldCount = 11;
  std::string name;
  std::string fields[10];  // labelled by kPersonalLabels, in that order

  // 0 = name, 1..10 = fields[0..9].
  std::string& Field(int i);
  const std::string& Field(int i) const;
  bool IsEmpty() const { return name.empty(); }
  void Clear();
};

struct WalletEntry {
  static constexpr int kFieldCount = 3;
  std::string name, cardNumber, password;

  // 0 = name, 1 = cardNumber, 2 = password.
  std::string& Field(int i);
  const std::string& Field(int i) const;
  bool IsEmpty() const { return name.empty(); }
  void Clear();
};

// Display label of field 0 of every record: "标识名".
extern const char* const kNameLabel;
// Labels of fields 1.. of each record kind, in field order (the name's label excluded).
extern const char* const kLoginLabels[2];      // 用户名, 密码
extern const char* const kPersonalLabels[10];  // 姓名 ... 其他信息
extern const char* const kWalletLabels[2];     // 信用卡号码, 密码

class CInfoStore {
 public:
  static constexpr int kLoginSlots = 20, kPersonalSlots = 10, kWalletSlots = 10;

  LoginEntry logins[kLoginSlots];
  PersonalEntry personal[kPersonalSlots];
  WalletEntry wallet[kWalletSlots];

  // Empties every slot of every table.
  void Clear();
};

bool operator==(const LoginEntry& a, const LoginEntry& b);
bool operator==(const PersonalEntry& a, const PersonalEntry& b);
bool operator==(const WalletEntry& a, const WalletEntry& b);
bool operator==(const CInfoStore& a, const CInfoStore& b);
inline bool operator!=(const CInfoStore& a, const CInfoStore& b) { return !(a == b); }

// The process-wide store; every slot is empty at process start.
CInfoStore& TheInfoStore();

}  // namespace velkor
