// Message and request boxes: every warning, error and yes/no question.
#pragma once

#include <cstdarg>
#include <cstdint>

// Style bits: the buttons, then the beep, the stack-saved screen area and
// the default button.
enum : uint16_t {
  MSG_OK = 0x01,
  MSG_YES = 0x02,
  MSG_NO = 0x04,
  MSG_RETRY = 0x08,
  MSG_CANCEL = 0x10,
  MSG_BEEP = 0x20,
  MSG_STACKSAVE = 0x40,
  MSG_DEFAULT_NO = 0x80,  // No, not the first button, is the default
};

// Returns the bit of the chosen button; Esc (or a box that could not open)
// gives MSG_CANCEL. helpTopic 0 means no Help button.
uint16_t MessageBox(uint16_t style, int helpTopic, int y, const char* title, const char* format,
                    va_list arguments);
uint16_t MessageBoxF(uint16_t style, int helpTopic, const char* title, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// A question at row y (-1 centres it) whose MSG_RETRY button is labelled
// retryText instead ("Replace &All").
uint16_t QuestionBoxF(uint16_t style, int helpTopic, int y, const char* title,
                      const char* retryText, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
// Style MSG_OK + MSG_BEEP, title "Error".
uint16_t ErrorBox(int helpTopic, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A DOS error with its file name (or null) and the buttons the error table
// prescribes; uses no heap.
uint16_t DosErrorBox(int code, const char* fileName);
