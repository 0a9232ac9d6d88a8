#pragma once
// Writing one export file: the format its name asks for, written through
// the output layer (platform/OutputFile.h): whole or not at all, a failure
// told in words.
#include <stdexcept>
#include <string>

#include "model/ExportDrawing.h"
#include "model/UserText.h"

class EExport : public UserTextError {
public:
    using UserTextError::UserTextError;
};

// The message for a file name whose extension names no format we write.
extern const char* const kUnknownFileType;

// `fileName` is used byte for byte. `title` names the drawing where a format
// keeps a title (PDF). Throws EExport with a message for the user.
void WriteExportFile(const std::string& fileName, const ExportDrawing& drawing,
                     const ExportColours& colours, const std::string& title);
