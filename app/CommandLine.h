#pragma once
// The command-line export, for scripts:
//   foldwise --export FILE --kind KIND [--paper P] [--fold F] [--frame] [--offset X,Y]
//            [--margin MM] [--addresses LIST [--sender FILE] [--vertical|--horizontal]]
// writes one file, in the format its extension names, and ends; with an
// address list, one addressed net per row (app/ListExport.h). It creates no
// window and needs no display; of the settings file it reads only the user's
// own envelope kinds, and it writes nothing there.
// Exit status: 0 done, 1 a file could not be written (the export, the help
// text) or read (the settings file, for an own kind, the address list) or a
// row of the list was skipped, 2 a bad argument.

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitBadArgument = 2;

// True when an argument names one of the export's options (or --help,
// --version): the program runs the export instead of opening its window.
// Other arguments (Qt's own -platform, -style, ...) are the window's.
bool IsCommandLineRequest(int argc, char** argv);

int RunCommandLine(int argc, char** argv);
