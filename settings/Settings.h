#pragma once
// The settings file "Foldwise.ini": its place, its sections and keys, and the
// reads that several windows share. There is no settings object kept between
// handlers: every handler opens the file, reads or writes what it needs and
// releases it, which saves its writes in one go, so the next read always sees
// the last write.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "model/Color.h"
#include "platform/IniFile.h"

namespace settings {

inline constexpr const char* kFileName = "Foldwise.ini";
inline constexpr const char* kVersion = "1.21";

// Sections.
inline constexpr const char* kSetting = "Setting";
inline constexpr const char* kMainWindow = "MainWindow";
inline constexpr const char* kVersionSection = "Version";
inline constexpr const char* kLocation = "Location";   // legacy, from version "1.0"

// Keys of [Setting]. "Zip" is also looked up as "zip": keys match free of case.
inline constexpr const char* kOffSetX = "OffSetX";
inline constexpr const char* kOffSetY = "OffSetY";
inline constexpr const char* kOrime = "Orime";
inline constexpr const char* kOrimeColor = "OrimeColor";
inline constexpr const char* kZip = "Zip";
inline constexpr const char* kZipColor = "ZipColor";
inline constexpr const char* kMaisuu = "Maisuu";
inline constexpr const char* kEnv = "Env";
inline constexpr const char* kPaper = "Paper";
// Keys of [MainWindow] and [Location]; [Version] holds "No".
inline constexpr const char* kWidth = "Width";
inline constexpr const char* kHeight = "Height";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kNo = "No";

// Defaults shared by every reading place.
inline constexpr std::int32_t kDefaultOffset = 0;
inline constexpr bool kDefaultOrime = true;
inline constexpr TColor kDefaultOrimeColor = clBtnText;
inline constexpr bool kDefaultZip = false;
inline constexpr TColor kDefaultZipColor = clRed;
inline constexpr std::int32_t kDefaultMaisuu = 1;
inline constexpr std::int32_t kDefaultEnv = 9;     // 洋形１号
inline constexpr std::int32_t kDefaultPaper = 2;   // A4
inline constexpr std::int32_t kDefaultWidth = 640;

// The settings file of this run, decided once: the one beside the executable
// where it can be kept (a portable copy, the checkout), otherwise the user's
// own; a test may point it at a folder of its own.
std::filesystem::path FilePath();
void SetFolderForTesting(const std::filesystem::path& folder);

// The rule FilePath() applies. Beside the executable when the executable's
// folder is not a system folder and "Foldwise.ini" there can be written, or
// is absent and the folder can be written; else
// <configHome>/foldwise/Foldwise.ini, where configHome is $XDG_CONFIG_HOME when
// it is an absolute path, or else <home>/.config (home: $HOME, or the
// account's home folder when that is unset). The per-user folder is made
// (mode 0700) when it is chosen, so the first write finds it. The file
// itself appears with the first write, unless a "Foldwise.ini" stands beside
// the executable (an administrator's): the user's file then starts as a
// copy of it.
std::filesystem::path ChooseFilePath(const std::filesystem::path& exeFolder,
                                     const char* xdgConfigHome, const char* home);

// A folder of the system's own, where an installed program lies: the
// install's program folder, or a folder in /usr, /bin, /sbin or /opt. The
// program never writes there, not even run as root.
bool IsSystemFolder(const std::filesystem::path& folder);

// A settings file opened on FilePath().
TIniFile Open();
// False when the settings file is there but cannot be read, so that every
// setting, the own envelope kinds too, takes its default.
bool FileReadable();

// What the preview and the print job read before drawing, in this order.
struct NetOptions {
    bool zip = kDefaultZip;
    std::int32_t offsetX = kDefaultOffset;
    std::int32_t offsetY = kDefaultOffset;
    TColor zipColor = kDefaultZipColor;
};
NetOptions ReadNetOptions();
NetOptions ReadNetOptions(TIniFile& ini);   // from a file already open

// What each fold-line edge reads: the colour only when the lines are on.
struct FoldLines {
    bool on = kDefaultOrime;
    TColor colour = kDefaultOrimeColor;
};
FoldLines ReadFoldLines();

std::int32_t ReadCopies();
void WriteCopies(std::int32_t copies);

// The main window's placement at start-up, by the legacy rule: a file last
// closed by version "1.0" keeps Top and Left in [Location], which is taken
// over once and erased.
struct Placement {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t top = 0;
    std::int32_t left = 0;
};
struct StartupState {
    Placement placement;
    std::int32_t env = kDefaultEnv;
    std::int32_t paper = kDefaultPaper;
    // A refused erase of the legacy section; the rest is still read, so
    // start-up can report it and go on.
    std::exception_ptr eraseFailure;
};
// `current` gives the defaults: the window as it is before it is restored.
StartupState ReadStartupState(TIniFile& ini, const Placement& current);

// Written when the main window is destroyed, in this order, and saved
// together; a refused save stores none of them.
void WriteShutdownState(const Placement& placement, std::int32_t env, std::int32_t paper);

// The test page's scale correction: the length the printer gave a 100 mm
// line, across and down, in hundredths of a millimetre. The default means no
// correction, so printing stays as it was without these keys.
inline constexpr const char* kScaleX = "ScaleX";
inline constexpr const char* kScaleY = "ScaleY";
inline constexpr std::int32_t kDefaultScale = 10000;
struct PrintScale {
    std::int32_t x = kDefaultScale;
    std::int32_t y = kDefaultScale;
};
// As stored, without a range test (the printer uses only values in range).
PrintScale ReadPrintScale();
void WritePrintScale(const PrintScale& scale);

// The folder the last export went to, where the export dialog starts; ""
// (the default) when there is none, and the dialog starts at home as it did
// before the key. A folder whose name holds a line break or another control
// character cannot be kept on one line of the file and is not stored.
inline constexpr const char* kExportFolder = "ExportFolder";
std::string ReadExportFolder();
void WriteExportFolder(const std::string& folder);

// Where the jobs go, as printer setup last chose it: a print queue by name,
// or a PDF file. The defaults are the system's default printer and no file,
// so printing stays as it was without these keys.
inline constexpr const char* kPrinter = "Printer";
inline constexpr const char* kPrintToFile = "PrintToFile";
inline constexpr const char* kPdfFile = "PdfFile";
struct PrinterChoice {
    std::string queue;   // empty: the system's default printer
    bool toFile = false;
    std::string pdfFile;   // kept while a queue is chosen, for the next time
};
PrinterChoice ReadPrinterChoice();
// Writes only the keys of the side chosen and the switch between them.
void WritePrinterChoice(const PrinterChoice& choice);

// The width of the lines on paper, in hundredths of a millimetre: 0 is the
// printer's finest line (one device pixel, as printing always drew), else
// 0.1, 0.2 or 0.3 mm. Any other stored value reads as the default.
inline constexpr const char* kLineWidth = "LineWidth";
inline constexpr std::int32_t kDefaultLineWidth = 0;
inline constexpr std::int32_t kLineWidths[] = {0, 10, 20, 30};
std::int32_t ReadLineWidth();
void WriteLineWidth(std::int32_t width);

// The language of the windows, read at start-up: 0 (the default) follows
// the desktop, 1 is Japanese, 2 English (platform/Translations.h). Without
// the key the program speaks the desktop's language.
inline constexpr const char* kLanguage = "Language";
inline constexpr std::int32_t kDefaultLanguage = 0;
std::int32_t ReadLanguage();
void WriteLanguage(std::int32_t language);

}  // namespace settings
