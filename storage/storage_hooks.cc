/*
 * Keeps the shared hook table and tests a hook for null before calling it.
 */
#include "storage/storage_hooks.h"

StorageHooks StorageHook;

Answer StorageAsk(Question question, const char* path) {
  return StorageHook.ask ? StorageHook.ask(question, path) : Answer::CANCEL;
}

bool StorageReport(const StorageError& error) {
  return StorageHook.report && StorageHook.report(error);
}
