#include "platform/OutputFile.h"
#include "platform/FileDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Symbolic links followed before giving up, as the kernel does.
constexpr int kMaxLinks = 40;
constexpr mode_t kNewFileMode = 0666;
// The named temporary: short, so that it fits beside a name of any length.
constexpr std::string_view kTempPrefix = ".foldwise-";
constexpr std::string_view kTempSuffix = ".part";
constexpr std::size_t kTempRandom = 6;

std::atomic<bool> g_unnamed{true};

// --- Messages -------------------------------------------------------------------

enum class Reason {
    Other,
    DiskFull,
    ReadOnlyFile,
    FolderRefuses,
    ReadOnlyFileSystem,
    NoFolder,
    BrokenLink,
    Folder,
    NotAFile,
    ReaderGone,
    NameTooLong,
    InputOutput,
    TooBig,
};

Reason ReasonOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Reason::DiskFull;
    case EROFS:
        return Reason::ReadOnlyFileSystem;
    case ELOOP:
        return Reason::BrokenLink;
    case EPIPE:
        return Reason::ReaderGone;
    case ENAMETOOLONG:
        return Reason::NameTooLong;
    case EIO:
        return Reason::InputOutput;
    case EFBIG:
        return Reason::TooBig;
    case ENOENT:
    case ENOTDIR:
        return Reason::NoFolder;
    case EISDIR:
        return Reason::Folder;
    default:
        return Reason::Other;
    }
}

std::string Absolute(const fs::path& path)
{
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return (error ? path : full).string();
}

[[noreturn]] void Fail(Reason reason, const fs::path& named)
{
    const std::string name = Absolute(named);
    const auto fail = [&](const char* context, const char* source) {
        return EOutputFile(UserText{context, source, {name}});
    };
    switch (reason) {
    case Reason::DiskFull:
        throw fail(FOLDWISE_TEXT("OutputFile", "ディスクに空きがないため %1 に書き込めません"));
    case Reason::FolderRefuses:
        throw fail(FOLDWISE_TEXT("OutputFile", "フォルダに書き込む権限がないため %1 に書き込めません"));
    case Reason::ReadOnlyFileSystem:
        throw fail(FOLDWISE_TEXT("OutputFile", "読み取り専用のファイルシステムのため %1 に書き込めません"));
    case Reason::NoFolder:
        throw fail(FOLDWISE_TEXT("OutputFile", "フォルダが見つからないため %1 に書き込めません"));
    case Reason::ReaderGone:
        throw fail(FOLDWISE_TEXT("OutputFile", "読み出す側が閉じたため %1 に書き込めません"));
    case Reason::NameTooLong:
        throw fail(FOLDWISE_TEXT("OutputFile", "名前が長すぎるため %1 に書き込めません"));
    case Reason::InputOutput:
        throw fail(FOLDWISE_TEXT("OutputFile", "入出力エラーのため %1 に書き込めません"));
    case Reason::TooBig:
        throw fail(FOLDWISE_TEXT("OutputFile", "ファイルが大きすぎるため %1 に書き込めません"));
    case Reason::ReadOnlyFile:
        throw fail(FOLDWISE_TEXT("OutputFile", "%1 は読み取り専用のため書き込めません"));
    case Reason::BrokenLink:
        throw fail(FOLDWISE_TEXT("OutputFile", "%1 のリンク先をたどれないため書き込めません"));
    case Reason::Folder:
        throw fail(FOLDWISE_TEXT("OutputFile", "%1 はフォルダのため書き込めません"));
    case Reason::NotAFile:
        throw fail(FOLDWISE_TEXT("OutputFile", "%1 は普通のファイルではないため書き込めません"));
    case Reason::Other:
        break;
    }
    throw fail(FOLDWISE_TEXT("OutputFile", "%1 に書き込めません"));
}

[[noreturn]] void FailWith(int error, const fs::path& named) { Fail(ReasonOf(error), named); }

// --- Where the bytes go -----------------------------------------------------------

struct Target {
    fs::path path;            // every link followed
    bool exists = false;
    struct stat info {};
};

