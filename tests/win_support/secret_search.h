#pragma once
// Looks for a secret in the bytes of a file in the forms a careless writer might leave it:
// as it is, as UTF-16LE, as hex in either case, and XOR-ed with the data file's scrambling
// key at every offset of the key.
#include <string>

namespace velkor::test {

// A description of the first form in which bytes hold secret ("" when none does).
std::string FormOfSecretIn(const std::string& bytes, const std::string& secret,
                           const std::string& scramblingKey);

}  // namespace velkor::test
