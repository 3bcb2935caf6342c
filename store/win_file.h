#pragma once
// A random-access file over a Win32 file handle, opened for reading and writing.
#include <windows.h>

#include <string>

#include "store/random_access_file.h"

namespace velkor {

class CWinFile : public IRandomAccessFile {
 public:
  // Opens an existing file for reading and writing (others may read meanwhile).
  explicit CWinFile(const std::string& path);
  ~CWinFile() override;
  CWinFile(const CWinFile&) = delete;
  CWinFile& operator=(const CWinFile&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Close();

  // Reading a file may move its last-access time; a caller that changed nothing puts
  // the time it saw at opening back with RestoreAccessTime.
  bool GetAccessTime(FILETIME* access) const;
  void RestoreAccessTime(const FILETIME& access);

  bool ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) override;
  bool WriteAt(uint64_t offset, const void* data, size_t size) override;
  bool GetSize(uint64_t* size) override;
  bool SetSize(uint64_t size) override;

 private:
  bool Seek(uint64_t offset);
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace velkor
