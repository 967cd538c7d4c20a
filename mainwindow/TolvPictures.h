#pragma once

// The main window's own pictures, drawn by code and handed out by name
// through ResourcePictures: "randomizer" (the face of the randomise buttons)
// and "Slide1" to "Slide7" (the Presentation page's slides). Runs once.
void ProvideTolvPictures();
