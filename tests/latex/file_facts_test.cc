// What the scan of one file finds, in the order of the text.
#include "latex/file_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FileFacts, HeadingsLabelsCaptionsInOrderOutsideCommentsAndVerbatim) {
  FileFacts facts = ScanTexFile({
      "\\section[Short]{A {long}",
      "  title}\\label{sec:a} % \\section{Hidden}",
      "\\begin{figure}[h]\\caption{A cat}\\label{fig:cat}\\end{figure}",
      "\\begin{verbatim}",
      "\\section{Not one}",
      "\\end{verbatim}",
      "\\subsection*{Star} 50\\% \\verb|\\label{no}|",
      "\\input chapter2 \\include{c3}",
  });
  std::vector<std::string> seen;
  for (const Fact& f : facts.items) {
    seen.push_back(std::to_string(static_cast<int>(f.kind)) + ":" + std::to_string(f.level) + ":" +
                   (f.starred ? "*" : "") + f.text + ":" + f.detail + "@" + std::to_string(f.line));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0:2:A {long} title:@0", "1:0:sec:a:@1",
                                            "2:0:A cat:figure@2", "1:0:fig:cat:@2", "0:3:*Star:@6",
                                            "3:0:chapter2:input@7", "3:0:c3:include@7"}));
}

}  // namespace
