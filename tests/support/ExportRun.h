#pragma once
// For the export tests: an outside checker run to its end, and the export
// options of a catalogue kind.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"

struct ToolRun {
    int exitCode = -1;   // stays -1 when the tool did not start or end normally
    QByteArray out;
};

inline ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    return run;
}

inline EnvelopeKind Kind(std::int32_t index)
{
    EnvelopeKind kind;
    GetEnvelopeKind(index, kind);
    return kind;
}

inline ExportOptions Options(const EnvelopeKind& kind, Layout layout, bool frame, FoldStyle fold)
{
    ExportOptions options;
    options.width = kind.Width;
    options.height = kind.Height;
    options.layout = layout;
    options.frame = frame;
    options.fold = fold;
    return options;
}
