/*
 * Turns glyph outlines into PDF form objects and draws them on pages of a finished PDF by
 * appending an update to its bytes. WithPageGlyphs drives it: ReadQtFile locates objects through
 * the cross-reference table, PagesOf turns page indexes into object numbers, and each page with
 * glyphs is written again under its old number. The table's offsets must be right, so a step that
 * changes the file's length has to correct them first.
 */
#include "platform/PdfGlyphs.h"

#include <QByteArrayView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

std::string PdfReal(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    char text[64];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string out(text, end.ptr);
    // With 2 decimals, 2 goes from 2.00 to 2, and -0.001 from -0.00 through -0 to 0. Without a
    // point nothing is cut, so 100 at 0 decimals stays 100.
    if (out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.')
            out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

std::string GlyphFormObject(const GlyphShape& shape, bool compressed)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    std::string path;
    bool open = false;
    for (const OutlineStep& step : shape.outline) {
        const int points = step.kind == OutlineStep::Kind::Curve ? 3 : 1;
        // A move closes the contour before it; one fill at the end paints all contours together,
        // as holes need.
        if (step.kind == OutlineStep::Kind::Move && open)
            path += "h\n";
        open = true;
        for (int k = 0; k < points; ++k) {
            const GlyphPoint& p = step.to[static_cast<std::size_t>(k)];
            // Points count unrounded and the box is widened to whole numbers later: 1.3 to 7.2
            // gives 1 to 8, so rounding the path to 2 decimals cannot leave it.
            left = first ? p.x : std::min(left, p.x);
            right = first ? p.x : std::max(right, p.x);
            top = first ? p.y : std::min(top, p.y);
            bottom = first ? p.y : std::max(bottom, p.y);
            first = false;
            path += PdfReal(p.x, 2) + " " + PdfReal(p.y, 2) + " ";
        }
        path += step.kind == OutlineStep::Kind::Move ? "m\n" : step.kind == OutlineStep::Kind::Line ? "l\n" : "c\n";
    }
    if (open)
        path += "h\nf\n";
    // The curves lie inside their control points' box.
    const std::string box = "[" + PdfReal(std::floor(left), 0) + " " + PdfReal(std::floor(top), 0) + " " +
                            PdfReal(std::ceil(right), 0) + " " + PdfReal(std::ceil(bottom), 0) + "]";
    std::string filter;
    if (compressed) {
        // qCompress puts the length before zlib's own stream; FlateDecode reads the stream.
        const QByteArray packed = qCompress(reinterpret_cast<const uchar*>(path.data()), static_cast<qsizetype>(path.size()), 9);
        path.assign(packed.constData() + 4, static_cast<std::size_t>(packed.size() - 4));
        path += "\n";
        filter = "/Filter /FlateDecode ";
    }
    // The newline behind packed data only sets endstream apart, so /Length leaves it out; plain
    // path text counts its own last newline.
    const std::size_t length = compressed ? path.size() - 1 : path.size();
    return "<< /Type /XObject /Subtype /Form /BBox " + box + " /Resources << >> " + filter + "/Length " +
           std::to_string(length) + " >>\nstream\n" + path + "endstream";
}

namespace {

// What the update needs of the file Qt wrote: where each object starts (its
// one cross-reference table), the trailer's catalogue and information.
struct QtFile {
    // A view of the caller's bytes, which must outlive this and each Body taken from it.
    QByteArrayView bytes;
    std::vector<qsizetype> offsets;   // by object number; -1 where none
    qsizetype xref = 0;
    int root = 0;
    std::optional<int> info;

    // The object's body, between "N 0 obj" and "endobj"; empty when missing.
    QByteArrayView Body(int number) const
    {
        if (number <= 0 || static_cast<std::size_t>(number) >= offsets.size() || offsets[static_cast<std::size_t>(number)] < 0)
            return {};
        const qsizetype at = offsets[static_cast<std::size_t>(number)];
        const QByteArray head = QByteArray::number(number) + " 0 obj";
        if (!bytes.sliced(at).startsWith(head))
            return {};
        const qsizetype start = at + head.size();
        const qsizetype end = bytes.indexOf(QByteArrayView("endobj"), start);
        return end < 0 ? QByteArrayView() : bytes.sliced(start, end - start);
    }
};

// Skips blanks, reads a non-negative number and leaves `at` just behind it, so calls in a row read
// 12 and 0 from "12 0 R". A failed read moves `at` past the blanks only.
std::optional<long long> NumberAt(QByteArrayView text, qsizetype& at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc() || value < 0)
        return std::nullopt;
    at = end - text.data();
    return value;
}

// The object number of the reference "N 0 R" after `key` in `text`.
std::optional<int> RefAfter(QByteArrayView text, QByteArrayView key)
{
    qsizetype at = text.indexOf(key);
    if (at < 0)
        return std::nullopt;
    at += key.size();
    const std::optional<long long> number = NumberAt(text, at);
    const std::optional<long long> generation = NumberAt(text, at);
    // The limit keeps the number within int. An array after the key, as in "[5 0 R]", stops the
    // first read and gives nothing.
    if (!number || !generation || *generation != 0 || *number > (1 << 24) ||
        !text.sliced(at).trimmed().startsWith("R"))
        return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<QtFile> ReadQtFile(QByteArrayView pdf)
{
    QtFile file;
    file.bytes = pdf;
    const qsizetype start = pdf.lastIndexOf(QByteArrayView("startxref"));
    if (start < 0)
        return std::nullopt;
    qsizetype at = start + 9;
    const std::optional<long long> xref = NumberAt(pdf, at);
    if (!xref || *xref >= pdf.size() || !pdf.sliced(*xref).startsWith("xref"))
        return std::nullopt;
    file.xref = static_cast<qsizetype>(*xref);
    at = file.xref + 4;
    const std::optional<long long> first = NumberAt(pdf, at);
    const std::optional<long long> count = NumberAt(pdf, at);
    // The index in `offsets` is the object number, so the table has to start at object 0.
    if (first != 0 || !count || *count > (1 << 24))
        return std::nullopt;
    ++at;   // the line's end
    if (at + 20 * *count > pdf.size())
        return std::nullopt;
    for (long long i = 0; i < *count; ++i) {
        const QByteArrayView entry = pdf.sliced(at + 20 * i, 20);
        qsizetype p = 0;
        const std::optional<long long> offset = NumberAt(entry, p);
        // Ten digits, a blank, five digits and a blank put the letter at 17. Free entries become
        // -1, which Body takes as missing.
        const bool used = entry[17] == 'n' && offset && *offset < pdf.size();
        file.offsets.push_back(used ? static_cast<qsizetype>(*offset) : -1);
    }
    const QByteArrayView trailer = pdf.sliced(at + 20 * *count, start - (at + 20 * *count));
    const std::optional<int> root = RefAfter(trailer, "/Root");
    const std::optional<int> info = RefAfter(trailer, "/Info");
    if (!root)
        return std::nullopt;
    file.root = *root;
    file.info = info;
    return file;
}

// The page objects, in the document's order (Qt writes one flat page tree).
std::vector<int> PagesOf(const QtFile& file)
{
    // A break between catalogue, /Pages and /Kids gives an empty list, and WithPageGlyphs then
    // finds its page out of range.
    std::vector<int> pages;
    const std::optional<int> tree = RefAfter(file.Body(file.root), "/Pages");
    if (!tree)
        return pages;
    const QByteArrayView body = file.Body(*tree);
    const qsizetype kids = body.indexOf(QByteArrayView("/Kids"));
    const qsizetype open = kids < 0 ? -1 : body.indexOf('[', kids);
    const qsizetype close = open < 0 ? -1 : body.indexOf(']', open);
    if (close < 0)
        return pages;
    const QByteArrayView list = body.sliced(open + 1, close - open - 1);
    for (qsizetype p = 0;;) {
        const std::optional<long long> number = NumberAt(list, p);
        const std::optional<long long> generation = number ? NumberAt(list, p) : std::nullopt;
        if (!generation)
            break;
        while (p < list.size() && (list[p] == ' ' || list[p] == '\n'))
            ++p;
        if (p >= list.size() || list[p] != 'R')
            return {};
        ++p;
        pages.push_back(static_cast<int>(*number));
    }
    return pages;
}

std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

// `text` with the reference after `key` made `to`; false when it has none.
bool ReplaceRef(std::string& text, const std::string& key, const std::string& to)
{
    // Cuts from the key to the next capital R, so a reference must be known to follow: "/Contents
    // 5 0 R" becomes "/Contents [14 0 R 5 0 R 15 0 R]".
    const std::size_t at = text.find(key);
    const std::size_t end = at == std::string::npos ? at : text.find('R', at + key.size());
    if (end == std::string::npos)
        return false;
    text.replace(at, end + 1 - at, key + " " + to);
    return true;
}

// `content` has to end in a newline, because endstream follows it directly.
std::string Stream(const std::string& content)
{
    return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream";
}

// The page's drawing of its glyphs, from the page's own coordinates.
std::string GlyphContent(const std::vector<const PageGlyphs*>& sets, double pointsPerPixel, double top)
{
    // The first Q ends the q of the shared save stream. The matrix then maps pixels to points and
    // turns y upwards: with 0.12 points a pixel and `top` at 842, pixel y 100 lands at 842 - 12 =
    // 830.
    std::string out = "Q\nq\n" + PdfReal(pointsPerPixel, 9) + " 0 0 " + PdfReal(-pointsPerPixel, 9) + " 0 " +
                      PdfReal(top, 6) + " cm\n";
    for (const PageGlyphs* set : sets) {
        const QRectF& clip = set->clip;
        out += "q " + PdfReal(clip.x(), 4) + " " + PdfReal(clip.y(), 4) + " " + PdfReal(clip.width(), 4) + " " +
               PdfReal(clip.height(), 4) + " re W n\n" + PdfReal(set->colour.red / 255.0, 4) + " " +
               PdfReal(set->colour.green / 255.0, 4) + " " + PdfReal(set->colour.blue / 255.0, 4) + " rg\n";
        // Each glyph's matrix is undone by its own Q, or it would multiply into the next one's.
        for (const PlacedGlyph& glyph : set->glyphs)
            out += "q " + PdfReal(glyph.xx, 9) + " " + PdfReal(glyph.xy, 9) + " " + PdfReal(glyph.yx, 9) + " " +
                   PdfReal(glyph.yy, 9) + " " + PdfReal(glyph.dx, 4) + " " + PdfReal(glyph.dy, 4) + " cm /G" +
                   std::to_string(glyph.shape->id) + " Do Q\n";
        out += "Q\n";
    }
    return out + "Q\n";
}

// Each glyph's compressed form, made once for the program's life: a
// document of many envelopes, and every copy, writes the same bytes again.
const std::string& CompressedForm(const GlyphShape& shape)
{
    // Keyed by id alone, so an id must stand for the same outline throughout the run. Adding to a
    // map moves no entry, which keeps returned references valid.
    static std::map<std::uint32_t, std::string> forms;
    auto [found, added] = forms.try_emplace(shape.id);
    if (added)
        found->second = GlyphFormObject(shape, true);
    return found->second;
}

std::string Entry(std::size_t offset)
{
    // A table entry must be 20 bytes: 1234 becomes 0000001234 and ten more characters follow. The
    // min keeps the padding from falling below zero for longer numbers.
    const std::string number = std::to_string(offset);
    return std::string(10 - std::min<std::size_t>(number.size(), 10), '0') + number + " 00000 n \n";
}

}  // namespace

std::optional<QByteArray> WithPageGlyphs(const QByteArray& pdf, const std::vector<PageGlyphs>& glyphs,
                                         double pointsPerPixel, double top)
{
    // Sets of one page keep the order given, so later ones paint over earlier ones. A page whose
    // sets are all empty is not rewritten.
    std::map<int, std::vector<const PageGlyphs*>> byPage;
    for (const PageGlyphs& set : glyphs)
        if (!set.glyphs.empty())
            byPage[set.page].push_back(&set);
    if (byPage.empty())
        return pdf;
    const std::optional<QtFile> file = ReadQtFile(pdf);
    if (!file)
        return std::nullopt;
    const std::vector<int> pages = PagesOf(*file);

    std::string update;
    std::map<int, std::size_t> written;   // object number, its offset
    // New numbers start behind the table. With 12 entries, two distinct glyphs and one page, the
    // forms get 12 and 13, the save stream 14, the drawing 15, the resources 16, and /Size is 17.
    int next = static_cast<int>(file->offsets.size());
    const auto put = [&](int number, const std::string& body) {
        // Taken before the text is added, so the offset, counted from the start of the joined
        // file, points at the object's own number.
        written[number] = static_cast<std::size_t>(pdf.size()) + update.size();
        update += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };

    // `next` is raised only for an id not seen before, so repeats on any page share one form.
    std::map<std::uint32_t, int> forms;   // glyph id, its form's object
    for (const auto& [page, sets] : byPage)
        for (const PageGlyphs* set : sets)
            for (const PlacedGlyph& glyph : set->glyphs)
                if (forms.try_emplace(glyph.shape->id, next).second)
                    put(next++, CompressedForm(*glyph.shape));
    std::string names;
    for (const auto& [id, object] : forms)
        names += "/G" + std::to_string(id) + " " + Ref(object) + "\n";

    // Qt's drawing stands inside "q … Q", so the glyphs start from the page's own coordinates.
    const int save = next++;
    put(save, Stream("q\n"));
    for (const auto& [page, sets] : byPage) {
        // Giving up here leaves nothing half done: the update is joined to the file only at the
        // end.
        if (page < 0 || static_cast<std::size_t>(page) >= pages.size())
            return std::nullopt;
        const int number = pages[static_cast<std::size_t>(page)];
        const QByteArrayView body = file->Body(number);
        const std::optional<int> contents = RefAfter(body, "/Contents");
        const std::optional<int> resources = RefAfter(body, "/Resources");
        const QByteArrayView resourceBody = resources ? file->Body(*resources) : QByteArrayView();
        const qsizetype xobjects = resourceBody.indexOf(QByteArrayView("/XObject <<"));
        if (!contents || xobjects < 0)
            return std::nullopt;
        const int drawing = next++;
        put(drawing, Stream(GlyphContent(sets, pointsPerPixel, top)));
        const int ownResources = next++;
        // 11 is the length of "/XObject <<", so the names go in right behind the opening. The page
        // gets its own copy, which leaves the original as it is for any other page that refers to
        // it.
        const qsizetype inside = xobjects + 11;
        put(ownResources, resourceBody.sliced(0, inside).toByteArray().toStdString() + "\n" + names +
                              resourceBody.sliced(inside).toByteArray().trimmed().toStdString());
        // The page again, now drawing Qt's stream and then the glyphs.
        std::string again = body.toByteArray().trimmed().toStdString();
        if (!ReplaceRef(again, "/Contents", "[" + Ref(save) + " " + Ref(*contents) + " " + Ref(drawing) + "]") ||
            !ReplaceRef(again, "/Resources", Ref(ownResources)))
            return std::nullopt;
        // Keeping the old number spares the page tree a change; the newer table entry leads
        // readers to this body.
        put(number, again);
    }

    const std::size_t xref = static_cast<std::size_t>(pdf.size()) + update.size();
    update += "xref\n";
    // Each object forms a section of its own, such as "15 1" and one entry, because the numbers
    // may have gaps.
    for (const auto& [number, offset] : written)
        update += std::to_string(number) + " 1\n" + Entry(offset);
    // /Prev leads to Qt's table for the objects not written again here.
    update += "trailer\n<< /Size " + std::to_string(next) + " /Root " + Ref(file->root) +
              (file->info ? " /Info " + Ref(*file->info) : "") + " /Prev " + std::to_string(file->xref) +
              " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf + QByteArray::fromStdString(update);
}
