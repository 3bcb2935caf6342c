#pragma once
// A random-access file over a POSIX file descriptor, for the native builds (tests and
// benchmarks). Empty on Windows, where CWinFile serves.
#if !defined(_WIN32)
#include <string>

#include "store/random_access_file.h"

namespace velkor {

class CPosixFile : public IRandomAccessFile {
 public:
  // Opens an existing file for reading and writing; IsOpen() tells whether it worked.
  explicit CPosixFile(const std::string& path);
  ~CPosixFile() override;
  CPosixFile(const CPosixFile&) = delete;
  CPosixFile& operator=(const CPosixFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) override;
  bool WriteAt(uint64_t offset, const void* data, size_t size) override;
  bool GetSize(uint64_t* size) override;
  bool SetSize(uint64_t size) override;

 private:
  int fd_ = -1;
};

}  // namespace velkor
#endif
