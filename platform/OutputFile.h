#pragma once
// The one way the program writes a file other than its settings file (the
// export, PDF printing): the file's place decides, the format only gives
// the bytes.
//
// - A regular file is replaced whole or not at all: the bytes go to an
//   unnamed temporary in the same folder (O_TMPFILE; where the file system
//   lacks it, a short-named one), every write is checked, the data synced,
//   and only then is it put in place by a rename. A full disk, an error or a
//   kill leaves the old file byte for byte and no new file.
// - A symbolic link is followed: its target is written, the link stays.
// - An existing file keeps its mode (and its owner and group where that can
//   be kept); a new one is made with the user's umask. A read-only file is
//   refused.
// - A FIFO or a character device (a pipe to another program, /dev/null) is
//   written as a stream; nothing is ever put in its place. Other kinds of
//   files (folders, sockets, block devices) are refused.
// - The name is used byte for byte: names that are no UTF-8 keep their bytes.
//
// Every refusal throws EOutputFile with a Japanese message that names the
// file and, where known, the reason, worded as the settings file words its
// own ("ディスクに空きがないため … に書き込めません").
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "model/UserText.h"

class EOutputFile : public UserTextError {
public:
    using UserTextError::UserTextError;
};

// Writes `bytes` as the file `path`. Throws EOutputFile.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);

// The same for a file too long to hold in memory (a PDF of a thousand
// envelopes): `produce` hands its bytes piece by piece to the writer it is
// given, which writes each at once. The file is replaced as above, when
// `produce` has returned; if it throws, nothing is put in place and the
// exception goes on.
using OutputWriter = std::function<void(std::string_view bytes)>;
void WriteOutputFile(const std::filesystem::path& path,
                     const std::function<void(const OutputWriter& write)>& produce);

// Throws the EOutputFile that WriteOutputFile would throw before writing
// anything (no folder, a read-only file, a link that leads nowhere, a kind
// of file that cannot be written), so that a long job can be refused
// before it starts. Touches nothing on disk.
void CheckOutputFile(const std::filesystem::path& path);

// Tests turn the unnamed temporary off to try the named one that file
// systems without O_TMPFILE get.
void UseUnnamedTemporaries(bool use);
