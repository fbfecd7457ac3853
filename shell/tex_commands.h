// The Utilities menu's TeX error viewer: View Errors and View Error Log.
#pragma once

int ViewErrorsCommand(int id);
int ViewErrorLogCommand(int id);
