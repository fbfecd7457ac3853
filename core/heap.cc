/*
 * Wraps malloc and free so that a failed allocation, real or injected, runs one hook and yields
 * null. Chains are stacks built on MemAlloc. The stored link is the previous block's start, so
 * ChainNext adds the link size to return a payload.
 */
#include "core/heap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

MemFailureHook failureHook = nullptr;
int injectedFailure = -1;

// Set to 2, the counter lets two calls pass, fails the third and resets to -1, so later calls
// succeed.
bool InjectedFailureNow() {
  if (injectedFailure < 0) return false;
  if (injectedFailure == 0) {
    injectedFailure = -1;
    return true;
  }
  --injectedFailure;
  return false;
}

void* Fail() {
  if (failureHook) failureHook();
  return nullptr;
}

}  // namespace

void* MemAlloc(size_t n) {
  if (InjectedFailureNow()) return Fail();
  // malloc(0) may return null, which would pass for an exhausted heap, so one byte is requested.
  void* block = std::malloc(n == 0 ? 1 : n);
  if (!block) return Fail();
  return block;
}

char* MemStrDup(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(MemAlloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

void MemFree(void* block) {
  std::free(block);
}

MemFailureHook MemSetFailureHook(MemFailureHook hook) {
  MemFailureHook previous = failureHook;
  failureHook = hook;
  return previous;
}

void MemInjectFailure(int n) {
  injectedFailure = n;
}

void* ChainPush(void* previous, const void* source, size_t n) {
  auto* block = static_cast<uint8_t*>(MemAlloc(sizeof(void*) + n));
  if (!block) return nullptr;
  void* link = previous ? static_cast<uint8_t*>(previous) - sizeof(void*) : nullptr;
  std::memcpy(block, &link, sizeof link);
  if (n) std::memcpy(block + sizeof(void*), source, n);
  return block + sizeof(void*);
}

void* ChainNext(const void* payload) {
  if (!payload) return nullptr;
  void* link;
  std::memcpy(&link, static_cast<const uint8_t*>(payload) - sizeof(void*), sizeof link);
  return link ? static_cast<uint8_t*>(link) + sizeof(void*) : nullptr;
}

void* ChainPop(void* payload) {
  if (!payload) return nullptr;
  // The link lives inside the block, so it must be read before the free.
  void* next = ChainNext(payload);
  MemFree(static_cast<uint8_t*>(payload) - sizeof(void*));
  return next;
}

void ChainFreeAll(void* payload) {
  while (payload) payload = ChainPop(payload);
}
