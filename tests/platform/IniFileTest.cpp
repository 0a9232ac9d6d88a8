/*
 * Pins down how TIniFile reads, edits and saves an ini file by putting exact bytes at path_,
 * running an object over them and comparing the resulting bytes, values or directory listing. An
 * object loads its file at the first read or write and then works in memory; changes reach the
 * disk at UpdateFile or when the object is destroyed. Many tests rely on this by writing through a
 * temporary, whose save, or the exception from a refused one, comes at the end of that statement.
 * The tables drive the parsing and editing cases, while the later tests cover refused saves,
 * permissions and links.
 */
#include "platform/IniFile.h"

#include "IniFileFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// --- Reading ----------------------------------------------------------------

const char kReadFile[] =
    "; Zip=1 in a comment\n"
    "orphan=before any section\n"
    "[Setting]\n"
    "  Zip =  1  \n"
    "OffSetX=-5\n"
    "Quoted=\"  spaced  \"\n"
    "Single='x'\n"
    "Mismatched=\"x'\n"
    "OnlyQuote=\"\n"
    " ; Commented=1\n"
    "Inline=5 ; not a comment\n"
    "keyless line\n"
    "Empty=\n"
    "Dup=first\n"
    "Dup=second\n"
    "[bad header=1\n"
    "[ setting ]\n"
    "Late=1\n"
    "\t[Version]  \n"
    "No=1.21\n"
    "Name=Value=More\n"
    "[Other]\n";

// One lookup in kReadFile. A null expected value means the caller's default must come back, which
// keeps a key that is absent apart from one that is present with an empty value.
struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;  // nullptr: the default
};

// Quotes come off only as a matching pair: 'x' gives x, while "x' and a lone " stay whole because
// one character cannot be both ends. A line splits at its first equals sign, so Name=Value=More
// yields Value=More. A semicolon starts a comment only at the front of a line, so the one after
// Inline=5 belongs to the value. Of two equal keys the first wins.
const ReadCase kReadCases[] = {
    {"Setting", "zip", "1"},                 // case and blanks
    {"SETTING", "OFFSETX", "-5"},
    {"Setting", "Quoted", "  spaced  "},     // quotes removed, inside kept
    {"Setting", "Single", "x"},
    {"Setting", "Mismatched", "\"x'"},
    {"Setting", "OnlyQuote", "\""},
    {"Setting", "Commented", nullptr},
    {"Setting", "; Commented", nullptr},
    {"Setting", "Inline", "5 ; not a comment"},
    {"Setting", "keyless line", nullptr},
    {"Setting", "Empty", ""},
    {"Setting", "Dup", "first"},
    {"Setting", "Late", nullptr},            // only the first section counts
    {"Setting", "[bad header", nullptr},
    {"", "orphan", nullptr},                 // keys before any section
    {"Setting", "orphan", nullptr},
    {"Version", "No", "1.21"},
    {"Version", "Name", "Value=More"},
    {"Version", "Zip", nullptr},
    {"Other", "No", nullptr},
    {"Missing", "No", nullptr},
};

TEST_F(IniFileTest, ReadsAsThePrivateProfileFunctionsDo)
{
    Put(kReadFile);
    TIniFile ini(path_);
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // The default text occurs nowhere in kReadFile, so it cannot be mistaken for a stored
        // value. The Empty row depends on this, since it must give an empty string and not the
        // default.
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected ? c.expected : "<default>");
    }
}

