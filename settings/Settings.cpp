#include "settings/Settings.h"

#include <optional>

#include "platform/ExeName.h"

namespace settings {
namespace {

std::optional<std::filesystem::path>& FolderOverride()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

}  // namespace

std::filesystem::path FilePath()
{
    const auto folder = FolderOverride() ? *FolderOverride() : ExeName().parent_path();
    return folder / kFileName;
}

void SetFolderForTesting(const std::filesystem::path& folder) { FolderOverride() = folder; }

TIniFile Open() { return TIniFile(FilePath()); }

NetOptions ReadNetOptions()
{
    TIniFile ini = Open();
    NetOptions options;
    options.zip = ini.ReadBool(kSetting, "zip", kDefaultZip);
    options.offsetX = ini.ReadInteger(kSetting, kOffSetX, kDefaultOffset);
    options.offsetY = ini.ReadInteger(kSetting, kOffSetY, kDefaultOffset);
    options.zipColor = ini.ReadInteger(kSetting, kZipColor, kDefaultZipColor);
    return options;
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

}  // namespace settings
