#pragma once

// Registers the pictures compiled into this library (TolvIcon) with Qt's
// resource system, so that ResourcePictures finds them; a static library's
// resources stay out of a program until something asks for them. Runs once.
void InitAppResources();
