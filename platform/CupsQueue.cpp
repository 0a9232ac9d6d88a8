/*
 * Reads a print queue's papers and defaults, prints a PDF file to it and asks after the job,
 * through function pointers taken from libcups at run time. The calls go through Cups(), which
 * throws when the library cannot be used; the lookups turn that into an empty or unknown answer,
 * while SubmitPdf lets it reach its caller. FindPaper narrows the media from LookUpQueue to the
 * entry a JobRequest can carry, and the number from SubmitPdf is what StatusOfJob takes. Sizes
 * stay in hundredths of a millimetre, as libcups and media-col have them, so nothing is rounded.
 */
#include "platform/CupsQueue.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace cups {
namespace {

// libcups is loaded at the first call, not with the program: linked, it and
// the twenty libraries it needs would lengthen every start-up, though most
// runs never ask the print server anything. Qt's own print support loads it
// too once a printer is made, so by then it costs nothing.
#define FOLDWISE_CUPS_FUNCTIONS(X)                                                         \
    X(cupsGetNamedDest) X(cupsFreeDests) X(cupsGetOption) X(cupsCopyDestInfo)               \
    X(cupsFreeDestInfo) X(cupsGetDestMediaCount) X(cupsGetDestMediaByIndex)                 \
    X(cupsFindDestDefault) X(ippGetString) X(ippGetValueTag) X(ippGetResolution)            \
    X(cupsAddOption) X(cupsFreeOptions) X(cupsPrintFile2) X(cupsLastErrorString)              \
    X(ippNewRequest) X(ippAddString) X(ippAddStrings) X(cupsUser) X(cupsDoRequest)          \
    X(ippGetStatusCode) X(ippFindAttribute) X(ippGetInteger) X(ippDelete) X(pwgMediaForPWG)

struct Library {
// decltype takes only the type from the cups header and makes no reference to the function, so the
// program still links without libcups.
#define FOLDWISE_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    FOLDWISE_CUPS_FUNCTIONS(FOLDWISE_CUPS_POINTER)
#undef FOLDWISE_CUPS_POINTER
    bool loaded = false;
};

// Throws std::runtime_error when there is no libcups to load.
const Library& Cups()
{
    // The static runs this once, even with several threads calling, and keeps the outcome: after a
    // failed load each later call throws without trying again. The handle is never closed, because
    // the pointers are used until the program ends.
    static const Library library = [] {
        Library loading;
        void* handle = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return loading;
        bool all = true;
// One missing function marks the whole library as not loaded, so no caller has to test a single
// pointer for null.
#define FOLDWISE_CUPS_RESOLVE(name)                                                        \
    loading.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));             \
    all = all && loading.name != nullptr;
        FOLDWISE_CUPS_FUNCTIONS(FOLDWISE_CUPS_RESOLVE)
#undef FOLDWISE_CUPS_RESOLVE
        loading.loaded = all;
        return loading;
    }();
    if (!library.loaded)
        throw std::runtime_error("libcups.so.2 cannot be loaded");
    return library;
}

constexpr int kTolerance = 100;   // 1 mm

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { Cups().cupsFreeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { Cups().cupsFreeDestInfo(info); }
};
// For responses only: cupsDoRequest frees the request it is given.
struct IppDeleter {
    void operator()(ipp_t* ipp) const { Cups().ippDelete(ipp); }
};

// Tells by the scheme of the device URI. The colon belongs to each prefix, so "ipp:" does not
// match "ipps:", which has its own entry; a queue without a URI counts as not driverless.
bool Driverless(const char* deviceUri)
{
    if (deviceUri == nullptr)
        return false;
    const std::string_view uri(deviceUri);
    for (const std::string_view scheme : {"ipp:", "ipps:", "dnssd:", "implicitclass:"})
        if (uri.substr(0, scheme.size()) == scheme)
            return true;
    return false;
}

// Takes the horizontal figure and turns dots per centimetre into dots per inch, rounded: 118 per
// cm is 299.72, which gives 300. A missing attribute, another value type or a figure outside 1 to
// 100000 gives 0, the header's "does not say".
int Dpi(ipp_attribute_t* attribute)
{
    if (attribute == nullptr || Cups().ippGetValueTag(attribute) != IPP_TAG_RESOLUTION)
        return 0;
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int xres = Cups().ippGetResolution(attribute, 0, &yres, &units);
    const int dpi = units == IPP_RES_PER_CM ? static_cast<int>(xres * 2.54 + 0.5) : xres;
    return dpi > 0 && dpi <= 100000 ? dpi : 0;
}

// The limit itself still counts as near. A4 described in whole points, 595 × 842, is about 20990 ×
// 29704, so it is 10 and 4 off the exact 21000 × 29700 and matches.
bool Near(int a, int b) { return std::abs(a - b) <= kTolerance; }

}  // namespace

namespace {

// Fills the answer step by step and returns what it has when a step fails: found can be true while
// media is empty and the defaults are unset.
QueueInfo AskForQueue(const std::string& queue)
{
    QueueInfo info;
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(
        Cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
    if (!dest)
        return info;
    info.found = true;
    info.driverless = Driverless(Cups().cupsGetOption("device-uri", dest->num_options, dest->options));
    // Declared after dest, so it is freed before it.
    const std::unique_ptr<cups_dinfo_t, InfoDeleter> details(
        Cups().cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!details)
        return info;
    const int count =
        Cups().cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest.get(), details.get(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size {};
        if (!Cups().cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest.get(), details.get(), i,
                                     CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        info.media.push_back({size.media, size.width, size.length, size.left, size.bottom,
                              size.right, size.top});
    }
    if (ipp_attribute_t* media =
            Cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), details.get(), "media"))
        if (const char* name = Cups().ippGetString(media, 0, nullptr))
            info.defaultMedia = name;
    info.defaultResolution = Dpi(
        Cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), details.get(), "printer-resolution"));
    return info;
}

}  // namespace

