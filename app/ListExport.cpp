/*
 * Writes one addressed envelope net per readable row of a list, as pages of one PDF or as numbered
 * files. ListWriter does the reading for both: EachEnvelope takes row after row, puts the
 * recipient into one reused AddressData beside a sender read beforehand, and passes the drawing to
 * a callback, which is where WritePdf and WriteNumbered differ. Unreadable rows are counted and
 * reported on the way, while file errors are thrown up to ExportList, which turns them into a
 * message and status 1.
 */
#include "app/ListExport.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "model/AddressList.h"
#include "platform/OutputFile.h"
#include "render/AddressedNets.h"
#include "render/ExportFile.h"

namespace {

namespace fs = std::filesystem;

// The context of this file's texts in the translations.
class ListExport {
    Q_DECLARE_TR_FUNCTIONS(ListExport)
};

QString Name(const std::string& bytes)
{
    // For messages only; files are opened by their original bytes, which may not survive this
    // decoding.
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void Say(const QString& text)
{
    std::fputs(("foldwise: " + text + "\n").toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// A list or sender file that cannot be read at all.
class EList : public std::runtime_error {
public:
    // A type of its own lets ExportList show the message as it stands; as a plain runtime_error it
    // would be reported as a failure to write the output.
    explicit EList(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Opens a list that is a file of its own (a pipe or a device could block or
// never end).
std::ifstream OpenList(const std::string& file)
{
    // With an error code, status() does not throw. A path whose status cannot be determined counts
    // as not existing and gets the same message.
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status))
        throw EList(ListExport::tr("宛名リスト %1 が見つかりません。").arg(Name(file)));
    if (!fs::is_regular_file(status))
        throw EList(ListExport::tr("宛名リスト %1 は普通のファイルではないため読めません。").arg(Name(file)));
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw EList(ListExport::tr("宛名リスト %1 を開けません。").arg(Name(file)));
    return stream;
}

void CheckRead(const AddressListReader& reader, const std::string& file)
{
    // The row loop ends alike at the end of the file and at a read error, so this has to be asked
    // after it.
    if (reader.Failure())
        throw EList(ListExport::tr("宛名リスト %1 を終わりまで読めません。").arg(Name(file)));
}

// The sender: the first row of its file that can be read.
Sender ReadSender(const std::string& file)
{
    std::ifstream stream = OpenList(file);
    AddressListReader reader(stream, {});
    AddressListEntry entry;
    while (reader.Next(entry)) {
        if (entry.skipped)
            continue;
        const Recipient& row = entry.recipient;
        // Without a personal name the company stands as the sender. Returning here leaves the rest
        // of the file unread.
        return {row.postalCode, row.address1, row.address2, row.name.empty() ? row.company : row.name};
    }
    CheckRead(reader, file);
    throw EList(ListExport::tr("差出人のファイル %1 に読める行がありません。").arg(Name(file)));
}

class ListWriter {
public:
    explicit ListWriter(const ListExportRequest& request) : request_(request)
    {
        // Read in the constructor, so a bad sender file stops the export before any output is
        // written.
        if (request.senderFile)
            address_.sender = ReadSender(*request.senderFile);
        address_.options.print = true;
        address_.options.direction = request.direction;
    }

    // Each row that can be read as an envelope, through `write`.
    template <typename Write>
    void EachEnvelope(Write write)
    {
        std::ifstream stream = OpenList(request_.listFile);
        AddressListReader reader(stream, {});
        AddressListEntry entry;
        while (reader.Next(entry)) {
            if (entry.skipped) {
                ++skipped_;
                Say(ListExport::tr("%1 の %2 行目を飛ばしました：%3")
                        .arg(Name(request_.listFile))
                        .arg(entry.line)
                        .arg(RowProblemText(*entry.skipped)));
                continue;
            }
            address_.recipient = std::move(entry.recipient);
            const AddressedNet net = AddressedExportDrawing(request_.options, address_, request_.kind);
            // The envelope is still written without the lines that do not fit. It does not count
            // as skipped, so the exit status is unaffected.
            if (!net.allFits)
                Say(ListExport::tr("%1 の %2 行目：入りきらない行は省きました。")
                        .arg(Name(request_.listFile))
                        .arg(entry.line));
            // Counted before the callback, because WriteNumbered takes Written() as the file's
            // number and the first has to be 1.
            ++written_;
            write(net.drawing);
        }
        CheckRead(reader, request_.listFile);
    }

    std::size_t Written() const { return written_; }
    std::size_t Skipped() const { return skipped_; }

private:
    // Only a reference, so the request must outlive the writer.
    const ListExportRequest& request_;
    AddressData address_;
    std::size_t written_ = 0;
    std::size_t skipped_ = 0;
};

void WritePdf(const ListExportRequest& request, ListWriter& list)
{
    // The PDF writer calls the lambda with its sink, and each drawing goes into it as it is made.
    WriteEnvelopesPdf(request.fileName, ExportColours(), request.kind.Name,
                      [&](const EnvelopeSink& add) { list.EachEnvelope(add); });
}

void WriteNumbered(const ListExportRequest& request, ListWriter& list)
{
    list.EachEnvelope([&](const ExportDrawing& drawing) {
        WriteExportFile(NumberedFileName(request.fileName, list.Written()), drawing, ExportColours(),
                        request.kind.Name);
    });
    if (list.Written() == 0)
        throw ENoEnvelopes();
}

}  // namespace

std::string NumberedFileName(const std::string& fileName, std::size_t number)
{
    const fs::path path(fileName);
    std::string digits = std::to_string(number);
    // 12 becomes "0012", while 10000 keeps its five digits. The test also keeps the unsigned
    // subtraction from wrapping round.
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    fs::path numbered = path;
    // Keeps the folder and splits off the last extension only: "out/a.b.svg" with number 12 gives
    // "out/a.b-0012.svg".
    numbered.replace_filename(path.stem().string() + "-" + digits + path.extension().string());
    return numbered.string();
}

int ExportList(const ListExportRequest& request)
{
    try {
        ListWriter list(request);
        if (FormatForFileName(request.fileName) == ExportFormat::Pdf)
            WritePdf(request, list);
        else
            WriteNumbered(request, list);
        if (list.Skipped() == 0)
            return 0;
        Say(ListExport::tr("%1 通を書き出し、読めない %2 行を飛ばしました。").arg(list.Written()).arg(list.Skipped()));
        return 1;
    } catch (const ENoEnvelopes&) {
        // The specific handlers stand before the one for runtime_error, which blames the output
        // file. All of them fall through to the final return of 1.
        Say(ListExport::tr("宛名リスト %1 に書き出せる宛名がありません。").arg(Name(request.listFile)));
    } catch (const EList& error) {
        Say(QString::fromStdString(error.what()));
    } catch (const EOutputFile& error) {
        Say(QString::fromUtf8(error.what()));
    } catch (const EExport& error) {
        Say(QString::fromUtf8(error.what()));
    } catch (const std::runtime_error& error) {
        Say(ListExport::tr("ファイル %1 に書き出せません。%2").arg(Name(request.fileName), QString::fromUtf8(error.what())));
    }
    return 1;
}