bool IsStream(const struct stat& info) { return S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode); }

fs::path FolderOf(const fs::path& path)
{
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Follows the links at `named` itself. A link to a file that does not exist
// yet names the place where the user wants the file, so that is the target.
Target Resolve(const fs::path& named)
{
    Target target{named};
    bool throughLink = false;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        if (::lstat(target.path.c_str(), &target.info) == 0) {
            if (!S_ISLNK(target.info.st_mode)) {
                target.exists = true;
                return target;
            }
            std::error_code error;
            const fs::path next = fs::read_symlink(target.path, error);
            if (error || next.empty())
                Fail(Reason::BrokenLink, named);
            target.path = next.is_absolute() ? next : FolderOf(target.path) / next;
            throughLink = true;
            continue;
        }
        const int error = errno;
        if (error != ENOENT)
            FailWith(error, named);
        struct stat folder {};
        if (::stat(FolderOf(target.path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            Fail(throughLink ? Reason::BrokenLink : Reason::NoFolder, named);
        return target;
    }
    Fail(Reason::BrokenLink, named);
}

// Root may write any file, so the owner's write bit, the user's own
// "read-only", counts as well.
bool Writable(const Target& target)
{
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        return false;
    return ::geteuid() != 0 || (target.info.st_mode & S_IWUSR) != 0;
}

// What WriteOutputFile refuses before it writes.
void Check(const fs::path& named, const Target& target)
{
    if (target.exists) {
        if (S_ISDIR(target.info.st_mode))
            Fail(Reason::Folder, named);
        if (!S_ISREG(target.info.st_mode) && !IsStream(target.info))
            Fail(Reason::NotAFile, named);
        if (!Writable(target))
            Fail(Reason::ReadOnlyFile, named);
        if (IsStream(target.info))
            return;
    }
    // A regular file is replaced, a new one made: either way the folder takes a new name.
    if (::faccessat(AT_FDCWD, FolderOf(target.path).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        Fail(errno == EROFS ? Reason::ReadOnlyFileSystem : Reason::FolderRefuses, named);
}

// --- Writing ----------------------------------------------------------------------


// 0 when every byte went, else the error.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

// A reader that goes away would end the program with SIGPIPE: while this
// lives the signal is held back and the write sees EPIPE instead.
class SigpipeHeld {
public:
    SigpipeHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeHeld()
    {
        if (!pendingBefore_) {
            const timespec now{0, 0};
            while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool pendingBefore_ = false;
};

using Producer = std::function<void(const OutputWriter&)>;

// Hands the producer's bytes to `fd` as they come; the first error stops the
// writing (later pieces are dropped) and is returned.
int WriteProduced(int fd, const Producer& produce)
{
    int error = 0;
    produce([&](std::string_view bytes) {
        if (error == 0)
            error = WriteAll(fd, bytes);
    });
    return error;
}

// A FIFO or a device takes the bytes as they come; there is nothing to replace.
void WriteStream(const fs::path& named, const Target& target, const Producer& produce)
{
    FileDescriptor fd(::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        FailWith(errno, named);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !IsStream(info))
        Fail(Reason::NotAFile, named);   // swapped for something else meanwhile
    int error = 0;
    {
        const SigpipeHeld held;
        error = WriteProduced(fd.Get(), produce);
    }
    if (error != 0)
        FailWith(error, named);
    if (!fd.Close())
        FailWith(errno, named);
}

bool IsTempName(std::string_view name)
{
    if (name.size() != kTempPrefix.size() + kTempRandom + kTempSuffix.size()
        || !name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix))
        return false;
    for (const char c : name.substr(kTempPrefix.size(), kTempRandom)) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Named temporaries of writes that were killed. A write holds a lock on its
// temporary from before it has a name until it is renamed, and a killed
// process holds none: what can be locked is debris. Only our own regular files.
void RemoveDeadTemporaries(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name))
            continue;
        const FileDescriptor temp(
            ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {};
        struct stat named {};
        if (temp.Get() < 0 || ::flock(temp.Get(), LOCK_EX | LOCK_NB) != 0
            || ::fstat(temp.Get(), &held) != 0
            || ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(held.st_mode) && held.st_uid == ::geteuid() && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A free name for the temporary in `folder`, made with O_EXCL.
int OpenNamedTemporary(int folder, std::string& name)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = std::string(kTempPrefix);
        for (std::size_t i = 0; i < kTempRandom; ++i)
            name += kLetters[letter(random)];
        name += kTempSuffix;
        const int fd = ::openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Marks it as in use at once (RemoveDeadTemporaries).
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed temporary `fd` a name in `folder` (it needs one for the
// rename), through /proc or, for root, AT_EMPTY_PATH.
int LinkTemporary(int fd, int folder, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int probe = OpenNamedTemporary(folder, name);
        if (probe < 0)
            return errno;
        // The name is ours now; the link needs it free again.
        ::close(probe);
        ::unlinkat(folder, name.c_str(), 0);
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        int error = errno;
        if (error == ENOENT && ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
            return 0;
        error = errno;
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

// Replaces (or makes) the regular file `target` with what `produce` gives,
// whole or not at all.
void ReplaceFile(const fs::path& named, const Target& target, const Producer& produce)
{
    const fs::path folderPath = FolderOf(target.path);
    const std::string fileName = target.path.filename().string();
    const FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        FailWith(errno, named);
    const auto refused = [&](int error) {
        Fail(error == EACCES || error == EPERM ? Reason::FolderRefuses : ReasonOf(error), named);
    };

    mode_t mode = target.info.st_mode & 07777;
    if (!target.exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = kNewFileMode & ~mask;
    }

    RemoveDeadTemporaries(folder.Get());
    // The temporary has a name only where the file system has no unnamed ones.
    std::string tempName;
    FileDescriptor fd;
    if (g_unnamed.load()) {
        fd.Reset(::openat(folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (fd.Get() >= 0) {
            // Held until the rename, so that its name, once it has one, is never taken for debris.
            while (::flock(fd.Get(), LOCK_EX) != 0 && errno == EINTR) {
            }
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            refused(errno);
        }
    }
    if (fd.Get() < 0) {
        fd.Reset(OpenNamedTemporary(folder.Get(), tempName));
        if (fd.Get() < 0)
            refused(errno);
    }
    // The owner first: changing it clears the set-id bits that the mode may
    // hold. Someone else's file that we may write becomes ours, as it would
    // by any editor's save.
    if (target.exists && ::fchown(fd.Get(), target.info.st_uid, target.info.st_gid) != 0) {
    }
    int error = 0;
    try {
        error = WriteProduced(fd.Get(), produce);
    } catch (...) {
        if (!tempName.empty())
            ::unlinkat(folder.Get(), tempName.c_str(), 0);
        throw;
    }
    if (error == 0 && (::fchmod(fd.Get(), mode) != 0 || ::fsync(fd.Get()) != 0))
        error = errno;
    if (error == 0 && tempName.empty())
        error = LinkTemporary(fd.Get(), folder.Get(), tempName);
    if (error == 0 && ::renameat(folder.Get(), tempName.c_str(), folder.Get(), fileName.c_str()) != 0)
        error = errno;
    if (error != 0) {
        if (!tempName.empty())
            ::unlinkat(folder.Get(), tempName.c_str(), 0);
        refused(error);
    }
    // The rename itself reaches the disk with the folder. The temporary's
    // descriptor closes only now, keeping its lock to the end; fsync has
    // already reported any error of writing it back.
    ::fsync(folder.Get());
}

}  // namespace

void WriteOutputFile(const fs::path& path, const Producer& produce)
{
    const Target target = Resolve(path);
    Check(path, target);
    if (target.exists && IsStream(target.info))
        WriteStream(path, target, produce);
    else
        ReplaceFile(path, target, produce);
}

void WriteOutputFile(const fs::path& path, std::string_view bytes)
{
    WriteOutputFile(path, [bytes](const OutputWriter& write) { write(bytes); });
}

void CheckOutputFile(const fs::path& path) { Check(path, Resolve(path)); }

void UseUnnamedTemporaries(bool use) { g_unnamed = use; }
