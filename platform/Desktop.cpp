#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace {

DocumentRecorder* g_recorder = nullptr;

}  // namespace

DocumentRecorder::DocumentRecorder() : previous_(g_recorder) { g_recorder = this; }

DocumentRecorder::~DocumentRecorder() { g_recorder = previous_; }

void OpenDocument(const std::filesystem::path& file)
{
    if (g_recorder != nullptr) {
        g_recorder->opened.push_back(file);
        return;
    }
    // The desktop's handler decides how to show it; its failure is not ours
    // to report.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}
