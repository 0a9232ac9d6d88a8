#pragma once
// One addressed net per row of an address list, shared by the command
// line's list export and the 宛名リスト window: the net as an export draws
// it with a recipient's address on it, many of them in one PDF of a page
// each, and the words for a row that could not be read.
#include <QString>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "model/Address.h"
#include "model/AddressList.h"
#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"

// Why a row was skipped, in the user's words.
QString RowProblemText(RowProblem problem);

struct AddressedNet {
    ExportDrawing drawing;
    bool allFits = true;   // false: a line that did not fit was left out
};
// The net of `options` (its own address is replaced) with `address` on it.
AddressedNet AddressedExportDrawing(ExportOptions options, const AddressData& address,
                                    const EnvelopeKind& kind);

// There was no envelope to write: nothing was put in the file's place.
class ENoEnvelopes : public std::runtime_error {
public:
    ENoEnvelopes() : std::runtime_error("no envelopes") {}
};

// Takes one envelope's drawing; `each` below calls it once per envelope.
using EnvelopeSink = std::function<void(const ExportDrawing&)>;

// Writes one PDF, a page per envelope, as `each` hands them over, through the
// output layer: whole or not at all. Returns the number of pages. Throws
// ENoEnvelopes when `each` gave none, EOutputFile when the file cannot be
// written, and what `each` throws (then nothing is written either).
std::size_t WriteEnvelopesPdf(const std::string& fileName, const ExportColours& colours,
                              const std::string& title,
                              const std::function<void(const EnvelopeSink&)>& each);
