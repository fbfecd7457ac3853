// The master document: the file TeX, the previewer, the drivers and the
// error viewer work on when the current file is one part of a larger
// document. In order, the first that applies:
//   1. a comment "%! TEX root = name" (also "%!TEX root") in the file's
//      first 20 lines, the name relative to the file's folder; the root's
//      own comment is followed in turn;
//   2. the open file marked as master in the file list;
//   3. an open .tex file whose \input, \include, \subfile or \import names
//      the file, directly or through files it names in turn (the outermost
//      such file when there are several);
//   4. the file itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class MasterRule { ROOT_COMMENT, MARKED, INCLUDED, ITSELF };

struct MasterDocument {
  std::string path;
  MasterRule rule = MasterRule::ITSELF;
  // A root comment that names no usable file (missing, a folder, the file
  // itself, a circle of comments): what to tell the user. The path is
  // then the file itself.
  std::string problem;
};

// What the search may look at: a reader gives a file's text (the buffer's
// for the file being edited, else the disk's); false when it cannot.
using MasterReader = std::function<bool(const std::string& path, std::string* text)>;

struct MasterSources {
  std::vector<std::string> openFiles;  // full paths, in slot order
  std::string marked;                  // the file marked as master, "" none
  MasterReader read;                   // null: every file from the disk
};

// file is a full path.
MasterDocument FindMasterDocument(const std::string& file, const MasterSources& sources);

// The master and every file its \input tree names, in the order TeX
// reads them, each once (latex/input_tree.h). Read from the disk.
std::vector<std::string> DocumentFiles(const std::string& master);

// The name after "%! TEX root =" in the first 20 lines of text, "" none.
std::string RootComment(const std::string& text);

// Whether the buffer holds a document: the file of a slot, or a .tex file
// the error viewer opened beside the slots (a pseudo file too, as are the
// untitled buffer and the log view, which are none).
bool BufferIsDocument();

// The master of the buffer's file, from the open slots, the file marked in
// the file list and the buffer's own text. An empty path for a buffer
// that holds no document.
MasterDocument CurrentMasterDocument();
