#include "platform/ExeName.h"

#include <sys/auxv.h>

#include <string>
#include <system_error>

namespace {

// The kernel marks a replaced executable (a package upgrade while running)
// with this suffix; the folder is still the right one, the name is not.
constexpr std::string_view kDeletedSuffix = " (deleted)";

std::filesystem::path WithoutDeletedMark(std::filesystem::path exe)
{
    std::error_code error;
    const std::string text = exe.string();
    if (text.ends_with(kDeletedSuffix) && !std::filesystem::exists(exe, error))
        return text.substr(0, text.size() - kDeletedSuffix.size());
    return exe;
}

std::filesystem::path& ExeNameOverride()
{
    static std::filesystem::path exe;
    return exe;
}

}  // namespace

void SetExeNameForTesting(const std::filesystem::path& exe) { ExeNameOverride() = exe; }

std::filesystem::path ExeName()
{
    if (!ExeNameOverride().empty())
        return ExeNameOverride();
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !exe.empty())
        return WithoutDeletedMark(exe);

    // Without /proc, the name the program was started with is the best left.
    if (const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN))) {
        const auto path = std::filesystem::absolute(started, error);
        if (!error)
            return path.lexically_normal();
    }
    return {};
}
