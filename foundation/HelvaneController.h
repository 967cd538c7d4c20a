#pragma once
#include <string>

// Drives the external help viewer Helvane: finds and starts it, asks it to
// show a help file at a topic or to quit, and answers the F1 key. The viewer
// is reached through platform/HelpViewerLink.h; on Linux it can be started
// but its events are never delivered. No program creates a controller.
class HelvaneController {
public:
  HelvaneController();  // starts following the F1 key
  virtual ~HelvaneController() = default;

  // Starts the application at the path, then holds the thread for two seconds
  // (120 ticks) while it comes up.
  virtual void Launch(const std::string& path);
  // Checks both files (a message names the missing one), starts the viewer
  // and asks it to show the help file at the current topic.
  virtual void ShowTopic();
  // The viewer path gets ".app" when nothing is there and it has no
  // extension; both paths go below HelvaneRuntimeFolderPath when that is set.
  virtual void Init(const std::string& viewerPath, const std::string& helpFilePath,
                    const std::string& topic);
  virtual void SetTopic(const std::string& topic);
  // ShowTopic while F1 is down.
  virtual void Idle();
  virtual std::string GetTopic();
  // While F1 is down: shows that topic and gives false; otherwise true.
  virtual bool MenuHelp(const std::string& topic);
  // True when a file or folder is at the path, a path without a leading "/"
  // being taken inside the application's folder.
  virtual bool CheckFile(const std::string& path);
  // Sends the show-topic event: the help file's colon-form path, with "/"
  // and the topic when there is one.
  virtual void OpenDocument();
  // Shows that help file (inside the runtime folder when it names no folder
  // and the runtime folder is set) at that topic.
  virtual void ShowHelpFileAndTopic(const std::string& helpFilePath, const std::string& topic);
  virtual void HelvaneCommand(std::string& command);  // does nothing
  // Sends the quit event.
  virtual void Quit();

  std::string fHelvanePath;   // the help viewer application
  std::string fHelpFilePath;  // the help file to show
  std::string fTopicID;       // the current topic, may be empty
};
