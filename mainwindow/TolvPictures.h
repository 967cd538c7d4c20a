#pragma once

// The main window's own pictures, drawn by code and handed out by name
// through ResourcePictures: "randomizer" (the face of the randomise buttons)
// and "Slide1" (the first slide of the Presentation page). Runs once.
void ProvideTolvPictures();
