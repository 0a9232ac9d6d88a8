#include "settings/Settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/ExeName.h"

namespace settings {
namespace {

std::optional<std::filesystem::path>& FolderOverride()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// Writable as the settings file's own save sees it: the access check, and
// the owner's write bit, which root's access check ignores (a file or folder
// its owner made read-only is meant to stay so).
bool CanWrite(const std::filesystem::path& path, bool wantFolder)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    const bool kindFits = wantFolder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    const int access = wantFolder ? (W_OK | X_OK) : W_OK;
    return kindFits && (info.st_mode & S_IWUSR) != 0 && ::access(path.c_str(), access) == 0;
}

bool Absent(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

std::filesystem::path HomeFolder(const char* home)
{
    if (home != nullptr && *home == '/')
        return home;
    // No usable $HOME (a service, a bare environment): the account's own.
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0
        && found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// Makes the folder and any missing parent, private to the user as the
// per-user configuration folders are meant to be. A failure shows at the
// first write, which names the file.
void MakeFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!folder.has_relative_path() || std::filesystem::is_directory(folder, error))
        return;
    MakeFolders(folder.parent_path());
    ::mkdir(folder.c_str(), 0700);
}

// The user's settings start from the file beside the program when they have
// none yet. The copy is private to the user like the folder; when it cannot
// be made, the settings start from the defaults and the first write reports
// whatever is wrong with the folder.
void StartFrom(const std::filesystem::path& beside, const std::filesystem::path& own)
{
    struct stat info {};
    if (::stat(beside.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !Absent(own))
        return;
    std::ifstream in(beside, std::ios::binary);
    if (!in)
        return;
    const int fd = ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::close(fd);
    std::ofstream out(own, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    if (!out.flush()) {
        out.close();
        std::filesystem::remove(own);
    }
}

}  // namespace

bool IsSystemFolder(const std::filesystem::path& folder)
{
    const std::filesystem::path normal = folder.lexically_normal();
    if (normal == std::filesystem::path(FOLDWISE_INSTALL_BINDIR).lexically_normal())
        return true;
    auto part = normal.begin();
    if (part == normal.end() || *part != "/" || ++part == normal.end())
        return false;
    return std::ranges::any_of(std::initializer_list<const char*>{"usr", "bin", "sbin", "opt"},
                               [&](const char* top) { return *part == top; });
}

std::filesystem::path ChooseFilePath(const std::filesystem::path& exeFolder,
                                     const char* xdgConfigHome, const char* home)
{
    const std::filesystem::path beside = exeFolder / kFileName;
    if (!IsSystemFolder(exeFolder) &&
        (CanWrite(beside, false) || (Absent(beside) && CanWrite(exeFolder, true))))
        return beside;

    std::filesystem::path configHome;
    if (xdgConfigHome != nullptr && *xdgConfigHome == '/')
        configHome = xdgConfigHome;
    else if (const std::filesystem::path homeFolder = HomeFolder(home); !homeFolder.empty())
        configHome = homeFolder / ".config";
    else
        return beside;   // nowhere else to go: the first write says so

    const std::filesystem::path folder = configHome / "foldwise";
    MakeFolders(folder);
    StartFrom(beside, folder / kFileName);
    return folder / kFileName;
}

std::filesystem::path FilePath()
{
    if (FolderOverride())
        return *FolderOverride() / kFileName;
    // Decided once: the place does not move while the program runs, and the
    // About box shows the file that is really used.
    static const std::filesystem::path decided =
        ChooseFilePath(ExeName().parent_path(), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    return decided;
}

void SetFolderForTesting(const std::filesystem::path& folder) { FolderOverride() = folder; }

TIniFile Open() { return TIniFile(FilePath()); }

NetOptions ReadNetOptions()
{
    TIniFile ini = Open();
    return ReadNetOptions(ini);
}

NetOptions ReadNetOptions(TIniFile& ini)
{
    NetOptions options;
    options.zip = ini.ReadBool(kSetting, "zip", kDefaultZip);
    options.offsetX = ini.ReadInteger(kSetting, kOffSetX, kDefaultOffset);
    options.offsetY = ini.ReadInteger(kSetting, kOffSetY, kDefaultOffset);
    options.zipColor = ini.ReadInteger(kSetting, kZipColor, kDefaultZipColor);
    return options;
}

bool FileReadable()
{
    TIniFile ini = Open();
    return ini.Readable();
}

FoldLines ReadFoldLines()
{
    TIniFile ini = Open();
    FoldLines lines;
    lines.on = ini.ReadBool(kSetting, kOrime, kDefaultOrime);
    if (lines.on)
        lines.colour = ini.ReadInteger(kSetting, kOrimeColor, kDefaultOrimeColor);
    return lines;
}

std::int32_t ReadCopies() { return Open().ReadInteger(kSetting, kMaisuu, kDefaultMaisuu); }

void WriteCopies(std::int32_t copies) { Open().WriteInteger(kSetting, kMaisuu, copies); }

std::int32_t ReadLanguage() { return Open().ReadInteger(kSetting, kLanguage, kDefaultLanguage); }

void WriteLanguage(std::int32_t language) { Open().WriteInteger(kSetting, kLanguage, language); }

std::string ReadExportFolder() { return Open().ReadString(kSetting, kExportFolder, ""); }

void WriteExportFolder(const std::string& folder)
{
    const bool oneLine = std::none_of(folder.begin(), folder.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    // Quoted, so that blanks and quotes at either end come back as they were.
    if (oneLine)
        Open().WriteString(kSetting, kExportFolder, '"' + folder + '"');
}

StartupState ReadStartupState(TIniFile& ini, const Placement& current)
{
    StartupState state;
    state.placement.width = ini.ReadInteger(kMainWindow, kWidth, kDefaultWidth);
    state.placement.height = ini.ReadInteger(kMainWindow, kHeight, current.height);

    // Only the exact text "1.0" marks a file whose position lives in [Location].
    if (ini.ReadString(kVersionSection, kNo, kVersion) == "1.0") {
        state.placement.top = ini.ReadInteger(kLocation, kTop, current.top);
        state.placement.left = ini.ReadInteger(kLocation, kLeft, current.left);
        try {
            ini.EraseSection(kLocation);
            ini.UpdateFile();   // now, so a refusal is caught here
        } catch (const EIniFileException&) {
            state.eraseFailure = std::current_exception();
        }
    } else {
        state.placement.top = ini.ReadInteger(kMainWindow, kTop, current.top);
        state.placement.left = ini.ReadInteger(kMainWindow, kLeft, current.left);
    }
    state.env = ini.ReadInteger(kSetting, kEnv, kDefaultEnv);
    state.paper = ini.ReadInteger(kSetting, kPaper, kDefaultPaper);
    return state;
}

void WriteShutdownState(const Placement& placement, std::int32_t env, std::int32_t paper)
{
    TIniFile ini = Open();
    ini.WriteString(kVersionSection, kNo, kVersion);
    ini.WriteInteger(kMainWindow, kWidth, placement.width);
    ini.WriteInteger(kMainWindow, kHeight, placement.height);
    ini.WriteInteger(kMainWindow, kTop, placement.top);
    ini.WriteInteger(kMainWindow, kLeft, placement.left);
    ini.WriteInteger(kSetting, kEnv, env);
    ini.WriteInteger(kSetting, kPaper, paper);
}

PrintScale ReadPrintScale()
{
    TIniFile ini = Open();
    return {ini.ReadInteger(kSetting, kScaleX, kDefaultScale),
            ini.ReadInteger(kSetting, kScaleY, kDefaultScale)};
}

void WritePrintScale(const PrintScale& scale)
{
    TIniFile ini = Open();
    ini.WriteInteger(kSetting, kScaleX, scale.x);
    ini.WriteInteger(kSetting, kScaleY, scale.y);
}

PrinterChoice ReadPrinterChoice()
{
    TIniFile ini = Open();
    PrinterChoice choice;
    choice.queue = ini.ReadString(kSetting, kPrinter, "");
    choice.toFile = ini.ReadBool(kSetting, kPrintToFile, false);
    choice.pdfFile = ini.ReadString(kSetting, kPdfFile, "");
    return choice;
}

void WritePrinterChoice(const PrinterChoice& choice)
{
    TIniFile ini = Open();
    ini.WriteBool(kSetting, kPrintToFile, choice.toFile);
    if (choice.toFile)
        ini.WriteString(kSetting, kPdfFile, choice.pdfFile);
    else
        ini.WriteString(kSetting, kPrinter, choice.queue);
}

std::int32_t ReadLineWidth()
{
    const std::int32_t stored = Open().ReadInteger(kSetting, kLineWidth, kDefaultLineWidth);
    for (const std::int32_t width : kLineWidths)
        if (stored == width)
            return width;
    return kDefaultLineWidth;
}

void WriteLineWidth(std::int32_t width) { Open().WriteInteger(kSetting, kLineWidth, width); }

}  // namespace settings
