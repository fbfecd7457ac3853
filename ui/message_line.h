// The bottom screen row: the status text or a one-line message.
#pragma once

#include <cstdint>

enum : uint16_t {
  MSG_KIND_STATUS = 0,
  MSG_KIND_INFO = 1,
  MSG_KIND_ERROR = 2,
  MSG_KIND_TEX = 4,
  MSG_KIND_SEARCH = 8,
};

// What the message line shows (MSG_KIND_*).
extern uint16_t MessageKind;
// While 0 the status text is not written unless forced.
extern uint16_t StatusEnable;

// Screen row of the message line.
int MessageLineRow();
// Sets MessageKind; while DisplayEnable > 0 writes the formatted text padded
// to the screen width and returns its length, else returns 0.
int ShowMessage(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes the formatted text at column of the message line without padding
// and without changing MessageKind (progress counters).
int ShowMessageAt(int colour, int column, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Writes document text (a search string) at column of the message line as
// ShowMessageAt does, its codes as their characters (draw.h); returns its
// length.
int ShowDocumentTextAt(int colour, int column, const char* text);
// ShowMessageAt (colour, column, " (%u) ", count), without the formatting
// cost: loading and saving count every few lines.
int ShowProgressCount(int colour, int column, uint32_t count);

// The event reader's prompt hook: (1, text) shows text as a message of kind
// 1 and returns the column just after it.
int MessageLinePrompt(int argument, const char* text);
