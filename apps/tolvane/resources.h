// Resource identifiers of Tolvane.exe, shared by tolvane.rc and the C++ code; plain
// macros because the resource compiler reads this file too.
#ifndef TOLVANE_APPS_TOLVANE_RESOURCES_H
#define TOLVANE_APPS_TOLVANE_RESOURCES_H

// The program's icon: the lowest-numbered icon, so Explorer and the taskbar show it.
#define IDI_TOLVANE 1

// PNG bytes of the mini-mode cover drawn into the program, for when no cover file
// can be read beside it.
#define TOLVANE_MINI_COVER 2

#endif
