// "&View Output": the screen the shell's programs wrote (display page 0)
// until the next key or click.
#pragma once

int ViewOutputCommand(int id);
