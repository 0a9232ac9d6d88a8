/*
 * Asks the printer about a list of jobs on a timer and hands the first failure to a callback as
 * text for the user. Watch stores the jobs and starts the timer; Poll drops finished jobs until
 * none is left.
 */
#include "ui/JobWatch.h"

#include <QCoreApplication>

#include <utility>

#include "platform/Printer.h"

QString JobFailedText(const QString& queue, const JobReport& report)
{
    const QString reason =
        report.reason.isEmpty()
            ? QString()
            : QCoreApplication::translate("TJobWatch", "（%1）").arg(report.reason);
    if (report.state == JobReport::Stopped)
        return QCoreApplication::translate(
                   "TJobWatch", "プリンタ「%1」で印刷が止まっています%2。プリンタを確かめて下さい。")
            .arg(queue, reason);
    return QCoreApplication::translate(
               "TJobWatch", "プリンタ「%1」が印刷を取り消しました%2。何も印刷されていません。")
        .arg(queue, reason);
}

TJobWatch::TJobWatch(QObject* parent) : QObject(parent)
{
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &TJobWatch::Poll);
}

void TJobWatch::Watch(TPrinter& printer, const QString& queue, std::vector<int> jobs,
                      Report report)
{
    timer_.stop();
    // Only the address is kept, so the printer must outlive the watch.
    printer_ = &printer;
    queue_ = queue;
    jobs_ = std::move(jobs);
    report_ = std::move(report);
    polls_ = 0;
    if (!jobs_.empty())
        timer_.start();
}

void TJobWatch::Poll()
{
    ++polls_;
    for (auto job = jobs_.begin(); job != jobs_.end();) {
        const JobReport report = printer_->ReportJob(*job);
        if (report.state == JobReport::Done) {
            job = jobs_.erase(job);
            continue;
        }
        if (report.state == JobReport::Stopped || report.state == JobReport::Failed) {
            // The watch ends before the callback runs: Watching() is already false there, and the
            // remaining jobs are no longer followed.
            timer_.stop();
            jobs_.clear();
            report_(JobFailedText(queue_, report));
            return;
        }
        ++job;
    }
    // Running out of polls reports nothing, even with jobs still waiting.
    if (jobs_.empty() || polls_ >= kPolls)
        timer_.stop();
}
