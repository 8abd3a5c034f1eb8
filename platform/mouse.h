// The mouse driver: position, buttons and the pointer it draws by itself.
#pragma once

// Hides the pointer (visibility -1), centres it. 0 when there is no mouse.
int resetMouse();
// Non-zero shows (visibility +1, never above 0), zero hides (visibility -1).
void setPointerVisible(int flag);
void readMouse();
// Each asks the driver afresh.
int mouseX();
int mouseY();
int mouseButtons();

// 1 while the pointer is drawn. For the backends and the tests.
int pointerShown();
// Where the driver has the pointer now, without asking the host.
int mouseXNow();
int mouseYNow();
