#pragma once
// Win32 file helpers: a random-access file over a file handle, writing a whole file, and
// the Windows folder.
#include <windows.h>

#include <string>

#include "store/random_access_file.h"

namespace velkor {

// Creates the file, or cuts an existing one to zero, and writes exactly these bytes.
// False when it cannot be created or not every byte was written.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// The Windows folder (GetWindowsDirectoryA into 260 bytes); empty when it does not fit.
std::string WindowsFolder();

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
