#pragma once
// A random-access file held in a byte buffer (tests and the fuzzer). Platform-free.
#include <string>
#include <utility>

#include "store/random_access_file.h"

namespace velkor {

class CMemoryFile : public IRandomAccessFile {
 public:
  CMemoryFile() = default;
  explicit CMemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}

  bool ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) override;
  bool WriteAt(uint64_t offset, const void* data, size_t size) override;
  bool GetSize(uint64_t* size) override;
  bool SetSize(uint64_t size) override;

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace velkor
