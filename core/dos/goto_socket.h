// The socket through which a viewer's click reaches the running editor:
// "pw --goto FILE:LINE[:COLUMN]" sends one request, the editor moves there.
//
// The socket lies in $XDG_RUNTIME_DIR, else in a folder "penwright-<uid>"
// under $TMPDIR (or /tmp) made 0700; either folder must belong to the user
// and be closed to everyone else. The socket itself is mode 0600 and must
// belong to the user too: anything else is refused by both sides. The
// newest editor takes the name over, so a request reaches one editor only.
//
// The only request is one line: "goto LINE COLUMN FILE\n", LINE from 1,
// COLUMN from 1 or 0 for none, FILE an absolute path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct GotoRequest {
  std::string file;
  uint32_t line = 0;    // from 1
  uint32_t column = 0;  // from 1; 0 when not given
};

constexpr size_t kGotoRequestMax = 8192;

std::string GotoFormatRequest(const GotoRequest& request);
// False for anything that is not one well-formed request.
bool GotoParseRequest(std::string_view text, GotoRequest& out);
// "FILE:LINE" or "FILE:LINE:COLUMN" as typed after --goto (the file may hold
// ':' itself); the file stays as given. False with a reason in why.
bool GotoParseTarget(std::string_view text, GotoRequest& out, std::string& why);

// The socket's path; empty (with why) when no safe folder can be had.
std::string GotoSocketPath(std::string& why);

// The editor's side. GotoListen binds the socket (replacing the name of an
// older editor's) and returns its descriptor (non-blocking, close-on-exec),
// or -1. The launcher listens for the editors it starts, so that requests
// made while a program runs in the editor's place wait for the editor to
// come back; it hands the descriptor on in this variable.
constexpr const char* kGotoFdVariable = "PENWRIGHT_GOTO_FD";
int GotoListen();
// The listening socket the launcher handed on (the variable's text), made
// close-on-exec; -1 when the text names none.
int GotoAdoptListener(const char* text);
// Takes one waiting connection: true with its request. A connection of
// another user, or a malformed request, is dropped (false).
bool GotoAccept(int listener, GotoRequest& out);
// Closes the socket; the name goes only while it is still this editor's.
void GotoStopListening(int listener);

// The sender's side.
enum class GotoSendResult { SENT, NO_EDITOR, REFUSED };
GotoSendResult GotoSend(const GotoRequest& request, std::string& why);
