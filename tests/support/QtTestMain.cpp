// Main of the widget tests: a fixed locale, Qt's offscreen platform and no
// print server but the tests' own, so the tests run the same on a desktop,
// under Xvfb and in CI, with or without printers.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/Desktop.h"
#include "platform/Modal.h"

#include <clocale>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    // Offscreen always; a run may give it a screen of its own (configfile=).
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::string_view(platform).substr(0, 9) != "offscreen")
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // No print server unless ctest hands one in: the machine's own queues
    // never reach a test.
    setenv("CUPS_SERVER", "/nonexistent/foldwise-no-cups.sock", 0);
    std::setlocale(LC_ALL, "C.UTF-8");
    QApplication app(argc, argv);
    // No test ever waits on a real modal box: one that a test did not script
    // fails with an exception.
    ModalScript unscripted;
    // Nor does any test start a browser: opened files are only recorded.
    DocumentRecorder noBrowser;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
