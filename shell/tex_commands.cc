/*
 * Hands two menu commands to TexErrors and returns 1 either way.
 */
#include "shell/tex_commands.h"

#include "tex/tex_errors.h"

int ViewErrorsCommand(int) {
  TexErrors(TEX_NEXT_ERROR);
  return 1;
}

int ViewErrorLogCommand(int) {
  TexErrors(TEX_VIEW_LOG);
  return 1;
}
