// The own kinds' section of any content: read, listed as the main window
// lists it, changed as the editor changes it, and read again. The list holds
// valid kinds only, a hundred at most, with names of their own; a kind the
// editor stores is read back; nothing may crash or leave undefined
// behaviour behind.
#include <fuzzer/FuzzedDataProvider.h>

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/EnvUnit.h"
#include "fuzz/ScratchFolder.h"
#include "platform/IniFile.h"
#include "settings/Envelopes.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder()
{
    static const fs::path folder = [] {
        fs::path made = MakeScratchFolder();
        settings::SetFolderForTesting(made);
        return made;
    }();
    return folder;
}

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// The list as the main window fills it, with the rules every own kind keeps.
std::vector<EnvelopeKind> FillList(std::int32_t paper)
{
    Check(settings::LoadEnvelopeKinds() <= settings::kMaxOwnKinds, "more than a hundred kinds");
    std::vector<EnvelopeKind> own;
    std::set<std::string> names;
    for (std::int32_t index = 1; index <= EnvelopeKindCount(); ++index) {
        EnvelopeKind kind;
        GetEnvelopeKind(index, kind);
        Check(!EnvelopeListText(kind, FitTest(GetPaperSize(paper), kind)).empty(), "no list text");
        Check(names.insert(kind.Name).second, "a name twice");
        if (!IsUserEnvelopeKind(index))
            continue;
        Check(kind.Width >= settings::kMinEnvelopeSide && kind.Width <= kind.Height
                  && kind.Height <= settings::kMaxEnvelopeSide,
              "a size out of range");
        Check(!kind.Name.empty(), "an empty name");
        own.push_back(kind);
    }
    return own;
}

bool Listed(const std::vector<EnvelopeKind>& kinds, const EnvelopeKind& kind)
{
    return std::ranges::any_of(kinds, [&](const EnvelopeKind& k) {
        return k.Name == kind.Name && k.Width == kind.Width && k.Height == kind.Height;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::uint8_t action = input.ConsumeIntegral<std::uint8_t>();
    const std::int32_t paper = input.ConsumeIntegralInRange<std::int32_t>(0, 3);
    settings::EnvelopeInput entry;
    entry.name = input.ConsumeRandomLengthString(24);
    entry.width = std::to_string(input.ConsumeIntegralInRange<int>(30, 1010));
    entry.height = std::to_string(input.ConsumeIntegralInRange<int>(30, 1010));
    entry.comment = input.ConsumeRandomLengthString(24);
    const std::string section = input.ConsumeRemainingBytesAsString();

    const fs::path path = Folder() / settings::kFileName;
    for (const auto& file : fs::directory_iterator(Folder()))
        fs::remove(file.path());
    std::ofstream(path, std::ios::binary) << ((action & 4) != 0 ? "" : "[Envelopes]\n") << section;

    const std::vector<EnvelopeKind> before = FillList(paper);

    // As the editor does: add, modify or delete, one settings object each.
    std::string editing;
    if (!before.empty() && action % 3 != 0)
        editing = before[action / 3 % before.size()].Name;
    bool hidden = false;   // entries past Count may come to light
    std::optional<EnvelopeKind> stored;
    try {
        TIniFile ini = settings::Open();
        for (const auto& [key, value] : ini.ReadSectionValues(settings::kEnvelopes))
            hidden = hidden || strcasecmp(key.c_str(), settings::kCount) == 0;
        if (action % 3 == 2 && !editing.empty()) {
            Check(settings::DeleteEnvelopeKind(ini, editing), "a listed kind not deleted");
        } else {
            const std::vector<EnvelopeKind> own = settings::ReadEnvelopeKinds(ini);
            const settings::EnvelopeCheck check = settings::CheckEnvelopeInput(entry, own, editing);
            if (check.kind) {
                settings::StoreEnvelopeKind(ini, *check.kind, editing);
                stored = check.kind;
            }
        }
    } catch (const EIniFileException& error) {
        // The only refusal here: the old file was no settings file.
        Check(std::strstr(error.what(), "は設定ファイルではないため") != nullptr, error.what());
        hidden = true;
    }

    const std::vector<EnvelopeKind> after = FillList(paper);
    if (stored && (!editing.empty() || !hidden))
        Check(Listed(after, *stored), "the stored kind is not listed");
    SetUserEnvelopeKinds({});
    return 0;
}
