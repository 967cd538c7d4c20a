#pragma once

// Whether a key is held down now. The desktop offers no such query, so the
// keys that reach the program are followed from the moment Watch is first
// called: a key pressed while another program has the focus is not seen.
namespace KeyState {

// The key codes of the designs' keyboard that are followed.
constexpr int kF1 = 122;

// Starts following the keys (once; later calls do nothing). Needs the
// application object.
void Watch();

// True while the key of that code is down; false for keys not followed.
bool IsDown(int keyCode);

}  // namespace KeyState
