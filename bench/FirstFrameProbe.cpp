// Preloaded (LD_PRELOAD) into a Qt program by bench_startup, so that the
// program itself needs no option for it. When a widget of the class named in
// FOLDWISE_PROBE_CLASS gets its first paint event, the probe waits until that
// frame has gone to the window system (the repaint manager flushes before the
// event loop runs queued calls), then writes "<CLOCK_MONOTONIC ns> <widget
// count>" to the file FOLDWISE_PROBE_OUT and ends the process at once.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

class Probe : public QObject {
public:
    explicit Probe(const char* className) : className_(className) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint &&
            std::strcmp(watched->metaObject()->className(), className_) == 0) {
            seen_ = true;
            QMetaObject::invokeMethod(
                this, [] { Report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void Report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ns = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
        const auto widgets = QApplication::allWidgets().size();
        if (const char* out = std::getenv("FOLDWISE_PROBE_OUT")) {
            if (std::FILE* file = std::fopen(out, "w")) {
                std::fprintf(file, "%lld %lld\n", ns, static_cast<long long>(widgets));
                std::fclose(file);
            }
        }
        _exit(0);
    }

    const char* className_;
    bool seen_ = false;
};

void InstallProbe()
{
    const char* className = std::getenv("FOLDWISE_PROBE_CLASS");
    if (className == nullptr || QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(new Probe(className));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
