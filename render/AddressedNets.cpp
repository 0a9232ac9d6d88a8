/*
 * Puts a planned address onto the export options before the net's drawing is made, and gathers
 * many such drawings into one PDF. For the PDF the caller drives the loop: it is handed a sink,
 * and each drawing passed to it becomes a page written at once, so a long list need not be held in
 * memory.
 */
#include "render/AddressedNets.h"

#include <QCoreApplication>

#include "platform/OutputFile.h"
#include "render/AddressRenderer.h"
#include "render/PdfExport.h"

QString RowProblemText(RowProblem problem)
{
    switch (problem) {
    case RowProblem::TooLong:
        return QCoreApplication::translate("ListExport", "行が長すぎます（1 MB まで）");
    case RowProblem::TooManyColumns:
        return QCoreApplication::translate("ListExport", "列が多すぎます（%1 列まで）").arg(kMaxColumns);
    case RowProblem::UnclosedQuote:
        return QCoreApplication::translate("ListExport", "引用符 \" が閉じられないままファイルが終わっています");
    case RowProblem::TextAfterQuote:
        return QCoreApplication::translate("ListExport", "閉じる引用符 \" の後に文字があります");
    case RowProblem::InvalidText:
        return QCoreApplication::translate("ListExport", "文字として読めないバイトがあります（文字コードが違うのかもしれません）");
    case RowProblem::ControlCharacter:
        return QCoreApplication::translate("ListExport", "制御文字（NUL など）が入っています");
    case RowProblem::UnfinishedCard:
        return QCoreApplication::translate("ListExport", "vCard が END:VCARD で終わっていません");
    // Leaves the switch for the return below, which also answers a value outside the enumerators.
    case RowProblem::NoAddress:
        break;
    }
    return QCoreApplication::translate("ListExport", "宛名に使う欄がすべて空です");
}

AddressedNet AddressedExportDrawing(ExportOptions options, const AddressData& address,
                                    const EnvelopeKind& kind)
{
    const AddressDrawing drawing = PlanAddressFor(address, kind, options.layout);
    options.glyphs = AddressExportGlyphs(drawing);
    return {MakeExportDrawing(options), drawing.plan.notFitting.empty()};
}

std::size_t WriteEnvelopesPdf(const std::string& fileName, const ExportColours& colours,
                              const std::string& title,
                              const std::function<void(const EnvelopeSink&)>& each)
{
    std::size_t pages = 0;
    WriteOutputFile(fileName, [&](const OutputWriter& write) {
        PdfPageWriter pdf(write, colours, QString::fromStdString(title));
        each([&pdf](const ExportDrawing& drawing) { pdf.AddPage(drawing); });
        // Checked inside the callback, so that the exception passes through WriteOutputFile before
        // it can take the file as complete.
        if (pdf.PageCount() == 0)
            throw ENoEnvelopes();
        pdf.Finish();
        // The writer ends with the callback, so its count is copied out.
        pages = pdf.PageCount();
    });
    return pages;
}
