#pragma once
#include <memory>
#include <string>

// Our stand-in for the desktop services that drive another application: the
// help viewer is started from its path and asked by inter-application
// events to show a topic or to quit. Linux has no such events, so every
// event reports that it could not be delivered; starting a program works.
struct AppEvent {
  std::string signature;     // four characters naming the receiving application
  std::string eventClass;    // four characters
  std::string eventID;       // four characters
  std::string directObject;  // the text under the keyword "----"
  int timeoutSeconds = -1;   // -1: the platform's default
};

class HelpViewerLink {
public:
  virtual ~HelpViewerLink() = default;

  // Starts the program at the path and does not wait for it: a bundle-shaped
  // folder "Name.app" starts "Name.app/Contents/MacOS/Name", anything else
  // is started as it is. Never through a shell. False when nothing started.
  virtual bool LaunchApplication(const std::string& path);

  // Sends the event and gives whether it was delivered: here never.
  virtual bool SendEvent(const AppEvent& event);
};

// The link in force: ours unless a test set another.
HelpViewerLink& AppLink();

// Puts a link in force and gives back the previous one (null when ours was in
// force by default).
std::unique_ptr<HelpViewerLink> SetAppLink(std::unique_ptr<HelpViewerLink> link);
