#pragma once
// Files handed to the desktop: the help opens in the user's own program for
// it (a browser for the HTML manual), never through a shell.
#include <filesystem>
#include <vector>

void OpenDocument(const std::filesystem::path& file);

// While one is alive, OpenDocument records the files instead of opening
// them, so no test ever starts a browser.
class DocumentRecorder {
public:
    DocumentRecorder();    // records over the recorder installed before
    ~DocumentRecorder();   // hands back to that one
    DocumentRecorder(const DocumentRecorder&) = delete;
    DocumentRecorder& operator=(const DocumentRecorder&) = delete;

    std::vector<std::filesystem::path> opened;

private:
    friend void OpenDocument(const std::filesystem::path& file);
    DocumentRecorder* previous_;
};
