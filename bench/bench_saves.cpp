// Durable saves of the settings file (written, synced, put in place) per
// handler: the exit of the main window, OK of the options dialog with all
// four of its keys changed, and OK of the position dialog. Each handler's
// writes should reach the disk in one save.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/IniFile.h"
#include "BenchSettings.h"
#include "settings/Settings.h"
#include "ui/Opf.h"
#include "ui/hosei.h"
#include "ui/main.h"

namespace {

struct Result {
    const char* handler;
    std::uint64_t saves;
    bool stored;   // the handler's last write reads back from a fresh object
};

Result Count(const char* handler, const std::function<void()>& run,
             const std::function<bool()>& stored)
{
    const std::uint64_t before = IniFileSaveCount();
    run();
    return {handler, IniFileSaveCount() - before, stored()};
}

std::int32_t Stored(const char* section, const char* key)
{
    return settings::Open().ReadInteger(section, key, -12345);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);

    // Fold lines and frame off, so that ticking both in the options dialog
    // writes all four of its keys.
    const std::filesystem::path folder = UseFreshSettingsFolder(
        "[Version]\nNo=1.21\n[MainWindow]\nWidth=640\nHeight=460\nTop=107\nLeft=200\n"
        "[Setting]\nEnv=2\nPaper=2\nZip=0\nOrime=0\nOffSetX=0\nOffSetY=0\nMaisuu=2\n");

    auto main = std::make_unique<TMainform>();
    Result results[3];

    TOpForm options(*main);
    options.FormShow();
    options.CheckBox1->setChecked(true);
    options.CheckBox2->setChecked(true);
    options.Label1->SetColor(0x00FF00);
    options.Label2->SetColor(0xFF0000);   // not the default red
    results[0] = Count("options OK", [&] { options.Button1Click(); },
                       [] { return Stored(settings::kSetting, settings::kOrimeColor) == 0x00FF00; });

    Thoseiform position(*main);
    position.Formshow();
    position.Edit1->setText("5");
    position.Edit2->setText("-3");
    results[1] = Count("position OK", [&] { position.Button1Click(); },
                       [] { return Stored(settings::kSetting, settings::kOffSetY) == -3; });

    main->ListBox1->setCurrentRow(4);
    results[2] = Count("exit", [&] { main.reset(); },
                       [] { return Stored(settings::kSetting, settings::kEnv) == 4; });

    std::printf("%-12s %6s %7s\n", "handler", "saves", "target");
    bool ok = true;
    for (const Result& result : results) {
        std::printf("%-12s %6llu %7d%s\n", result.handler,
                    static_cast<unsigned long long>(result.saves), 1,
                    result.stored ? "" : "  (NOT STORED)");
        ok = ok && result.stored;
    }
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