QueueInfo LookUpQueue(const std::string& queue)
{
    try {
        return AskForQueue(queue);
    } catch (const std::runtime_error&) {
        return {};   // no libcups: no queue to describe
    }
}

// The first match of each kind wins, so the queue's own order decides between several margin
// variants. Width and length are not swapped: 29700 × 21000 does not find an upright A4.
PaperEntries FindPaper(const std::vector<Media>& media, int width, int length)
{
    PaperEntries entries;
    for (const Media& entry : media) {
        if (!Near(entry.width, width) || !Near(entry.length, length))
            continue;
        if (entry.Borderless()) {
            if (!entries.borderless)
                entries.borderless = entry;
        } else if (!entries.usual) {
            entries.usual = entry;
        }
    }
    // A queue whose only entry has no margins prints the whole sheet anyway:
    // that is its usual paper, and there is nothing borderless to offer.
    if (!entries.usual) {
        // Copy first, then clear. With no match at all both simply stay empty.
        entries.usual = entries.borderless;
        entries.borderless.reset();
    }
    return entries;
}

namespace {

// Builds the collection in the text form that CUPS options use, for example
// {media-size={x-dimension=21000 y-dimension=29700}}. Margins go in only with a queue entry; four
// zeros are what asks for the borderless variant.
std::string MediaCol(int width, int length, const std::optional<Media>& media)
{
    std::string col = "{media-size={x-dimension=" + std::to_string(width) +
                      " y-dimension=" + std::to_string(length) + "}";
    if (media)
        col += " media-bottom-margin=" + std::to_string(media->bottom) +
               " media-left-margin=" + std::to_string(media->left) +
               " media-right-margin=" + std::to_string(media->right) +
               " media-top-margin=" + std::to_string(media->top);
    return col + "}";
}

}  // namespace

int SubmitPdf(const JobRequest& request)
{
    cups_option_t* options = nullptr;
    int count = 0;
    // The queue's entry beats the requested size, which may be up to 1 mm off when FindPaper chose
    // it, so that size and margins name the same paper.
    const int width = request.media ? request.media->width : request.width;
    const int length = request.media ? request.media->length : request.length;
    count = Cups().cupsAddOption("media-col", MediaCol(width, length, request.media).c_str(), count,
                          &options);
    // A full sheet must come out at its own size, not fitted by an "auto"
    // default that shrinks a page as big as the paper.
    count = Cups().cupsAddOption("print-scaling", "none", count, &options);
    if (request.resolution > 0)
        count = Cups().cupsAddOption("printer-resolution",
                              (std::to_string(request.resolution) + "dpi").c_str(), count,
                              &options);
    const int job = Cups().cupsPrintFile2(CUPS_HTTP_DEFAULT, request.queue.c_str(), request.file.c_str(),
                                   request.title.c_str(), count, options);
    // Freed before the result is checked, so the throw below leaks nothing.
    Cups().cupsFreeOptions(count, options);
    if (job <= 0)
        throw std::runtime_error(Cups().cupsLastErrorString());
    return job;
}

namespace {

JobStatus AskForJob(int job)
{
    JobStatus status;
    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 Cups().cupsUser());
    static const char* const wanted[] = {"job-state", "job-printer-state-message",
                                         "job-state-message"};
    Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    // This call consumes the request whether or not it succeeds, so only the response needs an
    // owner.
    const std::unique_ptr<ipp_t, IppDeleter> response(
        Cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    // The success codes up to this one include answers where some requested attributes were
    // ignored; they are still read.
    if (!response || Cups().ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING)
        return status;
    if (ipp_attribute_t* state = Cups().ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM)) {
        // A state not listed here leaves Unknown.
        switch (static_cast<ipp_jstate_t>(Cups().ippGetInteger(state, 0))) {
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD: status.state = JobState::Waiting; break;
        case IPP_JSTATE_PROCESSING: status.state = JobState::Printing; break;
        case IPP_JSTATE_STOPPED: status.state = JobState::Stopped; break;
        case IPP_JSTATE_CANCELED: status.state = JobState::Canceled; break;
        case IPP_JSTATE_ABORTED: status.state = JobState::Aborted; break;
        case IPP_JSTATE_COMPLETED: status.state = JobState::Done; break;
        }
    }
    // The printer's message comes first, and the job's own is used only when that one is absent or
    // empty.
    for (const char* name : {"job-printer-state-message", "job-state-message"}) {
        ipp_attribute_t* message = Cups().ippFindAttribute(response.get(), name, IPP_TAG_TEXT);
        if (message != nullptr && Cups().ippGetString(message, 0, nullptr) != nullptr &&
            *Cups().ippGetString(message, 0, nullptr) != '\0') {
            status.message = Cups().ippGetString(message, 0, nullptr);
            break;
        }
    }
    return status;
}

}  // namespace

JobStatus StatusOfJob(int job)
{
    try {
        return AskForJob(job);
    } catch (const std::runtime_error&) {
        return {};
    }
}

// Gives the PWG name back unchanged when libcups is missing, does not know the paper or has no PPD
// name for it.
std::string PaperName(const std::string& pwg)
{
    try {
        if (const pwg_media_t* media = Cups().pwgMediaForPWG(pwg.c_str());
            media != nullptr && media->ppd != nullptr)
            return media->ppd;
    } catch (const std::runtime_error&) {
    }
    return pwg;
}

}  // namespace cups