// A number must fill the whole value and fit 32 signed bits, otherwise the default is returned.
// Big is 2147483648, one above the largest value, and must not wrap; 2.5 and 3枚 must not be cut to
// 2 and 3. Booleans follow the integer, so Two is true but the word true is not a boolean at all.
TEST_F(IniFileTest, ReadsIntegersAndBooleans)
{
    Put("[Setting]\n"
        "Hex=0xFF\nHexUpper=0XFF\nDollar=$ff\nNeg=-2147483630\nQuoted=\"12\"\n"
        "Blank=\nWord=true\nTwo=2\nZero=0\nFrac=2.5\nBig=2147483648\nTrailing=3枚\n");
    TIniFile ini(path_);

    const struct {
        const char* key;
        std::int32_t integer;  // with the default 7
        int boolean;           // 1, 0, or -1 for the default
    } cases[] = {
        {"Hex", 255, 1},      {"HexUpper", 255, 1}, {"Dollar", 255, 1},
        {"Neg", -2147483630, 1}, {"Quoted", 12, 1}, {"Two", 2, 1},
        {"Zero", 0, 0},       {"Blank", 7, -1},     {"Word", 7, -1},
        {"Frac", 7, -1},      {"Big", 7, -1},       {"Trailing", 7, -1},
        {"Absent", 7, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadInteger("Setting", c.key, 7), c.integer);
        // Both defaults are tried because a reader that turned unreadable values into false would
        // pass if only false were used.
        for (const bool defaultValue : {false, true}) {
            // For example, Word has -1 and so expects whatever default was passed, while Zero has
            // 0 and expects false even when the default is true.
            const bool expected = c.boolean < 0 ? defaultValue : c.boolean == 1;
            EXPECT_EQ(ini.ReadBool("Setting", c.key, defaultValue), expected);
        }
    }
}

TEST_F(IniFileTest, MissingFileOrDirectoryGivesDefaults)
{
    // Here the folder is missing as well as the file, and neither may surface as an exception from
    // a read.
    TIniFile missing(dir_ / "absent" / "Foldwise.ini");
    EXPECT_EQ(missing.ReadString("Version", "No", "1.21"), "1.21");
    EXPECT_EQ(missing.ReadInteger("Setting", "ZipColor", 255), 255);

    // POSIX lets a directory be opened for reading and fails only when bytes are read, so this
    // reaches the default by another route than a missing file.
    fs::create_directory(path_);
    TIniFile directory(path_);
    EXPECT_TRUE(directory.ReadBool("Setting", "Orime", true));
}

TEST_F(IniFileTest, LoadsAtFirstUseAndOnlyOnce)
{
    TIniFile ini(path_);
    // Constructing the object must not create the file.
    EXPECT_TRUE(Entries().empty());

    Put("[Setting]\nMaisuu=3\n");  // after creation, before the first read
    EXPECT_EQ(ini.ReadInteger("Setting", "Maisuu", 1), 3);
    // The file changes behind the object's back. The next read must still give 3 from memory, and
    // only a new object sees 4.
    Put("[Setting]\nMaisuu=4\n");
    EXPECT_EQ(ini.ReadInteger("Setting", "Maisuu", 1), 3);
    EXPECT_EQ(TIniFile(path_).ReadInteger("Setting", "Maisuu", 1), 4);
}

// --- Line ends and the byte order mark ---------------------------------------

struct LineEndCase {
    const char* name;
    std::string bom;
    std::string end;
};

// Joins the file fixture with a parameter, so each line end runs the same test body on a scratch
// file.
class IniFileLineEnds : public IniFileTest, public testing::WithParamInterface<LineEndCase> {};

TEST_P(IniFileLineEnds, ReadsAndWritesWithTheFilesOwnLineEnd)
{
    const auto& [name, bom, n] = GetParam();
    // The mark sits directly before the first bracket. If it were not skipped, that line would not
    // be taken as a header and the Setting lookups below would return their defaults.
    Put(bom + "[Setting]" + n + "Zip=1" + n + "OffSetX=4" + n + n + "[Version]" + n + "No=1.21" + n);

    TIniFile ini(path_);
    EXPECT_TRUE(ini.ReadBool("Setting", "zip", false));
    EXPECT_EQ(ini.ReadInteger("Setting", "OffSetX", 0), 4);
    EXPECT_EQ(ini.ReadString("Version", "No", ""), "1.21");

    ini.WriteInteger("Setting", "OffSetY", -3);
    ini.UpdateFile();
    // The added key goes after OffSetX and before the blank line that closes the section, with the
    // file's own line end. The mark must still be there, exactly once.
    EXPECT_EQ(Get(), bom + "[Setting]" + n + "Zip=1" + n + "OffSetX=4" + n + "OffSetY=-3" + n + n
                         + "[Version]" + n + "No=1.21" + n);
}

