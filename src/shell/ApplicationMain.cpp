#include "shell/ApplicationMain.h"

void ApplicationMain::main() {}

void ApplicationMain::onCreate() {}
