#pragma once

// Provides the pictures this library draws (TolvIcon, the program's icon)
// to ResourcePictures, at any sharpness; calling it again changes nothing.
void InitAppResources();
