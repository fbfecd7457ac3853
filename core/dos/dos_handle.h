// Owns a handle of the dos layer and closes it when it goes out of scope, so
// that every path closes what it opened. Closing on scope exit keeps
// LastDosError, so a failure is still there when the caller looks.
#pragma once

#include "core/dos/dos.h"

class DosHandle {
 public:
  DosHandle() = default;
  explicit DosHandle(int handle) : handle_(handle) {}
  ~DosHandle() {
    uint16_t error = LastDosError;
    Close();
    LastDosError = error;
  }
  DosHandle(DosHandle&& other) noexcept : handle_(other.Release()) {}
  DosHandle& operator=(DosHandle&& other) noexcept {
    if (this != &other) {
      uint16_t error = LastDosError;
      Close();
      LastDosError = error;
      handle_ = other.Release();
    }
    return *this;
  }
  DosHandle(const DosHandle&) = delete;
  DosHandle& operator=(const DosHandle&) = delete;

  int get() const { return handle_; }
  bool valid() const { return handle_ >= 0; }
  // Gives the handle up without closing it.
  int Release() {
    int handle = handle_;
    handle_ = -1;
    return handle;
  }
  // DosClose's result, 0 when nothing was open.
  int Close() { return handle_ >= 0 ? DosClose(Release()) : 0; }

 private:
  int handle_ = -1;
};