// The name becomes part of the test name, so it has to be unique and use only characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Ends, IniFileLineEnds,
                         testing::Values(LineEndCase{"LF", "", "\n"}, LineEndCase{"CRLF", "", "\r\n"},
                                         LineEndCase{"CR", "", "\r"},
                                         LineEndCase{"BomCRLF", "\xEF\xBB\xBF", "\r\n"},
                                         LineEndCase{"BomLF", "\xEF\xBB\xBF", "\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The input ends two lines with CRLF, one with LF and one with CR, so CRLF is the common one and
// both new keys get it. The last line, q=1, has no end of its own and must gain one, or r=4 would
// be glued to it.
TEST_F(IniFileTest, MixedLineEndsKeepTheirOwnAndAddedLinesTakeTheCommonOne)
{
    Put("[A]\r\nx=1\nY=2\r\n[B]\rq=1");
    TIniFile ini(path_);
    ini.WriteInteger("A", "z", 3);
    ini.WriteInteger("B", "r", 4);
    ini.UpdateFile();
    EXPECT_EQ(Get(), "[A]\r\nx=1\nY=2\r\nz=3\r\n[B]\rq=1\r\nr=4\r\n");
}

// --- Writing ------------------------------------------------------------------

const char kWriteFile[] =
    "; settings\n"
    "[Version]\n"
    "No = \"1.0\"\n"
    "\n"
    "[Setting]\n"
    "  offsetx = 3\n"
    "keyless\n"
    "Zip=0\n"
    "\n"
    "; about the window\n"
    "[MainWindow]\n"
    "Width=640";

// The callback makes a single change to a file holding kWriteFile, and expected is the complete
// content afterwards, so an unwanted change to another line shows up too.
struct WriteCase {
    const char* name;
    std::function<void(TIniFile&)> write;
    std::string expected;
};

// A replaced line is rebuilt as key=value: "  offsetx = 3" becomes "offsetx=-5", losing its blanks
// but keeping the file's spelling of the key rather than the caller's. A new key goes below the
// last key of its section, above the blank line and the comment that precede the next header.
// Width=640 ends the file without a line end; it gains one only when something is added after it.
// BooleanFalse writes the value already stored and must leave every byte alone.
const WriteCase kWriteCases[] = {
    {"ExistingKeyInPlace",
     [](TIniFile& ini) { ini.WriteInteger("SETTING", "OffSetX", -5); },
     "; settings\n[Version]\nNo = \"1.0\"\n\n[Setting]\noffsetx=-5\nkeyless\nZip=0\n\n"
     "; about the window\n[MainWindow]\nWidth=640"},
    {"NewKeyAfterTheSectionsLastKey",
     [](TIniFile& ini) { ini.WriteBool("Setting", "Orime", true); },
     "; settings\n[Version]\nNo = \"1.0\"\n\n[Setting]\n  offsetx = 3\nkeyless\nZip=0\nOrime=1\n\n"
     "; about the window\n[MainWindow]\nWidth=640"},
    {"NewKeyInTheLastSection",
     [](TIniFile& ini) { ini.WriteInteger("MainWindow", "Height", 460); },
     "; settings\n[Version]\nNo = \"1.0\"\n\n[Setting]\n  offsetx = 3\nkeyless\nZip=0\n\n"
     "; about the window\n[MainWindow]\nWidth=640\nHeight=460\n"},
    {"NewSectionAtTheEnd",
     [](TIniFile& ini) { ini.WriteString("Location", "Top", "10"); },
     "; settings\n[Version]\nNo = \"1.0\"\n\n[Setting]\n  offsetx = 3\nkeyless\nZip=0\n\n"
     "; about the window\n[MainWindow]\nWidth=640\n[Location]\nTop=10\n"},
    {"QuotedValueReplaced",
     [](TIniFile& ini) { ini.WriteString("Version", "No", "1.21"); },
     "; settings\n[Version]\nNo=1.21\n\n[Setting]\n  offsetx = 3\nkeyless\nZip=0\n\n"
     "; about the window\n[MainWindow]\nWidth=640"},
    {"BooleanFalse",
     [](TIniFile& ini) { ini.WriteBool("Setting", "zip", false); },
     kWriteFile},
};

class IniFileWrites : public IniFileTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(IniFileWrites, ChangeOnlyTheirOwnLine)
{
    Put(kWriteFile);
    TIniFile ini(path_);
    GetParam().write(ini);
    ini.UpdateFile();
    EXPECT_EQ(Get(), GetParam().expected);
    // The listing shows that a save leaves no helper file beside the ini file.
    EXPECT_EQ(Entries(), std::set<std::string>{"Foldwise.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, IniFileWrites, testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no key to follow, the new line goes straight under the header, not after the note or the
// blank line. The header keeps its own spelling although the caller writes it in lower case.
TEST_F(IniFileTest, NewKeyInASectionWithoutKeysFollowsItsHeader)
{
    Put("[Empty]\n; note\n\n[Next]\nA=1\n");
    TIniFile(path_).WriteInteger("empty", "K", 1);
    EXPECT_EQ(Get(), "[Empty]\nK=1\n; note\n\n[Next]\nA=1\n");
}

TEST_F(IniFileTest, WritesAreSeenByTheSameAndTheNextObject)
{
    {
        // The file does not exist yet, so the first read works on an empty file in memory. The
        // closing brace of this block does the save; the checks after it depend on that.
        TIniFile ini(path_);
        EXPECT_EQ(ini.ReadInteger("Setting", "Maisuu", 1), 1);
        ini.WriteInteger("Setting", "Maisuu", 5);
        EXPECT_EQ(ini.ReadInteger("Setting", "maisuu", 1), 5);
        ini.WriteInteger("Setting", "Maisuu", 6);
        EXPECT_EQ(ini.ReadInteger("Setting", "Maisuu", 1), 6);
    }
    EXPECT_EQ(TIniFile(path_).ReadInteger("Setting", "Maisuu", 1), 6);
    // The second write to the key replaces the first in memory, so the file has one Maisuu line
    // and not two.
    EXPECT_EQ(Get(), "[Setting]\nMaisuu=6\n");
}

// New sections are appended in the order they are first written, with no blank line between them.
TEST_F(IniFileTest, BuildsANewFileInWritingOrder)
{
    TIniFile ini(path_);
    ini.WriteString("Version", "No", "1.21");
    ini.WriteInteger("MainWindow", "Width", 640);
    ini.WriteInteger("MainWindow", "Height", 460);
    ini.WriteInteger("Setting", "Env", -1);
    // As a signed 32-bit number 0x80000012 is 2147483666 - 4294967296 = -2147483630, and that
    // decimal form is what goes into the file. ReadInteger takes the same number back.
    ini.WriteInteger("Setting", "OrimeColor", static_cast<std::int32_t>(0x80000012U));
    ini.UpdateFile();
    EXPECT_EQ(Get(), "[Version]\nNo=1.21\n[MainWindow]\nWidth=640\nHeight=460\n"
                     "[Setting]\nEnv=-1\nOrimeColor=-2147483630\n");
}

// A written value ends at its first line break and a written key at its null character. Without
// the cut, the text below would store a real Setting section with Zip=1.
TEST_F(IniFileTest, ALineBreakInAWrittenValueCannotAddKeys)
{
    TIniFile ini(path_);
    ini.WriteString("Version", "No", "1.21\n[Setting]\nZip=1");
    // The explicit length keeps the null character and the two letters behind it in the string;
    // without it the constructor would stop after K and the case would test nothing.
    ini.WriteString("Version", std::string("K\0ey", 4), "x");
    ini.UpdateFile();
    // A second object parses the saved bytes, because the first one's memory would not show lines
    // that only appear on reloading.
    TIniFile reread(path_);
    EXPECT_EQ(reread.ReadString("Version", "No", ""), "1.21");
    EXPECT_FALSE(reread.ReadBool("Setting", "Zip", false));
    EXPECT_EQ(reread.ReadString("Version", "K", ""), "x");
}

// A section reaches from its header to the next header or the end of the file, so its blank lines
// and the "; end" comment go with it. Both copies must go: if only the first were removed, the
// second would become the one that lookups find, and Left would read 2.
TEST_F(IniFileTest, EraseSectionRemovesEveryCopyWithItsLines)
{
    Put("[Location]\nTop=1\n\n[Setting]\nA=1\n[location]\nLeft=2\n; end\n");
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("Location", "Top", 0), 1);
    ini.EraseSection("LOCATION");
    // The erasure is visible to reads before anything is saved.
    EXPECT_EQ(ini.ReadInteger("Location", "Top", 0), 0);
    ini.UpdateFile();
    EXPECT_EQ(Get(), "[Setting]\nA=1\n");
    EXPECT_EQ(TIniFile(path_).ReadInteger("Location", "Left", 0), 0);
}

TEST_F(IniFileTest, EraseOfAnAbsentSectionWritesNothing)
{
    // No change means no save, so the file is not created either.
    TIniFile(path_).EraseSection("Location");
    EXPECT_TRUE(Entries().empty());

    Put("[Setting]\nA=1\n");
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    // The file is read-only, so any attempt to save would throw. The temporary is destroyed inside
    // this statement, which puts its release under the check as well.
    EXPECT_NO_THROW(TIniFile(path_).EraseSection("Location"));
    EXPECT_EQ(Get(), "[Setting]\nA=1\n");
}

// --- One save per object ------------------------------------------------------

TEST_F(IniFileTest, AnObjectsWritesLandTogetherWhenItIsReleased)
{
    Put("[Location]\nTop=1\n[Setting]\nA=1\n");
    // The count is compared by difference, so saves made by earlier tests do not matter.
    const std::uint64_t saves = IniFileSaveCount();
    {
        TIniFile ini(path_);
        ini.WriteInteger("Setting", "A", 2);
        ini.WriteInteger("Setting", "B", 3);
        ini.EraseSection("Location");
        ini.WriteString("Version", "No", "1.21");
        EXPECT_EQ(ini.ReadInteger("Setting", "A", 0), 2);
        EXPECT_EQ(Get(), "[Location]\nTop=1\n[Setting]\nA=1\n");   // nothing on disk yet
    }
    EXPECT_EQ(IniFileSaveCount() - saves, 1U);
    // Four changes arrive in a single save: A is replaced, B follows it, Location is gone and
    // Version stands at the end.
    EXPECT_EQ(Get(), "[Setting]\nA=2\nB=3\n[Version]\nNo=1.21\n");

    TIniFile(path_).ReadInteger("Setting", "A", 0);   // reads alone save nothing
    EXPECT_EQ(IniFileSaveCount() - saves, 1U);
}

// Nothing is saved until ini leaves the try block, so the exception comes out of its destructor.
// That works only while the destructor is declared as able to throw, since destructors are
// noexcept by default and the program would terminate instead.
TEST_F(IniFileTest, ARefusedSaveThrowsFromTheReleaseAndStoresNothing)
{
    Put("[Setting]\nA=1\n");
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    try {
        TIniFile ini(path_);
        ini.WriteInteger("Setting", "A", 2);
        ini.WriteInteger("Setting", "B", 3);
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.what(), WriteError(path_));
        EXPECT_EQ(Get(), "[Setting]\nA=1\n");
        return;
    }
    // Reached only when nothing was thrown, because the handler above returns.
    ADD_FAILURE() << "the release did not report the refused save";
}

// Here the object is destroyed while another exception unwinds the stack. It must skip the save:
// half of a failed handler's changes would be stored, and a refused save throwing at that moment
// would terminate the program.
TEST_F(IniFileTest, AnotherFailureDropsTheHandlersUnsavedWrites)
{
    Put("[Setting]\nA=1\n");
    const std::uint64_t saves = IniFileSaveCount();
    EXPECT_THROW(
        {
            TIniFile ini(path_);
            ini.WriteInteger("Setting", "A", 2);
            throw std::runtime_error("handler failed");
        },
        std::runtime_error);
    EXPECT_EQ(Get(), "[Setting]\nA=1\n");
    EXPECT_EQ(IniFileSaveCount(), saves);
}

// --- Refused writes ------------------------------------------------------------

// The user's read-only mark holds even for root, who may write anything.
TEST_F(IniFileTest, ReadOnlyFileRefusesEveryWriteAndStaysAsItWas)
{
    const std::string content = "[Setting]\r\nOffSetX=3\r\n[Location]\r\nTop=1\r\n";
    Put(content);
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);

    // One callback for each kind of change: an existing key, a new key, a new section and an
    // erased section.
    const std::function<void(TIniFile&)> writes[] = {
        [](TIniFile& ini) { ini.WriteInteger("Setting", "OffSetX", 5); },
        [](TIniFile& ini) { ini.WriteBool("Setting", "Zip", true); },
        [](TIniFile& ini) { ini.WriteString("New", "Key", "v"); },
        [](TIniFile& ini) { ini.EraseSection("Location"); },
    };
    for (const auto& write : writes) {
        // The object outlives the try block, so its release has no handler around it. A refused
        // UpdateFile must therefore leave nothing pending, or the destructor would try again and
        // throw out of the test body.
        TIniFile ini(path_);
        try {
            write(ini);
            ini.UpdateFile();
            // ADD_FAILURE records the failure without returning, so the remaining kinds of write
            // are still tried.
            ADD_FAILURE() << "write accepted";
        } catch (const EIniFileException& error) {
            EXPECT_EQ(error.what(), WriteError(path_));
        }
        // The object still agrees with the file on disk.
        EXPECT_EQ(ini.ReadInteger("Setting", "OffSetX", 0), 3);
        EXPECT_EQ(ini.ReadInteger("Location", "Top", 0), 1);
    }
    EXPECT_EQ(Get(), content);
    EXPECT_EQ(Entries(), std::set<std::string>{"Foldwise.ini"});
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(info.st_mode & 07777, 0444U);
}

TEST_F(IniFileTest, MissingFolderRefusesTheWrite)
{
    const fs::path path = dir_ / "absent" / "Foldwise.ini";
    TIniFile ini(path);
    try {
        ini.WriteInteger("Setting", "Maisuu", 2);
        ini.UpdateFile();
        FAIL() << "write accepted";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.what(), WriteError(path));
    }
    // The missing folder must not be created on the way.
    EXPECT_TRUE(Entries().empty());
}

// The object gets a relative path, yet the message must hold the absolute one, since a bare file
// name would not tell the user which folder is meant.
TEST_F(IniFileTest, ErrorNamesTheFullPath)
{
    Put("[Setting]\n");
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    // The current directory belongs to the whole process, so it is put back before the check. The
    // message is kept in a string for that reason, and it stays empty if nothing was thrown.
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    std::string message;
    try {
        TIniFile("Foldwise.ini").WriteInteger("Setting", "Paper", 2);
    } catch (const EIniFileException& error) {
        message = error.what();
    }
    fs::current_path(before);
    EXPECT_EQ(message, WriteError(dir_ / "Foldwise.ini"));
}

TEST_F(IniFileTest, DirectoryAtThePathRefusesTheWrite)
{
    fs::create_directory(path_);
    EXPECT_THROW(TIniFile(path_).WriteInteger("Setting", "A", 1), EIniFileException);
    // The directory must survive the refused save, and the listing below shows that no helper file
    // was left next to it.
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_EQ(Entries(), std::set<std::string>{"Foldwise.ini"});
}

// --- What the replacement keeps ----------------------------------------------------

TEST_F(IniFileTest, ReplacedFileKeepsItsPermissions)
{
    Put("[Setting]\nA=1\n");
    // 0640 differs from the 0644 a new file gets under the common umask 022, so it can only come
    // from the replaced file.
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    TIniFile(path_).WriteInteger("Setting", "A", 2);
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST_F(IniFileTest, NewFileFollowsTheUmask)
{
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640. The umask is
    // process-wide, so it is restored right after the write, whose save is done by the end of its
    // statement.
    const mode_t saved = ::umask(027);
    TIniFile(path_).WriteInteger("Setting", "A", 1);
    ::umask(saved);
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
}

// Renaming a new file onto path_ would replace the link itself and leave real.ini with the old
// value. The save has to resolve the link first, so that path_ stays a link and the target gets
// the new bytes.
TEST_F(IniFileTest, WritingThroughASymlinkReplacesItsTarget)
{
    const fs::path real = dir_ / "real.ini";
    Put(real, "[Setting]\nA=1\n");
    fs::create_symlink(real, path_);
    TIniFile(path_).WriteInteger("Setting", "A", 2);
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(Get(), "[Setting]\nA=2\n");
    EXPECT_EQ(Entries(), (std::set<std::string>{"Foldwise.ini", "real.ini"}));
}

}  // namespace
