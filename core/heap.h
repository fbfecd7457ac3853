// Heap helpers: every dynamic block of the program outside the text arena.
// Blocks are released with MemFree; whoever stores the pointer owns it.
#pragma once

#include <cstddef>

// A block of n bytes, or null after the out-of-memory report.
void* MemAlloc(size_t n);
// A heap copy of text, or null after the out-of-memory report.
char* MemStrDup(const char* text);
void MemFree(void* block);

// The report shown when the heap is exhausted ("Not enough core", help topic
// DEFAULT); the toolkit installs its message box here.
using MemFailureHook = void (*)();
MemFailureHook MemSetFailureHook(MemFailureHook hook);

// Tests: make the allocation after the next n succeed ones fail (n < 0: never).
void MemInjectFailure(int n);

// Chained blocks: a link to the previous payload, then n bytes of payload.
// Users hold the payload address; the link sits right before it.
void* ChainPush(void* previous, const void* source, size_t n);
// The payload that payload links to, or null; nothing is freed.
void* ChainNext(const void* payload);
// Frees the block and returns the payload it linked to.
void* ChainPop(void* payload);
void ChainFreeAll(void* payload);
