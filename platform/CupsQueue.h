#pragma once
// What the print server (CUPS) says about a print queue, and the jobs sent
// to it, through libcups. Qt's print support rounds a queue's margins to
// whole points and gives no job number; these calls give the queue's own
// figures. Every call opens and closes its own connection; libcups itself is
// loaded at the first call.
#include <optional>
#include <string>
#include <vector>

namespace cups {

// One paper of a queue, in hundredths of a millimetre.
struct Media {
    std::string name;   // PWG name, e.g. "iso_a4_210x297mm"
    int width = 0;
    int length = 0;
    int left = 0;       // margins: the edges the printer cannot mark
    int bottom = 0;
    int right = 0;
    int top = 0;
    bool Borderless() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const Media&, const Media&) = default;
};

struct QueueInfo {
    bool found = false;        // the server knows the queue
    bool driverless = false;   // the queue talks IPP to the printer itself
    std::vector<Media> media;  // every paper the queue lists, with each margin variant
    std::string defaultMedia;  // PWG name, empty when the queue does not say
    int defaultResolution = 0; // dots per inch, 0 when the queue does not say
};
QueueInfo LookUpQueue(const std::string& queue);

// A queue's entries for a paper of width × length (within 1 mm each way, as
// descriptions in whole points give them): the usual one, with margins where
// the queue has any, and a borderless one when the queue also lists that.
struct PaperEntries {
    std::optional<Media> usual;
    std::optional<Media> borderless;
};
PaperEntries FindPaper(const std::vector<Media>& media, int width, int length);

// A PDF file for a queue. The paper goes as media-col (size and margins,
// which picks a borderless variant); a paper the queue does not list goes by
// its own size. The page is never scaled (print-scaling=none).
struct JobRequest {
    std::string queue;
    std::string file;
    std::string title;
    int width = 0;        // the paper, hundredths of a millimetre
    int length = 0;
    std::optional<Media> media;   // the queue's entry for it, if it has one
    int resolution = 0;   // asked for explicitly; 0 leaves the queue's own
};
// The job's number; throws std::runtime_error with the server's message.
int SubmitPdf(const JobRequest& request);

enum class JobState { Waiting, Printing, Done, Stopped, Canceled, Aborted, Unknown };
struct JobStatus {
    JobState state = JobState::Unknown;
    std::string message;   // the server's or the printer's last word on it
};
// Unknown when the server cannot tell.
JobStatus StatusOfJob(int job);

// A paper's name for the user ("A4") from its PWG name ("iso_a4_210x297mm").
std::string PaperName(const std::string& pwg);

}  // namespace cups
