// The status line after a build: what the final TeX run's log says.
#pragma once

#include <string>

// One line from a log's text: errors, warnings and pages, or "no problems".
std::string BuildSummary(const std::string& log);
// Shows the summary of the last build's log when the editor restarts after
// a build; a first start only forgets a build that never came back.
void ShowBuildSummaryOnce(bool restarted);
