#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"
#include "platform/StrToInt.h"
#include "render/ExportFile.h"
#include "settings/Envelopes.h"
#include "settings/Settings.h"

namespace {

constexpr std::int32_t kOffsetLimit = 20;   // mm either way, as the position dialog allows

// A bad argument: its message goes to the standard error with a pointer to --help.
class BadArgument : public std::runtime_error {
public:
    explicit BadArgument(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// False when the stream did not take the text (a full disk, a closed stream).
bool PrintTo(std::FILE* stream, const QString& text)
{
    const bool put = std::fputs(text.toUtf8().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && put && std::ferror(stream) == 0;
}

// Help and version: on a standard output that takes nothing, say so and fail.
int PrintResult(const QString& text)
{
    if (PrintTo(stdout, text))
        return kExitSuccess;
    PrintTo(stderr, QStringLiteral("foldwise: 標準出力に書き込めません\n"));
    return kExitWriteFailed;
}

// The value of `--name` as the bytes the user gave: Qt decodes arguments as
// UTF-8, and a file name that is none (Latin-1, Shift_JIS) would lose them.
std::string RawValue(int argc, char** argv, const QString& name, const QString& decoded)
{
    const std::string option = "--" + name.toStdString();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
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
    return decoded.toStdString();
}

// ASCII digits as the catalogue's names write them, full width: 長形3号 is 長形３号.
QString FullWidthDigits(QString text)
{
    for (QChar& c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(c.unicode() - u'0' + 0xFF10);
    }
    return text;
}

// A catalogue index, or a kind's name, the user's own kinds included.
std::int32_t KindIndex(const QString& text)
{
    bool number = !text.isEmpty() && text.size() <= 9;
    for (QChar c : text)
        number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    std::int32_t index = 0;
    if (number) {
        index = text.toInt();
    } else {
        index = FindEnvelopeKind(text.toStdString());
        if (index == 0)
            index = FindEnvelopeKind(FullWidthDigits(text).toStdString());
    }
    if (index >= 1 && index <= EnvelopeKindCount())
        return index;
    // It may be one of the user's own kinds, in a file that cannot be read.
    if (!settings::FileReadable())
        throw std::runtime_error(
            QStringLiteral("封筒種類「%1」が見つかりません。設定ファイル %2 を読めないため、"
                           "自分で加えた封筒種類は使えません。")
                .arg(text, QString::fromStdString(settings::FilePath().string()))
                .toStdString());
    throw BadArgument(QStringLiteral("封筒種類「%1」はありません。番号 1～%2 か名前 (例: 長形３号) "
                                     "で指定して下さい。")
                          .arg(text)
                          .arg(EnvelopeKindCount()));
}

std::int32_t PaperIndex(const QString& text)
{
    const QStringList names = {QStringLiteral("A3"), QStringLiteral("B4"), QStringLiteral("A4"),
                               QStringLiteral("B5")};
    const auto index = names.indexOf(text.toUpper());
    if (index < 0)
        throw BadArgument(
            QStringLiteral("用紙「%1」はありません。A3、B4、A4、B5 のどれかを指定して下さい。").arg(text));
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
    throw BadArgument(QStringLiteral("折り線「%1」は指定できません。dashed (破線)、score (実線)、"
                                     "none (なし) のどれかを指定して下さい。")
                          .arg(text));
}

void ReadOffset(const QString& text, ExportOptions& options)
{
    const QStringList parts = text.split(QLatin1Char(','));
    std::optional<std::int32_t> x;
    std::optional<std::int32_t> y;
    if (parts.size() == 2) {
        x = TryStrToInt(parts[0].toStdString());
        y = TryStrToInt(parts[1].toStdString());
    }
    if (!x || !y || *x < -kOffsetLimit || *x > kOffsetLimit || *y < -kOffsetLimit ||
        *y > kOffsetLimit)
        throw BadArgument(QStringLiteral("印刷位置調整「%1」は指定できません。-%2～%2 (mm) の整数を "
                                         "2 つ、--offset 3,-2 のように指定して下さい。")
                              .arg(text)
                              .arg(kOffsetLimit));
    options.offset = true;
    options.offsetX = *x;
    options.offsetY = *y;
}

void ReadMargin(const QString& text, ExportOptions& options)
{
    if (options.paper)
        throw BadArgument(QStringLiteral("--margin は展開図の大きさのページの余白です。--paper と一緒には"
                                         "指定できません。"));
    const std::optional<std::int64_t> margin = MarginFromText(text.toStdString());
    if (!margin)
        throw BadArgument(QStringLiteral("余白「%1」は指定できません。0～%2 (mm) の数を、--margin 2.5 の"
                                         "ように指定して下さい。")
                              .arg(text)
                              .arg(kLargestMargin / kUnitsPerMm));
    options.margin = *margin;
}

struct Request {
    std::string fileName;
    std::string title;
    ExportOptions options;
};

Request ReadRequest(int argc, char** argv, const QCommandLineParser& parser,
                    const QCommandLineOption& file,
                    const QCommandLineOption& kind, const QCommandLineOption& paper,
                    const QCommandLineOption& fold, const QCommandLineOption& frame,
                    const QCommandLineOption& offset, const QCommandLineOption& margin)
{
    if (!parser.positionalArguments().isEmpty())
        throw BadArgument(QStringLiteral("余分な引数があります: %1")
                              .arg(parser.positionalArguments().join(QLatin1Char(' '))));
    for (const QCommandLineOption* option : {&file, &kind, &paper, &fold, &offset, &margin}) {
        if (parser.values(*option).size() > 1)
            throw BadArgument(QStringLiteral("--%1 は一度だけ指定して下さい。")
                                  .arg(option->names().constFirst()));
    }
    if (!parser.isSet(file))
        throw BadArgument(QStringLiteral("--export で書き出すファイルを指定して下さい。"));
    if (!parser.isSet(kind))
        throw BadArgument(QStringLiteral("--kind で封筒種類を指定して下さい。"));

    Request request;
    request.fileName = RawValue(argc, argv, file.names().constFirst(), parser.value(file));
    if (!FormatForFileName(request.fileName))
        throw BadArgument(QString::fromUtf8(kUnknownFileType));

    EnvelopeKind envelope;
    GetEnvelopeKind(KindIndex(parser.value(kind)), envelope);
    request.title = envelope.Name;
    ExportOptions& options = request.options;
    options.width = envelope.Width;
    options.height = envelope.Height;

    // The paper decides the layout, as in the window, and gives the page its
    // size; without one the layout is A4's and the page the net's own size.
    std::int32_t paperIndex = 2;
    if (parser.isSet(paper)) {
        paperIndex = PaperIndex(parser.value(paper));
        options.paper = GetPaperSize(paperIndex);
    }
    options.layout = LayoutForFitCode(FitTest(GetPaperSize(paperIndex), envelope));
    if (parser.isSet(fold))
        options.fold = Fold(parser.value(fold));
    options.frame = parser.isSet(frame);
    if (parser.isSet(offset))
        ReadOffset(parser.value(offset), options);
    if (parser.isSet(margin))
        ReadMargin(parser.value(margin), options);
    return request;
}

}  // namespace

int RunCommandLine(int argc, char** argv)
{
    // No window: a GUI application would look for a display or a session.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("foldwise"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FOLDWISE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("封筒の展開図を原寸で SVG、PDF、DXF のファイルに書き出します。"
                       "ウィンドウは開きません。\n"
                       "引数なしで起動するといつものウィンドウが開きます。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption file(
        QStringLiteral("export"),
        QStringLiteral("書き出すファイル。形式は拡張子 .svg、.pdf、.dxf で決まります。"),
        QStringLiteral("ファイル"));
    const QCommandLineOption kind(
        QStringLiteral("kind"),
        QStringLiteral("封筒種類: 番号 1～%1 か名前 (例: 長形３号)。自分で加えた封筒種類は"
                       "その名前で指定できます。")
            .arg(kEnvelopeKindCount),
        QStringLiteral("封筒"));
    const QCommandLineOption paper(
        QStringLiteral("paper"),
        QStringLiteral("用紙 A3、B4、A4、B5: 展開図の向きを決め、SVG と PDF のページをその大きさに"
                       "します。省略すると向きは A4 と同じ、ページは展開図の大きさです。"),
        QStringLiteral("用紙"));
    const QCommandLineOption fold(
        QStringLiteral("fold"),
        QStringLiteral("折り線: dashed (破線、印刷と同じ、既定)、score (実線、スジ入れ用)、"
                       "none (なし)。"),
        QStringLiteral("折り線"));
    const QCommandLineOption frame(QStringLiteral("frame"),
                                   QStringLiteral("郵便番号枠を入れます。"));
    const QCommandLineOption offset(
        QStringLiteral("offset"),
        QStringLiteral("印刷位置調整 (mm、-%1～%1 の整数、右と下が正) を加えます。")
            .arg(kOffsetLimit),
        QStringLiteral("X,Y"));
    const QCommandLineOption margin(
        QStringLiteral("margin"),
        QStringLiteral("展開図の大きさのページで、展開図のまわりに空ける余白 (mm、0～%1、小数も可、"
                       "既定 %2)。")
            .arg(kLargestMargin / kUnitsPerMm)
            .arg(kDefaultMargin / kUnitsPerMm),
        QStringLiteral("MM"));
    parser.addOptions({file, kind, paper, fold, frame, offset, margin});

    try {
        if (!parser.parse(QCoreApplication::arguments())) {
            const QStringList unknown = parser.unknownOptionNames();
            throw BadArgument(unknown.isEmpty()
                                  ? QStringLiteral("引数が正しくありません (%1)").arg(parser.errorText())
                                  : QStringLiteral("知らないオプションです: %1")
                                        .arg(unknown.join(QStringLiteral(", "))));
        }
        if (parser.isSet(help))
            return PrintResult(parser.helpText());
        if (parser.isSet(version))
            return PrintResult(QStringLiteral("Foldwise %1\n").arg(QStringLiteral(FOLDWISE_VERSION)));
        // The user's own kinds, from the settings file beside the program.
        settings::LoadEnvelopeKinds();
        const Request request =
            ReadRequest(argc, argv, parser, file, kind, paper, fold, frame, offset, margin);
        WriteExportFile(request.fileName, MakeExportDrawing(request.options), ExportColours(),
                        request.title);
    } catch (const BadArgument& error) {
        PrintTo(stderr, QStringLiteral("foldwise: %1\n使い方は foldwise --help で表示されます。\n")
                            .arg(QString::fromUtf8(error.what())));
        return kExitBadArgument;
    } catch (const std::exception& error) {
        PrintTo(stderr, QStringLiteral("foldwise: %1\n").arg(QString::fromUtf8(error.what())));
        return kExitWriteFailed;
    }
    return kExitSuccess;
}
