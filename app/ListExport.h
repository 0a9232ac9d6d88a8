#pragma once
// The command-line export of an address list: one addressed net per row of
// the list, all in one PDF (a page each) or, for SVG and DXF, one numbered
// file each (list-0001.svg, list-0002.svg, ...). Rows that cannot be read
// are named on the standard error by their line and skipped; the rest are
// written. The list file is only read.
#include <optional>
#include <string>

#include "model/Address.h"
#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"

struct ListExportRequest {
    std::string fileName;             // the export's file, byte for byte
    EnvelopeKind kind;
    ExportOptions options;            // the net as a single export draws it
    std::string listFile;             // --addresses
    std::optional<std::string> senderFile;   // --sender: its first row is the sender
    DirectionChoice direction = DirectionChoice::ByKind;
};

// The file an SVG or DXF export of envelope `number` (from 1) goes to:
// "list.svg" gives "list-0001.svg".
std::string NumberedFileName(const std::string& fileName, std::size_t number);

// Writes the envelopes and reports on the standard error. The exit status:
// 0 all rows written, 1 a row skipped or a file that could not be read or
// written. Throws nothing the caller must show.
int ExportList(const ListExportRequest& request);
