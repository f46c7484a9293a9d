#pragma once
// The application object: one per process, owner of the forms, the message
// loop and the default error box.

#include "IconImage.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TForm;

class TApplication
{
public:
    TApplication(int& argc, char** argv);
    // Destroys the forms. On Wayland, once Run has returned, the process then
    // ends here with Run's exit code: the toolkit's connection is left to the
    // compositor to clean up.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    // The caption of the error boxes and the name of the taskbar entry; the
    // main window's own caption is left as it is.
    void SetTitle(const std::string& title);
    const std::string& Title() const;
    // The desktop entry that describes the program (its id without ".desktop"),
    // so that the desktop shows its name and icon for the windows.
    void SetDesktopEntry(const std::string& id);
    // The icon of every window and the taskbar, from images of several sizes:
    // their pixels where they have them, else their PNG. The images are read
    // whenever a window is made, so their bytes must last as long as the
    // application (the program's own resources do).
    void SetIcon(const std::vector<TIconImage>& images);

    // Takes the form, runs its OnCreate (an error there is shown and skips the
    // rest of it) and makes the first form created the main form.
    void CreateForm(std::unique_ptr<TForm> form);
    TForm* MainForm() const;

    // Shows the main form (centred where the window system lets a program
    // place its windows), gives the focus to its first tab stop and
    // runs the message loop until Terminate. Returns the exit code, 0.
    int Run();
    // The first part of Run, for tests that want the window without the loop.
    void ShowMainForm();
    // Handles every pending message, then returns. Does nothing once terminated.
    void ProcessMessages();
    // Posts the quit: the running handler finishes, the loop ends when it next
    // takes a message.
    void Terminate();
    bool Terminated() const;
    // Destroys the forms (the end of the program; tests between cases, for
    // which it also clears Terminated).
    void DestroyForms();

    // The default error box: the message with a full stop added when it lacks
    // one, captioned with the title, error icon, OK.
    void ShowException(const std::exception& error);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
    std::vector<std::unique_ptr<TForm>> forms;
};

extern TApplication* Application;

// Runs an event handler as the message loop does: whatever escapes it is shown
// in the error box, and the loop goes on.
void DispatchEvent(const std::function<void()>& handler);

// The error box's text for a message: a full stop added when it lacks one.
std::string ErrorBoxText(const std::string& message);
