/*
 * Runs the export from the command line, from raw arguments to exit status. IsCommandLineRequest
 * tells whether the arguments are meant for it; RunCommandLine then creates the Qt application,
 * parses, and either prints a text or lets ReadRequest gather the checked values into a Request. A
 * Request with a list goes to ExportList, one without becomes a single drawing. Refused values
 * travel as BadArgument to the handlers in RunCommandLine. Order matters there: translations are
 * loaded before the Options it uses is built, because option texts are translated on construction,
 * and the user's envelope kinds are loaded before a kind is looked up.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/ListExport.h"
#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"
#include "platform/Translations.h"
#include "platform/UserTexts.h"
#include "render/AddressRenderer.h"
#include "render/ExportFile.h"
#include "settings/Address.h"
#include "settings/Envelopes.h"
#include "settings/Settings.h"

namespace {

constexpr std::int32_t kOffsetLimit = 20;   // mm either way, as the position dialog allows
constexpr int kHelpWidth = 80;              // terminal columns the help fits in

// A bad argument: its message goes to the standard error with a pointer to --help.
class BadArgument : public std::runtime_error {
public:
    // The message is kept as UTF-8, so whoever reads what() has to decode it with fromUtf8, as
    // RunCommandLine does.
    explicit BadArgument(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// False when the stream did not take the text (a full disk, a closed stream).
bool PrintTo(std::FILE* stream, const QString& text)
{
    // A buffered stream can accept the text and fail only when it is flushed, so the result of
    // fputs alone proves nothing. The flush comes first in the expression below, so that it runs
    // even when fputs failed.
    const bool put = std::fputs(text.toUtf8().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && put && std::ferror(stream) == 0;
}

// Help and version: on a standard output that takes nothing, say so and fail.
int PrintResult(const QString& text)
{
    if (PrintTo(stdout, text))
        return kExitSuccess;
    PrintTo(stderr, QCoreApplication::translate("CommandLine", "foldwise: 標準出力に書き込めません\n"));
    return kExitWriteFailed;
}

// The value of `--name` as the bytes the user gave: Qt decodes arguments as
// UTF-8, and a file name that is none (Latin-1, Shift_JIS) would lose them.
std::string RawValue(int argc, char** argv, const QString& name, const QString& decoded)
{
    // Both spellings are looked for, "--export a.svg" and "--export=a.svg". A hit counts only if
    // its decoded bytes equal what the parser delivered, because a word that looks like the option
    // may be the value of another one: in "--kind --export --export a.svg" the first "--export" is
    // the kind's value, and the bytes after it do not decode to "a.svg", so the search goes on.
    const std::string option = "--" + name.toStdString();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Words after a bare "--" are positional arguments to the parser too, so no option value
        // can follow it.
        if (argument == "--")
            break;
        std::string_view value;
        if (argument == option && i + 1 < argc)
            value = argv[i + 1];
        else if (argument.starts_with(option + "="))
            value = argument.substr(option.size() + 1);
        else
            continue;
        if (QString::fromLocal8Bit(value.data(), static_cast<qsizetype>(value.size())) == decoded)
            return std::string(value);
    }
    // Nothing in argv matched, so the UTF-8 form of the decoded text has to do.
    return decoded.toStdString();
}

// --- the options --------------------------------------------------------------

struct Options {
    // An option with a value name takes a value, one without is a switch; OptionColumn and
    // ParseProblem tell them apart by valueName(). Help and version list the short name first and
    // the long one last, and ParseProblem relies on that to quote the long one.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("CommandLine", "この説明を表示します。")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("CommandLine", "版を表示します。")};
    QCommandLineOption file{
        QStringLiteral("export"),
        QCoreApplication::translate("CommandLine", "書き出すファイル。形式は拡張子 .svg、.pdf、.dxf で決まります。"),
        QCoreApplication::translate("CommandLine", "ファイル")};
    // The range shown comes from the constant kEnvelopeKindCount, since the help is printed before
    // the user's kinds are loaded. KindsMeant accepts numbers up to EnvelopeKindCount().
    QCommandLineOption kind{
        QStringLiteral("kind"),
        QCoreApplication::translate("CommandLine", "封筒種類：番号 1～%1 か名前（例：長形３号、長形3号）。自分で加えた封筒種類は"
                       "その名前か番号で指定できます。")
            .arg(kEnvelopeKindCount),
        QCoreApplication::translate("CommandLine", "封筒")};
    QCommandLineOption paper{
        QStringLiteral("paper"),
        QCoreApplication::translate("CommandLine", "用紙 A3、B4、A4、B5：展開図の向きを決め、SVG と PDF のページをその大きさに"
                       "します。省略すると向きは A4 と同じ、ページは展開図の大きさです。"),
        QCoreApplication::translate("CommandLine", "用紙")};
    QCommandLineOption fold{
        QStringLiteral("fold"),
        QCoreApplication::translate("CommandLine", "折り線：dashed（破線、印刷と同じ、既定）、score（実線、スジ入れ用）、"
                       "none（なし）。"),
        QCoreApplication::translate("CommandLine", "折り線")};
    QCommandLineOption frame{QStringLiteral("frame"), QCoreApplication::translate("CommandLine", "郵便番号枠を入れます。")};
    // One arg() call fills both places of %1, which gives the range as -20～20.
    QCommandLineOption offset{
        QStringLiteral("offset"),
        QCoreApplication::translate("CommandLine", "印刷位置調整（mm、-%1～%1 の整数、右と下が正）を加えます。").arg(kOffsetLimit),
        QStringLiteral("X,Y")};
    QCommandLineOption addresses{
        QStringLiteral("addresses"),
        QCoreApplication::translate("CommandLine",
                                    "宛名リスト（CSV か vCard）：一行ごとに宛名入りの展開図を書き出します。"
                                    "PDF は一つのファイルに一通一ページ、SVG と DXF は一通ずつ番号付きの"
                                    "ファイル（例：list-0001.svg）です。読めない行は行番号を示して飛ばします。"),
        QCoreApplication::translate("CommandLine", "ファイル")};
    QCommandLineOption sender{
        QStringLiteral("sender"),
        QCoreApplication::translate("CommandLine",
                                    "差出人（宛名リストと同じ形式のファイルの最初の行）を裏に入れます。"),
        QCoreApplication::translate("CommandLine", "ファイル")};
    QCommandLineOption vertical{QStringLiteral("vertical"),
                                QCoreApplication::translate("CommandLine", "宛名を縦書きにします。")};
    QCommandLineOption horizontal{
        QStringLiteral("horizontal"),
        QCoreApplication::translate("CommandLine",
                                    "宛名を横書きにします。どちらも指定しなければ洋形は横書き、"
                                    "ほかは縦書きです。")};
    QCommandLineOption margin{
        QStringLiteral("margin"),
        QCoreApplication::translate("CommandLine", "展開図の大きさのページで、展開図のまわりに空ける余白（mm、0～%1、小数も可、"
                       "既定 %2）。")
            .arg(kLargestMargin / kUnitsPerMm)
            .arg(kDefaultMargin / kUnitsPerMm),
        QStringLiteral("MM")};

    // In the order the help lists them.
    std::vector<const QCommandLineOption*> All() const
    {
        // The one list that the parser, the help, ParseProblem and IsOptionName go through: an
        // option left out here is neither accepted nor shown. The pointers lead into this object
        // and must not outlive it.
        return {&file,      &kind,     &paper,    &fold,       &frame, &offset, &margin,
                &addresses, &sender,   &vertical, &horizontal, &help,  &version};
    }
};

bool IsOptionName(const QString& name)
{
    // Only the names of this temporary set are used, so it does not matter whether translations
    // are loaded yet.
    const Options options;
    for (const QCommandLineOption* option : options.All())
        if (option->names().contains(name))
            return true;
    return false;
}

// --- the help -------------------------------------------------------------------

// Columns a character takes in a terminal: East Asian wide and full-width
// characters take two.
int Columns(char32_t c)
{
    // 長 (U+9577) counts two, A counts one. The full-width range stops at U+FF60 because the
    // half-width forms behind it, such as ｱ (U+FF71), take a single column.
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

int Columns(const QString& text)
{
    // Counting code points instead of QChars keeps a character stored as a surrogate pair from
    // being counted twice.
    int columns = 0;
    for (const char32_t c : text.toUcs4())
        columns += Columns(c);
    return columns;
}

// Lines of at most `width` columns. Japanese breaks between any two
// characters, but a closing mark stays on the line it closes; a run of
// Latin letters breaks at its last space.
QStringList Wrapped(const QString& text, int width)
{
    static const std::u32string kClosing = U"、。，．）」』：";
    QStringList lines;
    std::u32string line;
    int columns = 0;
    for (const char32_t c : text.toUcs4()) {
        // With width 6, "あいう、" fills six columns before the mark, which would make eight. う is
        // taken along, giving the lines "あい" and "う、". A mark after a single character stays with
        // it even past the width, since taking that character away would leave an empty line; an
        // empty line likewise takes whatever comes.
        const bool closing = kClosing.find(c) != std::u32string::npos;
        // A closing mark that does not fit takes the character it closes
        // along to the next line, so that no line runs past the width.
        if (columns + Columns(c) > width && (!closing || line.size() > 1) && !line.empty()) {
            std::u32string rest;
            // With width 10, "use the dashed" overflows at the "s": the line is cut at the space
            // at index 7, "use the" is finished and "da" starts the next line. Without a space, or
            // with one only at index 0, the run is split where the width ends.
            const bool latin = c < 0x80 && c != U' ';
            const auto space = line.rfind(U' ');
            if (latin && space != std::u32string::npos && space > 0) {
                rest = line.substr(space + 1);
                // Erases from the space to the end, so the space at the break appears on neither
                // line.
                line.erase(space);
            } else if (closing) {
                rest = line.substr(line.size() - 1);
                line.pop_back();
            }
            lines << QString::fromStdU32String(line);
            line = rest;
            // The carried text may mix wide and narrow characters, so its columns are counted
            // anew.
            columns = Columns(QString::fromStdU32String(line));
            // A space that no longer fits is dropped, otherwise the next line would begin with it.
            if (c == U' ' && line.empty())
                continue;
        }
        line += c;
        columns += Columns(c);
    }
    // Empty text yields no lines at all, so HelpText would print nothing for an option without a
    // description.
    if (!line.empty())
        lines << QString::fromStdU32String(line);
    return lines;
}

QString OptionColumn(const QCommandLineOption& option)
{
    // Gives "-h, --help" for a switch and "--export ファイル" for an option with a value: a name of
    // one letter gets one dash, a longer one two.
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString column = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        column += QLatin1Char(' ') + option.valueName();
    return column;
}

QString HelpText(const Options& options)
{
    QString text = QCoreApplication::translate(
        "CommandLine",
        "使い方：foldwise --export ファイル --kind 封筒 [オプション]\n\n"
        "封筒の展開図を原寸で SVG、PDF、DXF のファイルに書き出します。ウィンドウは開きません。\n"
        "引数なしで起動するといつものウィンドウが開きます。\n\n"
        "オプション：\n");
    // A first pass finds the widest option column, so that all descriptions start at the same
    // place. With the Japanese texts this is "--addresses ファイル" at 20 columns, making the indent
    // 24 and leaving 56 columns for the description. A longer translated value name narrows that
    // room.
    int left = 0;
    for (const QCommandLineOption* option : options.All())
        left = std::max(left, Columns(OptionColumn(*option)));
    const int indent = 2 + left + 2;
    for (const QCommandLineOption* option : options.All()) {
        const QString column = OptionColumn(*option);
        const QStringList lines = Wrapped(option->description(), kHelpWidth - indent);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Only the first line carries the option; the following ones are filled with blanks.
            // The padding is reckoned in terminal columns, because a count of characters would put
            // the text after ファイル four columns too far right.
            const QString head = i == 0 ? QStringLiteral("  ") + column : QString();
            text += head + QString(indent - Columns(head), QLatin1Char(' ')) + lines[i] + QLatin1Char('\n');
        }
    }
    return text;
}

// --- the values -----------------------------------------------------------------

// The kinds a --kind value can mean: those of exactly that name, else those
// whose name differs only in the width of its digits; and, for a value of
// ASCII digits, the kind of that number.
std::vector<std::int32_t> KindsMeant(const QString& text)
{
    // Returns every match instead of the first, so that KindIndex can tell an unknown value from
    // an ambiguous one.
    const std::string name = text.toStdString();
    std::vector<std::int32_t> meant;
    EnvelopeKind kind;
    for (std::int32_t index = 1; index <= EnvelopeKindCount(); ++index) {
        GetEnvelopeKind(index, kind);
        if (kind.Name == name)
            meant.push_back(index);
    }
    // Tried only without an exact match: if two kinds differ just in the width of their digits,
    // the exact spelling still picks one of them.
    if (meant.empty()) {
        const std::string form = AsciiDigitForm(name);
        for (std::int32_t index = 1; index <= EnvelopeKindCount(); ++index) {
            GetEnvelopeKind(index, kind);
            if (AsciiDigitForm(kind.Name) == form)
                meant.push_back(index);
        }
    }
    // Nine digits at most keep toInt() from overflowing: 999999999 still fits into 32 bits.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (digits.match(text).hasMatch()) {
        const std::int32_t number = text.toInt();
        // A kind can have a number as its name. If the kind at index 5 is itself named "5", it is
        // entered once; if another kind bears that name, the value 5 means both and KindIndex
        // refuses it.
        if (number >= 1 && number <= EnvelopeKindCount() && std::ranges::find(meant, number) == meant.end())
            meant.push_back(number);
    }
    return meant;
}

// A kind by its number or its name, the user's own kinds included; a value
// that can mean more than one kind is refused, never guessed.
std::int32_t KindIndex(const QString& text)
{
    const std::vector<std::int32_t> meant = KindsMeant(text);
    if (meant.size() == 1)
        return meant.front();
    // The unreadable settings file throws a plain runtime_error, not BadArgument: the value may
    // well be right, so the run ends with status 1 and without the pointer to --help.
    if (meant.empty()) {
        // It may be one of the user's own kinds, in a file that cannot be read.
        if (!settings::FileReadable())
            throw std::runtime_error(
                QCoreApplication::translate("CommandLine", "封筒種類「%1」が見つかりません。設定ファイル %2 を読めないため、"
                               "自分で加えた封筒種類は使えません。")
                    .arg(text, QString::fromStdString(settings::FilePath().string()))
                    .toStdString());
        throw BadArgument(QCoreApplication::translate("CommandLine", "封筒種類「%1」はありません。番号 1～%2 か名前（例：長形３号）"
                                         "で指定して下さい。")
                              .arg(text)
                              .arg(EnvelopeKindCount()));
    }
    // Each candidate is listed with its number, because kinds that share a name can only be told
    // apart by that.
    QStringList kinds;
    EnvelopeKind kind;
    for (const std::int32_t index : meant) {
        GetEnvelopeKind(index, kind);
        kinds << QCoreApplication::translate("CommandLine", "%1 番「%2」").arg(index).arg(QString::fromStdString(kind.Name));
    }
    throw BadArgument(QCoreApplication::translate("CommandLine", "封筒種類「%1」は %2 のどれか決められません。"
                                     "名前をそのとおりに書くか、番号で指定して下さい。")
                          .arg(text, kinds.join(QCoreApplication::translate("CommandLine", "、"))));
}

std::int32_t PaperIndex(const QString& text)
{
    // The position in this list is the index given to GetPaperSize, and ReadRequest counts on A4
    // being 2, so the order must not change.
    const QStringList names = {QStringLiteral("A3"), QStringLiteral("B4"), QStringLiteral("A4"),
                               QStringLiteral("B5")};
    // Upper-casing lets "a4" pass as A4; the words for --fold, in contrast, must be in lower case.
    const auto index = names.indexOf(text.toUpper());
    if (index < 0)
        throw BadArgument(
            QCoreApplication::translate("CommandLine", "用紙「%1」はありません。A3、B4、A4、B5 のどれかを指定して下さい。").arg(text));
    return static_cast<std::int32_t>(index);
}

FoldStyle Fold(const QString& text)
{
    if (text == QLatin1String("dashed"))
        return FoldStyle::Dashed;
    if (text == QLatin1String("score"))
        return FoldStyle::Score;
    if (text == QLatin1String("none"))
        return FoldStyle::None;
    throw BadArgument(QCoreApplication::translate("CommandLine", "折り線「%1」は指定できません。dashed（破線）、score（実線）、"
                                     "none（なし）のどれかを指定して下さい。")
                          .arg(text));
}

// A whole number in decimal digits with an optional sign, and nothing else.
std::optional<std::int32_t> Decimal(const QString& text)
{
    // The length limit keeps toInt() within range. "+3" and "-2" pass, while "1.5", " 3" and
    // full-width digits do not.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

void ReadOffset(const QString& text, ExportOptions& options)
{
    // "3,-2" splits into two parts. With one part or three, x and y stay empty and the value is
    // refused with the same message as one out of range.
    const QStringList parts = text.split(QLatin1Char(','));
    std::optional<std::int32_t> x;
    std::optional<std::int32_t> y;
    if (parts.size() == 2) {
        x = Decimal(parts[0]);
        y = Decimal(parts[1]);
    }
    // The tests for a missing number come first, so the comparisons never read an empty optional.
    // Both limits belong to the range: 20 passes, 21 does not.
    if (!x || !y || *x < -kOffsetLimit || *x > kOffsetLimit || *y < -kOffsetLimit ||
        *y > kOffsetLimit)
        throw BadArgument(QCoreApplication::translate("CommandLine", "印刷位置調整「%1」は指定できません。-%2～%2（mm）の整数を "
                                         "2 つ、--offset 3,-2 のように指定して下さい。")
                              .arg(text)
                              .arg(kOffsetLimit));
    // Written only after both numbers have passed. The flag is set for 0,0 as well.
    options.offset = true;
    options.offsetX = *x;
    options.offsetY = *y;
}

void ReadMargin(const QString& text, ExportOptions& options)
{
    // Relies on ReadRequest having read --paper before it calls this; the other way round the
    // conflict would go unnoticed.
    if (options.paper)
        throw BadArgument(QCoreApplication::translate("CommandLine", "--margin は展開図の大きさのページの余白です。--paper と一緒には"
                                         "指定できません。"));
    const std::optional<std::int64_t> margin = MarginFromText(text.toStdString());
    if (!margin)
        throw BadArgument(QCoreApplication::translate("CommandLine", "余白「%1」は指定できません。0～%2（mm）の数を、--margin 2.5 の"
                                         "ように指定して下さい。")
                              .arg(text)
                              .arg(kLargestMargin / kUnitsPerMm));
    options.margin = *margin;
}

// Why the parser refused the arguments, in the user's words.
QString ParseProblem(const QCommandLineParser& parser, const QStringList& arguments,
                     const Options& options)
{
    // Looks for the causes from the clearest to the vaguest: unknown names, a value given to a
    // switch, a value missing at the end, and last a general message.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QCoreApplication::translate("CommandLine", "不明なオプションです: %1").arg(unknown.join(QStringLiteral(", ")));
    for (const QCommandLineOption* option : options.All()) {
        for (const QString& name : option->names()) {
            // The parser is set to read single-dash words as long options, so "-export" is as
            // valid as "--export" and both forms have to be tried.
            for (const QString& dashes : {QStringLiteral("-"), QStringLiteral("--")}) {
                if (option->valueName().isEmpty()) {
                    // For the switch frame the pattern becomes "^--frame=", which finds
                    // "--frame=1". An option with a value can lack it only as the last argument,
                    // because the parser takes whatever word follows as the value.
                    if (!arguments.filter(QRegularExpression(QStringLiteral("^%1%2=").arg(dashes, name)))
                             .isEmpty())
                        return QCoreApplication::translate("CommandLine", "--%1 には値を付けられません。").arg(option->names().constLast());
                } else if (arguments.constLast() == dashes + name) {
                    return QCoreApplication::translate("CommandLine", "--%1 の後に%2を指定して下さい。")
                        .arg(name, option->valueName());
                }
            }
        }
    }
    return QCoreApplication::translate("CommandLine", "引数が正しくありません。");
}

struct Request {
    // Holds the bytes given by the user, not a decoded text. The title below is the name of the
    // envelope kind, and the list stays empty for a single export.
    std::string fileName;
    std::string title;
    ExportOptions options;
    std::optional<ListExportRequest> list;   // --addresses
};

// What --addresses and the options that go with it ask for.
std::optional<ListExportRequest> ReadListRequest(int argc, char** argv, const QCommandLineParser& parser,
                                                 const Options& o, const Request& request,
                                                 const EnvelopeKind& envelope)
{
    // These three say how a list is drawn and would have no effect without one, so they are
    // refused rather than ignored.
    if (!parser.isSet(o.addresses)) {
        for (const QCommandLineOption* option : {&o.sender, &o.vertical, &o.horizontal}) {
            if (parser.isSet(*option))
                throw BadArgument(QCoreApplication::translate("CommandLine",
                                                              "--%1 は --addresses と一緒に指定して下さい。")
                                      .arg(option->names().constFirst()));
        }
        return std::nullopt;
    }
    if (parser.isSet(o.vertical) && parser.isSet(o.horizontal))
        throw BadArgument(QCoreApplication::translate(
            "CommandLine", "--vertical と --horizontal はどちらか一つだけ指定して下さい。"));
    ListExportRequest list;
    list.fileName = request.fileName;
    list.kind = envelope;
    // A copy of the options as filled so far, which is why ReadRequest calls this after paper,
    // fold, frame, offset and margin have been read.
    list.options = request.options;
    list.listFile = RawValue(argc, argv, o.addresses.names().constFirst(), parser.value(o.addresses));
    if (parser.isSet(o.sender))
        list.senderFile = RawValue(argc, argv, o.sender.names().constFirst(), parser.value(o.sender));
    // With neither switch set, the direction keeps its default ByKind.
    if (parser.isSet(o.vertical))
        list.direction = DirectionChoice::Vertical;
    if (parser.isSet(o.horizontal))
        list.direction = DirectionChoice::Horizontal;
    return list;
}

Request ReadRequest(int argc, char** argv, const QCommandLineParser& parser, const Options& o)
{
    if (!parser.positionalArguments().isEmpty())
        throw BadArgument(QCoreApplication::translate("CommandLine", "余分な引数があります: %1")
                              .arg(parser.positionalArguments().join(QLatin1Char(' '))));
    // Options with a value may come once only, since value() would quietly take the last of
    // several. Repeated switches change nothing and are let through.
    for (const QCommandLineOption* option :
         {&o.file, &o.kind, &o.paper, &o.fold, &o.offset, &o.margin, &o.addresses, &o.sender}) {
        if (parser.values(*option).size() > 1)
            throw BadArgument(QCoreApplication::translate("CommandLine", "--%1 は一度だけ指定して下さい。")
                                  .arg(option->names().constFirst()));
    }
    if (!parser.isSet(o.file))
        throw BadArgument(QCoreApplication::translate("CommandLine", "--export で書き出すファイルを指定して下さい。"));
    if (!parser.isSet(o.kind))
        throw BadArgument(QCoreApplication::translate("CommandLine", "--kind で封筒種類を指定して下さい。"));

    Request request;
    request.fileName = RawValue(argc, argv, o.file.names().constFirst(), parser.value(o.file));
    // An extension without a format is refused here, before a kind is looked up or anything is
    // drawn.
    if (!FormatForFileName(request.fileName))
        throw BadArgument(QString::fromUtf8(kUnknownFileType));

    EnvelopeKind envelope;
    // KindIndex returns an index within the loaded kinds or throws, so the envelope is always
    // filled from a valid one.
    GetEnvelopeKind(KindIndex(parser.value(o.kind)), envelope);
    request.title = envelope.Name;
    ExportOptions& options = request.options;
    options.width = envelope.Width;
    options.height = envelope.Height;

    // The paper decides the layout, as in the window, and gives the page its
    // size; without one the layout is A4's and the page the net's own size.
    std::int32_t paperIndex = 2;
    // options.paper is set only when --paper is given, and ReadMargin tests exactly that. The
    // index 2 used otherwise is A4 and affects the layout alone.
    if (parser.isSet(o.paper)) {
        paperIndex = PaperIndex(parser.value(o.paper));
        options.paper = GetPaperSize(paperIndex);
    }
    options.layout = LayoutForFitCode(FitTest(GetPaperSize(paperIndex), envelope));
    if (parser.isSet(o.fold))
        options.fold = Fold(parser.value(o.fold));
    options.frame = parser.isSet(o.frame);
    if (parser.isSet(o.offset))
        ReadOffset(parser.value(o.offset), options);
    if (parser.isSet(o.margin))
        ReadMargin(parser.value(o.margin), options);
    request.list = ReadListRequest(argc, argv, parser, o, request, envelope);
    // One net carries the stored address as the window prints it, when it is to be printed.
    if (!request.list)
        options.address = AddressExportPaths(PlanStoredAddress(envelope, options.layout));
    return request;
}

// Whether the arguments ask for an address list.
bool AsksForList(int argc, char** argv)
{
    // Looks at argv directly, because the answer decides which kind of application is created, and
    // Qt's argument list comes with the application.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        // The "=" is part of the comparison so that a longer word beginning with "--addresses"
        // does not match.
        if (argument == "--addresses" || argument.starts_with("--addresses="))
            return true;
    }
    return false;
}

// Whether the export draws glyphs (an address list, or the stored address
// switched on): they need the fonts, which Qt finds only in a GUI
// application.
bool NeedsFonts(int argc, char** argv)
{
    // The stored address is read from the settings only when no list is asked for.
    return AsksForList(argc, argv) || settings::ReadAddress().options.print;
}

}  // namespace

bool IsCommandLineRequest(int argc, char** argv)
{
    // A single known name is enough. "--export=a.svg" is cut to "export" and matches; "-style"
    // becomes "style" and does not. A bare "--" gives an empty name and is passed over.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1)
                                 .section(QLatin1Char('='), 0, 0);
        if (IsOptionName(name))
            return true;
    }
    return false;
}

int RunCommandLine(int argc, char** argv)
{
    // No window: a GUI application would look for a display or a session.
    // An address needs the fonts, which only a GUI application finds: one
    // on the platform without a screen.
    std::unique_ptr<QCoreApplication> application;
    if (NeedsFonts(argc, argv)) {
        // Must be set before the QGuiApplication is constructed, since Qt picks its platform
        // plugin then.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own notes (a missing runtime folder) are no concern of a
        // script's: the standard error carries only what the export says.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            // Debug, info and warning messages are dropped here. The handler is installed before
            // the application so that it also covers what Qt says while starting.
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        });
        // Qt keeps a reference to argc, so it must outlive the application, as this parameter
        // does. QGuiApplication also removes the options it handles itself from argc and argv, and
        // RawValue later searches the shortened array.
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("foldwise"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FOLDWISE_VERSION));
    LoadTranslations(*application,
                     ChooseLanguage(settings::ReadLanguage(), DesktopLanguages()));

    const Options options;
    QCommandLineParser parser;
    // "-platform" is one unknown option, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption* option : options.All())
        parser.addOption(*option);

    try {
        const QStringList arguments = QCoreApplication::arguments();
        // parse() only reports failure, whereas process() would print its own message and end the
        // program.
        if (!parser.parse(arguments))
            throw BadArgument(ParseProblem(parser, arguments, options));
        // Help and version come before the checks for required options, so "--help" works alone;
        // an unknown option beside it is still refused above.
        if (parser.isSet(options.help))
            return PrintResult(HelpText(options));
        if (parser.isSet(options.version))
            return PrintResult(QStringLiteral("Foldwise %1\n").arg(QStringLiteral(FOLDWISE_VERSION)));
        // The user's own kinds, from the settings file.
        settings::LoadEnvelopeKinds();
        const Request request = ReadRequest(argc, argv, parser, options);
        // ExportList reports its own runtime errors and returns the status. Running out of memory
        // there is not among them and ends in the handler below.
        if (request.list)
            return ExportList(*request.list);
        WriteExportFile(request.fileName, MakeExportDrawing(request.options), ExportColours(),
                        request.title);
    } catch (const BadArgument& error) {
        // BadArgument and bad_alloc are both std::exceptions, so their handlers have to stand
        // before the general one to get their own text and status.
        PrintTo(stderr, QCoreApplication::translate("CommandLine", "foldwise: %1\n使い方は foldwise --help で表示されます。\n")
                            .arg(QString::fromUtf8(error.what())));
        return kExitBadArgument;
    } catch (const std::bad_alloc&) {
        PrintTo(stderr, QCoreApplication::translate("CommandLine", "foldwise: メモリが足りないため書き出せません。\n"));
        return kExitWriteFailed;
    } catch (const std::exception& error) {
        PrintTo(stderr, QStringLiteral("foldwise: %1\n").arg(ErrorText(error)));
        return kExitWriteFailed;
    }
    // Reached only when the single export was written, as a failure leaves the block above by
    // exception.
    return kExitSuccess;
}
