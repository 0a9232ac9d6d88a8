// Reads a settings file of any content, writes to it, saves, and reads it
// again from the disk. What the object read after its writes, the file must
// give back; what it could read before and the writes did not touch must
// not be lost; nothing may crash or leave undefined behaviour behind.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/ScratchFolder.h"
#include "platform/IniFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder()
{
    static const fs::path folder = MakeScratchFolder();
    return folder;
}

bool IsBad(std::uint32_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') || c == 0x7F;
}

// Control characters in the text as the reader sees it (UTF-16 by units).
std::size_t BadCount(const std::string& content)
{
    std::size_t bad = 0;
    const bool le = content.starts_with("\xFF\xFE");
    const bool be = content.starts_with("\xFE\xFF");
    if (le || be) {
        for (std::size_t i = 2; i + 1 < content.size(); i += 2) {
            const auto first = static_cast<unsigned char>(content[i]);
            const auto second = static_cast<unsigned char>(content[i + 1]);
            bad += IsBad(le ? first | (second << 8) : (first << 8) | second);
        }
        return bad;
    }
    for (const char c : content)
        bad += IsBad(static_cast<unsigned char>(c));
    return bad;
}

// Section and key names as the program writes them: plain words.
std::string Name(FuzzedDataProvider& input)
{
    std::string name = input.ConsumeRandomLengthString(10);
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '))
            c = 'a' + static_cast<unsigned char>(c) % 26;
    return name.empty() ? "K" : name;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // Blanks around a name do not count, as for the reader.
    const char* blanks = " \t\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Sections and keys that appear in the text, found the simple way.
std::vector<std::pair<std::string, std::string>> Probes(const std::string& content)
{
    std::vector<std::pair<std::string, std::string>> probes;
    std::string section;
    std::size_t start = 0;
    while (start < content.size() && probes.size() < 64) {
        std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = content.size();
        const std::string line = content.substr(start, end - start);
        start = end + 1;
        if (line.starts_with('[') && line.find(']') != std::string::npos)
            section = line.substr(1, line.rfind(']') - 1);
        else if (const auto equals = line.find('='); equals != std::string::npos)
            probes.emplace_back(section, line.substr(0, equals));
    }
    return probes;
}

constexpr const char* kAbsent = "<absent>\x01";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::uint8_t flags = input.ConsumeIntegral<std::uint8_t>();
    struct Write {
        std::string section, key, value;
    };
    std::vector<Write> writes(flags % 4 + 1);
    for (Write& write : writes) {
        write.section = Name(input);
        write.key = Name(input);
        write.value = input.ConsumeRandomLengthString(40);
        // The program writes plain text; control bytes would make the file
        // look less like one.
        for (char& c : write.value)
            if (IsBad(static_cast<unsigned char>(c)))
                c = '?';
    }
    const std::string erase = Name(input);
    const std::string content = input.ConsumeRemainingBytesAsString();
    // Files with more than a few control characters may be taken for no
    // settings file once writes shrink them: those are only run, not checked.
    const bool checked = BadCount(content) <= 8;
    const bool erases = (flags & 4) != 0 && BadCount(content) == 0;

    const fs::path path = Folder() / "Foldwise.ini";
    for (const auto& entry : fs::directory_iterator(Folder()))
        fs::remove(entry.path());
    std::ofstream(path, std::ios::binary) << content;

    auto probes = Probes(content);
    for (const Write& write : writes)
        probes.emplace_back(write.section, write.key);

    TIniFile ini(path);
    std::map<std::pair<std::string, std::string>, std::string> before;
    for (const auto& probe : probes)
        before[probe] = ini.ReadString(probe.first, probe.second, kAbsent);
    for (const Write& write : writes)
        ini.WriteString(write.section, write.key, write.value);
    if (erases)
        ini.EraseSection(erase);
    std::map<std::pair<std::string, std::string>, std::string> after;
    for (const auto& probe : probes)
        after[probe] = ini.ReadString(probe.first, probe.second, kAbsent);

    bool keptAside = false;
    try {
        ini.UpdateFile();
    } catch (const EIniFileException& error) {
        // The only refusal here: the old file was no settings file.
        if (std::strstr(error.what(), "は設定ファイルではないため") == nullptr)
            std::abort();
        keptAside = true;
    }
    if (keptAside && !fs::exists(Folder() / "Foldwise.ini.bak"))
        std::abort();
    if (!checked)
        return 0;

    TIniFile reread(path);
    for (const auto& probe : probes) {
        const std::string now = reread.ReadString(probe.first, probe.second, kAbsent);
        if (now != after[probe]) {
            std::fprintf(stderr, "[%s] %s: saved \"%s\", read back \"%s\"\n", probe.first.c_str(),
                         probe.second.c_str(), after[probe].c_str(), now.c_str());
            std::abort();
        }
        bool touched = erases && Lower(probe.first) == Lower(erase);
        for (const Write& write : writes)
            touched = touched
                      || (Lower(probe.first) == Lower(write.section) && Lower(probe.second) == Lower(write.key));
        if (!touched && !keptAside && now != before[probe])
            std::abort();
    }
    return 0;
}
