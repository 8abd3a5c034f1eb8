// The mouse driver: position, buttons and the pointer it draws by itself.
// The driver follows the host's input as pollHost delivers it; the queries
// below read that state and never wait, so a caller that polls once and
// then asks for x, y and the buttons gets one consistent sample.
#pragma once

// Hides the pointer (visibility -1), centres it. 0 when there is no mouse.
int resetMouse();
// Non-zero shows (visibility +1, never above 0), zero hides (visibility -1).
void setPointerVisible(int flag);
// Takes the driver's position and button state. Until a press has been
// seen by mouseButtons, the position is where that press was made.
void readMouse();
int mouseX();
int mouseY();
// Buttons held now, plus any pressed (and maybe released) since the last
// button query; that query uses the presses up.
int mouseButtons();
// Drops presses not yet seen, keeping buttons that are still held.
void forgetPresses();

// 1 while the pointer is drawn. For the backends and the tests.
int pointerShown();
// Where the driver has the pointer now, without asking the host.
int mouseXNow();
int mouseYNow();
