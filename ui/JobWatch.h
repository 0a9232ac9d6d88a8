#pragma once
// Follows the jobs just sent to a print queue for a few seconds and tells
// when the print server stops, cancels or aborts one (a printer that
// refuses the job, one that is paused or failing): without this the status
// bar would still say it was sent.
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class TPrinter;
struct JobReport;

// What the user is told of a job that `queue` did not print.
QString JobFailedText(const QString& queue, const JobReport& report);

class TJobWatch : public QObject {
public:
    using Report = std::function<void(const QString& text)>;

    explicit TJobWatch(QObject* parent = nullptr);

    // Follows `jobs` of `printer` (the queue `queue`) until each is done or
    // the watch runs out; `report` gets the first failure. A new watch ends
    // the one before.
    void Watch(TPrinter& printer, const QString& queue, std::vector<int> jobs, Report report);
    bool Watching() const { return timer_.isActive(); }

    static constexpr int kIntervalMs = 250;
    static constexpr int kPolls = 60;   // 15 s: a refusal comes within a few

private:
    void Poll();

    QTimer timer_;
    TPrinter* printer_ = nullptr;
    QString queue_;
    std::vector<int> jobs_;
    int polls_ = 0;
    Report report_;
};
