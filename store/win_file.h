#pragma once
// Win32 file helpers of the store: one scoped file handle, one read-all and one write-all
// loop, whole-file writers, a random-access file over a handle, and the Windows folder.
#include <windows.h>

#include <string>

#include "store/random_access_file.h"

namespace velkor {

// A file handle closed when it goes out of scope.
class CFileHandle {
 public:
  CFileHandle() = default;
  explicit CFileHandle(HANDLE h) : h_(h) {}
  ~CFileHandle() { Close(); }
  CFileHandle(const CFileHandle&) = delete;
  CFileHandle& operator=(const CFileHandle&) = delete;

  bool IsOpen() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }
  // Takes h, closing the handle held before.
  void Reset(HANDLE h);
  // Closes the handle; false when closing failed (data may not have reached the file).
  bool Close();

 private:
  HANDLE h_ = INVALID_HANDLE_VALUE;
};

// Writes all size bytes at the file's current position, in pieces the system takes.
// False when a write fails or stops short.
bool WriteAll(HANDLE file, const void* data, size_t size);

// Reads up to size bytes from the current position until the end of the file; *got is
// how many were read. False when a read fails.
bool ReadAll(HANDLE file, void* buffer, size_t size, size_t* got);

// Creates the file, or cuts an existing one to zero, and writes exactly these bytes.
// False when it cannot be created or not every byte was written.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Writes a file in a folder that others can write to (the Windows temp folder) without
// ever opening what stands at its name: the bytes go into a new file beside it
// (CREATE_NEW, which opens no link), and that file is renamed over the name. A symbolic
// link or other reparse point standing there is replaced, never written through, and
// its target stays as it was. False when nothing was written; no file is left behind.
bool WriteFreshFile(const std::string& path, const std::string& bytes);

// Deletes the file at path the same way: a file of our own takes the name first, so a
// link standing there goes without its target. False when nothing could be deleted.
bool RemoveFileFreshly(const std::string& path);

// The Windows folder (GetWindowsDirectoryA into 260 bytes); empty when it does not fit.
std::string WindowsFolder();

class CWinFile : public IRandomAccessFile {
 public:
  // Opens an existing file for reading and writing (others may read meanwhile).
  explicit CWinFile(const std::string& path);
  ~CWinFile() override = default;
  CWinFile(const CWinFile&) = delete;
  CWinFile& operator=(const CWinFile&) = delete;

  bool IsOpen() const { return handle_.IsOpen(); }
  void Close() { handle_.Close(); }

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
  CFileHandle handle_;
};

}  // namespace velkor
